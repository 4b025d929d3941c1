#include "inspector/IDEThemeUtils.h"

#include "rtl/SysUtils.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <cmath>

TColor BlendColors(TColor From, TColor To, double Weight)
{
    const TColor a = ColorToRGB(From), b = ColorToRGB(To);
    auto mix = [Weight](int x, int y) { return uint8_t(std::lround(x + (y - x) * Weight)); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

bool ColorIsBright(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    return 299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) >= 128 * 1000;
}

TColor ContrastTextColor(TColor Background, TColor Text)
{
    const bool brightBackground = ColorIsBright(Background);
    if (brightBackground != ColorIsBright(Text))
        return Text;
    return brightBackground ? TColor(0x000000) : TColor(0xFFFFFF);
}

namespace {
constexpr TColor LightPalette[] = {0x00844A0E, 0x0001177E, 0x0028495E, 0x004B6E18, 0x009F528A, 0x00454545, 0x00008CFF};
constexpr TColor DarkPalette[] = {0x00DFB68C, 0x005870E3, 0x0064B5E8, 0x00A1BC78, 0x00FFAA7F, 0x00787878, 0x00008CFF};
constexpr int PaletteSize = int(std::size(LightPalette));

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
    return TIDEStyleUtilsService::DarkThemeActive() ? GetDarkPaletteColor(Index) : GetLightPaletteColor(Index);
}

// ---------------------------------------------------------------------------------------

TColor TIDEStyleUtilsService::GetGrayBlendColor(const TThemeStyleServices& Style, bool Selected)
{
    if (Selected) {
        const TColor highlight = Style.GetSystemColor(clHighlight);
        return BlendColors(highlight, Style.GetSystemColor(clHighlightText), ColorIsBright(highlight) ? 0.5 : 0.4);
    }
    const TColor window = Style.GetSystemColor(clWindow);
    return BlendColors(window, Style.GetSystemColor(clWindowText), ColorIsBright(window) ? 0.4 : 0.5);
}

bool TIDEStyleUtilsService::DarkThemeActive()
{
    IIDEThemeProperties* theme = GetActiveThemeProperties();
    return theme && !ColorIsBright(theme->StyleServices().GetSystemColor(clBtnFace));
}

TIDEStyleUtilsService::TFormBorderSize TIDEStyleUtilsService::GetFormBorderSize(const QWidget*)
{
    return {}; // no style draws form borders here
}

// ---------------------------------------------------------------------------------------

namespace {
const char* const DrawLockProperty = "quorlinDrawLocks";

void ChangeLock(QWidget* w, int delta)
{
    const int locks = std::max(0, w->property(DrawLockProperty).toInt() + delta);
    w->setProperty(DrawLockProperty, locks);
    w->setUpdatesEnabled(locks == 0);
}

template <class F> void ForChildWidgets(QWidget* w, F f)
{
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow())
            f(cw);
}
} // namespace

void TIDEVCLControlService::LockDrawing(QWidget* AControl, bool LockChilds)
{
    if (!AControl)
        return;
    if (AControl->isVisible())
        ChangeLock(AControl, +1);
    if (LockChilds)
        ForChildWidgets(AControl, [](QWidget* c) { ChangeLock(c, +1); });
}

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

bool TIDEVCLControlService::IsDrawLocked(const QWidget* AControl)
{
    return AControl && AControl->property(DrawLockProperty).toInt() > 0;
}

// ---------------------------------------------------------------------------------------

int TIDEFontUtilsService::CalcFontHeightSize(const TCanvas& ACanvas, bool RawValue)
{
    const int h = ACanvas.TextHeight("lHjpg");
    return RawValue ? h : int(std::ceil(h * 1.2));
}

int TIDEFontUtilsService::CalcFontHeightSize(const TFont& AFont, bool RawValue)
{
    TBitmap screen;
    screen.SetSize(1, 1);
    TCanvas canvas(&screen);
    canvas.SetFont(AFont);
    return CalcFontHeightSize(canvas, RawValue);
}

int TIDEFontUtilsService::CalcFontHeightSize(const TFont& AFont, int APPI)
{
    TFont copy;
    copy.Assign(&AFont);
    TIDEThemeMetrics::Font::AdjustDPISize(copy, TIDEThemeMetrics::Font::StoredSize(), APPI);
    return CalcFontHeightSize(copy, false);
}

