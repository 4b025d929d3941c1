/*
 * Style object classes that add per-state fonts, colours and image links to the base
 * TSeStyleObject, each registering its published properties once through a static
 * TClassInfoBuilder. Drawing usually places the state's value into the base fields for one call to
 * the base Draw, and guards put the old value back even when drawing raises. Image objects resolve
 * their links against the bitmap list in AfterLoad. They then draw a nine-part frame (centre and
 * edges tiled or stretched, corners at natural size), followed by the object text, a fresh layout
 * of the children and the children themselves. Assign copies the base fields first and the
 * subclass's own fields only when the source is of that class.
 */
#include "style-engine/StyleObjects.h"

#include "style-engine/StyleUtils.h"

namespace {

// Puts Value into Field for the life of the guard; the old value comes back also when
// drawing raises.
template <class T> class TFieldSwap {
public:
    // Saves the old value before writing the new one, and the destructor writes it back. Copying
    // is deleted so the restore happens exactly once. Several guards in one scope restore in
    // reverse order of declaration.
    TFieldSwap(T& field, T value) : FField(field), FSaved(field) { field = value; }
    ~TFieldSwap() { FField = FSaved; }
    TFieldSwap(const TFieldSwap&) = delete;
    TFieldSwap& operator=(const TFieldSwap&) = delete;

private:
    T& FField;
    T FSaved;
};

// The drawing modes of a shared image, restored when the guard goes.
class TImageModes {
public:
    // Captures Transparent and AlphaBlend when constructed. Set changes both to the same flag, and
    // the destructor restores both, so other users of the shared image see its modes unchanged
    // after a draw.
    explicit TImageModes(TseBitmap* image)
        : FImage(image), FTransparent(image->Transparent()), FAlphaBlend(image->AlphaBlend())
    {
    }
    ~TImageModes()
    {
        FImage->SetTransparent(FTransparent);
        FImage->SetAlphaBlend(FAlphaBlend);
    }
    TImageModes(const TImageModes&) = delete;
    TImageModes& operator=(const TImageModes&) = delete;

    void Set(bool masked)
    {
        FImage->SetTransparent(masked);
        FImage->SetAlphaBlend(masked);
    }

private:
    TseBitmap* FImage;
    bool FTransparent;
    bool FAlphaBlend;
};

// Hot, pressed and focused count as active. Normal, disabled and every other state do not.
bool IsActiveState(TSeState s)
{
    return s == TSeState::ssHot || s == TSeState::ssPressed || s == TSeState::ssFocused;
}

std::unique_ptr<TFont> NewFont() { return std::make_unique<TFont>(); }

// A nil value leaves the owned font as it is. The owned object is never replaced, only its
// attributes, so pointers handed out earlier stay valid.
void CopyFont(TFont* own, const TFont* value)
{
    if (value)
        own->Assign(value);
}

void CopyLink(TseBitmapLink* own, const TseBitmapLink* value)
{
    if (value)
        own->Assign(value);
}

// Reaches direct children only and skips nil entries.
void SetChildrenState(TSeStyleObject* parent, TSeState state)
{
    for (int i = 0; i < parent->Count(); ++i)
        if (TSeStyleObject* child = parent->GetObject(i))
            child->SetState(state);
}

// Type info for the object-valued font and image-link properties registered by the builders below.
PTypeInfo FontType() { return TFont::StaticClassInfo()->TypeInfo(); }
PTypeInfo LinkType() { return TseBitmapLink::StaticClassInfo()->TypeInfo(); }

} // namespace

// ---------------------------------------------------------------------------------------------
// TSeActiveObject

const TClassInfo* TSeActiveObject::StaticClassInfo()
{
    using C = TSeActiveObject;
    // The static local is built on the first call only. It chains to TSeStyleObject's class info,
    // so the base properties come first.
    static const TClassInfo* info = TClassInfoBuilder<C>("TSeActiveObject", TSeStyleObject::StaticClassInfo())
                                        .Prop("ActiveColor", TypeInfoTColor(), &C::ActiveColor, &C::SetActiveColor)
                                        .Prop("ActiveFont", FontType(), &C::ActiveFont, &C::SetActiveFont)
                                        .Prop("DisabledFont", FontType(), &C::DisabledFont, &C::SetDisabledFont)
                                        .Build();
    return info;
}

// Both fonts exist from construction, so the setters and Draw can use them without a nil check.
TSeActiveObject::TSeActiveObject(TComponent* owner)
    : TSeStyleObject(owner), FActiveFont(NewFont()), FDisabledFont(NewFont())
{
}

TSeActiveObject::~TSeActiveObject() = default;

// Fonts are copied by attributes into this object's own fonts, never by pointer. A source of
// another class contributes only the base fields.
void TSeActiveObject::Assign(const TPersistent* source)
{
    TSeStyleObject::Assign(source);
    if (const auto* src = DynamicCast<TSeActiveObject>(source)) {
        FActiveColor = src->FActiveColor;
        FActiveFont->Assign(src->FActiveFont.get());
        FDisabledFont->Assign(src->FDisabledFont.get());
    }
}

// Only the state decides here. Draw also uses the active font when FActive is set, but Font() does
// not look at FActive.
TFont* TSeActiveObject::Font() const
{
    return IsActiveState(FState) ? FActiveFont.get() : TSeStyleObject::Font();
}

