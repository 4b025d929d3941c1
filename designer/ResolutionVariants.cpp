/*
 * Makes and refreshes resolution variants of bitmap objects in a style. For each base bitmap
 * object with a parent, AddResolutionObject adds a sibling named with the suffix, or updates the
 * one that exists. A new sibling is a copy whose links, margins and children are rescaled in
 * place. An existing one instead takes its links, margins and tiling from its base, so repeated
 * updates never compound the scaling. RemoveResolutionObjects deletes such siblings, and
 * FirstImageWithoutVariant finds a base image that still lacks its suffixed image.
 */
#include "designer/ResolutionVariants.h"

#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <memory>

QString SuffixedImageName(const QString& Name, const QString& Suffix)
{
    if (Name.isEmpty())
        return QString();
    const qsizetype dot = Name.lastIndexOf(u'.');
    if (dot < 0)
        return Name + Suffix;
    return Name.left(dot) + Suffix + Name.mid(dot);
}

// Each edge and size is scaled on its own and the right and bottom are derived from them: Left 2,
// Top 4, Width 6, Height 10 at 1.5 give left 3, top 6, width 9, height 15, so the result is (3, 6,
// 12, 21).
TRect ScaleRect(const TRect& R, double Factor)
{
    const int32_t left = int32_t(SysUtils::Round(R.Left * Factor));
    const int32_t top = int32_t(SysUtils::Round(R.Top * Factor));
    return TRect(left, top, left + int32_t(SysUtils::Round(R.Width() * Factor)),
                 top + int32_t(SysUtils::Round(R.Height() * Factor)));
}

namespace {

// A substring test, so a suffix anywhere in the name marks it as a variant of some resolution, not
// only one just before the extension.
bool HasAnySuffix(const QString& name)
{
    for (const TResolution& r : Resolutions)
        if (name.contains(QLatin1String(r.Suffix)))
            return true;
    return false;
}

// Image names are compared exactly here.
bool HasImageNamed(const TseBitmapList& list, const QString& name)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetImage(i)->Name() == name)
            return true;
    return false;
}

// Uses the name of the linked image when the link holds one, otherwise the name stored in the link
// itself.
QString ImageNameOf(const TseBitmapLink& link) { return link.Image() ? link.Image()->Name() : link.Name(); }

int32_t Scaled(int32_t v, double factor) { return int32_t(SysUtils::Round(v * factor)); }

// Carries one resolution through one walk: Add chooses between making a variant and updating one,
// Update copies from the base into a variant, and ScaleObject rescales a fresh copy.
struct TVariants {
    TSeStyleSource& Style;
    QString Suffix;
    double Factor;

    bool HasImage(const QString& name) const { return HasImageNamed(*Style.Bitmaps(), name); }

    // Points Target at the variant of Source's rectangle in the suffixed image.
    void Relink(TseBitmapLink* target, const TseBitmapLink& source) const
    {
        // GetBitmapLink answers null when it cannot make the link; the target then keeps the link
        // it had.
        std::unique_ptr<TseBitmapLink> link =
            Style.Bitmaps()->GetBitmapLink(SuffixedImageName(ImageNameOf(source), Suffix), ScaleRect(source.Rect(), Factor));
        if (link)
            target->Assign(link.get());
    }
    void RelinkOwn(TseBitmapLink* link) const
    {
        if (link && link->Assigned())
            Relink(link, *link);
    }
    // From Base into Variant, when Base's link is set and its suffixed image exists.
    void RelinkFrom(TseBitmapLink* variant, const TseBitmapLink* base) const
    {
        // The suffixed image must already exist before the variant is relinked, so a missing image
        // leaves the variant's link as it was.
        if (base && base->Assigned() && HasImage(SuffixedImageName(ImageNameOf(*base), Suffix)))
            Relink(variant, *base);
    }

    void ScaleMargins(TSeStyleObject& v, const TSeStyleObject& b) const
    {
        v.SetMarginLeft(Scaled(b.MarginLeft(), Factor));
        v.SetMarginTop(Scaled(b.MarginTop(), Factor));
        v.SetMarginRight(Scaled(b.MarginRight(), Factor));
        v.SetMarginBottom(Scaled(b.MarginBottom(), Factor));
    }

    void ScaleObject(TSeStyleObject& v) const
    {
        if (auto* b = DynamicCast<TSeBitmapObject>(&v)) {
            RelinkOwn(b->Bitmap());
            // Scales the object's own margins in place, which is right only for a fresh copy; Add
            // calls ScaleObject only on the copy it has just made.
            ScaleMargins(v, v);
        }
        // Only the first kind that matches in this chain is relinked, so an object that is a
        // system button is handled by that branch alone.
        if (auto* sb = DynamicCast<TSeSystemButton>(&v)) {
            RelinkOwn(sb->ActiveBitmap());
            RelinkOwn(sb->BitmapHot());
            RelinkOwn(sb->BitmapPressed());
        } else if (auto* ab = DynamicCast<TSeActiveBitmap>(&v)) {
            RelinkOwn(ab->ActiveBitmap());
        } else if (auto* bo = DynamicCast<TSeButtonObject>(&v)) {
            RelinkOwn(bo->BitmapHot());
            RelinkOwn(bo->BitmapPressed());
            RelinkOwn(bo->BitmapFocused());
            RelinkOwn(bo->BitmapDisabled());
        }
        for (int i = 0; i < v.Count(); ++i)
            if (TSeStyleObject* c = v.GetObject(i))
                ScaleObject(*c);
    }