bool TIDEFontUtilsService::CheckSameFont(const TFont& L, const TFont& R)
{
    // Every TFont measures at the same pixels per inch here.
    return SysUtils::SameText(L.Name(), R.Name()) && L.Size() == R.Size();
}

// ---------------------------------------------------------------------------------------

QWidget* TIDEHighDPIService::GetReferenceForm(QWidget* AControl, bool RealTopForm)
{
    if (AControl) {
        if (RealTopForm) {
            QWidget* top = AControl;
            while (top->parentWidget())
                top = top->parentWidget();
            return top;
        }
        return AControl->window();
    }
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QWidgetList tops = QApplication::topLevelWidgets();
    return tops.isEmpty() ? nullptr : tops.first();
}

int TIDEHighDPIService::GetFormDPI(QWidget*, bool, bool) { return DefaultPPI; }

int TIDEHighDPIService::ConvertToDefaultPPI(QWidget* AControl, int AValue, bool)
{
    return MulDiv(AValue, DefaultPPI, GetFormDPI(AControl));
}

bool TIDEHighDPIService::IsDpiAware() { return true; }
double TIDEHighDPIService::CalculateMonitorFactorUnawareDPI(const QWidget*) { return 1.0; }
int TIDEHighDPIService::GetVCLDesignerCurrentHighDPIMode() { return 0; }
int TIDEHighDPIService::GetPPIForVCLDesigner() { return DefaultPPI; }

// ---------------------------------------------------------------------------------------

QWidget* TIDETitleBarService::GetTitleBarPanel(QWidget* AForm)
{
    return AForm ? AForm->findChild<QWidget*>("IDETitleBarPanel") : nullptr;
}

void TIDETitleBarService::AddTitleBar(QWidget*, QWidget*, bool)
{
    // Title bars are themed; without a theme the platform's own stays.
}

void TIDETitleBarService::RemoveTitleBar(QWidget* AForm)
{
    if (QWidget* panel = GetTitleBarPanel(AForm))
        delete panel;
}

// ---------------------------------------------------------------------------------------

TIDEStyleTextKind TIDEStyleTextService::GetTextKind(const QString& AText)
{
    using K = TIDEStyleTextKind;
    const qsizetype n = AText.size();
    if (n == 0)
        return K::istPlainText;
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
    if (n > 1 && AText.indexOf('.') > 0)
        return AText.count('.') > 1 || AText.front().isLetter() ? K::istFile : K::istPlainText;
    if (AText.indexOf("::") >= 2)
        return K::istFile;
    if (SysUtils::TryStrToInt64(AText))
        return K::istNumber;
    return K::istPlainText;
}

TColor TIDEStyleTextService::GetColorForTextKind(TIDEStyleTextKind AKind)
{
    static constexpr int PaletteIndex[] = {6, 0, 4, 3, 0, 5, 2, 0, 4, 2, 1};
    return GetThemePaletteColor(PaletteIndex[int(AKind)]);
}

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

// ---------------------------------------------------------------------------------------

void TIDEThemeDrawers::DrawChevron(TCanvas* ACanvas, TChevronDirection Direction, TPoint Location, int Size,
                                   TColor AColor)
{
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
    const Shape& shape = Shapes[int(Direction)];
    const bool horizontal = Direction == TChevronDirection::cdLeft || Direction == TChevronDirection::cdRight;
    TPen& pen = ACanvas->Pen();
    const int32_t oldWidth = pen.Width();
    const TColor oldColor = pen.Color();
    pen.SetWidth(1);
    if (AColor != clNone)
        pen.SetColor(AColor);
    if (horizontal)
        Location.X -= Size;
    else
        Location.Y -= Size;
    for (int pass = 0; pass < 2; ++pass) {
        auto at = [&](int i) { return TPoint{Location.X + shape.P[i].X * Size, Location.Y + shape.P[i].Y * Size}; };
        const TPoint a = at(0), b = at(1), c = at(2);
        ACanvas->MoveTo(a.X, a.Y);
        ACanvas->LineTo(b.X, b.Y);
        ACanvas->LineTo(c.X + shape.EndExtension.X, c.Y + shape.EndExtension.Y);
        if (horizontal)
            ++Location.X;
        else
            ++Location.Y;
    }
    pen.SetWidth(oldWidth);
    pen.SetColor(oldColor);
}
