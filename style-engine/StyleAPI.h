// Style objects: the painted parts of windows and controls, kept as a tree of components.
// A node's children are the components it owns, in order; bounds of every node are in the
// coordinates of its top-level object.
#pragma once

#include "graphics/BiDiMode.h"
#include "graphics/Colors.h"
#include "graphics/Font.h"
#include "graphics/Region.h"
#include "rtl/Component.h"
#include "rtl/Types.h"

#include <QString>
#include <cstdint>
#include <memory>

class TCanvas;
class TseBitmapList;

// Kinds of parts (ordinal = position; files write them by name).
enum class TSeKind : uint8_t {
    skNone, skForm, skCaption, skTitle, skTop, skLeft, skRight, skBottom, skTopLeft, skTopRight,
    skBottomLeft, skBottomRight, skSysButton, skClient, skMenuBar, skMenuBarItem, skMenuBarItemText,
    skPopupMenu, skPopupMenuItem, skPopupMenuItemText, skItemText, skTranparentOnly, skTranparent,
    skRoundMask, skNoMask, skMaskOnly, skFMXButton, skFMXSpeedButton, skFMXPanel, skFMXEdit, skFMXLabel,
    skFMXProgressBar, skFMXTrackBar, skFMXTabImage, skFMXListBox, skFMXActiveLabel, skFMXGlyphButton,
    skFMXSwitch, skFMXListBoxItem, skFMXCheckBox, skFMXRadioButton
};

// Layout rules inside the parent.
enum class TSeAlign : uint8_t {
    saNone, saLeft, saMostLeft, saTop, saMostTop, saRight, saMostRight, saBottom, saMostBottom, saClient,
    saTopLeft, saTopRight, saBottomLeft, saBottomRight, saCenter, saText, saTopRightAngle, saAll
};

enum class TSeState : uint8_t {
    ssNormal, ssDesign, ssMaximized, ssMinimized, ssRollup, ssHot, ssPressed, ssFocused, ssDisabled
};

enum class TSeTextAlign : uint8_t {
    taTopLeft, taTopCenter, taTopRight, taLeft, taCenter, taRight, taBottomLeft, taBottomCenter, taBottomRight
};

enum class TSeTextEffect : uint8_t { teNone, teShadow };

enum class TscTileStyle : uint8_t {
    tsTile, tsStretch, tsCenter, tsVertCenterStretch, tsVertCenterTile, tsHorzCenterStretch, tsHorzCenterTile
};

enum class TSeAction : uint8_t {
    sbaNone, sbaClose, sbaHelp, sbaMinimize, sbaMaximize, sbaRestore, sbaRollUp, sbaRollDown, sbaTray,
    sbaSysMenu, sbaRollPanel, sbaCustom
};

enum class TSeButtonState : uint8_t { sbsNormal, sbsHover, sbsDown };

enum class TSeWindowButtonClass : uint8_t {
    kwbSysMenu, kwbClose, kwbHelp, kwbMin, kwbMinRestore, kwbMax, kwbMaxRestore, kwbRoll, kwbRollRestore,
    kwbTray, kwbTopmost, kwbTopmostRestore, kwbCustom
};

// Set of TSeWindowButtonClass, bit n for member n.
using TSeWindowButtons = uint16_t;
constexpr TSeWindowButtons WindowButton(TSeWindowButtonClass b) { return TSeWindowButtons(1u << unsigned(b)); }

template <> PTypeInfo TypeInfoOf<TSeKind>();
template <> PTypeInfo TypeInfoOf<TSeAlign>();
template <> PTypeInfo TypeInfoOf<TSeState>();
template <> PTypeInfo TypeInfoOf<TSeTextAlign>();
template <> PTypeInfo TypeInfoOf<TSeTextEffect>();
template <> PTypeInfo TypeInfoOf<TscTileStyle>();
template <> PTypeInfo TypeInfoOf<TSeAction>();
template <> PTypeInfo TypeInfoOf<TSeButtonState>();
template <> PTypeInfo TypeInfoOf<TSeWindowButtonClass>();
PTypeInfo TypeInfoTSeWindowButtons();

