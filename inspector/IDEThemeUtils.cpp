/*
 * Collects the IDE's theme helpers: colour arithmetic (blending, brightness, contrast, light and
 * dark palettes), hand-drawn edges, focus rectangles, chevrons, icons, tabs, splitters and list
 * items on a TCanvas, and per-widget flags kept as Qt dynamic properties. Most drawing takes its
 * colours from the style services' GetSystemColor and uses theme colours only when
 * GetActiveThemeProperties returns a theme. Styled text follows one path: a parser proc splits the
 * text into delimiter and run tokens, classifies each with the cached GetTextKind and records
 * positioned items on a TIDEStyleTextDrawer; TextRect, GetTextWidthForPos and GetFontStylesForPos
 * then replay those items to draw, measure or query. Drawing locks are counters stored on each
 * widget, so nested locks need as many unlocks before updates resume. The DPI service reports
 * DefaultPPI everywhere, so its conversions hand values back unchanged.
 */
#include "inspector/IDEThemeUtils.h"

#include "rtl/SysUtils.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

// Mixes each RGB channel linearly: Weight 0 gives From, 1 gives To. Example: a channel of 0
// blended toward 255 at 0.4 gives lround(102.0) = 102. System colour constants are resolved to RGB
// first so their channels can be read.
TColor BlendColors(TColor From, TColor To, double Weight)
{
    const TColor a = ColorToRGB(From), b = ColorToRGB(To);
    auto mix = [Weight](int x, int y) { return uint8_t(std::lround(x + (y - x) * Weight)); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// Weighted channel sum with green counting most, compared against 128 on the 0..255 scale.
// Example: pure green gives 587*255 = 149685, which reaches 128000, so it is bright; pure red
// gives 76245, so it is dark.
bool ColorIsBright(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    return 299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) >= 128 * 1000;
}

// Keeps Text when it already differs in brightness from Background; otherwise replaces it with
// black on a bright background or white on a dark one. Example: white text on a pale yellow
// background becomes black.
TColor ContrastTextColor(TColor Background, TColor Text)
{
    const bool brightBackground = ColorIsBright(Background);
    if (brightBackground != ColorIsBright(Text))
        return Text;
    return brightBackground ? TColor(0x000000) : TColor(0xFFFFFF);
}

namespace {
// GetThemePaletteColor reads the same index from whichever table matches the theme; PaletteAt's
// array-reference parameter is sized from LightPalette, so DarkPalette must have the same length
// or the call will not compile.
constexpr TColor LightPalette[] = {0x00844A0E, 0x0001177E, 0x0028495E, 0x004B6E18, 0x009F528A, 0x00454545, 0x00008CFF};
constexpr TColor DarkPalette[] = {0x00DFB68C, 0x005870E3, 0x0064B5E8, 0x00A1BC78, 0x00FFAA7F, 0x00787878, 0x00008CFF};
constexpr int PaletteSize = int(std::size(LightPalette));

// Only the low seven bits of Index count: 130 & 0x7F gives 2, and any masked index at or beyond
// PaletteSize (including -1, which masks to 127) yields clNone.
TColor PaletteAt(const TColor (&palette)[PaletteSize], int Index)
{
    const int i = Index & 0x7F;
    return i < PaletteSize ? palette[i] : clNone;
}
} // namespace

TColor GetLightPaletteColor(int Index) { return PaletteAt(LightPalette, Index); }
TColor GetDarkPaletteColor(int Index) { return PaletteAt(DarkPalette, Index); }
TColor GetThemePaletteColor(int Index)
{
    // Without an active theme DarkThemeActive is false, so the light table is used.
    return TIDEStyleUtilsService::DarkThemeActive() ? GetDarkPaletteColor(Index) : GetLightPaletteColor(Index);
}

// ---------------------------------------------------------------------------------------

TColor TIDEStyleUtilsService::GetGrayBlendColor(const TThemeStyleServices& Style, bool Selected)
{
    // The grey is a partial blend toward the text colour: 50% on a bright highlight or 40% on a
    // dark one when selected, and 40% or 50% the other way round on the window background.
    if (Selected) {
        const TColor highlight = Style.GetSystemColor(clHighlight);
        return BlendColors(highlight, Style.GetSystemColor(clHighlightText), ColorIsBright(highlight) ? 0.5 : 0.4);
    }
    const TColor window = Style.GetSystemColor(clWindow);
    return BlendColors(window, Style.GetSystemColor(clWindowText), ColorIsBright(window) ? 0.4 : 0.5);
}

bool TIDEStyleUtilsService::DarkThemeActive()
{
    // A theme counts as dark when its button face colour fails ColorIsBright; with no theme the
    // answer is false.
    IIDEThemeProperties* theme = GetActiveThemeProperties();
    return theme && !ColorIsBright(theme->StyleServices().GetSystemColor(clBtnFace));
}

// Returns a default-constructed size for any widget; the widget is not inspected.
TIDEStyleUtilsService::TFormBorderSize TIDEStyleUtilsService::GetFormBorderSize(const QWidget*)
{
    return {}; // no style draws form borders here
}

// Draws the outer ring, then the inner ring, each one pixel inside the last drawn one. A ring is
// drawn only if its raised or sunken bit is set in AEdge, and raised wins when both are set.
// Example: a 10x10 rect with all four side flags and both rings drawn ends with r inset by 2 on
// every side. Always returns true.
bool TIDEStyleUtilsService::DrawEdge(TCanvas& ACanvas, TRect& ARect, uint32_t AEdge, uint32_t AFlags,
                                     const TThemeStyleServices& Style)
{
    struct Border {
        uint32_t Raised, Sunken;
        TColor RaisedTopLeft, RaisedBottomRight, SunkenTopLeft, SunkenBottomRight;
    };
    // Each row pairs the edge bits of one ring with its four system colours; the sunken colours
    // are the raised ones swapped between corners, which makes the ring look pressed in.
    static constexpr Border Borders[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, cl3DLight, cl3DDkShadow, clBtnShadow, clBtnHighlight},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, clBtnHighlight, clBtnShadow, cl3DDkShadow, cl3DLight},
    };
    TCanvasStateSaver keep(ACanvas);
    TPen& pen = ACanvas.Pen();
    pen.SetWidth(1);
    pen.SetStyle(TPenStyle::psSolid);
    TRect r = ARect;
    for (const Border& b : Borders) {
        // A ring whose bits are both clear is skipped before r shrinks, so it takes no pixel of
        // inset.
        const bool raised = AEdge & b.Raised;
        if (!raised && !(AEdge & b.Sunken))
            continue;
        // Stops once the remaining rect has collapsed, which also leaves nothing to fill for
        // BF_MIDDLE.
        if (r.IsEmpty())
            break;
        // The top-left lines stop one pixel short; the bottom-right ones own the corners.
        pen.SetColor(Style.GetSystemColor(raised ? b.RaisedTopLeft : b.SunkenTopLeft));
        if (AFlags & BF_LEFT) {
            ACanvas.MoveTo(r.Left, r.Top);
            ACanvas.LineTo(r.Left, r.Bottom - 1);
        }
        if (AFlags & BF_TOP) {
            ACanvas.MoveTo(r.Left, r.Top);
            ACanvas.LineTo(r.Right - 1, r.Top);
        }
        pen.SetColor(Style.GetSystemColor(raised ? b.RaisedBottomRight : b.SunkenBottomRight));
        if (AFlags & BF_RIGHT) {
            ACanvas.MoveTo(r.Right - 1, r.Top);
            ACanvas.LineTo(r.Right - 1, r.Bottom);
        }
        if (AFlags & BF_BOTTOM) {
            ACanvas.MoveTo(r.Left, r.Bottom - 1);
            ACanvas.LineTo(r.Right, r.Bottom - 1);
        }
        // Only the sides that were drawn move inward, so an edge with just BF_LEFT shrinks r by
        // one pixel on the left only.
        r = TRect(r.Left + ((AFlags & BF_LEFT) ? 1 : 0), r.Top + ((AFlags & BF_TOP) ? 1 : 0),
                  r.Right - ((AFlags & BF_RIGHT) ? 1 : 0), r.Bottom - ((AFlags & BF_BOTTOM) ? 1 : 0));
    }
    if ((AFlags & BF_MIDDLE) && !r.IsEmpty()) {
        ACanvas.Brush().SetColor(Style.GetSystemColor(clBtnFace));
        ACanvas.FillRect(r);
    }
    // With BF_ADJUST the caller's rect becomes the interior left after all drawn rings, ready for
    // content.
    if (AFlags & BF_ADJUST)
        ARect = r;
    return true;
}

