/*
 * Turns a style document into the Test menu's state and into the command lines of the viewer
 * programs. TestMenuInputOf gathers the document's facts into a TTestMenuInput. UpdateTestMenu
 * turns that input into the visible entries, the checked entry, whether Test is enabled and the
 * name of a missing viewer, all kept in a TTestMenuState. DecideTestEntry then reads that state
 * back to pick the entry Test runs, and TestArguments builds its argument list. The menu layout is
 * arithmetic: entry 0 is VCL, and each FireMonkey family takes four consecutive entries, a base
 * followed by its 1.5x, 2.0x and 3.0x entries. FamilyOfEntry, ResolutionTokenOfEntry and
 * Resolution all rely on that layout.
 */
#include "designer/TestCommands.h"

#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <QProcess>

namespace {

// Both tables are indexed by the resolution r from 0 to 2 and run in step. The tokens are handed
// to a viewer as arguments, while the suffixes are matched against the names of images and
// objects.
constexpr const char* ResolutionTokens[] = {"@@15", "@@20", "@@30"};
constexpr const char* ResolutionSuffixes[] = {"15x", "20x", "30x"};

// The base entry of each FireMonkey family of the menu; its three resolution entries follow it.
constexpr TTestEntry DesktopBase = TTestEntry::TestFMXStyle;
constexpr TTestEntry WinModernBase = TTestEntry::TestFMXWinModernStyle;
constexpr TTestEntry MetroBase = TTestEntry::TestFMXMetroStyle;
constexpr TTestEntry MobileBase = TTestEntry::TestFMXMobileStyle;

int Index(TTestEntry e) { return int(e); }
// Counts past the base. For example, WinModernBase is 5, so r = 1 gives 7, which is
// TestFMXWinModern20xStyle.
TTestEntry Resolution(TTestEntry base, int r) { return TTestEntry(int(base) + 1 + r); }

} // namespace

const TViewerFamily& ViewerFamily(TTestFamily Family)
{
    static const TViewerFamily families[] = {
        {"Veskel", "VSF", ".vsf"},     {"Dunmere", "FSF", ".style"}, {"Brannoc", "FSF", ".style"},
        {"Saltreach", "FSF", ".style"}, {"Fenwold", "FSF", ".style"}, {"Pellith", "FSF", ".style"},
    };
    // Indexed by the enum's value, so the six rows follow TTestFamily's order, and tfObject at
    // index 5 is Pellith.
    return families[int(Family)];
}

QString FindViewer(const QStringList& Folders, TTestFamily Family)
{
    for (const QString& folder : Folders) {
        // The viewer's name is joined to the folder as it stands, with no extension added;
        // FindViewer then only checks that a file by that name exists.
        const QString program = QDir(folder).filePath(QString::fromUtf8(ViewerFamily(Family).Viewer));
        if (QFileInfo(program).isFile())
            return program;
    }
    return {};
}

QStringList ViewerFolders(const QString& StartedAs, const QString& ResolvedDir)
{
    QStringList folders;
    if (!StartedAs.isEmpty()) {
        // A bare name was found on the search path.
        const QString path = StartedAs.contains(u'/') ? StartedAs : QStandardPaths::findExecutable(StartedAs);
        if (!path.isEmpty())
            folders << QDir::cleanPath(QFileInfo(path).absolutePath());
    }
    // Both sides are cleaned, so a trailing slash or a "." segment does not let the same folder in
    // twice; the started-as folder stays first.
    if (!ResolvedDir.isEmpty() && !folders.contains(QDir::cleanPath(ResolvedDir)))
        folders << QDir::cleanPath(ResolvedDir);
    return folders;
}

