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
} // namespace TIDEHighDPIService

namespace TIDETitleBarService {
// The form's child named "IDETitleBarPanel"; nil when absent.
QWidget* GetTitleBarPanel(QWidget* AForm);
// Only with a theme; nothing here.
void AddTitleBar(QWidget* AForm, QWidget* APanel = nullptr, bool InsertRootPanel = false);
// Deletes the title-bar panel when the form has one.
void RemoveTitleBar(QWidget* AForm);
} // namespace TIDETitleBarService

namespace TIDEStyleTextService {
// The kind of one token of a value text (see GetTextKind in the .cpp for the rules).
TIDEStyleTextKind GetTextKind(const QString& AText);
TColor GetColorForTextKind(TIDEStyleTextKind AKind);
// A text split into tokens: each delimiter is a token, the characters between delimiters one.
QStringList SplitTokens(const QString& AText, const QString& ADelimeters);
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
} // namespace TIDEThemeDrawers
