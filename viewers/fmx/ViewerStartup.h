// The start-up both FireMonkey viewers share: the platform hook that accepts every platform,
// loading the style file as the application's style, and taking the temporary file away.
#pragma once

#include <QString>

// The supported-platform hook of the viewers: every platform target is accepted.
bool AcceptAnyPlatformTarget(const QString& PlatformTarget);
// Installs it for the whole process, and the compiled-in default look.
void InitViewerStyles();

// Loads FileName as the application's style. Answers an empty text on success, else
// "Cannot load <file>: <reason>": "Style file not found", "Style file is a folder" or "Style file
// is not a regular file" (a FIFO, a socket, a device: never opened) for what is no file to read, "The file holds
// no FireMonkey style" for one the streaming does not recognise (a .vsf, a picture, plain text),
// the streaming's error for one it cannot read.
QString LoadViewerStyle(const QString& FileName);

// Taking the file away after it was read: Brannoc deletes the file whenever its command line
// says "@@deletetempfile", wherever it lies. Pellith has no such token and would delete every
// file it is given, so it deletes only the designer's temporary files: a user's own style
// file named on its command line stays.
//
// Whether the file is one the designer made for a viewer: it lies in the system's temporary
// folder and its name starts with "FSF".
bool IsDesignerTempFile(const QString& FileName);
// Deletes the file when it is a designer's temporary file (Pellith); a failure is ignored.
void DeleteDesignerTempFile(const QString& FileName);

// Reports an error that nothing caught and that ends the viewer, as the run-time library
// reports an unhandled error: an error box titled "Application Error" with the message (plain
// text: the file names and contents it quotes never show as markup), or,
// when QUORLIN_VIEWER_EXIT_AFTER_SHOW is set (headless runs), the message on standard error.
// Answers the program's exit code, 1.
int ReportUnhandledError(const QString& message);

// The scale a token asks for: 1.5, 2.0, 3.0 for "@@15", "@@20", "@@30", else 0 (none).
double ScaleOfToken(const QString& token);