TTestFamily FamilyOfEntry(TTestEntry Entry)
{
    const int i = Index(Entry);
    if (i == 0)
        return TTestFamily::tfVCL;
    static const TTestFamily byGroup[] = {TTestFamily::tfDesktop, TTestFamily::tfWinModern, TTestFamily::tfMetro,
                                          TTestFamily::tfMobile};
    // Entries 1–4 map to group 0, 5–8 to 1, 9–12 to 2 and 13–16 to 3. For example, i = 10 (Metro
    // 1.5x) gives 9 / 4 = 2, which is tfMetro. tfObject is never returned.
    return byGroup[(i - 1) / 4];
}

QString ResolutionTokenOfEntry(TTestEntry Entry)
{
    const int i = Index(Entry);
    // A remainder of 0 marks a family's base entry. For i = 7, 6 % 4 = 2 selects
    // ResolutionTokens[1], which is "@@20".
    if (i == 0 || (i - 1) % 4 == 0)
        return {};
    return QString::fromLatin1(ResolutionTokens[(i - 1) % 4 - 1]);
}

// The match is case-sensitive, whereas UpdateTestMenu upper-cases the target before it looks for
// "[METROPOLISUI]".
bool IsModernStyle(const TSeStyleSource& Document) { return Document.PlatformTarget().contains(QLatin1String("[MODERN]")); }

bool CanTestVCLStyle(const TSeStyleSource& Document)
{
    TSeStyleObject* form = Document.GetObjectByName(QStringLiteral("Form"));
    // Needs a "Form" object from which a title object is found, its params holding no "[FMX]" in
    // any letter case, and a document that is not mobile.
    return form && form->FindObjectByKind(TSeKind::skTitle) &&
           !SysUtils::UpperCase(form->Params()).contains(QLatin1String("[FMX]")) && !Document.MobilePlatform();
}

bool HasImageNameContaining(const TSeStyleSource& Document, const QString& Token)
{
    // An empty document answers false without looking at its bitmap list.
    if (Document.Count() == 0)
        return false;
    TseBitmapList* images = Document.Bitmaps();
    for (int i = 0; i < images->Count(); ++i)
        if (images->GetImage(i)->Name().contains(Token))
            return true;
    return false;
}

TTestMenuInput TestMenuInputOf(const TSeStyleSource& Document)
{
    TTestMenuInput in;
    in.CanTestVCLStyle = CanTestVCLStyle(Document);
    in.MobilePlatform = Document.MobilePlatform();
    in.PlatformTarget = Document.PlatformTarget();
    // The count is carried so that UpdateTestMenu can give the same empty-document answer as
    // HasImageNameContaining.
    in.ObjectCount = Document.Count();
    TseBitmapList* images = Document.Bitmaps();
    for (int i = 0; i < images->Count(); ++i)
        in.ImageNames << images->GetImage(i)->Name();
    return in;
}