    // Margins are scaled from the base's values, not from the variant's, so running Update again
    // on a variant gives the same margins.
    void Update(TSeStyleObject& v) const
    {
        TSeStyleObject* owner = v.Parent();
        if (!owner || !v.Name().contains(Suffix))
            return;
        QString baseName = v.Name();
        // Removes only the first occurrence of the suffix: "Frame15x" gives "Frame", which is
        // looked up among the same parent's children.
        baseName.remove(baseName.indexOf(Suffix), Suffix.size());
        TSeStyleObject* b = owner->FindObjectByName(baseName);
        if (!b)
            return;
        auto* vb = DynamicCast<TSeBitmapObject>(&v);
        auto* bb = DynamicCast<TSeBitmapObject>(b);
        if (vb && bb) {
            RelinkFrom(vb->Bitmap(), bb->Bitmap());
            ScaleMargins(v, *b);
            vb->SetTileStyle(bb->TileStyle());
            vb->SetBorderTileStyle(bb->BorderTileStyle());
        }
        auto* vs = DynamicCast<TSeSystemButton>(&v);
        auto* bs = DynamicCast<TSeSystemButton>(b);
        auto* va = DynamicCast<TSeActiveBitmap>(&v);
        auto* ba = DynamicCast<TSeActiveBitmap>(b);
        auto* vo = DynamicCast<TSeButtonObject>(&v);
        auto* bo = DynamicCast<TSeButtonObject>(b);
        if (vs && bs) {
            RelinkFrom(vs->ActiveBitmap(), bs->ActiveBitmap());
            RelinkFrom(vs->BitmapHot(), bs->BitmapHot());
            RelinkFrom(vs->BitmapPressed(), bs->BitmapPressed());
        } else if (va && ba) {
            RelinkFrom(va->ActiveBitmap(), ba->ActiveBitmap());
        } else if (vo && bo) {
            RelinkFrom(vo->BitmapHot(), bo->BitmapHot());
            RelinkFrom(vo->BitmapPressed(), bo->BitmapPressed());
            RelinkFrom(vo->BitmapFocused(), bo->BitmapFocused());
            RelinkFrom(vo->BitmapDisabled(), bo->BitmapDisabled());
        }
        for (int i = 0; i < v.Count(); ++i)
            if (TSeStyleObject* c = v.GetObject(i))
                Update(*c);
    }

    // Only a bitmap object with a parent and no suffix in its name gets a variant. A suffixed
    // bitmap object is skipped together with its children, and anything else, such as a top-level
    // object, is only descended into.
    void Add(TSeStyleObject& o) const
    {
        TSeStyleObject* owner = o.Parent();
        const bool bitmap = o.Is<TSeBitmapObject>();
        if (bitmap && owner && !HasAnySuffix(o.Name())) {
            const QString name = o.Name() + Suffix;
            // An existing variant is updated in place rather than duplicated.
            if (TSeStyleObject* existing = owner->FindObjectByName(name)) {
                Update(*existing);
                return;
            }
            // The copy is made without an owner and is named and scaled before it is added;
            // release hands it to the owner only after those steps succeed.
            std::unique_ptr<TSeStyleObject> v(o.CreateCopy(nullptr));
            if (!v)
                return;
            v->SetName(name);
            ScaleObject(*v);
            owner->Add(v.release());
            return;
        }
        if (bitmap && owner)
            return;
        // Children are walked from the last down, so the indices of the children still to be
        // visited stay valid while variants are added to the same owner.
        for (int i = o.Count() - 1; i >= 0; --i)
            if (TSeStyleObject* c = o.GetObject(i))
                Add(*c);
    }
};

} // namespace

QString FirstImageWithoutVariant(const TSeStyleSource& Style, const QString& Suffix)
{
    const TseBitmapList& list = *Style.Bitmaps();
    for (int i = 0; i < list.Count(); ++i) {
        const QString name = list.GetImage(i)->Name();
        // Each candidate rescans the whole list for its variant, so the work grows with the square
        // of the image count.
        if (!HasAnySuffix(name) && !HasImageNamed(list, SuffixedImageName(name, Suffix)))
            return name;
    }
    return QString();
}

void AddResolutionObject(TSeStyleSource& Style, TSeStyleObject& StyleObject, const TResolution& Resolution)
{
    // The temporary holds a reference to Style only for this one call.
    TVariants{Style, QString::fromLatin1(Resolution.Suffix), Resolution.Factor}.Add(StyleObject);
}

int RemoveResolutionObjects(TSeStyleObject& StyleObject, const QString& Suffix)
{
    // A matching object is removed and deleted before any of its children are visited, so its
    // subtree is not counted one by one.
    if (StyleObject.Is<TSeBitmapObject>() && StyleObject.Parent() && StyleObject.Name().contains(Suffix)) {
        StyleObject.Parent()->Remove(&StyleObject);
        delete &StyleObject;
        return 1;
    }
    int removed = 0;
    // Walks from the last child down, so removing child i leaves the indices below it unchanged.
    for (int i = StyleObject.Count() - 1; i >= 0; --i)
        if (TSeStyleObject* c = StyleObject.GetObject(i))
            removed += RemoveResolutionObjects(*c, Suffix);
    return removed;
}
