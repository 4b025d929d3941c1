// Drawing helpers and services of the inspector's look: grey blends and contrast colours,
// chevrons, the drawing lock, font measuring, DPI answers and the colouring of value texts.
// Every answer is the one for the case without a theme.
//
// Qt lays windows out in logical pixels, which are 96-dpi pixels: the DPI of every form is
// DefaultPPI, and the one helper ScaleForDPI turns a 96-dpi length into another DPI.
#pragma once

#include "graphics/Canvas.h"
#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "inspector/BrandingAPI.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QWidget;

constexpr int DefaultPPI = 96;

// A 96-dpi length at ADPI pixels per inch. The only place lengths are scaled.
inline int ScaleForDPI(int AValue, int ADPI) { return MulDiv(AValue, ADPI, DefaultPPI); }

// The class library's colour helpers: a blend that moves From towards To by Weight (0 gives
// From, 1 gives To), and the brightness test (luma at or above half).
TColor BlendColors(TColor From, TColor To, double Weight);
bool ColorIsBright(TColor Color);

// Text on Background: Text when exactly one of the two is bright, else black on a bright
// background and white on a dark one.
TColor ContrastTextColor(TColor Background, TColor Text);

enum class TIDEStyleTextKind {
    istSymbol, istString, istNumber, istPointer, istFile, istPlainText, istArray, istClass, istType,
    istReservedWord, istInaccessible
};

TColor GetLightPaletteColor(int Index);
TColor GetDarkPaletteColor(int Index);
// The dark palette entry while a dark theme is active, else the light one.
TColor GetThemePaletteColor(int Index);

enum class TChevronDirection { cdLeft, cdRight, cdUp, cdDown };

// Edges and sides of DrawEdge, with the platform's values.
constexpr uint32_t BDR_RAISEDOUTER = 0x1;
constexpr uint32_t BDR_SUNKENOUTER = 0x2;
constexpr uint32_t BDR_RAISEDINNER = 0x4;
constexpr uint32_t BDR_SUNKENINNER = 0x8;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr uint32_t BF_LEFT = 0x1;
constexpr uint32_t BF_TOP = 0x2;
constexpr uint32_t BF_RIGHT = 0x4;
constexpr uint32_t BF_BOTTOM = 0x8;
constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr uint32_t BF_MIDDLE = 0x800;
constexpr uint32_t BF_ADJUST = 0x2000;

// The state of an owner-drawn list or combo item.
struct TItemDrawState {
    bool Selected = false;
    bool Focused = false;
    bool Disabled = false;
};

namespace TIDEStyleUtilsService {
// The grey of expand boxes and separators: Selected blends clHighlightText into clHighlight
// (0.5 on a bright highlight, 0.4 on a dark one); otherwise clWindowText into clWindow (0.4 on
// a bright window, 0.5 on a dark one).
TColor GetGrayBlendColor(const TThemeStyleServices& Style, bool Selected);
// Only with a theme whose button face is dark; never here.
bool DarkThemeActive();
// Caption height and frame widths of a bordered form; all 0 without a style that draws them.
struct TFormBorderSize {
    int CaptionHeight = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
};
TFormBorderSize GetFormBorderSize(const QWidget* AForm);
// The platform's edge drawing redrawn in the style's colours: each edge one pixel wide, the
// outer ones in cl3DLight/cl3DDkShadow (raised) or clBtnShadow/clBtnHighlight (sunken), the inner
// ones in clBtnHighlight/clBtnShadow (raised) or cl3DDkShadow/cl3DLight (sunken), top-left colour
// first. BF_MIDDLE fills the inside with clBtnFace; BF_ADJUST shrinks ARect by the drawn widths.
bool DrawEdge(TCanvas& ACanvas, TRect& ARect, uint32_t AEdge, uint32_t AFlags,
              const TThemeStyleServices& Style = GetThemeStyleServices());
// A dotted focus frame on ARect's border pixels, alternating a lightened and a darkened
// highlight colour; a pixel that already has its colour is inverted, so the frame always shows.
void DrawFocusRect(TCanvas& ACanvas, const TRect& ARect, const TThemeStyleServices& Style = GetThemeStyleServices());
} // namespace TIDEStyleUtilsService