// Paints a dotted border of alternating light and dark tints of the highlight colour; a pixel that
// already holds the dot colour gets its inverted RGB instead, so the dot stays visible on any
// background.
void TIDEStyleUtilsService::DrawFocusRect(TCanvas& ACanvas, const TRect& ARect, const TThemeStyleServices& Style)
{
    if (ARect.IsEmpty())
        return;
    const TColor highlight = Style.GetSystemColor(clHighlight);
    const TColor dots[2] = {BlendColors(highlight, clWhite, 0.4), BlendColors(highlight, clBlack, 0.4)};
    // i runs across all four sides, so the alternation continues around the corners instead of
    // restarting per side.
    int i = 0;
    auto dot = [&](int x, int y) {
        const TColor c = dots[i++ % 2];
        ACanvas.SetPixel(x, y, ACanvas.Pixel(x, y) == c ? TColor(c ^ 0xFFFFFF) : c);
    };
    // Clockwise from the top-left corner, each border pixel once.
    const int l = ARect.Left, t = ARect.Top, r = ARect.Right - 1, b = ARect.Bottom - 1;
    // Example: a 3x2 rect (l=0, t=0, r=2, b=1) paints three top pixels, one right pixel, two
    // bottom pixels and no left pixel, six in all, matching its perimeter.
    for (int x = l; x <= r; ++x)
        dot(x, t);
    for (int y = t + 1; y <= b; ++y)
        dot(r, y);
    // A one-pixel-high rect has its only row already painted by the top loop; this check keeps the
    // bottom pass from painting it a second time.
    if (b > t)
        for (int x = r - 1; x >= l; --x)
            dot(x, b);
    // Likewise a one-pixel-wide rect has its only column done by the right-side loop.
    if (r > l)
        for (int y = b - 1; y > t; --y)
            dot(l, y);
}

// ---------------------------------------------------------------------------------------

namespace {
// Dynamic property holding the per-widget lock count; a widget without it reads as 0.
const char* const DrawLockProperty = "quorlinDrawLocks";

// Adjusts the counter and clamps it at zero, so surplus unlocks are harmless; painting is enabled
// again only when the count returns to zero. Example: two locks followed by one unlock leave the
// count at 1 and updates still off.
void ChangeLock(QWidget* w, int delta)
{
    const int locks = std::max(0, w->property(DrawLockProperty).toInt() + delta);
    w->setProperty(DrawLockProperty, locks);
    w->setUpdatesEnabled(locks == 0);
}

// Visits direct children only, not grandchildren, and skips children that are separate top-level
// windows.
template <class F> void ForChildWidgets(QWidget* w, F f)
{
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow())
            f(cw);
}
} // namespace

// A hidden control's own counter is not raised; children are locked when LockChilds is set.
void TIDEVCLControlService::LockDrawing(QWidget* AControl, bool LockChilds)
{
    if (!AControl)
        return;
    if (AControl->isVisible())
        ChangeLock(AControl, +1);
    if (LockChilds)
        ForChildWidgets(AControl, [](QWidget* c) { ChangeLock(c, +1); });
}

// Must be called with the same LockChilds choice as the matching LockDrawing so each counter
// raised there is lowered here.
void TIDEVCLControlService::UnLockDrawing(QWidget* AControl, bool UnLockChilds)
{
    if (!AControl)
        return;
    if (AControl->isVisible())
        ChangeLock(AControl, -1);
    if (UnLockChilds)
        ForChildWidgets(AControl, [](QWidget* c) {
            if (c->isVisible())
                ChangeLock(c, -1);
        });
}

