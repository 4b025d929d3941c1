// The images of a style: named 32-bit images with alpha (TseBitmap), the owning list of a
// document (TseBitmapList), and links to rectangles of them (TseBitmapLink).
#pragma once

#include "graphics/Graphics.h"
#include "rtl/Component.h"
#include "rtl/Types.h"
#include "style-engine/StyleUtils.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TStream;
class TseBitmapLink;

// One 32-bit pixel value: bytes blue, green, red, alpha in memory ($AARRGGBB as a number).
using TseColor = uint32_t;

class TseBitmap : public TBitmap {
    RTL_CLASS_INFO
public:
    // An empty 32-bit image, Name empty, AlphaBlend false.
    TseBitmap();
    // Every link that still points at the image loses it (its Image becomes nil).
    ~TseBitmap() override;

    // From another TseBitmap: its size and whole pixel block (Name and AlphaBlend stay);
    // from anything else as TBitmap.
    void Assign(const TPersistent* source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    // Drawing blends with per-pixel alpha over premultiplied colour bytes.
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool value) { FAlphaBlend = value; }

    void Clear(TseColor color);
    void ClearAlpha(uint8_t alpha);

    // The image record without its flag bytes: name, Int32 width, Int32 height, pixel block
    // (bottom row first). Load raises EReadError for a negative size, a size beyond TBitmap's
    // caps, or a block larger than the stream still holds; a zero width or height gives an
    // empty image and reads no pixels.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;

    // The drawing primitive: SrcRect of the image onto DstRect of the canvas, stretched
    // (nearest neighbour) when the sizes differ; blended when AlphaBlend, else colour-keyed
    // with seMaskColor when Transparent, else copied.
    void Draw(TCanvas& canvas, const TRect& dstRect, const TRect& srcRect) const;
    // The whole image unscaled at (X, Y).
    void Draw(TCanvas& canvas, int32_t x, int32_t y) const;
    // SrcRect unscaled with its top-left corner at (X, Y).
    void Draw(TCanvas& canvas, int32_t x, int32_t y, const TRect& srcRect) const;
    // The whole image stretched onto DstRect.
    void Draw(TCanvas& canvas, const TRect& dstRect) const;
    // SrcRect repeated unscaled from the top-left of DstRect, the last column and row cut.
    void Tile(TCanvas& canvas, const TRect& dstRect, const TRect& srcRect) const;
    // As Tile; when DstClip is not empty only the tiles that meet it are drawn (whole).
    void TileClip(TCanvas& canvas, const TRect& dstRect, const TRect& dstClip, const TRect& srcRect) const;

    // Row i exchanged with row Height - 1 - i.
    void FlipVert();
    // Into Dest (resized to Height x Width): turned a quarter counter-clockwise (Rotate90_1)
    // or clockwise (Rotate90_2).
    void Rotate90_1(TseBitmap& dest) const;
    void Rotate90_2(TseBitmap& dest) const;

    // A new link to Rect of this image, named after it; the caller owns it.
    std::unique_ptr<TseBitmapLink> GetBitmapLink(const TRect& rect);
    std::unique_ptr<TseBitmapLink> GetBitmapLink(const QString& rectText);

private:
    friend class TseBitmapLink;
    QString FName;
    bool FAlphaBlend = false;
    std::vector<TseBitmapLink*> FLinks; // links whose Image is this image
};

// A rectangle of pixels (right and bottom exclusive, y from the top) in the image named Name.
// Image is not owned: when the image is freed the link's Image becomes nil.
class TseBitmapLink : public TPersistent {
    RTL_CLASS_INFO
public:
    TseBitmapLink();
    ~TseBitmapLink() override;
    TseBitmapLink(const TseBitmapLink&) = delete;
    TseBitmapLink& operator=(const TseBitmapLink&) = delete;

    // From another link: Image, Rect, Name and the three masked flags; anything else raises
    // EConvertError.
    void Assign(const TPersistent* source) override;

    // Image is set and the rectangle has a positive area.
    bool Assigned() const;

