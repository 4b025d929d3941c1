/*
 * Holds 32-bit images for style drawing, rectangles that point into them, and a list that owns the
 * images. TseBitmap keeps its pixels as raw 4-byte values, streams them as name, width, height and
 * pixel bytes, and draws them by alpha blend, mask-colour transparency or plain stretch. A
 * TseBitmapLink names an image and a rectangle in it; the image keeps pointers to all its links
 * and clears them when it is destroyed, while SetImage keeps both sides in step. TseBitmapList
 * owns images in order, finds them by name with SameText and creates or re-points links by that
 * name.
 */
#include "style-engine/StyleBitmap.h"

#include "rtl/Classes.h"

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------------------------
// TseBitmap

const TClassInfo* TseBitmap::StaticClassInfo()
{
    static const TClassInfo* info = TClassInfoBuilder<TseBitmap>("TseBitmap", TBitmap::StaticClassInfo()).Build();
    return info;
}

// Every pixel is then 4 bytes, which Clear, ClearAlpha, streaming and CheckingMasked rely on when
// they step through Bits() four bytes at a time.
TseBitmap::TseBitmap() { SetPixelFormat(TPixelFormat::pf32bit); }

TseBitmap::~TseBitmap()
{
    // A link may outlive its image; nulling its pointer keeps it off freed memory, and the link's
    // own SetImage(nullptr) later returns early because FImage already equals nullptr.
    for (TseBitmapLink* link : FLinks)
        link->FImage = nullptr;
}

// Another TseBitmap is copied as size and pixel bytes only; self-assignment returns before
// Allocate could discard the pixels being copied.
void TseBitmap::Assign(const TPersistent* source)
{
    if (const TseBitmap* b = DynamicCast<TseBitmap>(source)) {
        if (b == this)
            return;
        Allocate(b->Width(), b->Height());
        if (b->ByteCount() > 0)
            std::memcpy(Bits(), b->Bits(), size_t(b->ByteCount()));
        return;
    }
    TBitmap::Assign(source);
}

// Copies four bytes of color into each pixel in turn, e.g. offsets 0, 4, 8 and 12 for a 2 x 2
// image of 16 bytes.
void TseBitmap::Clear(TseColor color)
{
    uint8_t* p = Bits();
    for (int64_t i = 0, n = ByteCount(); i < n; i += 4)
        std::memcpy(p + i, &color, 4);
}

// Byte 3 of each 4-byte pixel is the alpha byte, so the loop starts at 3 and steps by 4.
void TseBitmap::ClearAlpha(uint8_t alpha)
{
    uint8_t* p = Bits();
    for (int64_t i = 3, n = ByteCount(); i < n; i += 4)
        p[i] = alpha;
}

// Zero in either dimension gives an empty image and reads no pixel bytes, matching what
// SaveToStream writes for an empty image.
void TseBitmap::LoadFromStream(TStream& stream)
{
    FName = ReadStreamString(stream);
    const int32_t width = stream.ReadInt32();
    const int32_t height = stream.ReadInt32();
    if (width < 0 || height < 0)
        throw EReadError(QString("Invalid image size %1 x %2").arg(width).arg(height));
    if (width == 0 || height == 0) {
        Allocate(0, 0);
        return;
    }
    if (!ValidSize(width, height))
        throw EReadError(QString("Image too large: %1 x %2").arg(width).arg(height));
    // The size is computed in 64 bits; for 100 x 50 it is 20000, and a stream with 19999 bytes
    // left throws before anything is allocated. A negative Remaining skips that check.
    const int64_t bytes = int64_t(width) * height * 4;
    const int64_t remaining = stream.Remaining();
    if (remaining >= 0 && bytes > remaining)
        throw EReadError(QString("Image of %1 x %2 beyond the end of the stream").arg(width).arg(height));
    Allocate(width, height);
    stream.ReadBuffer(Bits(), bytes);
}

void TseBitmap::SaveToStream(TStream& stream) const
{
    WriteStreamString(stream, FName);
    stream.WriteInt32(Width());
    stream.WriteInt32(Height());
    if (ByteCount() > 0)
        stream.WriteBuffer(Bits(), ByteCount());
}