void UpdateTestMenu(const TTestMenuInput& Input, TTestMenuState& State)
{
    // Any name containing the suffix counts; for example, "style20x.png" satisfies r = 1.
    auto hasImage = [&Input](int r) {
        if (Input.ObjectCount == 0)
            return false;
        for (const QString& name : Input.ImageNames)
            if (name.contains(QLatin1String(ResolutionSuffixes[r])))
                return true;
        return false;
    };
    auto& visible = State.Visible;
    auto show = [&visible](TTestEntry e, bool v) { visible[size_t(e)] = v; };
    // A resolution entry is shown only when its family is shown and some image carries that
    // resolution's suffix.
    auto family = [&](TTestEntry base, bool v) {
        show(base, v);
        for (int r = 0; r < 3; ++r)
            show(Resolution(base, r), v && hasImage(r));
    };
    // True when the check already sits on a visible resolution entry of this family. The
    // default-check rules use it to leave such a choice in place.
    auto resolutionChecked = [&State](TTestEntry base) {
        for (int r = 0; r < 3; ++r)
            if (State.IsVisible(Resolution(base, r)) && State.IsChecked(Resolution(base, r)))
                return true;
        return false;
    };

    // 1. VCL and the separator after it.
    show(TTestEntry::TestVCLStyle, Input.VCLTest && Input.CanTestVCLStyle);
    // Read back after the show call above, because a visible VCL entry hides Desktop and decides
    // the separator and the default check.
    const bool vcl = State.IsVisible(TTestEntry::TestVCLStyle);
    State.SeparatorVisible = vcl;
    // 2. Desktop.
    family(DesktopBase, !vcl && Input.FMXTest && !Input.MobilePlatform);
    // 3. Windows Modern, which takes the place of Desktop.
    if (Input.PlatformTarget.contains(QLatin1String("[MODERN]"))) {
        // Desktop is hidden again even if step 2 showed it. Windows Modern takes the check unless
        // one of its visible resolution entries holds it.
        family(DesktopBase, false);
        family(WinModernBase, Input.FMXWinModernTest);
        if (State.IsVisible(WinModernBase) && !resolutionChecked(WinModernBase))
            State.Checked = Index(WinModernBase);
    } else {
        family(WinModernBase, false);
    }
    // 4. Metropolis UI.
    family(MetroBase,
           Input.FMXMetroTest && SysUtils::UpperCase(Input.PlatformTarget).contains(QLatin1String("[METROPOLISUI]")));
    // 5. Mobile.
    family(MobileBase, Input.FMXMobileTest && Input.MobilePlatform);
    // 6. The default check.
    if (!vcl) {
        // The first visible base in this order gets the check, unless one of its resolution
        // entries holds it; the loop stops at that base either way. Windows Modern is left out
        // because step 3 already handled it.
        for (TTestEntry base : {MetroBase, MobileBase, DesktopBase})
            if (State.IsVisible(base)) {
                if (!resolutionChecked(base))
                    State.Checked = Index(base);
                break;
            }
    } else if (!(State.IsVisible(DesktopBase) && State.IsChecked(DesktopBase))) {
        // A hidden Desktop check would leave Test with nothing to run.
        State.Checked = Index(TTestEntry::TestVCLStyle);
    }
    // 7. Test needs one base entry.
    State.TestEnabled = false;
    // Only base entries are tested, since a resolution entry is never visible without its base.
    for (TTestEntry base : {TTestEntry::TestVCLStyle, DesktopBase, MetroBase, MobileBase, WinModernBase})
        State.TestEnabled = State.TestEnabled || State.IsVisible(base);
    // 8. Without one, the viewer the style asks for is the one missing.
    State.MissingViewer.clear();
    if (!State.TestEnabled) {
        // Preference runs VCL, then Windows Modern, Metropolis and mobile, with Desktop as the
        // fallback. For example, a mobile style with no Fenwold found names "Fenwold".
        TTestFamily needed = TTestFamily::tfDesktop;
        if (Input.CanTestVCLStyle)
            needed = TTestFamily::tfVCL;
        else if (Input.PlatformTarget.contains(QLatin1String("[MODERN]")))
            needed = TTestFamily::tfWinModern;
        else if (SysUtils::UpperCase(Input.PlatformTarget).contains(QLatin1String("[METROPOLISUI]")))
            needed = TTestFamily::tfMetro;
        else if (Input.MobilePlatform)
            needed = TTestFamily::tfMobile;
        State.MissingViewer = QString::fromUtf8(ViewerFamily(needed).Viewer);
    }
}

int DecideTestEntry(const TTestMenuState& State)
{
    using E = TTestEntry;
    // Checked holds a single index, so at most one entry passes the test below. The result is
    // Checked when that entry is visible, and -1 otherwise.
    static const E order[] = {
        E::TestFMXWinModernStyle, E::TestFMXWinModern15xStyle, E::TestFMXWinModern20xStyle, E::TestFMXWinModern30xStyle,
        E::TestFMXMobileStyle,    E::TestFMXMobile30xStyle,    E::TestFMXMobile20xStyle,    E::TestFMXMobile15xStyle,
        E::TestFMX15xStyle,       E::TestFMX30xStyle,          E::TestFMX20xStyle,          E::TestFMXStyle,
        E::TestFMXMetroStyle,     E::TestFMXMetro15xStyle,     E::TestFMXMetro20xStyle,     E::TestFMXMetro30xStyle,
        E::TestVCLStyle,
    };
    for (E e : order)
        if (State.IsVisible(e) && State.IsChecked(e))
            return Index(e);
    return -1;
}