// Draws nothing at an empty size. The active flag or an active state swaps in both colour and
// font. ssDisabled swaps the font only. The guards put FColor and FFont back before the function
// returns.
void TSeActiveObject::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    if (FActive || IsActiveState(FState)) {
        TFieldSwap<TColor> color(FColor, FActiveColor);
        TFieldSwap<TFont*> font(FFont, FActiveFont.get());
        TSeStyleObject::Draw(canvas, clipRect, dpi);
    } else if (FState == TSeState::ssDisabled) {
        TFieldSwap<TFont*> font(FFont, FDisabledFont.get());
        TSeStyleObject::Draw(canvas, clipRect, dpi);
    } else {
        TSeStyleObject::Draw(canvas, clipRect, dpi);
    }
}

// Hue and brightness requests leave this object's colours as loaded.
void TSeActiveObject::ChangeHue(int) {}
void TSeActiveObject::ChangeBrightness(int) {}

// The active font gets the same charset that the base call applies.
void TSeActiveObject::SetCharset(TFontCharset charset)
{
    TSeStyleObject::SetCharset(charset);
    FActiveFont->SetCharset(charset);
}

void TSeActiveObject::SetActiveFont(const TFont* value) { CopyFont(FActiveFont.get(), value); }
void TSeActiveObject::SetDisabledFont(const TFont* value) { CopyFont(FDisabledFont.get(), value); }

// ---------------------------------------------------------------------------------------------
// TSeBitmapObject

const TClassInfo* TSeBitmapObject::StaticClassInfo()
{
    using C = TSeBitmapObject;
    // Registers the image link, both tile styles and the two mask flags on top of the base
    // properties.
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeBitmapObject", TSeStyleObject::StaticClassInfo())
            .Prop("Bitmap", LinkType(), &C::Bitmap, &C::SetBitmap)
            .Prop("BorderTileStyle", TypeInfoOf<TscTileStyle>(), &C::BorderTileStyle, &C::SetBorderTileStyle)
            .Prop("MaskedBorder", TypeInfoBoolean(), &C::MaskedBorder, &C::SetMaskedBorder)
            .Prop("MaskedAngles", TypeInfoBoolean(), &C::MaskedAngles, &C::SetMaskedAngles)
            .Prop("TileStyle", TypeInfoOf<TscTileStyle>(), &C::TileStyle, &C::SetTileStyle)
            .Build();
    return info;
}

TSeBitmapObject::TSeBitmapObject(TComponent* owner)
    : TSeStyleObject(owner), FBitmap(std::make_unique<TseBitmapLink>())
{
}

TSeBitmapObject::~TSeBitmapObject() = default;

// The link is copied into this object's own link object, keeping its identity.
void TSeBitmapObject::Assign(const TPersistent* source)
{
    TSeStyleObject::Assign(source);
    if (const auto* src = DynamicCast<TSeBitmapObject>(source)) {
        FBitmap->Assign(src->FBitmap.get());
        FTileStyle = src->FTileStyle;
        FBorderTileStyle = src->FBorderTileStyle;
        FMaskedBorder = src->FMaskedBorder;
        FMaskedAngles = src->FMaskedAngles;
    }
}

void TSeBitmapObject::SetBitmap(const TseBitmapLink* value) { CopyLink(FBitmap.get(), value); }

// Without a bitmap list nothing happens. The lookup goes by the link's name and rectangle. A name
// that is not found leaves the link as it is. When found, the four margins are passed to
// CheckingMasked packed as one TRect (left, top, right, bottom).
void TSeBitmapObject::ResolveLink(TseBitmapLink& link) const
{
    if (!FBitmaps)
        return;
    // The link keeps its identity (editors may hold it); it takes the found image's link.
    if (std::unique_ptr<TseBitmapLink> found = FBitmaps->GetBitmapLink(link.Name(), link.Rect())) {
        link.Assign(found.get());
        link.CheckingMasked(TRect(FMarginLeft, FMarginTop, FMarginRight, FMarginBottom));
    }
}

// Links can only be resolved once loading has filled in their names and the bitmap list, which is
// why this runs after the base AfterLoad.
void TSeBitmapObject::AfterLoad()
{
    TSeStyleObject::AfterLoad();
    ResolveLink(*FBitmap);
}

// The own link goes through DrawBitmapObject, so subclasses can reuse the same path with another
// link.
void TSeBitmapObject::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    DrawBitmapObject(canvas, clipRect, dpi, FBitmap.get());
}