// FAlphaBlend wins over Transparent; transparent drawing skips pixels of seMaskColor, and the
// plain path copies srcRect into dstRect.
void TseBitmap::Draw(TCanvas& canvas, const TRect& dstRect, const TRect& srcRect) const
{
    if (Empty())
        return;
    if (FAlphaBlend)
        ::AlphaBlend(canvas, dstRect, *this, srcRect, 255);
    else if (Transparent())
        ::TransparentBlt(canvas, dstRect, *this, srcRect, TColor(seMaskColor));
    else
        ::StretchBlt(canvas, dstRect, *this, srcRect);
}

void TseBitmap::Draw(TCanvas& canvas, int32_t x, int32_t y) const
{
    Draw(canvas, Bounds(x, y, Width(), Height()), TRect(0, 0, Width(), Height()));
}

// The destination takes the size of srcRect, so this overload never scales.
void TseBitmap::Draw(TCanvas& canvas, int32_t x, int32_t y, const TRect& srcRect) const
{
    Draw(canvas, Bounds(x, y, RectWidth(srcRect), RectHeight(srcRect)), srcRect);
}

void TseBitmap::Draw(TCanvas& canvas, const TRect& dstRect) const { Draw(canvas, dstRect, TRect(0, 0, Width(), Height())); }

// An empty dstClip means TileClip skips no tiles.
void TseBitmap::Tile(TCanvas& canvas, const TRect& dstRect, const TRect& srcRect) const
{
    TileClip(canvas, dstRect, TRect(), srcRect);
}

// Example: srcRect 10 x 10 and dstRect (0,0,25,25) give 3 columns and 3 rows; with the canvas
// clipped to (12,0,25,25), columns run from 12/10 = 1 to min(3, 34/10) = 3, so column 0 is never
// drawn.
void TseBitmap::TileClip(TCanvas& canvas, const TRect& dstRect, const TRect& dstClip, const TRect& srcRect) const
{
    const int64_t w = RectWidth(srcRect), h = RectHeight(srcRect);
    if (w <= 0 || h <= 0 || RectIsEmpty(dstRect))
        return;
    const bool clipped = !RectIsEmpty(dstClip);
    // Tiles outside the canvas draw nothing: start and stop at the visible ones.
    TRect visible;
    if (!IntersectRect(visible, dstRect, canvas.ClipRect()))
        return;
    const int64_t cols = (int64_t(RectWidth(dstRect)) + w - 1) / w;
    const int64_t rows = (int64_t(RectHeight(dstRect)) + h - 1) / h;
    const int64_t firstCol = (int64_t(visible.Left) - dstRect.Left) / w;
    const int64_t lastCol = std::min(cols, (int64_t(visible.Right) - dstRect.Left + w - 1) / w);
    const int64_t firstRow = (int64_t(visible.Top) - dstRect.Top) / h;
    const int64_t lastRow = std::min(rows, (int64_t(visible.Bottom) - dstRect.Top + h - 1) / h);
    for (int64_t col = firstCol; col < lastCol; ++col) {
        for (int64_t row = firstRow; row < lastRow; ++row) {
            const TRect tile(int32_t(dstRect.Left + col * w), int32_t(dstRect.Top + row * h),
                             int32_t(dstRect.Left + (col + 1) * w), int32_t(dstRect.Top + (row + 1) * h));
            TRect piece;
            // A tile that misses dstRect lies past its end, so the rest of the column is skipped.
            if (!IntersectRect(piece, tile, dstRect))
                break;
            TRect shown;
            // dstClip only drops tiles that do not touch it; a tile that does is drawn as the
            // whole piece, not cut to the clip.
            if (clipped && !IntersectRect(shown, piece, dstClip))
                continue;
            // Partial tiles at the right and bottom edges take the top-left part of srcRect, e.g.
            // the last 5 x 5 piece above shows srcRect's first 5 x 5 pixels.
            Draw(canvas, piece.Left, piece.Top,
                 TRect(srcRect.Left, srcRect.Top, srcRect.Left + piece.Width(), srcRect.Top + piece.Height()));
        }
    }
}