void TIDEVCLControlService::LockDrawing(std::initializer_list<QWidget*> AControls, bool LockChilds)
{
    for (QWidget* w : AControls)
        LockDrawing(w, LockChilds);
}

void TIDEVCLControlService::UnLockDrawing(std::initializer_list<QWidget*> AControls, bool UnLockChilds)
{
    for (QWidget* w : AControls)
        UnLockDrawing(w, UnLockChilds);
}

// True while at least one LockDrawing on this widget has not been undone.
bool TIDEVCLControlService::IsDrawLocked(const QWidget* AControl)
{
    return AControl && AControl->property(DrawLockProperty).toInt() > 0;
}

namespace {
const char* const CompositedProperty = "quorlinComposited";
const char* const AlphaBlendProperty = "quorlinAlphaBlend";
} // namespace

// Only records the flag on the widget; IsComposited reads it back, and nothing here changes how
// the widget paints.
void TIDEVCLControlService::EnableComposited(QWidget* AControl, bool Enabled)
{
    if (AControl)
        AControl->setProperty(CompositedProperty, Enabled);
}

bool TIDEVCLControlService::IsComposited(const QWidget* AControl)
{
    return AControl && AControl->property(CompositedProperty).toBool();
}

namespace {
// QWidget's own destroy and create, reached through a derived class.
struct TNativeWindowAccess : QWidget {
    // Taking the member pointers through a derived class lets it reach QWidget's protected destroy
    // and create for any QWidget. destroy(true, true) drops the native window and its subwindows;
    // create(0, true, true) makes a new one and initializes it.
    static void Recreate(QWidget* w)
    {
        (w->*(&TNativeWindowAccess::destroy))(true, true);
        (w->*(&TNativeWindowAccess::create))(0, true, true);
    }
};
} // namespace

void TIDEVCLControlService::RecreateHandle(QWidget* AControl)
{
    if (!AControl)
        return;
    // A widget with no native window yet, or a child that only paints inside its parent's window,
    // has nothing to recreate, so a repaint is enough.
    if (!AControl->testAttribute(Qt::WA_WState_Created) || (!AControl->isWindow() && !AControl->internalWinId())) {
        AControl->update();
        return;
    }
    // Geometry and visibility are saved first because destroying the native window loses them;
    // hiding before and showing after keeps the swap out of sight.
    const QRect geometry = AControl->geometry();
    const bool visible = AControl->isVisible();
    if (visible)
        AControl->hide();
    TNativeWindowAccess::Recreate(AControl);
    AControl->setGeometry(geometry);
    if (visible)
        AControl->show();
}

// Enabling drops the form to fully transparent and marks it; disabling restores full opacity only
// on a form that was marked, so it does nothing on other forms.
void TIDEVCLControlService::EnableAlphaBlend(QWidget* AForm, bool Enabled)
{
    if (!AForm)
        return;
    if (Enabled) {
        AForm->setWindowOpacity(0.0);
        AForm->setProperty(AlphaBlendProperty, true);
    } else if (IsAlphaBlended(AForm)) {
        AForm->setWindowOpacity(1.0);
        AForm->setProperty(AlphaBlendProperty, false);
    }
}

bool TIDEVCLControlService::IsAlphaBlended(const QWidget* AForm)
{
    return AForm && AForm->property(AlphaBlendProperty).toBool();
}

// ---------------------------------------------------------------------------------------

int TIDEFontUtilsService::CalcFontHeightSize(const TCanvas& ACanvas, bool RawValue)
{
    // The sample string has tall, capital and descending letters, so the height covers the full
    // line extent. Non-raw heights add 20% rounded up: 15 becomes ceil(18.0) = 18.
    const int h = ACanvas.TextHeight("lHjpg");
    return RawValue ? h : int(std::ceil(h * 1.2));
}

int TIDEFontUtilsService::CalcFontHeightSize(const TFont& AFont, bool RawValue)
{
    // A 1x1 bitmap gives the canvas a surface to measure the font on; nothing is drawn to it.
    TBitmap screen;
    screen.SetSize(1, 1);
    TCanvas canvas(&screen);
    canvas.SetFont(AFont);
    return CalcFontHeightSize(canvas, RawValue);
}

int TIDEFontUtilsService::CalcFontHeightSize(const TFont& AFont, int APPI)
{
    // Works on a copy so the caller's font keeps its size; the copy is rescaled from the stored
    // size to APPI before its padded height is measured.
    TFont copy;
    copy.Assign(&AFont);
    TIDEThemeMetrics::Font::AdjustDPISize(copy, TIDEThemeMetrics::Font::StoredSize(), APPI);
    return CalcFontHeightSize(copy, false);
}

// Compares the name without regard to case, and the size; style and colour are ignored.
bool TIDEFontUtilsService::CheckSameFont(const TFont& L, const TFont& R)
{
    // Every TFont measures at the same pixels per inch here.
    return SysUtils::SameText(L.Name(), R.Name()) && L.Size() == R.Size();
}

// ---------------------------------------------------------------------------------------

QWidget* TIDEHighDPIService::GetReferenceForm(QWidget* AControl, bool RealTopForm)
{
    // RealTopForm climbs to the outermost parent, while window() stops at the nearest widget that
    // is itself a window, such as a dialog embedded under another widget.
    if (AControl) {
        if (RealTopForm) {
            QWidget* top = AControl;
            while (top->parentWidget())
                top = top->parentWidget();
            return top;
        }
        return AControl->window();
    }
    // With no control, the active window is preferred, then the first top-level widget, then null
    // when there are none.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QWidgetList tops = QApplication::topLevelWidgets();
    return tops.isEmpty() ? nullptr : tops.first();
}

// Every form reports DefaultPPI, whatever the arguments.
int TIDEHighDPIService::GetFormDPI(QWidget*, bool, bool) { return DefaultPPI; }