namespace TIDEVCLControlService {
// Stops repainting of a visible control (and, with LockChilds, of every direct child widget)
// until the matching UnLockDrawing; locks nest.
void LockDrawing(QWidget* AControl, bool LockChilds = false);
void UnLockDrawing(QWidget* AControl, bool UnLockChilds = false);
void LockDrawing(std::initializer_list<QWidget*> AControls, bool LockChilds = false);
void UnLockDrawing(std::initializer_list<QWidget*> AControls, bool UnLockChilds = false);
// The control itself holds a lock (a locked parent also stops its children painting).
bool IsDrawLocked(const QWidget* AControl);

// Composited painting of a window and its children (the window's WS_EX_COMPOSITED bit). Qt
// always paints a window's children into one back buffer, so the switch is only recorded.
void EnableComposited(QWidget* AControl, bool Enabled);
bool IsComposited(const QWidget* AControl);
// Recreates the window's native window, keeping its geometry and visibility; a child without
// a native window is only repainted.
void RecreateHandle(QWidget* AControl);
// Layered alpha blending of a form: on makes it fully transparent (alpha 0); off makes it
// opaque again (alpha 255), only when it was switched on here.
void EnableAlphaBlend(QWidget* AForm, bool Enabled);
bool IsAlphaBlended(const QWidget* AForm);

// Locks drawing of a control for a scope.
class TDrawingLock {
public:
    explicit TDrawingLock(QWidget* AControl) : FControl(AControl) { LockDrawing(FControl); }
    ~TDrawingLock() { UnLockDrawing(FControl); }
    TDrawingLock(const TDrawingLock&) = delete;
    TDrawingLock& operator=(const TDrawingLock&) = delete;

private:
    QWidget* FControl;
};
} // namespace TIDEVCLControlService

namespace TIDEFontUtilsService {
// Height of the sample "lHjpg"; unless RawValue, that height x 1.2 rounded up.
int CalcFontHeightSize(const TCanvas& ACanvas, bool RawValue = false);
int CalcFontHeightSize(const TFont& AFont, bool RawValue = false);
// The font sized to the stored environment size at APPI, then measured (not raw).
int CalcFontHeightSize(const TFont& AFont, int APPI);
// Same name (case ignored), size and pixels per inch.
bool CheckSameFont(const TFont& L, const TFont& R);
} // namespace TIDEFontUtilsService

namespace TIDEHighDPIService {
// The form whose DPI a control follows: with a control its top-level window (RealTopForm) or
// its nearest window; without one the active window, else the first top-level window.
QWidget* GetReferenceForm(QWidget* AControl, bool RealTopForm = false);
// The pixels per inch of that form: DefaultPPI in Qt's logical pixels.
int GetFormDPI(QWidget* AControl = nullptr, bool RealTopForm = false, bool AllowDesignControls = false);
// AValue at the control's DPI turned into a DefaultPPI length.
int ConvertToDefaultPPI(QWidget* AControl, int AValue, bool UseSystemDPI = true);
// Qt scales per monitor by itself.
bool IsDpiAware();
// 1.0: Qt already works in the monitor's logical pixels.
double CalculateMonitorFactorUnawareDPI(const QWidget* AForm);
// Without the development environment's options: mode 0 and the default PPI.
int GetVCLDesignerCurrentHighDPIMode();
int GetPPIForVCLDesigner();
// A window placement record is usable: its structure size is 44 and its normal position lies
// wholly inside the virtual screen (by default the union of all screens).
bool ValidateWindowPlacement(uint32_t Length, const TRect& NormalPosition, const TRect& VirtualScreen);
bool ValidateWindowPlacement(uint32_t Length, const TRect& NormalPosition);
} // namespace TIDEHighDPIService

