// The Test commands as a model without a window: the Test menu's entries and when each is
// offered, checked and chosen; the viewer families with their programs and temporary files;
// the viewers' argument lists; the page of the object test; and the process interface the
// viewers are started through.
#pragma once

#include "style-engine/StyleAPI.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class TSeStyleSource;

// The Test menu's entries in menu order (the separator N7 after the first is not counted).
enum class TTestEntry {
    TestVCLStyle,
    TestFMXStyle, TestFMX15xStyle, TestFMX20xStyle, TestFMX30xStyle,
    TestFMXWinModernStyle, TestFMXWinModern15xStyle, TestFMXWinModern20xStyle, TestFMXWinModern30xStyle,
    TestFMXMetroStyle, TestFMXMetro15xStyle, TestFMXMetro20xStyle, TestFMXMetro30xStyle,
    TestFMXMobileStyle, TestFMXMobile15xStyle, TestFMXMobile20xStyle, TestFMXMobile30xStyle,
};
constexpr int TestEntryCount = 17;

enum class TTestFamily { tfVCL, tfDesktop, tfWinModern, tfMetro, tfMobile, tfObject };

// A family's viewer program (its file beside the designer's executable), and the prefix and
// extension of the temporary file handed to it.
struct TViewerFamily {
    const char* Viewer;
    const char* Prefix;
    const char* Extension;
};
const TViewerFamily& ViewerFamily(TTestFamily Family);

// The family's viewer program in the first of Folders that holds it; empty when none does.
QString FindViewer(const QStringList& Folders, TTestFamily Family);
// The folders the viewers are looked for in: the folder of the path the program was started by
// (a link's own folder), then the folder of the resolved executable; each once.
QStringList ViewerFolders(const QString& StartedAs, const QString& ResolvedDir);

TTestFamily FamilyOfEntry(TTestEntry Entry);
// "@@15", "@@20", "@@30" for the resolution entries; empty for the base entries.
QString ResolutionTokenOfEntry(TTestEntry Entry);

// What the offer of the Test menu depends on: the viewers found at start-up and the document.
struct TTestMenuInput {
    bool VCLTest = false;
    bool FMXTest = false;
    bool FMXWinModernTest = false;
    bool FMXMetroTest = false;
    bool FMXMobileTest = false;
    bool CanTestVCLStyle = false;
    bool MobilePlatform = false;
    QString PlatformTarget;
    int ObjectCount = 0; // top-level objects
    QStringList ImageNames;
};
// The input for a document.
TTestMenuInput TestMenuInputOf(const TSeStyleSource& Document);

struct TTestMenuState {
    std::array<bool, TestEntryCount> Visible{};
    bool SeparatorVisible = false; // N7, after the VCL entry
    int Checked = 0;               // the checked entry of the radio group; -1 for none
    bool TestEnabled = false;
    // Test has nothing to run: the viewer the style would need (empty otherwise).
    QString MissingViewer;
    bool IsVisible(TTestEntry e) const { return Visible[size_t(e)]; }
    bool IsChecked(TTestEntry e) const { return Checked == int(e); }
};

// The update handler of Test: the visibility of the entries, the default check (which keeps
// State.Checked unless a rule moves it) and whether Test is enabled.
void UpdateTestMenu(const TTestMenuInput& Input, TTestMenuState& State);
// The entry that Test runs: the first one both visible and checked in the decision order;
// -1 when there is none.
int DecideTestEntry(const TTestMenuState& State);

// The document's tests of the Test menu.
bool IsModernStyle(const TSeStyleSource& Document);
bool CanTestVCLStyle(const TSeStyleSource& Document);
bool HasImageNameContaining(const TSeStyleSource& Document, const QString& Token);

// The argument list of a Test entry's viewer for the temporary file FileName.
QStringList TestArguments(TTestEntry Entry, const QString& FileName);
// Pellith's argument list: the file, the scale token, the page, the object's name in lower
// case and "@@custom" for a style without "Form", else "@@platform".
QStringList ObjectTestArguments(const QString& FileName, const QString& ScaleToken, int PageIndex,
                                const QString& ObjectName, bool HasNoFormObject);

// The object test's popup entries: "@@10", "@@15", "@@20", "@@30".
extern const std::array<const char*, 4> ObjectTestScaleTokens;
// Pellith's page for a top-level object of this kind; -1 when it has none.
int PellithPageOfKind(TSeKind Kind);
// What the tree's popup offers for the selected object: the page (-1: no object test) and,
// for the 1.5x, 2.0x and 3.0x entries, whether the object or a descendant is named for them.
struct TObjectTestOffer {
    int Page = -1;
    std::array<bool, 3> Resolutions{};
};
TObjectTestOffer ObjectTestOfferFor(const TSeStyleObject* Selected, bool FindPellith);

// Starts viewer programs: detached, with an argument list, never through a shell. Tests put
// their own in its place.
class IViewerProcess {
public:
    virtual ~IViewerProcess() = default;
    // Answers whether the program started; Error tells why when it did not.
    virtual bool StartDetached(const QString& Program, const QStringList& Arguments, QString& Error) = 0;
};
// QProcess::startDetached.
std::unique_ptr<IViewerProcess> CreateViewerProcess();
