// The style object classes: state colours and fonts, image links drawn as nine-slice images,
// caption buttons whose visibility follows the window state, text objects and links to
// controls. Every added font and link is owned by its object; writers copy into it.
#pragma once

#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"

#include <memory>

// Colour and font of the active and hot states, font of the disabled state.
class TSeActiveObject : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    explicit TSeActiveObject(TComponent* owner);
    ~TSeActiveObject() override;

    void Assign(const TPersistent* source) override;
    // ActiveFont when hot, pressed or focused; else the own font.
    TFont* Font() const override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;
    void ChangeHue(int deltaHue) override;
    void ChangeBrightness(int delta) override;
    void SetCharset(TFontCharset charset) override;

    TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor value) { FActiveColor = value; }
    TFont* ActiveFont() const { return FActiveFont.get(); }
    void SetActiveFont(const TFont* value);
    TFont* DisabledFont() const { return FDisabledFont.get(); }
    void SetDisabledFont(const TFont* value);

private:
    TColor FActiveColor = 0;
    std::unique_ptr<TFont> FActiveFont;
    std::unique_ptr<TFont> FDisabledFont;
};

// An object drawn from a rectangle of an image: whole, or as a nine-slice when it has margins.
class TSeBitmapObject : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    explicit TSeBitmapObject(TComponent* owner);
    ~TSeBitmapObject() override;

    void Assign(const TPersistent* source) override;
    void AfterLoad() override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;
    void SafeDraw(TCanvas& canvas, const TRect& clipRect) override;
    std::unique_ptr<TRegion> CreateRegion() override;

    TseBitmapLink* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(const TseBitmapLink* value);
    TscTileStyle TileStyle() const { return FTileStyle; }
    void SetTileStyle(TscTileStyle value) { FTileStyle = value; }
    TscTileStyle BorderTileStyle() const { return FBorderTileStyle; }
    void SetBorderTileStyle(TscTileStyle value) { FBorderTileStyle = value; }
    // Stored, copied and edited; drawing uses the flags of the link.
    bool MaskedBorder() const { return FMaskedBorder; }
    void SetMaskedBorder(bool value) { FMaskedBorder = value; }
    bool MaskedAngles() const { return FMaskedAngles; }
    void SetMaskedAngles(bool value) { FMaskedAngles = value; }

protected:
    // The image drawing with Link in place of Bitmap.
    void DrawBitmapObject(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink* link);
    // Points Link at the image of its name in the image list and scans it with the margins;
    // a link whose image is not found is left as it is.
    void ResolveLink(TseBitmapLink& link) const;

private:
    void DrawWholeBitmap(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink& link);
    void DrawBitmapPiece(TCanvas& canvas, const TseBitmapLink& link, const TRect& srcRect, bool masked,
                         TscTileStyle tileStyle, TRect dstRect) const;

    std::unique_ptr<TseBitmapLink> FBitmap;
    TscTileStyle FTileStyle = TscTileStyle::tsTile;
    TscTileStyle FBorderTileStyle = TscTileStyle::tsTile;
    bool FMaskedBorder = true;
    bool FMaskedAngles = true;
};

// A bitmap object with an image and a font of the active and hot states.
class TSeActiveBitmap : public TSeBitmapObject {
    RTL_CLASS_INFO
public:
    explicit TSeActiveBitmap(TComponent* owner);
    ~TSeActiveBitmap() override;

    void Assign(const TPersistent* source) override;
    // ActiveFont when hot or focused; else the own font.
    TFont* Font() const override;
    void AfterLoad() override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;
    void SetCharset(TFontCharset charset) override;

    TseBitmapLink* ActiveBitmap() const { return FActiveBitmap.get(); }
    void SetActiveBitmap(const TseBitmapLink* value);
    TFont* ActiveFont() const { return FActiveFont.get(); }
    void SetActiveFont(const TFont* value);

protected:
    // The active-bitmap drawing with Link in place of Bitmap.
    void DrawActiveBitmap(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink* link);

private:
    std::unique_ptr<TseBitmapLink> FActiveBitmap;
    std::unique_ptr<TFont> FActiveFont;
};

// A caption button: its action decides when it is shown for a window state and button set.
class TSeSystemButton : public TSeActiveBitmap {
    RTL_CLASS_INFO
public:
    explicit TSeSystemButton(TComponent* owner);
    ~TSeSystemButton() override;

    void Assign(const TPersistent* source) override;
    void SetSysButtons(TSeWindowButtons value) override;
    void SetState(TSeState value) override;
    void AfterLoad() override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;

    TSeAction Action() const { return FAction; }
    void SetAction(TSeAction value) { FAction = value; }
    TseBitmapLink* BitmapHot() const { return FBitmapHot.get(); }
    void SetBitmapHot(const TseBitmapLink* value);
    TseBitmapLink* BitmapPressed() const { return FBitmapPressed.get(); }
    void SetBitmapPressed(const TseBitmapLink* value);
    TSeButtonState ButtonState() const { return FButtonState; }
    void SetButtonState(TSeButtonState value) { FButtonState = value; }

protected:
    bool IsActionButton(TSeAction action) const override { return FAction == action; }

private:
    void DrawWithChildState(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink* link,
                            TSeState childState, bool active);