int TIDEHighDPIService::ConvertToDefaultPPI(QWidget* AControl, int AValue, bool)
{
    // Because GetFormDPI returns DefaultPPI, this computes AValue * DefaultPPI / DefaultPPI and
    // hands AValue back.
    return MulDiv(AValue, DefaultPPI, GetFormDPI(AControl));
}

bool TIDEHighDPIService::IsDpiAware() { return true; }
double TIDEHighDPIService::CalculateMonitorFactorUnawareDPI(const QWidget*) { return 1.0; }
int TIDEHighDPIService::GetVCLDesignerCurrentHighDPIMode() { return 0; }
int TIDEHighDPIService::GetPPIForVCLDesigner() { return DefaultPPI; }

// Accepts the placement only when Length is exactly 44 and the normal-position rect lies entirely
// inside VirtualScreen, edges included.
bool TIDEHighDPIService::ValidateWindowPlacement(uint32_t Length, const TRect& NormalPosition, const TRect& VirtualScreen)
{
    return Length == 44 && NormalPosition.Left >= VirtualScreen.Left && NormalPosition.Top >= VirtualScreen.Top &&
           NormalPosition.Right <= VirtualScreen.Right && NormalPosition.Bottom <= VirtualScreen.Bottom;
}

bool TIDEHighDPIService::ValidateWindowPlacement(uint32_t Length, const TRect& NormalPosition)
{
    // Checks against the virtual desktop of the primary screen; with no primary screen the
    // placement is rejected.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && ValidateWindowPlacement(Length, NormalPosition, TRect::FromQRect(screen->virtualGeometry()));
}

// ---------------------------------------------------------------------------------------

QWidget* TIDETitleBarService::GetTitleBarPanel(QWidget* AForm)
{
    // findChild searches all descendants by object name and returns the first match, or null.
    return AForm ? AForm->findChild<QWidget*>("IDETitleBarPanel") : nullptr;
}

void TIDETitleBarService::AddTitleBar(QWidget*, QWidget*, bool)
{
    // Title bars are themed; without a theme the platform's own stays.
}

void TIDETitleBarService::RemoveTitleBar(QWidget* AForm)
{
    // Deleting the panel also removes it from its parent's children.
    if (QWidget* panel = GetTitleBarPanel(AForm))
        delete panel;
}

namespace {
// Button colours follow the bar: resting buttons match it, and hover and pressed share the one
// given background.
void SetButtonColors(TIDETitleBarService::TTitleBarColors& c, TColor hoverBackground)
{
    c.ButtonBackgroundColor = c.BackgroundColor;
    c.ButtonForegroundColor = c.ForegroundColor;
    c.ButtonHoverBackgroundColor = hoverBackground;
    c.ButtonHoverForegroundColor = c.ForegroundColor;
    c.ButtonPressedBackgroundColor = hoverBackground;
    c.ButtonPressedForegroundColor = c.ForegroundColor;
    c.ButtonInactiveBackgroundColor = c.InactiveBackgroundColor;
    c.ButtonInactiveForegroundColor = c.InactiveForegroundColor;
}
} // namespace

// All theme colours are resolved to RGB so they can be blended and tested for brightness.
void TIDETitleBarService::SetColorsFromVCLStyles(TTitleBarColors& AColors, const IIDEThemeProperties& ATheme)
{
    AColors.BackgroundColor = ColorToRGB(ATheme.TitleBarActiveBackground());
    AColors.ForegroundColor = ColorToRGB(ATheme.TitleBarActiveText());
    AColors.InactiveBackgroundColor = ColorToRGB(ATheme.TitleBarInactiveBackground());
    AColors.InactiveForegroundColor = ColorToRGB(ATheme.TitleBarInactiveText());
    const bool bright = ColorIsBright(AColors.BackgroundColor);
    // Hover lightens a dark bar toward white and shades a bright one toward grey, 20% each way.
    SetButtonColors(AColors, BlendColors(AColors.BackgroundColor, bright ? TColor(0x808080) : clWhite, 0.2));
}

void TIDETitleBarService::SetColorsFromSystem(TTitleBarColors& AColors)
{
    AColors.BackgroundColor = ColorToRGB(clActiveCaption);
    AColors.ForegroundColor = ColorToRGB(clCaptionText);
    // The inactive bar is 10% lighter than the system's inactive caption, and its text is blended
    // halfway to that background, which dims it.
    AColors.InactiveBackgroundColor = BlendColors(clInactiveCaption, clWhite, 0.1);
    AColors.InactiveForegroundColor = BlendColors(clInactiveCaptionText, AColors.InactiveBackgroundColor, 0.5);
    SetButtonColors(AColors, BlendColors(AColors.BackgroundColor, clWhite, 0.2));
}

// Theme colours are used only when a theme exists and does not ask for system title-bar colours;
// every other case takes the system path.
void TIDETitleBarService::SetColors(TTitleBarColors& AColors)
{
    IIDEThemeProperties* theme = GetActiveThemeProperties();
    if (theme && !theme->TitleBarColorsFromSystem())
        SetColorsFromVCLStyles(AColors, *theme);
    else
        SetColorsFromSystem(AColors);
}

// ---------------------------------------------------------------------------------------

namespace {
// Function-local static shared by every caller; entries are never removed, so it grows with each
// distinct text seen, and TextKindCacheSize reports that count.
QHash<QString, TIDEStyleTextKind>& TextKindCache()
{
    static QHash<QString, TIDEStyleTextKind> cache;
    return cache;
}

// The tests run in order and the first match wins. Examples: "$1F" and "nil" are pointers, while
// ":" alone is not; "'abc'" is a string; "TRUE" is a symbol; "Unit1.pas" and "a.b.c" are files;
// "3.14" is plain text because the dot test comes before the number test; "ab::c" is a file; "42"
// is a number.
TIDEStyleTextKind FindTextKind(const QString& AText)
{
    using K = TIDEStyleTextKind;
    const qsizetype n = AText.size();
    if (AText.startsWith('$') || AText == "nil" || (n > 1 && AText.startsWith(':')))
        return K::istPointer;
    auto enclosed = [&](QChar open, QChar close) { return n >= 2 && AText.front() == open && AText.back() == close; };
    if (enclosed('\'', '\''))
        return K::istString;
    if (enclosed('[', ']'))
        return K::istArray;
    if (enclosed('(', ')'))
        return K::istClass;
    if (SysUtils::SameText(AText, "True") || SysUtils::SameText(AText, "False"))
        return K::istSymbol;
    if (AText == "Inaccessible value")
        return K::istInaccessible;
    // A leading dot gives indexOf 0, so ".5" skips this branch and, failing the integer test, ends
    // as plain text.
    if (n > 1 && AText.indexOf('.') > 0)
        return AText.count('.') > 1 || AText.front().isLetter() ? K::istFile : K::istPlainText;
    if (AText.indexOf("::") >= 2)
        return K::istFile;
    if (SysUtils::TryStrToInt64(AText))
        return K::istNumber;
    return K::istPlainText;
}
} // namespace

