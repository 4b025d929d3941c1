// Base drawing of style objects: fill, text, children, regions.
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleUtils.h"

namespace {

// Maps the nine alignments to single-line DrawText flags. Left and top need no flag, so taTopLeft
// is DT_SINGLELINE alone, while taBottomCenter gives DT_SINGLELINE | DT_BOTTOM | DT_CENTER. Any
// value outside the nine also falls back to DT_SINGLELINE.
uint32_t TextAlignFlags(TSeTextAlign align)
{
    switch (align) {
    case TSeTextAlign::taTopLeft: return DT_SINGLELINE;
    case TSeTextAlign::taTopCenter: return DT_SINGLELINE | DT_CENTER;
    case TSeTextAlign::taTopRight: return DT_SINGLELINE | DT_RIGHT;
    case TSeTextAlign::taLeft: return DT_SINGLELINE | DT_VCENTER;
    case TSeTextAlign::taCenter: return DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    case TSeTextAlign::taRight: return DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
    case TSeTextAlign::taBottomLeft: return DT_SINGLELINE | DT_BOTTOM;
    case TSeTextAlign::taBottomCenter: return DT_SINGLELINE | DT_BOTTOM | DT_CENTER;
    case TSeTextAlign::taBottomRight: return DT_SINGLELINE | DT_BOTTOM | DT_RIGHT;
    }
    return DT_SINGLELINE;
}

// The alignment of the right-hand text: left and right swap, centred ones stay.
TSeTextAlign Mirrored(TSeTextAlign align)
{
    switch (align) {
    case TSeTextAlign::taTopLeft: return TSeTextAlign::taTopRight;
    case TSeTextAlign::taTopRight: return TSeTextAlign::taTopLeft;
    case TSeTextAlign::taLeft: return TSeTextAlign::taRight;
    case TSeTextAlign::taRight: return TSeTextAlign::taLeft;
    case TSeTextAlign::taBottomLeft: return TSeTextAlign::taBottomRight;
    case TSeTextAlign::taBottomRight: return TSeTextAlign::taBottomLeft;
    default: return align;
    }
}

// An empty clip rectangle means no clipping, so every bounds rectangle meets it. Otherwise the two
// rectangles must overlap.
bool Meets(const TRect& bounds, const TRect& clipRect)
{
    TRect r;
    return RectIsEmpty(clipRect) || IntersectRect(r, bounds, clipRect);
}

} // namespace

// Right-to-left alignment mirrors the horizontal flag: DT_RIGHT is cleared, and a left-aligned
// value (neither right nor centre) gains DT_RIGHT. Centred text stays as it is. Right-to-left
// reading independently adds DT_RTLREADING.
uint32_t TSeStyleObject::BiDiTextFlags(uint32_t flags) const
{
    if (UseRightToLeftAlignment()) {
        if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
        else if (!(flags & DT_CENTER))
            flags |= DT_RIGHT;
    }
    if (UseRightToLeftReading())
        flags |= DT_RTLREADING;
    return flags;
}

// Hidden, empty or clipped-away objects return before drawing anything. The two mask kinds draw
// nothing, not even their children. An object paints its own fill and text only when it is a leaf
// or FDrawIfOwner is set; its children are then drawn over it.
void TSeStyleObject::Draw(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    if (!FVisible || FWidth <= 0 || FHeight <= 0 || !Meets(BoundsRect(), clipRect))
        return;
    if (FKind == TSeKind::skRoundMask || FKind == TSeKind::skMaskOnly)
        return;
    if (Count() == 0 || FDrawIfOwner) {
        if (FColor != clStyleNoColor)
            FillRectColor(canvas, BoundsRect(), FColor);
        DrawObjectText(canvas);
    }
    DrawChild(canvas, clipRect, dpi);
}

void TSeStyleObject::DrawChild(TCanvas& canvas, const TRect& clipRect, int dpi)
{
    for (int i = 0; i < Count(); ++i) {
        TSeStyleObject* child = GetObject(i);
        // Children that are nil, hidden, empty or not for this dpi are skipped. The same dpi is
        // passed down so that grandchildren are filtered alike.
        if (!child || !child->Visible() || child->Width() <= 0 || child->Height() <= 0 || !child->MatchesDPI(dpi))
            continue;
        if (Meets(child->BoundsRect(), clipRect))
            child->Draw(canvas, clipRect, dpi);
    }
}