// Nothing is drawn, not even text or children, without an assigned link, at an empty size, or for
// kind skMaskOnly. All-zero margins draw the image whole. Any margin switches to the nine-part
// frame cut from the source rectangle.
void TSeBitmapObject::DrawBitmapObject(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink* link)
{
    if (!link || !link->Assigned() || FWidth <= 0 || FHeight <= 0 || FKind == TSeKind::skMaskOnly)
        return;
    if (FMarginLeft == 0 && FMarginTop == 0 && FMarginRight == 0 && FMarginBottom == 0) {
        DrawWholeBitmap(canvas, clipRect, dpi, *link);
        return;
    }
    {
        TImageModes modes(link->Image());
        const TRect& s = link->Rect();
        const int32_t L = s.Left, T = s.Top, R = s.Right, B = s.Bottom;
        const int32_t ml = FMarginLeft, mt = FMarginTop, mr = FMarginRight, mb = FMarginBottom;

        // The frame, relative to the object's origin.
        TRect p(0, 0, FWidth, FHeight);
        // The frame p starts as the local rectangle for tile and stretch. For tsCenter it takes
        // the source's size. The vertical centre styles keep the source width but take the
        // object's height, and the horizontal ones keep the source height but take the object's
        // width. In every case except tile and stretch, CenterRect then places p against the local
        // rectangle.
        switch (FTileStyle) {
        case TscTileStyle::tsTile:
        case TscTileStyle::tsStretch:
            break;
        case TscTileStyle::tsCenter:
            p = s;
            CenterRect(p, TRect(0, 0, FWidth, FHeight));
            break;
        case TscTileStyle::tsVertCenterStretch:
        case TscTileStyle::tsVertCenterTile:
            p = s;
            p.Bottom = p.Top + FHeight;
            CenterRect(p, TRect(0, 0, FWidth, FHeight));
            break;
        case TscTileStyle::tsHorzCenterStretch:
        case TscTileStyle::tsHorzCenterTile:
            p = s;
            p.Right = p.Left + FWidth;
            CenterRect(p, TRect(0, 0, FWidth, FHeight));
            break;
        }

        // Example: a source of (0,0,30,30), margins of 5 and a 100x40 object with tsStretch. The
        // centre piece comes from (5,5,25,25) and goes to (5,5,95,35), offset by the object's
        // position inside DrawBitmapPiece. The centre uses the link's Masked flag. The edges use
        // MaskedBorder and the border tile style.
        DrawBitmapPiece(canvas, *link, TRect(L + ml, T + mt, R - mr, B - mb), link->Masked(), FTileStyle,
                        TRect(p.Left + ml, p.Top + mt, p.Right - mr, p.Bottom - mb));
        const bool border = link->MaskedBorder();
        // The top edge takes the source strip between the two corner columns, mt pixels high.
        DrawBitmapPiece(canvas, *link, TRect(L + ml, T, R - mr, T + mt), border, FBorderTileStyle,
                        TRect(p.Left + ml, p.Top, p.Right - mr, p.Top + mt));
        DrawBitmapPiece(canvas, *link, TRect(L + ml, B - mb, R - mr, B), border, FBorderTileStyle,
                        TRect(p.Left + ml, p.Bottom - mb, p.Right - mr, p.Bottom));
        DrawBitmapPiece(canvas, *link, TRect(L, T + mt, L + ml, B - mb), border, FBorderTileStyle,
                        TRect(p.Left, p.Top + mt, p.Left + ml, p.Bottom - mb));
        DrawBitmapPiece(canvas, *link, TRect(R - mr, T + mt, R, B - mb), border, FBorderTileStyle,
                        TRect(p.Right - mr, p.Top + mt, p.Right, p.Bottom - mb));

        // Corners, unscaled.
        p.Offset(FLeft, FTop);
        // The frame is now in absolute coordinates. The corners are drawn at source size in the
        // MaskedAngles mode, which the block's guard later reverts.
        TseBitmap* image = link->Image();
        modes.Set(link->MaskedAngles());
        image->Draw(canvas, p.Left, p.Top, TRect(L, T, L + ml, T + mt));
        image->Draw(canvas, p.Right - mr, p.Top, TRect(R - mr, T, R, T + mt));
        image->Draw(canvas, p.Left, p.Bottom - mb, TRect(L, B - mb, L + ml, B));
        image->Draw(canvas, p.Right - mr, p.Bottom - mb, TRect(R - mr, B - mb, R, B));
    }
    // Runs after the block, once the image modes are restored. The children are laid out against
    // the current bounds before every paint.
    DrawObjectText(canvas);
    Aligning();
    DrawChild(canvas, clipRect, dpi);
}

// A source with no width or no height draws nothing. The stretch styles scale the piece into
// dstRect and the tile styles repeat it there. tsCenter ignores dstRect and centres the piece at
// natural size on the whole object. Example: an object 100 wide and a piece 30 wide give FLeft +
// 35.
void TSeBitmapObject::DrawBitmapPiece(TCanvas& canvas, const TseBitmapLink& link, const TRect& srcRect, bool masked,
                                      TscTileStyle tileStyle, TRect dstRect) const
{
    const int64_t sw = RectWidth(srcRect), sh = RectHeight(srcRect);
    if (sw * sh == 0)
        return;
    TseBitmap* image = link.Image();
    TImageModes modes(image);
    modes.Set(masked);
    switch (tileStyle) {
    case TscTileStyle::tsStretch:
    case TscTileStyle::tsVertCenterStretch:
    case TscTileStyle::tsHorzCenterStretch:
        dstRect.Offset(FLeft, FTop);
        image->Draw(canvas, dstRect, srcRect);
        break;
    case TscTileStyle::tsCenter:
        image->Draw(canvas, FLeft + int32_t((FWidth - sw) / 2), FTop + int32_t((FHeight - sh) / 2), srcRect);
        break;
    case TscTileStyle::tsTile:
    case TscTileStyle::tsVertCenterTile:
    case TscTileStyle::tsHorzCenterTile:
        dstRect.Offset(FLeft, FTop);
        image->Tile(canvas, dstRect, srcRect);
        break;
    }
}