// Empty text is answered without touching the cache.
TIDEStyleTextKind TIDEStyleTextService::GetTextKind(const QString& AText)
{
    if (AText.isEmpty())
        return TIDEStyleTextKind::istPlainText;
    auto& cache = TextKindCache();
    auto it = cache.constFind(AText);
    // Each distinct text is classified once; later calls return the stored kind.
    if (it == cache.constEnd())
        it = cache.insert(AText, FindTextKind(AText));
    return *it;
}

int TIDEStyleTextService::TextKindCacheSize() { return int(TextKindCache().size()); }

TColor TIDEStyleTextService::GetColorForTextKind(TIDEStyleTextKind AKind)
{
    // Indexed by the kind's integer value; each entry is a slot passed to GetThemePaletteColor.
    static constexpr int PaletteIndex[] = {6, 0, 4, 3, 0, 5, 2, 0, 4, 2, 1};
    // Plain text takes the theme's window-text colour.
    if (AKind == TIDEStyleTextKind::istPlainText)
        if (const IIDEThemeProperties* theme = GetActiveThemeProperties())
            return theme->StyleServices().GetSystemColor(clWindowText);
    // Without a theme, plain text also takes its colour from the palette.
    return GetThemePaletteColor(PaletteIndex[int(AKind)]);
}

// Each delimiter character becomes a one-character token of its own and the runs between them
// become tokens, with no empty ones. Example: "a, b" split on ", " gives "a", ",", " ", "b";
// joining the tokens always rebuilds AText.
QStringList TIDEStyleTextService::SplitTokens(const QString& AText, const QString& ADelimeters)
{
    QStringList tokens;
    QString run;
    for (QChar c : AText) {
        if (ADelimeters.contains(c)) {
            if (!run.isEmpty())
                tokens << run;
            run.clear();
            tokens << QString(c);
        } else {
            run += c;
        }
    }
    if (!run.isEmpty())
        tokens << run;
    return tokens;
}

// Resets items before splitting, so items from an earlier text never mix with the new tokens.
void TIDEStyleTextDrawer::SetText(const QString& AText, const QString& ADelimeters)
{
    FItems.clear();
    FText = AText;
    FDelimeters = ADelimeters;
    FValues = TIDEStyleTextService::SplitTokens(AText, ADelimeters);
}

// Items are heap-allocated, so the returned reference stays valid when FItems grows.
TIDEStyleTextItem& TIDEStyleTextDrawer::AddItem(int APosition, int ALength, TIDEStyleTextKind AKind,
                                                TFontStyles AFontStyles, TColor AColor)
{
    FItems.push_back(std::make_unique<TIDEStyleTextItem>(APosition, ALength, AKind, AFontStyles, AColor));
    return *FItems.back();
}

// The delimiters are captured by value, so the returned proc can outlive the caller's string.
TIDEStyleTextParserProc TIDEStyleTextService::DefaultParser(const QString& ADelimeters)
{
    return [ADelimeters](TIDEStyleTextDrawer& ADrawer, const QString& AText) {
        using K = TIDEStyleTextKind;
        ADrawer.SetText(AText, ADelimeters);
        // Positions are 1-based; since the tokens join back to the text, each item indexes the
        // original text. Example: "a, b" yields items at positions 1, 2, 3 and 4, each one
        // character long.
        int position = 1;
        for (const QString& token : ADrawer.Values()) {
            const K kind = GetTextKind(token);
            // Strings, numbers and file names are drawn bold; all other kinds keep normal weight.
            const bool bold = kind == K::istString || kind == K::istNumber || kind == K::istFile;
            ADrawer.AddItem(position, int(token.size()), kind, bold ? fsBold : 0);
            position += int(token.size());
        }
    };
}

void TIDEStyleTextService::TextRect(TCanvas& ACanvas, TRect& ARect, const QString& AText, uint32_t ATextFormat,
                                    const QString& ADelimeters, bool DefaultDraw)
{
    TIDEStyleTextParserProc parser;
    // Builds a parser only when styled drawing will actually happen; an empty proc sends the
    // overload below down its plain DrawText path.
    if (!AText.isEmpty() && !(ATextFormat & DT_CALCRECT) && !DefaultDraw)
        parser = DefaultParser(ADelimeters);
    TextRect(ACanvas, ARect, AText, ATextFormat, DefaultDraw, parser);
}

