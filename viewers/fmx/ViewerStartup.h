// The start-up both FireMonkey viewers share: the platform hook that accepts every platform,
// loading the style file as the application's style, and taking the temporary file away.
#pragma once

#include <QString>

// The supported-platform hook of the viewers: every platform target is accepted.
bool AcceptAnyPlatformTarget(const QString& PlatformTarget);
// Installs it for the whole process, and the compiled-in default look.
void InitViewerStyles();

// Loads FileName as the application's style. Answers an empty text on success (also when
// the file holds no style the streaming recognises: the default look then stays), else
// "Cannot load <file>: <reason>" ("Style file not found" as the reason for a missing file).
QString LoadViewerStyle(const QString& FileName);

// Whether the file is one the designer made for a viewer: it lies in the system's temporary
// folder and its name starts with "FSF". Only such files are deleted.
bool IsDesignerTempFile(const QString& FileName);
// Deletes the file when it is a designer's temporary file; a failure is ignored.
void DeleteDesignerTempFile(const QString& FileName);

// The scale a token asks for: 1.5, 2.0, 3.0 for "@@15", "@@20", "@@30", else 0 (none).
double ScaleOfToken(const QString& token);