// The image is drawn only when FColor is not clStyleNoColor. With clStyleNoColor, the base Draw
// runs instead. Text, layout and children follow in both cases.
void TSeBitmapObject::DrawWholeBitmap(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink& link)
{
    if (FColor != clStyleNoColor) {
        if (FWidth >= 1 && FHeight >= 1) {
            TseBitmap* image = link.Image();
            TImageModes modes(image);
            modes.Set(link.Masked());
            const TRect& src = link.Rect();
            const int32_t sw = RectWidth(src), sh = RectHeight(src);
            const TRect bounds = BoundsRect();
            TRect band;
            switch (FTileStyle) {
            case TscTileStyle::tsTile:
                // An empty clip tiles the whole bounds. Otherwise TileClip limits the tiling to
                // the clip rectangle.
                if (RectIsEmpty(clipRect))
                    image->Tile(canvas, bounds, src);
                else
                    image->TileClip(canvas, bounds, clipRect, src);
                break;
            case TscTileStyle::tsStretch:
                image->Draw(canvas, bounds, src);
                break;
            case TscTileStyle::tsCenter:
                image->Draw(canvas, FLeft + (FWidth - sw) / 2, FTop + (FHeight - sh) / 2, src);
                break;
            case TscTileStyle::tsVertCenterStretch:
            case TscTileStyle::tsVertCenterTile:
                // The band is the source width by the full object height, centred against the
                // absolute bounds, unlike the local frame DrawBitmapObject uses.
                band = TRect(0, 0, sw, FHeight);
                CenterRect(band, bounds);
                if (FTileStyle == TscTileStyle::tsVertCenterStretch)
                    image->Draw(canvas, band, src);
                else
                    image->Tile(canvas, band, src);
                break;
            case TscTileStyle::tsHorzCenterStretch:
            case TscTileStyle::tsHorzCenterTile:
                band = TRect(0, 0, FWidth, sh);
                CenterRect(band, bounds);
                if (FTileStyle == TscTileStyle::tsHorzCenterStretch)
                    image->Draw(canvas, band, src);
                else
                    image->Tile(canvas, band, src);
                break;
            }
        }
    } else {
        TSeStyleObject::Draw(canvas, clipRect, dpi);
    }
    DrawObjectText(canvas);
    Aligning();
    DrawChild(canvas, clipRect, dpi);
}

// The detour applies only to tsCenter with an assigned image wider or taller than the object. The
// object is moved to the origin, drawn into an offscreen bitmap of its own size, and that bitmap
// is stretched into its real place. Example: a 20x20 object at (50,50) draws into a 20x20 bitmap
// that is blitted to (50,50,70,70). Every SetBoundsRect here also lays out the children again.
void TSeBitmapObject::SafeDraw(TCanvas& canvas, const TRect& clipRect)
{
    const TRect& s = FBitmap->Rect();
    if (FTileStyle != TscTileStyle::tsCenter || !FBitmap->Assigned() ||
        (FWidth >= RectWidth(s) && FHeight >= RectHeight(s))) {
        TSeStyleObject::SafeDraw(canvas, clipRect);
        return;
    }
    const TRect previous = BoundsRect();
    const TRect work(0, 0, FWidth, FHeight);
    SetBoundsRect(work);
    try {
        TBitmap image(work.Width(), work.Height());
        TCanvas imageCanvas(&image);
        // The empty clip makes tsTile cover the whole work rectangle, and the dpi is passed as 0.
        Draw(imageCanvas, TRect(), 0);
        StretchBlt(canvas, previous, image, work);
    } catch (...) {
        // The real bounds come back before the exception propagates.
        SetBoundsRect(previous);
        throw;
    }
    SetBoundsRect(previous);
}

// Answers nil without an image or at an empty size. The client kind or an unmasked object gets a
// plain rectangle. Otherwise the object is drawn at the origin onto a bitmap, and the region is
// built from that bitmap's pixels.
std::unique_ptr<TRegion> TSeBitmapObject::CreateRegion()
{
    if (!FBitmap->Assigned() || FWidth <= 0 || FHeight <= 0)
        return nullptr;
    if (FKind == TSeKind::skClient || !FMasked)
        return std::make_unique<TRegion>(TRegion::FromRect(BoundsRect()));
    const TRect previous = BoundsRect();
    SetBoundsRect(TRect(0, 0, FWidth, FHeight));
    std::unique_ptr<TRegion> region;
    try {
        TseBitmap image;
        image.SetSize(FWidth, FHeight);
        // The background starts as seMaskColor, so only what Draw paints differs from it.
        image.Clear(seMaskColor);
        TCanvas imageCanvas(&image);
        {
            // DrawBitmapObject draws nothing for skMaskOnly. For this one draw the kind becomes
            // skNone so the image reaches the bitmap, and the guard restores the kind at the end
            // of the block.
            TFieldSwap<TSeKind> kind(FKind, FKind == TSeKind::skMaskOnly ? TSeKind::skNone : FKind);
            Draw(imageCanvas, TRect(), 0);
        }
        // The previous position is passed so the region lies where the object really is, not at
        // the origin it was drawn at.
        region = CreateRegionFromBitmap(image, previous.Left, previous.Top);
    } catch (...) {
        SetBoundsRect(previous);
        throw;
    }
    SetBoundsRect(previous);
    return region;
}

// ---------------------------------------------------------------------------------------------
// TSeActiveBitmap

const TClassInfo* TSeActiveBitmap::StaticClassInfo()
{
    using C = TSeActiveBitmap;
    // Adds the active image link and the active font to TSeBitmapObject's properties.
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeActiveBitmap", TSeBitmapObject::StaticClassInfo())
            .Prop("ActiveBitmap", LinkType(), &C::ActiveBitmap, &C::SetActiveBitmap)
            .Prop("ActiveFont", FontType(), &C::ActiveFont, &C::SetActiveFont)
            .Build();
    return info;
}

TSeActiveBitmap::TSeActiveBitmap(TComponent* owner)
    : TSeBitmapObject(owner), FActiveBitmap(std::make_unique<TseBitmapLink>()), FActiveFont(NewFont())
{
}

TSeActiveBitmap::~TSeActiveBitmap() = default;