void TIDEStyleTextService::TextRect(TCanvas& ACanvas, TRect& ARect, const QString& AText, uint32_t ATextFormat,
                                    bool DefaultDraw, const TIDEStyleTextParserProc& AProc)
{
    // Measuring, empty text, default drawing or a missing parser all fall back to one plain
    // DrawText call.
    if ((ATextFormat & DT_CALCRECT) || AText.isEmpty() || DefaultDraw || !AProc) {
        ACanvas.DrawText(AText, ARect, ATextFormat);
        return;
    }
    TIDEStyleTextDrawer drawer;
    AProc(drawer, AText);
    TFont& font = ACanvas.Font();
    const TColor oldColor = font.Color();
    const TFontStyles oldStyle = font.Style();
    // When the brush is the highlight colour the tokens keep the font's current colour, so text on
    // a selection is not recoloured by kind.
    const bool onHighlight =
        ColorToRGB(ACanvas.Brush().Color()) == GetThemeStyleServices().GetSystemColor(clHighlight);
    // Tokens run left to right: no horizontal alignment, no ellipsis of single tokens.
    const uint32_t format = ATextFormat & ~(DT_CENTER | DT_RIGHT | DT_END_ELLIPSIS | DT_WORDBREAK);
    int x = ARect.Left;
    // Tokens are drawn one after another from the left; x advances by each token's width measured
    // in its own style, and drawing stops once x reaches the right edge.
    for (const auto& item : drawer.Items()) {
        if (x >= ARect.Right)
            break;
        const QString token = AText.mid(item->Position() - 1, item->Length());
        font.SetStyle(item->FontStyles());
        // An item's own colour wins unless it is clNone, in which case its kind picks the colour.
        font.SetColor(onHighlight ? oldColor
                                  : item->Color() != clNone ? item->Color() : GetColorForTextKind(item->StyleTextKind()));
        TRect r(x, ARect.Top, ARect.Right, ARect.Bottom);
        ACanvas.DrawText(token, r, format);
        x += ACanvas.TextWidth(token);
    }
    // The font is left with the colour and style it had on entry.
    font.SetColor(oldColor);
    font.SetStyle(oldStyle);
}

// Returns the pixel width of the characters before the 1-based position APos, measuring each in
// its item's font style.
int TIDEStyleTextService::GetTextWidthForPos(TCanvas& ACanvas, const QString& AString, int APos,
                                             const TIDEStyleTextParserProc& AProc)
{
    if (!AProc)
        return ACanvas.TextWidth(AString.left(std::max(0, APos - 1)));
    TIDEStyleTextDrawer drawer;
    AProc(drawer, AString);
    TFont& font = ACanvas.Font();
    const TFontStyles oldStyle = font.Style();
    int width = 0;
    for (const auto& item : drawer.Items()) {
        // count is how many of this item's characters lie before APos. Example: items (1,3) and
        // (4,2) with APos 5 give counts 3 and 1, so three characters of the first item and one of
        // the second are measured.
        const int count = std::clamp(APos - item->Position(), 0, item->Length());
        if (count == 0)
            continue;
        font.SetStyle(item->FontStyles());
        width += ACanvas.TextWidth(AString.mid(item->Position() - 1, count));
    }
    font.SetStyle(oldStyle);
    return width;
}

// Returns the style of the first item whose range, counted up to Position + Length inclusive,
// contains APos; at a boundary the earlier item wins. Example: with items (1,3) and (4,2), APos 4
// returns the first item's style. No parser, or no match, gives 0.
TFontStyles TIDEStyleTextService::GetFontStylesForPos(const QString& AString, int APos,
                                                      const TIDEStyleTextParserProc& AProc)
{
    if (!AProc)
        return 0;
    TIDEStyleTextDrawer drawer;
    AProc(drawer, AString);
    for (const auto& item : drawer.Items())
        if (APos >= item->Position() && APos <= item->Position() + item->Length())
            return item->FontStyles();
    return 0;
}

// ---------------------------------------------------------------------------------------

void TIDEThemeDrawers::DrawChevron(TCanvas* ACanvas, TChevronDirection Direction, TPoint Location, int Size,
                                   TColor AColor)
{
    // Points are in units of Size, so a chevron spans two Size steps across and one along its
    // direction.
    if (!ACanvas)
        return;
    struct Shape {
        TPoint P[3];
        TPoint EndExtension;
    };
    static constexpr Shape Shapes[] = {
        {{{1, 0}, {0, 1}, {1, 2}}, {1, 1}},   // left
        {{{0, 0}, {1, 1}, {0, 2}}, {-1, 1}},  // right
        {{{0, 1}, {1, 0}, {2, 1}}, {1, 1}},   // up
        {{{0, 0}, {1, 1}, {2, 0}}, {1, -1}},  // down
    };
    // Shapes is indexed by the direction's integer value, in the left, right, up, down order of
    // its rows.
    const Shape& shape = Shapes[int(Direction)];
    const bool horizontal = Direction == TChevronDirection::cdLeft || Direction == TChevronDirection::cdRight;
    TPen& pen = ACanvas->Pen();
    const int32_t oldWidth = pen.Width();
    const TColor oldColor = pen.Color();
    pen.SetWidth(1);
    // clNone leaves the pen's current colour in use.
    if (AColor != clNone)
        pen.SetColor(AColor);
    // Location marks the chevron's tip side; stepping back by Size makes the shape end there.
    // Example: right-pointing, Location (10,10), Size 3: X becomes 7 and the pass draws (7,10) to
    // (10,13) to (6,17).
    if (horizontal)
        Location.X -= Size;
    else
        Location.Y -= Size;
    // The second pass repeats the shape one pixel further along the direction, which gives the
    // chevron a two-pixel stroke.
    for (int pass = 0; pass < 2; ++pass) {
        auto at = [&](int i) { return TPoint{Location.X + shape.P[i].X * Size, Location.Y + shape.P[i].Y * Size}; };
        const TPoint a = at(0), b = at(1), c = at(2);
        ACanvas->MoveTo(a.X, a.Y);
        ACanvas->LineTo(b.X, b.Y);
        // The last segment is carried one pixel past the third point along its diagonal so that
        // point is painted as well.
        ACanvas->LineTo(c.X + shape.EndExtension.X, c.Y + shape.EndExtension.Y);
        if (horizontal)
            ++Location.X;
        else
            ++Location.Y;
    }
    // Pen width and colour are restored by hand because no state saver guards this canvas.
    pen.SetWidth(oldWidth);
    pen.SetColor(oldColor);
}