namespace TIDETitleBarService {
// The form's child named "IDETitleBarPanel"; nil when absent.
QWidget* GetTitleBarPanel(QWidget* AForm);
// Only with a theme; nothing here.
void AddTitleBar(QWidget* AForm, QWidget* APanel = nullptr, bool InsertRootPanel = false);
// Deletes the title-bar panel when the form has one.
void RemoveTitleBar(QWidget* AForm);

// The colours of a custom title bar.
struct TTitleBarColors {
    TColor BackgroundColor = clNone;
    TColor ForegroundColor = clNone;
    TColor InactiveBackgroundColor = clNone;
    TColor InactiveForegroundColor = clNone;
    TColor ButtonBackgroundColor = clNone;
    TColor ButtonForegroundColor = clNone;
    TColor ButtonHoverBackgroundColor = clNone;
    TColor ButtonHoverForegroundColor = clNone;
    TColor ButtonPressedBackgroundColor = clNone;
    TColor ButtonPressedForegroundColor = clNone;
    TColor ButtonInactiveBackgroundColor = clNone;
    TColor ButtonInactiveForegroundColor = clNone;
};
// From the theme's title-bar colours; the hover background is blended 0.2 towards $808080 on a
// bright theme and towards white on a dark one.
void SetColorsFromVCLStyles(TTitleBarColors& AColors, const IIDEThemeProperties& ATheme);
// From the system's caption colours; the inactive background is blended 0.1 towards white and
// the inactive text halfway towards that background.
void SetColorsFromSystem(TTitleBarColors& AColors);
// By the active theme's title-bar mode; the system's colours without a theme.
void SetColors(TTitleBarColors& AColors);
} // namespace TIDETitleBarService

// One token of a value text: its 1-based position and length in the text, its kind, font style
// and colour (clNone: the kind's colour).
class TIDEStyleTextItem {
public:
    TIDEStyleTextItem(int APosition, int ALength, TIDEStyleTextKind AKind, TFontStyles AFontStyles = 0,
                      TColor AColor = clNone)
        : FPosition(APosition), FLength(ALength), FStyleTextKind(AKind), FFontStyles(AFontStyles), FColor(AColor)
    {
    }
    int Position() const { return FPosition; }
    int Length() const { return FLength; }
    TIDEStyleTextKind StyleTextKind() const { return FStyleTextKind; }
    TFontStyles FontStyles() const { return FFontStyles; }
    TColor Color() const { return FColor; }

private:
    int FPosition;
    int FLength;
    TIDEStyleTextKind FStyleTextKind;
    TFontStyles FFontStyles;
    TColor FColor;
};

// A value text split into tokens (Values) and the styled items a parser made of them.
class TIDEStyleTextDrawer {
public:
    // Splits AText at ADelimeters (see SplitTokens) and drops the items.
    void SetText(const QString& AText, const QString& ADelimeters);
    const QString& Text() const { return FText; }
    const QString& Delimeters() const { return FDelimeters; }
    const QStringList& Values() const { return FValues; }
    const std::vector<std::unique_ptr<TIDEStyleTextItem>>& Items() const { return FItems; }
    TIDEStyleTextItem& AddItem(int APosition, int ALength, TIDEStyleTextKind AKind, TFontStyles AFontStyles = 0,
                               TColor AColor = clNone);

private:
    std::vector<std::unique_ptr<TIDEStyleTextItem>> FItems;
    QStringList FValues;
    QString FText;
    QString FDelimeters;
};

// Fills a drawer's items for a text.
using TIDEStyleTextParserProc = std::function<void(TIDEStyleTextDrawer& ADrawer, const QString& AText)>;

namespace TIDEStyleTextService {
// The delimiters the list drawers colour value texts with.
inline const QString ListDelimeters = QStringLiteral(" (),");
// The kind of one token of a value text (see GetTextKind in the .cpp for the rules); cached
// per text.
TIDEStyleTextKind GetTextKind(const QString& AText);
// Texts whose kind is cached.
int TextKindCacheSize();
TColor GetColorForTextKind(TIDEStyleTextKind AKind);
// A text split into tokens: each delimiter is a token, the characters between delimiters one.
QStringList SplitTokens(const QString& AText, const QString& ADelimeters);
// The default parser: one item per token of the text split at ADelimeters, of the token's
// kind; strings, numbers and file-like tokens bold.
TIDEStyleTextParserProc DefaultParser(const QString& ADelimeters);
// AText in ARect (DT_* format), its tokens coloured by the default parser over ADelimeters;
// plain text when the text is empty, the format measures (DT_CALCRECT) or DefaultDraw.
void TextRect(TCanvas& ACanvas, TRect& ARect, const QString& AText, uint32_t ATextFormat, const QString& ADelimeters,
              bool DefaultDraw = false);
// The same with a parser of one's own; plain text also without one. Tokens follow each other
// from ARect's left, each in its font style and its colour (or its kind's); on a brush of the
// style's highlight colour they keep the canvas's font colour. The font is restored afterwards.
void TextRect(TCanvas& ACanvas, TRect& ARect, const QString& AText, uint32_t ATextFormat, bool DefaultDraw,
              const TIDEStyleTextParserProc& AProc);
// The width of AString's characters before the 1-based position APos, each in its token's
// font style.
int GetTextWidthForPos(TCanvas& ACanvas, const QString& AString, int APos, const TIDEStyleTextParserProc& AProc);
// The font style of the first token whose span (Position to Position + Length) holds APos;
// empty when none does.
TFontStyles GetFontStylesForPos(const QString& AString, int APos, const TIDEStyleTextParserProc& AProc);
} // namespace TIDEStyleTextService