void TSeActiveBitmap::Assign(const TPersistent* source)
{
    TSeBitmapObject::Assign(source);
    if (const auto* src = DynamicCast<TSeActiveBitmap>(source)) {
        FActiveBitmap->Assign(src->FActiveBitmap.get());
        FActiveFont->Assign(src->FActiveFont.get());
    }
}

// Only hot and focused switch to the active font. Pressed keeps the base font, unlike
// TSeActiveObject.
TFont* TSeActiveBitmap::Font() const
{
    if (FState == TSeState::ssHot || FState == TSeState::ssFocused)
        return FActiveFont.get();
    return TSeBitmapObject::Font();
}

// The active link needs the same resolving against the bitmap list as the main one.
void TSeActiveBitmap::AfterLoad()
{
    TSeBitmapObject::AfterLoad();
    ResolveLink(*FActiveBitmap);
}

void TSeActiveBitmap::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    DrawActiveBitmap(canvas, clipRect, dpi, Bitmap());
}

// The active bitmap replaces the given link only while the object is active by flag or state, and
// only when that bitmap is assigned.
void TSeActiveBitmap::DrawActiveBitmap(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink* link)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    if ((FActive || IsActiveState(FState)) && FActiveBitmap->Assigned())
        link = FActiveBitmap.get();
    DrawBitmapObject(canvas, clipRect, dpi, link);
}

void TSeActiveBitmap::SetCharset(TFontCharset charset)
{
    TSeBitmapObject::SetCharset(charset);
    FActiveFont->SetCharset(charset);
}

void TSeActiveBitmap::SetActiveBitmap(const TseBitmapLink* value) { CopyLink(FActiveBitmap.get(), value); }
void TSeActiveBitmap::SetActiveFont(const TFont* value) { CopyFont(FActiveFont.get(), value); }

// ---------------------------------------------------------------------------------------------
// TSeSystemButton

const TClassInfo* TSeSystemButton::StaticClassInfo()
{
    using C = TSeSystemButton;
    static const TClassInfo* info = TClassInfoBuilder<C>("TSeSystemButton", TSeActiveBitmap::StaticClassInfo())
                                        .Prop("Action", TypeInfoOf<TSeAction>(), &C::Action, &C::SetAction)
                                        .Prop("BitmapHot", LinkType(), &C::BitmapHot, &C::SetBitmapHot)
                                        .Prop("BitmapPressed", LinkType(), &C::BitmapPressed, &C::SetBitmapPressed)
                                        .Build();
    return info;
}

TSeSystemButton::TSeSystemButton(TComponent* owner)
    : TSeActiveBitmap(owner), FBitmapPressed(std::make_unique<TseBitmapLink>()),
      FBitmapHot(std::make_unique<TseBitmapLink>())
{
    // Set after all base constructors have run, so this kind replaces whatever they set.
    FKind = TSeKind::skSysButton;
}

TSeSystemButton::~TSeSystemButton() = default;

void TSeSystemButton::Assign(const TPersistent* source)
{
    TSeActiveBitmap::Assign(source);
    if (const auto* src = DynamicCast<TSeSystemButton>(source)) {
        FBitmapHot->Assign(src->FBitmapHot.get());
        FBitmapPressed->Assign(src->FBitmapPressed.get());
        FAction = src->FAction;
    }
}

// After the base state change, visibility follows from the action and the window state. Example:
// when maximized, the Maximize and RollDown buttons hide and Restore shows. When minimized,
// Minimize, Maximize, RollUp and RollDown hide. States not listed leave Visible as it is.
void TSeSystemButton::SetState(TSeState value)
{
    TSeActiveBitmap::SetState(value);
    using A = TSeAction;
    const A a = FAction;
    switch (value) {
    case TSeState::ssNormal:
        FVisible = a != A::sbaRestore && a != A::sbaRollDown;
        break;
    case TSeState::ssMaximized:
        FVisible = a != A::sbaMaximize && a != A::sbaRollDown;
        break;
    case TSeState::ssMinimized:
        FVisible = a != A::sbaMinimize && a != A::sbaMaximize && a != A::sbaRollUp && a != A::sbaRollDown;
        break;
    case TSeState::ssRollup:
        FVisible = a != A::sbaRestore && a != A::sbaRollUp;
        break;
    default:
        break;
    }
}

// Maps the action to a window-button class. Restore picks the maximize or minimize variant by the
// current state. The button shows only when the set holds that class's bit. Actions not listed
// keep the visibility the base call left.
void TSeSystemButton::SetSysButtons(TSeWindowButtons value)
{
    TSeActiveBitmap::SetSysButtons(value);
    using B = TSeWindowButtonClass;
    B button;
    switch (FAction) {
    case TSeAction::sbaClose: button = B::kwbClose; break;
    case TSeAction::sbaHelp: button = B::kwbHelp; break;
    case TSeAction::sbaMinimize: button = B::kwbMin; break;
    case TSeAction::sbaMaximize: button = B::kwbMax; break;
    case TSeAction::sbaRestore: button = FState == TSeState::ssMaximized ? B::kwbMaxRestore : B::kwbMinRestore; break;
    case TSeAction::sbaRollUp: button = B::kwbRoll; break;
    case TSeAction::sbaRollDown: button = B::kwbRollRestore; break;
    case TSeAction::sbaTray: button = B::kwbTray; break;
    case TSeAction::sbaSysMenu: button = B::kwbSysMenu; break;
    default: return;
    }
    FVisible = (value & WindowButton(button)) != 0;
}

void TSeSystemButton::AfterLoad()
{
    TSeActiveBitmap::AfterLoad();
    ResolveLink(*FBitmapHot);
    ResolveLink(*FBitmapPressed);
}