void TIDEThemeDrawers::DrawSplitIcon(TCanvas& ACanvas, TPoint Location, int Size, TColor AColor, bool LineOnRight)
{
    if (Size <= 0)
        return;
    TCanvasStateSaver keep(ACanvas);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(AColor);
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    ACanvas.Rectangle(Location.X, Location.Y, Location.X + Size, Location.Y + Size);
    // The divider sits 30% of Size in from one side. Example: Size 10 gives inset 3, so the line
    // is at Location.X + 3, or Location.X + 6 with LineOnRight.
    const int inset = int(std::lround(Size * 0.3));
    const int x = LineOnRight ? Location.X + Size - 1 - inset : Location.X + inset;
    ACanvas.MoveTo(x, Location.Y);
    ACanvas.LineTo(x, Location.Y + Size);
}

void TIDEThemeDrawers::DrawCloseIcon(TCanvas& ACanvas, TPoint Location, int Size, TColor AColor, TColor ABackground)
{
    if (Size <= 0)
        return;
    TCanvasStateSaver keep(ACanvas);
    if (ABackground != clNone) {
        ACanvas.Brush().SetColor(ABackground);
        ACanvas.FillRect(TRect(Location.X, Location.Y, Location.X + Size, Location.Y + Size));
    }
    // The cross fills the middle half of the square. Example: Size 16 gives from 4 and length 8:
    // one diagonal runs (4,4) to (12,12) and the other (4,11) to (12,3).
    const int from = Size / 4, length = Size / 2;
    const int x = Location.X + from, y = Location.Y + from;
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(AColor);
    ACanvas.MoveTo(x, y);
    ACanvas.LineTo(x + length, y + length);
    ACanvas.MoveTo(x, y + length - 1);
    ACanvas.LineTo(x + length, y - 1);
}

void TIDEThemeDrawers::DrawCloseIcon(TBitmap& ABitmap, int Size, TColor AColor, TColor ABackground)
{
    // The bitmap is resized to Size square; a zero or negative Size leaves it empty and nothing is
    // drawn.
    ABitmap.SetSize(std::max(0, Size), std::max(0, Size));
    if (ABitmap.Empty())
        return;
    DrawCloseIcon(*ABitmap.Canvas(), TPoint{0, 0}, Size, AColor, ABackground);
    // A black background on a 32-bit bitmap is made the transparent colour, so only the cross
    // shows.
    if (ABackground == clBlack && ABitmap.PixelFormat() == TPixelFormat::pf32bit) {
        ABitmap.SetTransparentColor(clBlack);
        ABitmap.SetTransparent(true);
    }
}

namespace {
void FillBitmap(TBitmap& ABitmap, TColor ABackground)
{
    TCanvas& canvas = *ABitmap.Canvas();
    canvas.Brush().SetColor(ABackground);
    canvas.FillRect(TRect(0, 0, ABitmap.Width(), ABitmap.Height()));
}
} // namespace

// Draws through a QImage so the lens and handle are antialiased; the stroke is a tenth of Size but
// never under one pixel.
void TIDEThemeDrawers::DrawSearchIcon(TBitmap& ABitmap, int Size, TColor AColor, TColor ABackground)
{
    ABitmap.SetSize(std::max(0, Size), std::max(0, Size));
    if (ABitmap.Empty())
        return;
    FillBitmap(ABitmap, ABackground);
    QImage image = ABitmap.ToQImage();
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = Size;
        QPen pen(ToQColor(AColor), std::max(1.0, s / 10));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The lens in the upper left, the handle towards the lower right corner.
        const QPointF centre(s * 0.42, s * 0.42);
        const double radius = s * 0.28;
        p.drawEllipse(centre, radius, radius);
        // radius over the square root of two offsets the start point to the lens edge at 45
        // degrees. Example: Size 20 gives centre 8.4, radius 5.6 and a handle from about 12.36 to
        // 17.6 on both axes.
        const double edge = radius / std::sqrt(2.0);
        p.drawLine(QPointF(centre.x() + edge, centre.y() + edge), QPointF(s * 0.88, s * 0.88));
    }
    ABitmap.FromQImage(image);
}