// Keeps a canvas's pen, brush and font for a scope and puts them back afterwards.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& ACanvas) : FCanvas(ACanvas)
    {
        FPen.Assign(&ACanvas.Pen());
        FBrush.Assign(&ACanvas.Brush());
        FFont.Assign(&ACanvas.Font());
    }
    ~TCanvasStateSaver()
    {
        FCanvas.Pen().Assign(&FPen);
        FCanvas.Brush().Assign(&FBrush);
        FCanvas.Font().Assign(&FFont);
    }
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};

namespace TIDEThemeDrawers {
// A two-pixel-thick chevron of Size pointing in Direction at Location; AColor other than clNone
// becomes the pen colour. Nothing for a nil canvas.
void DrawChevron(TCanvas* ACanvas, TChevronDirection Direction, TPoint Location, int Size, TColor AColor = clNone);
// The outline of a Size square at Location and one vertical line 30 % of Size in from its left
// (or, with LineOnRight, its right) side, in AColor.
void DrawSplitIcon(TCanvas& ACanvas, TPoint Location, int Size, TColor AColor, bool LineOnRight = false);
// An X of Size div 2 pixels starting Size div 4 in, in AColor, over a Size square at Location
// filled with ABackground unless that is clNone.
void DrawCloseIcon(TCanvas& ACanvas, TPoint Location, int Size, TColor AColor, TColor ABackground = clNone);
// The same filling a Size bitmap; a black background of a 32-bit bitmap becomes transparent.
void DrawCloseIcon(TBitmap& ABitmap, int Size, TColor AColor, TColor ABackground);
// A magnifier (anti-aliased circle and handle) in AColor on a Size bitmap filled with ABackground.
void DrawSearchIcon(TBitmap& ABitmap, int Size, TColor AColor, TColor ABackground);
// "?" in Segoe UI 11 points, AColor, centred in the bitmap filled with ABackground.
void DrawHelpIcon(TBitmap& ABitmap, TColor AColor, TColor ABackground);
// Owner-drawn tab sets: a tab is its bold caption's width + 16 scaled pixels wide; the selected
// tab is filled with the window colour and written bold, the others get a separator line in
// clGrayText on their right; captions start 8 scaled pixels in.
int TabMeasure(TCanvas& ACanvas, const QString& ACaption, int ADPI = DefaultPPI);
void TabDraw(TCanvas& ACanvas, const TRect& ARect, const QString& ACaption, bool ASelected, int ADPI = DefaultPPI);
// A tab row in ARect on the tab-set background: answers each tab's rectangle.
std::vector<TRect> DrawIDEStyleTabs(TCanvas& ACanvas, const TRect& ARect, const QStringList& ATabs, int ATabIndex,
                                    int ADPI = DefaultPPI);
// A splitter filled with ABackground and, unless it is being designed, a grip bar along its
// middle, inset by 8 pixels at both ends.
void DrawSplitter(TCanvas& ACanvas, const TRect& ARect, TColor ABackground, bool ADesigning = false);
// List items on clWindow (clHighlight when selected), the text 4 pixels in, vertically
// centred, disabled text blended 0.7 towards the background; a focused item gets a focus
// frame. The IDE-style combo item and the list-box item colour their value texts; a selected
// item of an unfocused list box takes the theme's unfocused selection colour when there is one.
void DrawComboItem(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TItemDrawState AState);
void DrawIDEStyleTextComboItem(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TItemDrawState AState);
void DrawListBoxItem(TCanvas& ACanvas, const TRect& ARect, const QString& AText, TItemDrawState AState,
                     bool AListFocused = true);
} // namespace TIDEThemeDrawers