// For one draw, FActive takes the given flag and the children take the given state.
void TSeSystemButton::DrawWithChildState(TCanvas& canvas, const TRect& clipRect, int dpi, const TseBitmapLink* link,
                                         TSeState childState, bool active)
{
    TFieldSwap<bool> keep(FActive, active);
    // The destructor resets the children to ssNormal, not to their earlier states, also when
    // drawing raises. It is declared after keep, so it runs before FActive is restored.
    struct TChildStates {
        TSeStyleObject* Parent;
        ~TChildStates() { SetChildrenState(Parent, TSeState::ssNormal); }
    } restore{this};
    SetChildrenState(this, childState);
    DrawActiveBitmap(canvas, clipRect, dpi, link);
}

void TSeSystemButton::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    // The system-menu icon needs a hosting form, which the engine never has.
    if (FAction == TSeAction::sbaSysMenu)
        return;
    // An inactive button draws its main bitmap with disabled children.
    if (!FActive) {
        DrawWithChildState(canvas, clipRect, dpi, Bitmap(), TSeState::ssDisabled, false);
        return;
    }
    // Hover and down use the hot or pressed bitmap when assigned and the main one otherwise, and
    // give the children the matching state. Normal leaves the children's states alone.
    switch (FButtonState) {
    case TSeButtonState::sbsNormal:
        DrawActiveBitmap(canvas, clipRect, dpi, Bitmap());
        break;
    case TSeButtonState::sbsHover:
        DrawWithChildState(canvas, clipRect, dpi, FBitmapHot->Assigned() ? FBitmapHot.get() : Bitmap(),
                           TSeState::ssHot, false);
        break;
    case TSeButtonState::sbsDown:
        DrawWithChildState(canvas, clipRect, dpi, FBitmapPressed->Assigned() ? FBitmapPressed.get() : Bitmap(),
                           TSeState::ssPressed, false);
        break;
    }
}

void TSeSystemButton::SetBitmapHot(const TseBitmapLink* value) { CopyLink(FBitmapHot.get(), value); }
void TSeSystemButton::SetBitmapPressed(const TseBitmapLink* value) { CopyLink(FBitmapPressed.get(), value); }

// ---------------------------------------------------------------------------------------------
// TSeButtonObject

const TClassInfo* TSeButtonObject::StaticClassInfo()
{
    using C = TSeButtonObject;
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeButtonObject", TSeBitmapObject::StaticClassInfo())
            .Prop("BitmapHot", LinkType(), &C::BitmapHot, &C::SetBitmapHot)
            .Prop("BitmapFocused", LinkType(), &C::BitmapFocused, &C::SetBitmapFocused)
            .Prop("BitmapPressed", LinkType(), &C::BitmapPressed, &C::SetBitmapPressed)
            .Prop("BitmapDisabled", LinkType(), &C::BitmapDisabled, &C::SetBitmapDisabled)
            .Build();
    return info;
}

TSeButtonObject::TSeButtonObject(TComponent* owner)
    : TSeBitmapObject(owner), FBitmapFocused(std::make_unique<TseBitmapLink>()),
      FBitmapHot(std::make_unique<TseBitmapLink>()), FBitmapPressed(std::make_unique<TseBitmapLink>()),
      FBitmapDisabled(std::make_unique<TseBitmapLink>())
{
}

TSeButtonObject::~TSeButtonObject() = default;

void TSeButtonObject::Assign(const TPersistent* source)
{
    TSeBitmapObject::Assign(source);
    if (const auto* src = DynamicCast<TSeButtonObject>(source)) {
        FBitmapFocused->Assign(src->FBitmapFocused.get());
        FBitmapHot->Assign(src->FBitmapHot.get());
        FBitmapPressed->Assign(src->FBitmapPressed.get());
        FBitmapDisabled->Assign(src->FBitmapDisabled.get());
    }
}

void TSeButtonObject::AfterLoad()
{
    TSeBitmapObject::AfterLoad();
    ResolveLink(*FBitmapFocused);
    ResolveLink(*FBitmapHot);
    ResolveLink(*FBitmapPressed);
    ResolveLink(*FBitmapDisabled);
}

// Without a main bitmap nothing is drawn, not text and not children. A state bitmap is used only
// when assigned; otherwise the main bitmap is drawn.
void TSeButtonObject::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    if (!Bitmap()->Assigned())
        return;
    const TseBitmapLink* link = Bitmap();
    if (FState == TSeState::ssFocused && FBitmapFocused->Assigned())
        link = FBitmapFocused.get();
    else if (FState == TSeState::ssHot && FBitmapHot->Assigned())
        link = FBitmapHot.get();
    else if (FState == TSeState::ssDisabled && FBitmapDisabled->Assigned())
        link = FBitmapDisabled.get();
    else if (FState == TSeState::ssPressed && FBitmapPressed->Assigned())
        link = FBitmapPressed.get();
    DrawBitmapObject(canvas, clipRect, dpi, link);
}

void TSeButtonObject::SetBitmapHot(const TseBitmapLink* value) { CopyLink(FBitmapHot.get(), value); }
void TSeButtonObject::SetBitmapFocused(const TseBitmapLink* value) { CopyLink(FBitmapFocused.get(), value); }
void TSeButtonObject::SetBitmapPressed(const TseBitmapLink* value) { CopyLink(FBitmapPressed.get(), value); }
void TSeButtonObject::SetBitmapDisabled(const TseBitmapLink* value) { CopyLink(FBitmapDisabled.get(), value); }

// ---------------------------------------------------------------------------------------------
// TSeTextObject