// Row i swaps with row Height-1-i through a buffer; for height 5 rows 0/4 and 1/3 swap and row 2
// stays.
void TseBitmap::FlipVert()
{
    const size_t line = size_t(BytesPerLine());
    std::vector<uint8_t> tmp(line);
    for (int32_t i = 0; i < Height() / 2; ++i) {
        uint8_t* a = ScanLine(i);
        uint8_t* b = ScanLine(Height() - 1 - i);
        std::memcpy(tmp.data(), a, line);
        std::memcpy(a, b, line);
        std::memcpy(b, tmp.data(), line);
    }
}

// Pixel (x,y) goes to (y, Width-1-x): with width 3 and height 2, source top-right (2,0) lands at
// destination (0,0) and top-left at (0,2), a counter-clockwise turn.
void TseBitmap::Rotate90_1(TseBitmap& dest) const
{
    dest.SetSize(Height(), Width());
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            dest.SetPixel(y, Width() - 1 - x, Pixel(x, y));
}

// Pixel (x,y) goes to (Height-1-y, x): with width 3 and height 2, top-left (0,0) lands at (1,0),
// the top-right corner, a clockwise turn.
void TseBitmap::Rotate90_2(TseBitmap& dest) const
{
    dest.SetSize(Height(), Width());
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            dest.SetPixel(Height() - 1 - y, x, Pixel(x, y));
}

// The caller owns the returned link; the image holds only a pointer to it, added by SetImage.
std::unique_ptr<TseBitmapLink> TseBitmap::GetBitmapLink(const TRect& rect)
{
    auto link = std::make_unique<TseBitmapLink>();
    link->SetImage(this);
    link->SetName(FName);
    link->SetRect(rect);
    return link;
}

std::unique_ptr<TseBitmapLink> TseBitmap::GetBitmapLink(const QString& rectText)
{
    return GetBitmapLink(StrToRectValue(rectText));
}

// ---------------------------------------------------------------------------------------------
// TseBitmapLink

const TClassInfo* TseBitmapLink::StaticClassInfo()
{
    // Only name and rectangle are properties, so streamed records carry no image pointer or mask
    // flags; an empty name is not written.
    static const TClassInfo* info =
        TClassInfoBuilder<TseBitmapLink>("TseBitmapLink", TPersistent::StaticClassInfo())
            .Prop("Name", TypeInfoString(), &TseBitmapLink::Name, &TseBitmapLink::SetName)
            .Stored([](const TseBitmapLink* l) { return !l->Name().isEmpty(); })
            .Prop("Left", TypeInfoInteger(), &TseBitmapLink::Left, &TseBitmapLink::SetLeft)
            .Prop("Top", TypeInfoInteger(), &TseBitmapLink::Top, &TseBitmapLink::SetTop)
            .Prop("Right", TypeInfoInteger(), &TseBitmapLink::Right, &TseBitmapLink::SetRight)
            .Prop("Bottom", TypeInfoInteger(), &TseBitmapLink::Bottom, &TseBitmapLink::SetBottom)
            .Build();
    return info;
}

TseBitmapLink::TseBitmapLink() = default;

// Unregisters from the image so that its destructor does not write into a freed link.
TseBitmapLink::~TseBitmapLink() { SetImage(nullptr); }

