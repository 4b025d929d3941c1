// The VCL style manager: loads, checks, registers and applies VCL style files. "Windows" is the
// system look (Qt's Fusion, through the system painter); any other style is applied by installing
// the styled painter over it and giving the application the style's palette and fonts.
#pragma once

#include "rtl/SysUtils.h"

#include <QString>
#include <QStringList>
#include <memory>

class TSeStyleSource;

// A file that is not a valid style, a style registered twice, a name that is not registered.
class EStyleEngineException : public Exception {
public:
    using Exception::Exception;
};

// What IsValidStyle reads of a style file.
struct TStyleInfo {
    QString Name;
    QString Author;
    QString AuthorEMail;
    QString AuthorURL;
    QString Version;
};

// A registered style. The system style has no document.
class TCustomStyleServices {
public:
    TCustomStyleServices(std::unique_ptr<TSeStyleSource> source, QString fileName);
    ~TCustomStyleServices();
    TCustomStyleServices(const TCustomStyleServices&) = delete;
    TCustomStyleServices& operator=(const TCustomStyleServices&) = delete;

    const QString& Name() const { return FInfo.Name; }
    const TStyleInfo& Info() const { return FInfo; }
    bool IsSystemStyle() const { return !FSource; }
    TSeStyleSource* Source() const { return FSource.get(); }
    const QString& FileName() const { return FFileName; }

private:
    std::unique_ptr<TSeStyleSource> FSource;
    QString FFileName;
    TStyleInfo FInfo;
};

// Registered styles live until the program ends (or ResetForTesting); handles stay valid.
using TStyleServicesHandle = TCustomStyleServices*;

class TStyleManager {
public:
    static const QString SystemStyleName; // "Windows"

    // Reads a VCL style file and registers its style. Raises EStyleEngineException for a file
    // that is not a valid VCL style, and, unless AllowSameName, for a style whose name is
    // already registered; read errors raise as the reader does.
    static TStyleServicesHandle LoadFromFile(const QString& fileName, bool allowSameName = false);
    // Makes the style the style of the whole application.
    static void SetStyle(TStyleServicesHandle handle);
    // The first registered style of that name (without regard to case); raises when none.
    static void SetStyle(const QString& name);
    // SetStyle(name) answering true; false when no such style is registered (with an error box
    // when ShowErrorDialog).
    static bool TrySetStyle(const QString& name, bool showErrorDialog = true);
    // Whether the file holds a valid VCL style, without registering it; fills Info.
    static bool IsValidStyle(const QString& fileName);
    static bool IsValidStyle(const QString& fileName, TStyleInfo& info);
    static TCustomStyleServices* ActiveStyle();
    static QStringList StyleNames();
    static TStyleServicesHandle Find(const QString& name);

    // Stored: styled controls animate their state changes.
    static bool AnimationOnControls();
    static void SetAnimationOnControls(bool value);

    // Tests: back to the system look with only the system style registered.
    static void ResetForTesting();
};

// Reads a style file into Style; false for a file that is missing, unreadable, damaged or
// not a VCL style (a form with a caption, not made for FireMonkey or a mobile platform). A name
// that is no regular file is never opened: "Style file not found: <file>", "Style file is a
// folder: <file>", "Style file is not a regular file: <file>".
bool LoadVclStyleFile(const QString& fileName, TSeStyleSource& style, QString* error = nullptr);