// Uses the bitmap's current size, which the caller must set; an empty bitmap is left untouched.
void TIDEThemeDrawers::DrawHelpIcon(TBitmap& ABitmap, TColor AColor, TColor ABackground)
{
    if (ABitmap.Empty())
        return;
    FillBitmap(ABitmap, ABackground);
    TCanvas& canvas = *ABitmap.Canvas();
    TCanvasStateSaver keep(canvas);
    canvas.Font().SetName("Segoe UI");
    canvas.Font().SetSize(11);
    canvas.Font().SetColor(AColor);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRect r(0, 0, ABitmap.Width(), ABitmap.Height());
    canvas.DrawText("?", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Measured in bold so the width also fits the bold caption of a selected tab; the 16 scaled pixels
// pad both sides of the text.
int TIDEThemeDrawers::TabMeasure(TCanvas& ACanvas, const QString& ACaption, int ADPI)
{
    TCanvasStateSaver keep(ACanvas);
    ACanvas.Font().SetStyle(ACanvas.Font().Style() | fsBold);
    return ACanvas.TextWidth(ACaption) + ScaleForDPI(16, ADPI);
}

// Selected tabs get the window background and bold text; unselected ones keep the strip's
// background and draw a grey separator on their right edge, inset 4 scaled pixels from top and
// bottom.
void TIDEThemeDrawers::TabDraw(TCanvas& ACanvas, const TRect& ARect, const QString& ACaption, bool ASelected, int ADPI)
{
    const TThemeStyleServices& style = GetThemeStyleServices();
    const IIDEThemeProperties* theme = GetActiveThemeProperties();
    TCanvasStateSaver keep(ACanvas);
    TFont& font = ACanvas.Font();
    if (ASelected) {
        ACanvas.Brush().SetColor(style.GetSystemColor(clWindow));
        ACanvas.FillRect(ARect);
        font.SetStyle(font.Style() | fsBold);
        font.SetColor(theme ? theme->ActiveTabText() : style.GetSystemColor(clWindowText));
    } else {
        font.SetStyle(font.Style() & ~fsBold);
        font.SetColor(style.GetSystemColor(clWindowText));
        const int inset = ScaleForDPI(4, ADPI);
        ACanvas.Pen().SetWidth(1);
        ACanvas.Pen().SetColor(style.GetSystemColor(clGrayText));
        ACanvas.MoveTo(ARect.Right - 1, ARect.Top + inset);
        ACanvas.LineTo(ARect.Right - 1, ARect.Bottom - inset);
    }
    ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
    // The caption starts 8 scaled pixels in, half the padding TabMeasure added.
    TRect text(ARect.Left + ScaleForDPI(8, ADPI), ARect.Top, ARect.Right, ARect.Bottom);
    ACanvas.DrawText(ACaption, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Fills the strip, then lays tabs left to right at their measured widths and returns their rects
// in tab order. An ATabIndex outside the list leaves every tab unselected.
std::vector<TRect> TIDEThemeDrawers::DrawIDEStyleTabs(TCanvas& ACanvas, const TRect& ARect, const QStringList& ATabs,
                                                      int ATabIndex, int ADPI)
{
    const IIDEThemeProperties* theme = GetActiveThemeProperties();
    {
        TCanvasStateSaver keep(ACanvas);
        ACanvas.Brush().SetColor(theme ? theme->TabSetBackground() : GetThemeStyleServices().GetSystemColor(clBtnFace));
        ACanvas.FillRect(ARect);
    }
    std::vector<TRect> tabs;
    int x = ARect.Left;
    for (int i = 0; i < ATabs.size(); ++i) {
        const TRect r(x, ARect.Top, x + TabMeasure(ACanvas, ATabs[i], ADPI), ARect.Bottom);
        TabDraw(ACanvas, r, ATabs[i], i == ATabIndex, ADPI);
        tabs.push_back(r);
        x = r.Right;
    }
    return tabs;
}

// While designing only the background is painted. Otherwise a two-pixel grip is centred across the
// bar and inset 8 pixels from both ends; a bar at least as tall as it is wide gets a vertical
// grip. Example: a 6x100 bar gets a grip at Left + 2, 2 wide, from Top + 8 to Bottom - 8.
void TIDEThemeDrawers::DrawSplitter(TCanvas& ACanvas, const TRect& ARect, TColor ABackground, bool ADesigning)
{
    TCanvasStateSaver keep(ACanvas);
    ACanvas.Brush().SetColor(ABackground);
    ACanvas.FillRect(ARect);
    if (ADesigning)
        return;
    constexpr int Inset = 8;
    constexpr int Thickness = 2;
    TRect grip;
    if (ARect.Height() >= ARect.Width()) {
        const int w = std::min(Thickness, ARect.Width());
        const int x = ARect.Left + (ARect.Width() - w) / 2;
        grip = TRect(x, ARect.Top + Inset, x + w, ARect.Bottom - Inset);
    } else {
        const int h = std::min(Thickness, ARect.Height());
        const int y = ARect.Top + (ARect.Height() - h) / 2;
        grip = TRect(ARect.Left + Inset, y, ARect.Right - Inset, y + h);
    }
    // A bar too short for the insets yields an empty grip, which is skipped.
    if (grip.IsEmpty())
        return;
    ACanvas.Brush().SetColor(GetThemeStyleServices().GetSystemColor(clGrayText));
    ACanvas.FillRect(grip);
}

namespace {
enum class TItemText { Plain, Styled };

// Shared body of the combo and list item drawers: fills the item, picks the text colour, draws the
// text 4 pixels in and adds the dotted focus border on the whole item rect when focused.
void DrawItem(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TItemDrawState AState, TItemText AKind,
              TColor ASelectedBackground)
{
    const TThemeStyleServices& style = GetThemeStyleServices();
    TCanvasStateSaver keep(ACanvas);
    const TColor background = AState.Selected ? ASelectedBackground : style.GetSystemColor(clWindow);
    // Selected text is forced to contrast with the selection colour, which the caller may have
    // taken from the theme.
    TColor text = AState.Selected ? ContrastTextColor(background, style.GetSystemColor(clHighlightText))
                                  : style.GetSystemColor(clWindowText);
    // Disabled text is blended 70% toward the background, which fades it.
    if (AState.Disabled)
        text = BlendColors(text, background, 0.7);
    ACanvas.Brush().SetColor(background);
    ACanvas.FillRect(ARect);
    ACanvas.Font().SetColor(text);
    ACanvas.SetBkMode(TRANSPARENT);
    TRect r(ARect.Left + 4, ARect.Top, ARect.Right, ARect.Bottom);
    const uint32_t format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Disabled items pass DefaultDraw, so their text is drawn plain in the faded colour rather
    // than coloured by kind.
    if (AKind == TItemText::Styled)
        TIDEStyleTextService::TextRect(ACanvas, r, AText, format, TIDEStyleTextService::ListDelimeters,
                                       AState.Disabled);
    else
        ACanvas.DrawText(AText, r, format);
    if (AState.Focused)
        TIDEStyleUtilsService::DrawFocusRect(ACanvas, ARect, style);
}
} // namespace

void TIDEThemeDrawers::DrawComboItem(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TItemDrawState AState)
{
    DrawItem(ACanvas, ARect, AText, AState, TItemText::Plain, GetThemeStyleServices().GetSystemColor(clHighlight));
}

void TIDEThemeDrawers::DrawIDEStyleTextComboItem(TCanvas& ACanvas, const TRect& ARect, const QString& AText,
                                                 TItemDrawState AState)
{
    DrawItem(ACanvas, ARect, AText, AState, TItemText::Styled, GetThemeStyleServices().GetSystemColor(clHighlight));
}

void TIDEThemeDrawers::DrawListBoxItem(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TItemDrawState AState,
                                       bool AListFocused)
{
    const IIDEThemeProperties* theme = GetActiveThemeProperties();
    // With a theme, a list without focus shows its selection in the theme's unfocused colour;
    // otherwise the system highlight is used.
    const TColor selected = theme && !AListFocused ? ColorToRGB(theme->UnfocusedSelectedColor())
                                                    : GetThemeStyleServices().GetSystemColor(clHighlight);
    DrawItem(ACanvas, ARect, AText, AState, TItemText::Styled, selected);
}