// The early return keeps a link from being listed twice on one image; the old image drops every
// entry for this link before the new one gains it.
void TseBitmapLink::SetImage(TseBitmap* image)
{
    if (image == FImage)
        return;
    if (FImage) {
        auto& links = FImage->FLinks;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    FImage = image;
    if (FImage)
        FImage->FLinks.push_back(this);
}

// Going through SetImage registers this link with the copied image instead of just sharing the
// pointer.
void TseBitmapLink::Assign(const TPersistent* source)
{
    if (const TseBitmapLink* l = DynamicCast<TseBitmapLink>(source)) {
        if (l == this)
            return;
        SetImage(l->FImage);
        FRect = l->FRect;
        FName = l->FName;
        FMasked = l->FMasked;
        FMaskedBorder = l->FMaskedBorder;
        FMaskedAngles = l->FMaskedAngles;
        return;
    }
    TPersistent::Assign(source);
}

// Needs an image and a width times height, taken in 64 bits, above zero.
bool TseBitmapLink::Assigned() const
{
    return FImage && int64_t(RectWidth(FRect)) * int64_t(RectHeight(FRect)) > 0;
}

// A pixel counts as masked when its 32-bit value is seMaskColor or its alpha is not 255. With all
// four margins non-zero, FRect splits into nine cells: corners set FMaskedAngles, edges
// FMaskedBorder, centre FMasked. E.g. FRect (0,0,30,30), margins 10: pixel (5,5) is a corner,
// (5,15) an edge. A zero margin makes the first masked pixel set all three.
void TseBitmapLink::CheckingMasked(const TRect& margin)
{
    FMasked = FMaskedBorder = FMaskedAngles = false;
    if (!FImage || FImage->Empty())
        return;
    const int32_t L = FRect.Left, T = FRect.Top, R = FRect.Right, B = FRect.Bottom;
    const int32_t ml = margin.Left, mt = margin.Top, mr = margin.Right, mb = margin.Bottom;
    const int32_t x0 = std::max(L, 0), x1 = std::min(R, FImage->Width());
    const int32_t y0 = std::max(T, 0), y1 = std::min(B, FImage->Height());
    const bool cells = ml != 0 && mt != 0 && mr != 0 && mb != 0;
    // Cell bounds in 64 bits so that odd margins cannot overflow.
    const int64_t innerLeft = int64_t(L) + ml, innerRight = int64_t(R) - mr;
    const int64_t innerTop = int64_t(T) + mt, innerBottom = int64_t(B) - mb;
    for (int32_t y = y0; y < y1; ++y) {
        const uint8_t* row = FImage->ScanLine(y);
        const bool top = y < innerTop, bottom = y >= innerBottom;
        const bool middleRow = !top && !bottom;
        for (int32_t x = x0; x < x1; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            uint32_t value;
            std::memcpy(&value, p, 4);
            if (value != seMaskColor && p[3] == 255)
                continue;
            if (!cells) {
                FMasked = FMaskedBorder = FMaskedAngles = true;
                return;
            }
            const bool left = x < innerLeft, right = x >= innerRight;
            const bool middleCol = !left && !right;
            if ((left || right) && (top || bottom))
                FMaskedAngles = true;
            if ((middleCol && (top || bottom)) || ((left || right) && middleRow))
                FMaskedBorder = true;
            if (middleCol && middleRow)
                FMasked = true;
            // Nothing more can change once all three flags are set.
            if (FMasked && FMaskedBorder && FMaskedAngles)
                return;
        }
    }
}

void TseBitmapLink::LoadFromStream(TStream& stream)
{
    FName = ReadStreamString(stream);
    FRect.Left = stream.ReadInt32();
    FRect.Top = stream.ReadInt32();
    FRect.Right = stream.ReadInt32();
    FRect.Bottom = stream.ReadInt32();
    // Mask flags keep their old values until ResolveLink or CheckingMasked runs.
    SetImage(nullptr); // the name may have changed: resolve again through the image list
}

void TseBitmapLink::SaveToStream(TStream& stream) const
{
    WriteStreamString(stream, FName);
    stream.WriteInt32(FRect.Left);
    stream.WriteInt32(FRect.Top);
    stream.WriteInt32(FRect.Right);
    stream.WriteInt32(FRect.Bottom);
}

// Draws FRect unscaled with its top-left at (x,y).
void TseBitmapLink::Draw(TCanvas& canvas, int32_t x, int32_t y) const
{
    if (!FImage || FImage->Empty() || RectWidth(FRect) <= 0 || RectHeight(FRect) <= 0)
        return;
    FImage->Draw(canvas, x, y, FRect);
}

void TseBitmapLink::Draw(TseBitmap& bitmap, int32_t x, int32_t y) const { Draw(*bitmap.Canvas(), x, y); }

// ---------------------------------------------------------------------------------------------
// TseBitmapList

TseBitmapList::TseBitmapList() = default;

// Destroying each image clears the pointers of its links.
TseBitmapList::~TseBitmapList() { Clear(); }

void TseBitmapList::Clear()
{
    // Freed one by one so that links never see a half-destroyed list.
    while (!FItems.empty())
        FItems.pop_back();
}

int TseBitmapList::Add(std::unique_ptr<TseBitmap> image)
{
    FItems.push_back(std::move(image));
    return Count() - 1;
}

// index may equal Count(), which appends.
void TseBitmapList::Insert(int index, std::unique_ptr<TseBitmap> image)
{
    if (index < 0 || index > Count())
        throw EListError(QString("List index out of bounds (%1)").arg(index));
    FItems.insert(FItems.begin() + index, std::move(image));
}

void TseBitmapList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QString("List index out of bounds (%1)").arg(index));
    // Moving the image out first lets it be destroyed after the erase, so its destructor runs with
    // the list already shortened.
    std::unique_ptr<TseBitmap> gone = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
}