// "No fill" colour of style objects.
constexpr TColor clStyleNoColor = clNone;

// The engine-wide design switch: while on, hit tests also find skTranparent objects.
bool DesignTimeMode();
void SetDesignTimeMode(bool on);

class TSeStyleObject : public TComponent {
    RTL_CLASS_INFO
public:
    explicit TSeStyleObject(TComponent* owner);
    ~TSeStyleObject() override;

    void Assign(const TPersistent* source) override;
    // The two defined properties of object records: "Objects" (the children as records) and
    // "Locked". Defined beside the file filter, in StyleFilter.cpp.
    void DefineProperties(TFiler& filer) override;

    // Tree. Children are the owned components in order.
    void Add(TSeStyleObject* styleObject);
    void Remove(TSeStyleObject* styleObject);
    int Count() const { return ComponentCount(); }
    TSeStyleObject* GetObject(int index) const; // nil out of range
    TSeStyleObject* Parent() const;             // the owner when it is a style object

    TSeStyleObject* FindObjectByKind(TSeKind kind);
    TSeStyleObject* FindObjectByName(const QString& name);
    // The object itself or a descendant that is a caption button with this action.
    TSeStyleObject* FindObjectByAction(TSeAction action);

    // A new object of this class (nil when the class is not registered) holding a copy.
    TSeStyleObject* CreateCopy(TComponent* owner) const;

    virtual void AfterLoad();

    // Resolution this object is made for (from its name suffix) and whether it is the
    // variant to show at Dpi.
    int GetDPI() const;
    bool MatchesDPI(int dpi) const;

    // Drawing. An empty ClipRect means no clipping; Dpi picks the resolution variants of the
    // children (0 draws none of them).
    virtual void Draw(TCanvas& canvas, const TRect& clipRect, int dpi);
    void DrawChild(TCanvas& canvas, const TRect& clipRect, int dpi);
    void DrawObjectText(TCanvas& canvas);
    virtual void SafeDraw(TCanvas& canvas, const TRect& clipRect);

    // Window region; nil for none.
    std::unique_ptr<TRegion> GetRegion();
    virtual std::unique_ptr<TRegion> CreateRegion();

    virtual void ChangeHue(int deltaHue);
    virtual void ChangeBrightness(int delta);
    virtual void MouseHover();
    virtual void MouseLeave();
    virtual void MouseDown(int button, int x, int y);
    virtual void MouseMove(uint32_t shift, int x, int y);
    virtual void MouseUp(int button, int x, int y);
    virtual void MouseDouble(int button, int x, int y);

    // Sets the character set of the current font, then of every descendant.
    virtual void SetCharset(TFontCharset charset);

    // Layout and hit testing.
    TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    void SetBoundsRect(const TRect& r);
    void Aligning();
    void AligningAll();
    TSeStyleObject* FindObjectByPoint(TPoint point, int dpi);
    TSeStyleObject* FindObjectByPointAll(TPoint point);

    // Right-to-left helpers.
    bool UseRightToLeftAlignment() const;
    bool UseRightToLeftReading() const;
    uint32_t BiDiTextFlags(uint32_t flags) const;