const TClassInfo* TSeTextObject::StaticClassInfo()
{
    using C = TSeTextObject;
    static const TClassInfo* info = TClassInfoBuilder<C>("TSeTextObject", TSeStyleObject::StaticClassInfo())
                                        .Prop("FontHot", FontType(), &C::FontHot, &C::SetFontHot)
                                        .Prop("FontFocused", FontType(), &C::FontFocused, &C::SetFontFocused)
                                        .Prop("FontPressed", FontType(), &C::FontPressed, &C::SetFontPressed)
                                        .Prop("FontDisabled", FontType(), &C::FontDisabled, &C::SetFontDisabled)
                                        .Build();
    return info;
}

TSeTextObject::TSeTextObject(TComponent* owner)
    : TSeStyleObject(owner), FFontHot(NewFont()), FFontFocused(NewFont()), FFontPressed(NewFont()),
      FFontDisabled(NewFont())
{
}

TSeTextObject::~TSeTextObject() = default;

void TSeTextObject::Assign(const TPersistent* source)
{
    TSeStyleObject::Assign(source);
    if (const auto* src = DynamicCast<TSeTextObject>(source)) {
        FFontHot->Assign(src->FFontHot.get());
        FFontFocused->Assign(src->FFontFocused.get());
        FFontPressed->Assign(src->FFontPressed.get());
        FFontDisabled->Assign(src->FFontDisabled.get());
    }
}

// Answers nil for states without their own font, such as normal, which means the base font is
// used.
TFont* TSeTextObject::StateFont() const
{
    switch (FState) {
    case TSeState::ssHot: return FFontHot.get();
    case TSeState::ssPressed: return FFontPressed.get();
    case TSeState::ssFocused: return FFontFocused.get();
    case TSeState::ssDisabled: return FFontDisabled.get();
    default: return nullptr;
    }
}

TFont* TSeTextObject::Font() const
{
    if (TFont* f = StateFont())
        return f;
    return TSeStyleObject::Font();
}

// The guard always runs. Without a state font it puts FFont back into itself. The base Draw gets a
// dpi of 0.
void TSeTextObject::Draw(TCanvas& canvas, const TRect& clipRect, int)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    TFont* stateFont = StateFont();
    TFieldSwap<TFont*> font(FFont, stateFont ? stateFont : FFont);
    TSeStyleObject::Draw(canvas, clipRect, 0);
}

void TSeTextObject::ChangeHue(int) {}
void TSeTextObject::ChangeBrightness(int) {}

void TSeTextObject::SetCharset(TFontCharset charset)
{
    TSeStyleObject::SetCharset(charset);
    FFontHot->SetCharset(charset);
    FFontFocused->SetCharset(charset);
    FFontPressed->SetCharset(charset);
    FFontDisabled->SetCharset(charset);
}

void TSeTextObject::SetFontHot(const TFont* value) { CopyFont(FFontHot.get(), value); }
void TSeTextObject::SetFontFocused(const TFont* value) { CopyFont(FFontFocused.get(), value); }
void TSeTextObject::SetFontPressed(const TFont* value) { CopyFont(FFontPressed.get(), value); }
void TSeTextObject::SetFontDisabled(const TFont* value) { CopyFont(FFontDisabled.get(), value); }

// ---------------------------------------------------------------------------------------------
// TSeLinkStyleObject

const TClassInfo* TSeLinkStyleObject::StaticClassInfo()
{
    using C = TSeLinkStyleObject;
    // LinkControl is stored only when non-empty, so an empty name is not written.
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeLinkStyleObject", TSeStyleObject::StaticClassInfo())
            .Prop("LinkControl", TypeInfoString(), &C::LinkControl, &C::SetLinkControl)
            .Stored([](const C* o) { return !o->LinkControl().isEmpty(); })
            .Build();
    return info;
}

TSeLinkStyleObject::TSeLinkStyleObject(TComponent* owner) : TSeStyleObject(owner) {}

TSeLinkStyleObject::~TSeLinkStyleObject() = default;

void TSeLinkStyleObject::Assign(const TPersistent* source)
{
    TSeStyleObject::Assign(source);
    if (const auto* src = DynamicCast<TSeLinkStyleObject>(source))
        FLinkControl = src->FLinkControl;
}