int TseBitmapList::Remove(TseBitmap* image)
{
    const int index = IndexOf(image);
    if (index >= 0)
        Delete(index);
    // Returns the former index, or -1 when the image was not in the list.
    return index;
}

// The image leaves the list undestroyed, and its links keep pointing at it; nullptr when it is not
// held here.
std::unique_ptr<TseBitmap> TseBitmapList::Extract(TseBitmap* image)
{
    const int index = IndexOf(image);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TseBitmap> out = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    return out;
}

// The item ends at newIndex: [A,B,C] with Move(0,2) gives [B,C,A]. The error names curIndex when
// it is bad, otherwise newIndex.
void TseBitmapList::Move(int curIndex, int newIndex)
{
    if (curIndex < 0 || curIndex >= Count() || newIndex < 0 || newIndex >= Count())
        throw EListError(QString("List index out of bounds (%1)").arg(curIndex < 0 || curIndex >= Count() ? curIndex : newIndex));
    std::unique_ptr<TseBitmap> item = std::move(FItems[size_t(curIndex)]);
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, std::move(item));
}

int TseBitmapList::IndexOf(const TseBitmap* image) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == image)
            return int(i);
    return -1;
}

// Out of range gives nullptr here, where Insert, Delete and Move throw.
TseBitmap* TseBitmapList::GetImage(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[size_t(index)].get();
}

// With duplicate names the first in list order wins.
TseBitmap* TseBitmapList::GetBitmapByName(const QString& name) const
{
    for (const auto& item : FItems)
        if (SysUtils::SameText(item->Name(), name))
            return item.get();
    return nullptr;
}

std::unique_ptr<TseBitmapLink> TseBitmapList::GetBitmapLink(const QString& name, const TRect& rect) const
{
    TseBitmap* image = GetBitmapByName(name);
    return image ? image->GetBitmapLink(rect) : nullptr;
}

std::unique_ptr<TseBitmapLink> TseBitmapList::GetBitmapLink(const QString& name, const QString& rectText) const
{
    return GetBitmapLink(name, StrToRectValue(rectText));
}

// Only images held by this list get a link.
std::unique_ptr<TseBitmapLink> TseBitmapList::GetBitmapLink(TseBitmap* image, const TRect& rect) const
{
    return image && IndexOf(image) >= 0 ? image->GetBitmapLink(rect) : nullptr;
}

// An unknown name detaches the link and leaves its mask flags as they were; a found image clears
// them until CheckingMasked sets them again.
bool TseBitmapList::ResolveLink(TseBitmapLink& link) const
{
    TseBitmap* image = GetBitmapByName(link.Name());
    link.SetImage(image);
    if (image) {
        link.SetMasked(false);
        link.SetMaskedBorder(false);
        link.SetMaskedAngles(false);
    }
    return image != nullptr;
}