QStringList TestArguments(TTestEntry Entry, const QString& FileName)
{
    // For example, TestFMXMetro30xStyle with "a.style" gives {"a.style", "@@deletetempfile",
    // "@@30"}, while a base entry stops after the second item.
    QStringList arguments{FileName, QStringLiteral("@@deletetempfile")};
    const QString token = ResolutionTokenOfEntry(Entry);
    if (!token.isEmpty())
        arguments << token;
    return arguments;
}

QStringList ObjectTestArguments(const QString& FileName, const QString& ScaleToken, int PageIndex,
                                const QString& ObjectName, bool HasNoFormObject)
{
    // The items always come in this order, and only the object name is lower-cased.
    return {FileName, ScaleToken, QString::number(PageIndex), SysUtils::LowerCase(ObjectName),
            HasNoFormObject ? QStringLiteral("@@custom") : QStringLiteral("@@platform")};
}

// Holds one scale more than ResolutionTokens: "@@10" leads the list.
const std::array<const char*, 4> ObjectTestScaleTokens = {"@@10", "@@15", "@@20", "@@30"};

int PellithPageOfKind(TSeKind Kind)
{
    // Pages run from 0 to 6, and the three button kinds share page 0; any other kind has no page.
    switch (Kind) {
    case TSeKind::skFMXButton:
    case TSeKind::skFMXSpeedButton:
    case TSeKind::skFMXGlyphButton:
        return 0;
    case TSeKind::skFMXSwitch:
        return 1;
    case TSeKind::skFMXTrackBar:
        return 2;
    case TSeKind::skFMXProgressBar:
        return 3;
    case TSeKind::skFMXCheckBox:
        return 4;
    case TSeKind::skFMXRadioButton:
        return 5;
    case TSeKind::skFMXEdit:
        return 6;
    default:
        return -1;
    }
}

namespace {

// Searches depth-first on substrings of names, starting with the object itself and skipping null
// children.
bool NameInTreeContains(const TSeStyleObject& o, const QString& token)
{
    if (o.Name().contains(token))
        return true;
    for (int i = 0; i < o.Count(); ++i)
        if (const TSeStyleObject* child = o.GetObject(i); child && NameInTreeContains(*child, token))
            return true;
    return false;
}

class TQtViewerProcess : public IViewerProcess {
public:
    bool StartDetached(const QString& Program, const QStringList& Arguments, QString& Error) override
    {
        // Program and arguments are set separately, so no shell parses them. The local QProcess
        // can go right away because the started process is detached.
        QProcess process;
        process.setProgram(Program);
        process.setArguments(Arguments);
        if (process.startDetached())
            return true;
        // The error text comes from the same QProcess object whose start failed.
        Error = process.errorString();
        return false;
    }
};

} // namespace

TObjectTestOffer ObjectTestOfferFor(const TSeStyleObject* Selected, bool FindPellith)
{
    TObjectTestOffer offer;
    // Only a top-level object (one without a parent) is offered, and only when Pellith was found.
    // Otherwise Page stays -1 and no resolution is offered.
    if (!FindPellith || !Selected || Selected->Parent())
        return offer;
    offer.Page = PellithPageOfKind(Selected->Kind());
    if (offer.Page < 0)
        return offer;
    for (int r = 0; r < 3; ++r)
        offer.Resolutions[size_t(r)] = NameInTreeContains(*Selected, QLatin1String(ResolutionSuffixes[r]));
    return offer;
}

std::unique_ptr<IViewerProcess> CreateViewerProcess() { return std::make_unique<TQtViewerProcess>(); }
