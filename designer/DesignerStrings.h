// The designer's resource strings.
#pragma once

inline constexpr const char* SQuorlin = "Quorlin";
inline constexpr const char* SModified = "Modified";
// Takes a printf-style %s, unlike the %1 strings below that are filled with QString::arg.
inline constexpr const char* SCaption = "Quorlin - [%s]";
inline constexpr const char* SStyle = "Style";
inline constexpr const char* SUntitled = "Untitled";
// The name a new style gets; PrepareFileDialog and Save compare the current file name with it to
// tell a style that has no file yet, and Save then goes to Save As.
inline constexpr const char* SUntitledFile = "untitled.vsf";
inline constexpr const char* SQuorlinTitle = "Quorlin Title";
inline constexpr const char* SSaveChanges = "Style has been modified. Do you want to save the changes?";
// RunSaveAs fills %1 with the name of the file about to be written, which may differ from the name
// typed.
inline constexpr const char* SReplaceFile = "%1 already exists.\nDo you want to replace it?";
inline constexpr const char* SFileNameIsFolder = "%1 is a folder.\nChoose another file name.";
inline constexpr const char* SNotAStyleFile = "%1 is not a style file";
inline constexpr const char* SObjects = " Objects";
inline constexpr const char* SImages = " Images";
inline constexpr const char* SFonts = " Fonts";
inline constexpr const char* SColors = " Colors";
inline constexpr const char* SSysColors = " SysColors";
inline constexpr const char* SStyleEmpty = "Style is empty";
// Two placeholders, filled in order by chained arg calls.
inline constexpr const char* SCannotStartViewer = "Cannot start %1: %2";
inline constexpr const char* SNoDocumentation = "The documentation was not found. It belongs at\n%1";
inline constexpr const char* SCannotOpenDocumentation = "No program opens the documentation. It is the file\n%1";