    // Published.
    TSeAlign Align() const { return FAlign; }
    void SetAlign(TSeAlign value) { FAlign = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    bool DrawIfOwner() const { return FDrawIfOwner; }
    void SetDrawIfOwner(bool value) { FDrawIfOwner = value; }
    // The font for the current state; descendants answer their state fonts.
    virtual TFont* Font() const;
    void SetFont(const TFont* value); // copies into the own font
    TSeKind Kind() const { return FKind; }
    void SetKind(TSeKind value) { FKind = value; }
    bool Masked() const { return FMasked; }
    void SetMasked(bool value) { FMasked = value; }
    int32_t Left() const { return FLeft; }
    void SetLeft(int32_t value);
    int32_t Top() const { return FTop; }
    void SetTop(int32_t value);
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t value);
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t value);
    int32_t MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int32_t value) { FMarginLeft = value; }
    int32_t MarginRight() const { return FMarginRight; }
    void SetMarginRight(int32_t value) { FMarginRight = value; }
    int32_t MarginTop() const { return FMarginTop; }
    void SetMarginTop(int32_t value) { FMarginTop = value; }
    int32_t MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(int32_t value) { FMarginBottom = value; }
    TSeTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TSeTextAlign value) { FTextAlign = value; }
    TSeTextEffect TextEffect() const { return FTextEffect; }
    void SetTextEffect(TSeTextEffect value) { FTextEffect = value; }
    int32_t TextMarginLeft() const { return FTextMarginLeft; }
    void SetTextMarginLeft(int32_t value) { FTextMarginLeft = value; }
    bool TextShiftSysIton() const { return FTextShiftSysIton; }
    void SetTextShiftSysIton(bool value) { FTextShiftSysIton = value; }
    int32_t TextMarginRight() const { return FTextMarginRight; }
    void SetTextMarginRight(int32_t value) { FTextMarginRight = value; }
    bool TextMarginRightStretch() const { return FTextMarginRightStretch; }
    void SetTextMarginRightStretch(bool value) { FTextMarginRightStretch = value; }
    int32_t TextMarginTop() const { return FTextMarginTop; }
    void SetTextMarginTop(int32_t value) { FTextMarginTop = value; }
    bool FixPosition() const { return FFixPosition; }
    void SetFixPosition(bool value) { FFixPosition = value; }
    int32_t CornerRadius() const { return FCornerRadius; }
    void SetCornerRadius(int32_t value); // a negative value is ignored
    bool FocusEffect() const { return FFocusEffect; }
    void SetFocusEffect(bool value) { FFocusEffect = value; }
    const QString& Params() const { return FParams; }
    void SetParams(const QString& value) { FParams = value; }

    // Public.
    bool Active() const { return FActive; }
    void SetActive(bool value); // propagated
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value); // propagated
    TseBitmapList* Bitmaps() const { return FBitmaps; }
    void SetBitmaps(TseBitmapList* value); // propagated
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TSeState State() const { return FState; }
    virtual void SetState(TSeState value); // propagated
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }
    TSeWindowButtons SysButtons() const { return FSysButtons; }
    virtual void SetSysButtons(TSeWindowButtons value); // propagated
    const QString& RighTSext() const { return FRighTSext; }
    void SetRighTSext(const QString& value) { FRighTSext = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool value) { FLocked = value; }

protected:
    // The font field drawing uses: the own font, or a state font a descendant puts in its
    // place for the duration of its Draw.
    TFont* FFont = nullptr;
    TFont* OwnFont() const { return FOwnFont.get(); }
    // Whether this object is a caption button with this action.
    virtual bool IsActionButton(TSeAction) const { return false; }

    TSeAlign FAlign = TSeAlign::saNone;
    TSeKind FKind = TSeKind::skNone;
    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FVisible = true;
    TseBitmapList* FBitmaps = nullptr;
    bool FActive = false;
    TSeState FState = TSeState::ssNormal;
    int32_t FOldWidth = 0;
    int32_t FOldHeight = 0;
    int32_t FOldLeft = 0;
    int32_t FOldTop = 0;
    QString FText;
    TSeTextAlign FTextAlign = TSeTextAlign::taLeft;
    int32_t FTextMarginRight = 0;
    int32_t FTextMarginLeft = 0;
    int32_t FTextMarginTop = 0;
    TSeTextEffect FTextEffect = TSeTextEffect::teNone;
    bool FDrawIfOwner = false;
    QString FRighTSext;
    bool FEnabled = true;
    int32_t FMarginLeft = 0;
    int32_t FMarginTop = 0;
    int32_t FMarginBottom = 0;
    int32_t FMarginRight = 0;
    TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
    bool FMasked = true;
    TSeWindowButtons FSysButtons = 0;
    bool FTextMarginRightStretch = false;
    bool FTextShiftSysIton = false;
    bool FFixPosition = false;
    int32_t FCornerRadius = 0;
    bool FFocusEffect = false;
    QString FParams;
    bool FLocked = true;
    TColor FColor = clWhite;

private:
    std::unique_ptr<TFont> FOwnFont;
};