// Draws only in ssDesign: a white box with a black frame and the LinkControl text centred on one
// line in black italic Arial. Any other state draws nothing.
void TSeLinkStyleObject::Draw(TCanvas& canvas, const TRect&, int)
{
    if (FState != TSeState::ssDesign)
        return;
    const TRect bounds = BoundsRect();
    FillRectColor(canvas, bounds, clWhite);
    FrameRectColor(canvas, bounds, clBlack);
    TFont font;
    font.SetName("Arial");
    font.SetStyle(fsItalic);
    font.SetColor(clBlack);
    canvas.SetFont(font);
    TRect r = bounds;
    DrawTransparentText(canvas, FLinkControl, r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// Hover and leave change nothing on this object.
void TSeLinkStyleObject::MouseHover() {}
void TSeLinkStyleObject::MouseLeave() {}

// ---------------------------------------------------------------------------------------------
// TSeActiveStyleObject

const TClassInfo* TSeActiveStyleObject::StaticClassInfo()
{
    using C = TSeActiveStyleObject;
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeActiveStyleObject", TSeStyleObject::StaticClassInfo())
            .Prop("ActiveColor", TypeInfoTColor(), &C::ActiveColor, &C::SetActiveColor)
            .Prop("ActiveFont", FontType(), &C::ActiveFont, &C::SetActiveFont)
            .Build();
    return info;
}

TSeActiveStyleObject::TSeActiveStyleObject(TComponent* owner) : TSeStyleObject(owner), FActiveFont(NewFont()) {}

TSeActiveStyleObject::~TSeActiveStyleObject() = default;

void TSeActiveStyleObject::Assign(const TPersistent* source)
{
    TSeStyleObject::Assign(source);
    if (const auto* src = DynamicCast<TSeActiveStyleObject>(source)) {
        FActiveColor = src->FActiveColor;
        FActiveFont->Assign(src->FActiveFont.get());
    }
}

// Hot and focused swap in both the active colour and the active font. Pressed and disabled draw
// with the base values.
void TSeActiveStyleObject::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    if (FState == TSeState::ssHot || FState == TSeState::ssFocused) {
        TFieldSwap<TColor> color(FColor, FActiveColor);
        TFieldSwap<TFont*> font(FFont, FActiveFont.get());
        TSeStyleObject::Draw(canvas, clipRect, dpi);
    } else {
        TSeStyleObject::Draw(canvas, clipRect, dpi);
    }
}

void TSeActiveStyleObject::ChangeHue(int) {}
void TSeActiveStyleObject::ChangeBrightness(int) {}

void TSeActiveStyleObject::SetActiveFont(const TFont* value) { CopyFont(FActiveFont.get(), value); }

// ---------------------------------------------------------------------------------------------
// TSeColorButtonObject

const TClassInfo* TSeColorButtonObject::StaticClassInfo()
{
    using C = TSeColorButtonObject;
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeColorButtonObject", TSeStyleObject::StaticClassInfo())
            .Prop("HotColor", TypeInfoTColor(), &C::HotColor, &C::SetHotColor)
            .Prop("HotFont", FontType(), &C::HotFont, &C::SetHotFont)
            .Prop("PressedColor", TypeInfoTColor(), &C::PressedColor, &C::SetPressedColor)
            .Prop("PressedFont", FontType(), &C::PressedFont, &C::SetPressedFont)
            .Prop("FocusedColor", TypeInfoTColor(), &C::FocusedColor, &C::SetFocusedColor)
            .Prop("FocusedFont", FontType(), &C::FocusedFont, &C::SetFocusedFont)
            .Prop("DisabledColor", TypeInfoTColor(), &C::DisabledColor, &C::SetDisabledColor)
            .Prop("DisabledFont", FontType(), &C::DisabledFont, &C::SetDisabledFont)
            .Build();
    return info;
}

TSeColorButtonObject::TSeColorButtonObject(TComponent* owner)
    : TSeStyleObject(owner), FHotFont(NewFont()), FPressedFont(NewFont()), FDisabledFont(NewFont()),
      FFocusedFont(NewFont())
{
}

TSeColorButtonObject::~TSeColorButtonObject() = default;

void TSeColorButtonObject::Assign(const TPersistent* source)
{
    TSeStyleObject::Assign(source);
    if (const auto* src = DynamicCast<TSeColorButtonObject>(source)) {
        FHotColor = src->FHotColor;
        FHotFont->Assign(src->FHotFont.get());
        FPressedColor = src->FPressedColor;
        FFocusedColor = src->FFocusedColor;
        FDisabledColor = src->FDisabledColor;
        FPressedFont->Assign(src->FPressedFont.get());
        FDisabledFont->Assign(src->FDisabledFont.get());
        FFocusedFont->Assign(src->FFocusedFont.get());
    }
}

// Normal and unlisted states keep FColor and set no state font. Instead of swapping the font
// pointer, the state font's attributes are copied into the object's own font.
void TSeColorButtonObject::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    if (FWidth < 1 || FHeight < 1)
        return;
    const TFont* stateFont = nullptr;
    TColor stateColor = FColor;
    switch (FState) {
    case TSeState::ssHot: stateFont = FHotFont.get(); stateColor = FHotColor; break;
    case TSeState::ssPressed: stateFont = FPressedFont.get(); stateColor = FPressedColor; break;
    case TSeState::ssFocused: stateFont = FFocusedFont.get(); stateColor = FFocusedColor; break;
    case TSeState::ssDisabled: stateFont = FDisabledFont.get(); stateColor = FDisabledColor; break;
    default: break;
    }
    // The own font takes the state font's attributes for one drawing and gets its own back.
    TFont saved;
    // A copy of the own font's attributes, taken before any change, for the restore below.
    saved.Assign(OwnFont());
    // Holds a reference to saved, which is declared first and so outlives this guard. FColor is
    // restored before the font, because guards unwind in reverse.
    struct TRestore {
        TFont* Own;
        const TFont& Saved;
        ~TRestore() { Own->Assign(&Saved); }
    } restore{OwnFont(), saved};
    TFieldSwap<TColor> color(FColor, stateColor);
    // With no state font the own font keeps its attributes, and the restore still runs.
    if (stateFont)
        OwnFont()->Assign(stateFont);
    TSeStyleObject::Draw(canvas, clipRect, dpi);
}

void TSeColorButtonObject::MouseHover() {}
void TSeColorButtonObject::MouseLeave() {}

void TSeColorButtonObject::SetHotFont(const TFont* value) { CopyFont(FHotFont.get(), value); }
void TSeColorButtonObject::SetPressedFont(const TFont* value) { CopyFont(FPressedFont.get(), value); }
void TSeColorButtonObject::SetFocusedFont(const TFont* value) { CopyFont(FFocusedFont.get(), value); }
void TSeColorButtonObject::SetDisabledFont(const TFont* value) { CopyFont(FDisabledFont.get(), value); }
