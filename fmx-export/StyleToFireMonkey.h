// The FireMonkey export driver: turns a style document into FireMonkey style text, a container
// that holds the description, one image resource per base image, the standard control styles
// and the styles of every top-level object of a FireMonkey kind, then hands the text to the
// save step.
#pragma once

#include "rtl/StringList.h"

#include <QString>

class TSeStyleSource;
class TStream;
struct StyleGenerators;

// How an export went. An error ends the writing where it happens; the lines written up to then
// stay in the list (usually ending inside an open object).
struct FireMonkeyExportResult {
    bool Completed = true;
    // When it ended early: what was being written (a section such as "image resources", the
    // style names of a standard step, or the Name of a top-level object) and the error.
    QString Element;
    QString Message;
};

// Appends the whole style text to Lines (never clears it). In CustomMode (the style has no
// "Form") only the container, the image resources and the styles of the FireMonkey-kind objects
// are written; otherwise also the description and the standard styles, in their fixed order.
FireMonkeyExportResult ConvertStyleToFireMonkey(TSeStyleSource& StyleSource, TStringList& Lines, bool CustomMode);
// The same with other generators standing in for the program's own.
FireMonkeyExportResult ConvertStyleToFireMonkey(TSeStyleSource& StyleSource, TStringList& Lines, bool CustomMode,
                                                const StyleGenerators& generators);

// The style has no top-level object named "Form" (case ignored): it exports in custom mode.
bool HasNoFormObject(const TSeStyleSource& StyleSource);

struct FireMonkeyStyleFileResult {
    FireMonkeyExportResult Conversion;
    // The save step's answer: False when the text did not parse and nothing was written.
    bool Saved = false;
    bool Ok() const { return Conversion.Completed && Saved; }
};

// The export command: converts the style (custom mode when it has no "Form") and hands every
// line written, also those of an export that ended early, to the save step, which writes the
// .style file into Stream. A caller shows the error and starts no viewer unless Ok(). An error
// of Stream itself (EStreamError) passes to the caller.
FireMonkeyStyleFileResult ExportFireMonkeyStyle(TSeStyleSource& StyleSource, TStream& Stream);
FireMonkeyStyleFileResult ExportFireMonkeyStyle(TSeStyleSource& StyleSource, TStream& Stream,
                                                const StyleGenerators& generators);