void TSeStyleObject::DrawObjectText(TCanvas& canvas)
{
    // The text "-" draws a separator instead of text: a one-pixel line in the font colour, inset 3
    // pixels at each side. For a height of 20, the line sits at Top + 9.
    if (FText == "-") {
        TRect line = BoundsRect();
        line.Left += 3;
        line.Right -= 3;
        line.Top += FHeight / 2 - 1;
        line.Bottom = line.Top + 1;
        FillRectColor(canvas, line, Font()->Color());
        return;
    }
    // The left, top and right text margins narrow the area; the bottom edge has no margin.
    const TRect textRect(FLeft + FTextMarginLeft, FTop + FTextMarginTop, FLeft + FWidth - FTextMarginRight,
                         FTop + FHeight);
    if (!FText.isEmpty()) {
        canvas.SetFont(*FFont);
        if (!FEnabled)
            canvas.Font().SetColor(clGray);
        QString text = FText;
        // Title text is shortened with an ellipsis to fit the width between the two margins.
        if (FKind == TSeKind::skTitle)
            text = TextEllipsis(canvas, text, FWidth - FTextMarginLeft - FTextMarginRight);
        const uint32_t flags = BiDiTextFlags(TextAlignFlags(FTextAlign)) | DT_NOPREFIX;
        // The shadow is drawn first, in gray and offset by (1, 1). The font colour is then
        // restored so that the main text is drawn over it in its own colour.
        if (FTextEffect == TSeTextEffect::teShadow) {
            const TColor color = canvas.Font().Color();
            canvas.Font().SetColor(clGray);
            TRect shadow = textRect;
            shadow.Offset(1, 1);
            DrawTransparentText(canvas, text, shadow, flags);
            canvas.Font().SetColor(color);
        }
        TRect r = textRect;
        DrawTransparentText(canvas, text, r, flags);
    }
    // The right-hand text uses the same rectangle with the mirrored alignment. It gets neither the
    // BiDi adjustment nor DT_NOPREFIX.
    if (!FRighTSext.isEmpty()) {
        TRect r = textRect;
        DrawTransparentText(canvas, FRighTSext, r, TextAlignFlags(Mirrored(FTextAlign)));
    }
}

// When the object is smaller than its margins add up to, it is drawn offscreen at a size that
// holds the margins and then blended into its real bounds. For example, a height of 10 with top
// and bottom margins of 8 each draws 16 rows, which AlphaBlend squeezes into 10. Height is checked
// before width.
void TSeStyleObject::SafeDraw(TCanvas& canvas, const TRect& clipRect)
{
    TRect work;
    if (FHeight < FMarginTop + FMarginBottom)
        work = TRect(0, 0, FWidth, FMarginTop + FMarginBottom);
    else if (FWidth < FMarginLeft + FMarginRight)
        work = TRect(0, 0, FMarginLeft + FMarginRight, FHeight);
    else {
        Draw(canvas, clipRect, 0);
        return;
    }
    const TRect previous = BoundsRect();
    // The bounds are moved to the work rectangle at the origin so that Draw paints into the
    // image's coordinates. They are restored on both the normal and the exception path.
    SetBoundsRect(work);
    try {
        TBitmap image(work.Width(), work.Height());
        image.SetAlphaFormat(TAlphaFormat::afPremultiplied);
        TCanvas imageCanvas(&image);
        // An empty clip rectangle lets everything be drawn (see Meets).
        Draw(imageCanvas, TRect(), 0);
        AlphaBlend(canvas, previous, image, work);
    } catch (...) {
        SetBoundsRect(previous);
        throw;
    }
    SetBoundsRect(previous);
}

// Transparent kinds and empty objects have no region. Leaves, self-drawing owners and unmasked
// owners use their own shape. A masked owner answers the union of its visible children's regions,
// or nil when none of them gives one.
std::unique_ptr<TRegion> TSeStyleObject::GetRegion()
{
    if (FKind == TSeKind::skTranparentOnly || FKind == TSeKind::skTranparent || FKind == TSeKind::skNoMask)
        return nullptr;
    if (FWidth <= 0 || FHeight <= 0)
        return nullptr;
    if (Count() == 0 || FDrawIfOwner || !FMasked)
        return CreateRegion();
    std::unique_ptr<TRegion> result;
    for (int i = 0; i < Count(); ++i) {
        TSeStyleObject* child = GetObject(i);
        if (!child || !child->Visible())
            continue;
        if (std::unique_ptr<TRegion> r = child->GetRegion()) {
            if (result)
                result->Unite(*r);
            else
                result = std::move(r);
        }
    }
    return result;
}

std::unique_ptr<TRegion> TSeStyleObject::CreateRegion()
{
    // The round rectangle reaches one pixel past the right and bottom edges. The left and top
    // margins give the corner size.
    if (FKind == TSeKind::skRoundMask)
        return std::make_unique<TRegion>(TRegion::FromRoundRect(
            TRect(FLeft, FTop, FLeft + FWidth + 1, FTop + FHeight + 1), FMarginLeft, FMarginTop));
    return std::make_unique<TRegion>(TRegion::FromRect(BoundsRect()));
}