    TseBitmap* Image() const { return FImage; }
    void SetImage(TseBitmap* image);
    const TRect& Rect() const { return FRect; }
    void SetRect(const TRect& rect) { FRect = rect; }
    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    int32_t Left() const { return FRect.Left; }
    void SetLeft(int32_t v) { FRect.Left = v; }
    int32_t Top() const { return FRect.Top; }
    void SetTop(int32_t v) { FRect.Top = v; }
    int32_t Right() const { return FRect.Right; }
    void SetRight(int32_t v) { FRect.Right = v; }
    int32_t Bottom() const { return FRect.Bottom; }
    void SetBottom(int32_t v) { FRect.Bottom = v; }

    // The centre cell (without margins: any pixel) holds pixels that need blending.
    bool Masked() const { return FMasked; }
    void SetMasked(bool v) { FMasked = v; }
    // An edge cell holds such pixels.
    bool MaskedBorder() const { return FMaskedBorder; }
    void SetMaskedBorder(bool v) { FMaskedBorder = v; }
    // A corner cell holds such pixels.
    bool MaskedAngles() const { return FMaskedAngles; }
    void SetMaskedAngles(bool v) { FMaskedAngles = v; }

    // Sets the three flags from the pixels of Rect inside the image (mask colour or alpha
    // below 255), cell by cell when all four margins (Left, Top, Right, Bottom of Margin) are
    // non-zero, else all three at the first such pixel.
    void CheckingMasked(const TRect& margin);
    void CheckingMasked() { CheckingMasked(TRect()); }

    // Name as a stream string, then Left, Top, Right, Bottom as Int32.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    // Rect of the image drawn unscaled at (X, Y) (with the image's drawing modes); nothing when
    // there is no image, the image is empty or the rectangle has no area.
    void Draw(TCanvas& canvas, int32_t x, int32_t y) const;
    void Draw(TseBitmap& bitmap, int32_t x, int32_t y) const;

private:
    friend class TseBitmap;
    TseBitmap* FImage = nullptr;
    TRect FRect;
    QString FName;
    bool FMaskedBorder = false;
    bool FMaskedAngles = false;
    bool FMasked = false;
};

// The owning list of a document's images, in order.
class TseBitmapList {
public:
    TseBitmapList();
    virtual ~TseBitmapList();
    TseBitmapList(const TseBitmapList&) = delete;
    TseBitmapList& operator=(const TseBitmapList&) = delete;

    int Count() const { return int(FItems.size()); }
    // Frees every image (their links lose them), then empties the list.
    void Clear();
    // Takes ownership; answers the index.
    int Add(std::unique_ptr<TseBitmap> image);
    void Insert(int index, std::unique_ptr<TseBitmap> image); // raises EListError out of range
    // Frees the image at Index; raises EListError out of range.
    void Delete(int index);
    // Frees Image when it is in the list; answers its former index or -1.
    int Remove(TseBitmap* image);
    // Gives up ownership of Image (nil when it is not in the list).
    std::unique_ptr<TseBitmap> Extract(TseBitmap* image);
    void Move(int curIndex, int newIndex); // raises EListError out of range
    int IndexOf(const TseBitmap* image) const;

    // The image at Index; nil when Index < 0 or >= Count.
    TseBitmap* GetImage(int index) const;
    // The first image whose Name equals Name without regard to case; nil when none.
    TseBitmap* GetBitmapByName(const QString& name) const;
    // A new link (owned by the caller) to Rect of the first image named Name; nil when none.
    std::unique_ptr<TseBitmapLink> GetBitmapLink(const QString& name, const TRect& rect) const;
    std::unique_ptr<TseBitmapLink> GetBitmapLink(const QString& name, const QString& rectText) const;
    // A new link to Rect of Image when Image is in the list; nil otherwise.
    std::unique_ptr<TseBitmapLink> GetBitmapLink(TseBitmap* image, const TRect& rect) const;

    // Points Link at the first image named as the link (its Rect and Name stay). When one is
    // found the masked flags are cleared (run CheckingMasked next) and the answer is true;
    // when none is, Image becomes nil and the answer is false.
    bool ResolveLink(TseBitmapLink& link) const;

private:
    std::vector<std::unique_ptr<TseBitmap>> FItems;
};