    TSeAction FAction = TSeAction::sbaNone;
    std::unique_ptr<TseBitmapLink> FBitmapPressed;
    std::unique_ptr<TseBitmapLink> FBitmapHot;
    TSeButtonState FButtonState = TSeButtonState::sbsNormal;
};

// A bitmap object with an image per state.
class TSeButtonObject : public TSeBitmapObject {
    RTL_CLASS_INFO
public:
    explicit TSeButtonObject(TComponent* owner);
    ~TSeButtonObject() override;

    void Assign(const TPersistent* source) override;
    void AfterLoad() override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;

    TseBitmapLink* BitmapHot() const { return FBitmapHot.get(); }
    void SetBitmapHot(const TseBitmapLink* value);
    TseBitmapLink* BitmapFocused() const { return FBitmapFocused.get(); }
    void SetBitmapFocused(const TseBitmapLink* value);
    TseBitmapLink* BitmapPressed() const { return FBitmapPressed.get(); }
    void SetBitmapPressed(const TseBitmapLink* value);
    TseBitmapLink* BitmapDisabled() const { return FBitmapDisabled.get(); }
    void SetBitmapDisabled(const TseBitmapLink* value);

private:
    std::unique_ptr<TseBitmapLink> FBitmapFocused;
    std::unique_ptr<TseBitmapLink> FBitmapHot;
    std::unique_ptr<TseBitmapLink> FBitmapPressed;
    std::unique_ptr<TseBitmapLink> FBitmapDisabled;
};

// A text with a font per state; it draws its fill and text but no children.
class TSeTextObject : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    explicit TSeTextObject(TComponent* owner);
    ~TSeTextObject() override;

    void Assign(const TPersistent* source) override;
    TFont* Font() const override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;
    void ChangeHue(int deltaHue) override;
    void ChangeBrightness(int delta) override;
    void SetCharset(TFontCharset charset) override;

    TFont* FontHot() const { return FFontHot.get(); }
    void SetFontHot(const TFont* value);
    TFont* FontFocused() const { return FFontFocused.get(); }
    void SetFontFocused(const TFont* value);
    TFont* FontPressed() const { return FFontPressed.get(); }
    void SetFontPressed(const TFont* value);
    TFont* FontDisabled() const { return FFontDisabled.get(); }
    void SetFontDisabled(const TFont* value);

private:
    TFont* StateFont() const;

    std::unique_ptr<TFont> FFontHot;
    std::unique_ptr<TFont> FFontFocused;
    std::unique_ptr<TFont> FFontPressed;
    std::unique_ptr<TFont> FFontDisabled;
};

// A place holder for a control, shown as a named box in the designer only.
class TSeLinkStyleObject : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    explicit TSeLinkStyleObject(TComponent* owner);
    ~TSeLinkStyleObject() override;

    void Assign(const TPersistent* source) override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;
    void MouseHover() override;
    void MouseLeave() override;

    const QString& LinkControl() const { return FLinkControl; }
    void SetLinkControl(const QString& value) { FLinkControl = value; }

private:
    QString FLinkControl;
};

// Colour and font of the hot and focused states. Not registered: never read nor copied.
class TSeActiveStyleObject : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    explicit TSeActiveStyleObject(TComponent* owner);
    ~TSeActiveStyleObject() override;

    void Assign(const TPersistent* source) override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;
    void ChangeHue(int deltaHue) override;
    void ChangeBrightness(int delta) override;

    TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor value) { FActiveColor = value; }
    TFont* ActiveFont() const { return FActiveFont.get(); }
    void SetActiveFont(const TFont* value);

private:
    TColor FActiveColor = 0;
    std::unique_ptr<TFont> FActiveFont;
};

// A colour and a font per state. Not registered: never read nor copied.
class TSeColorButtonObject : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    explicit TSeColorButtonObject(TComponent* owner);
    ~TSeColorButtonObject() override;

    void Assign(const TPersistent* source) override;
    void Draw(TCanvas& canvas, const TRect& clipRect, int dpi) override;
    void MouseHover() override;
    void MouseLeave() override;

    TColor HotColor() const { return FHotColor; }
    void SetHotColor(TColor value) { FHotColor = value; }
    TFont* HotFont() const { return FHotFont.get(); }
    void SetHotFont(const TFont* value);
    TColor PressedColor() const { return FPressedColor; }
    void SetPressedColor(TColor value) { FPressedColor = value; }
    TFont* PressedFont() const { return FPressedFont.get(); }
    void SetPressedFont(const TFont* value);
    TColor FocusedColor() const { return FFocusedColor; }
    void SetFocusedColor(TColor value) { FFocusedColor = value; }
    TFont* FocusedFont() const { return FFocusedFont.get(); }
    void SetFocusedFont(const TFont* value);
    TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(TColor value) { FDisabledColor = value; }
    TFont* DisabledFont() const { return FDisabledFont.get(); }
    void SetDisabledFont(const TFont* value);

private:
    TColor FHotColor = 0;
    std::unique_ptr<TFont> FHotFont;
    TColor FPressedColor = 0;
    TColor FFocusedColor = 0;
    TColor FDisabledColor = 0;
    std::unique_ptr<TFont> FPressedFont;
    std::unique_ptr<TFont> FDisabledFont;
    std::unique_ptr<TFont> FFocusedFont;
};
