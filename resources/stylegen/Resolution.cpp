/*
 * Derives resolution variants of a style document's bitmap objects. AddResolutionObjects hands
 * each top-level object to Scaler::Add, which finds every unsuffixed bitmap object below it and
 * puts a copy, named with the factor's suffix, under the same parent. Scaler::Scale then relinks
 * the copy's bitmaps, and those of everything inside it, to the suffixed image at scaled
 * rectangles, and scales its margins. Relink only looks the suffixed images up, so they must
 * already be in the document's bitmap list.
 */
#include "stylegen/Resolution.h"

#include "stylegen/Atlas.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <cmath>

namespace stylegen {

namespace {

// A name holding any of the three suffixes marks an object that is already a variant, so Add
// neither copies it nor walks into it.
bool HasAnySuffix(const QString& name)
{
    return name.contains("15x") || name.contains("20x") || name.contains("30x");
}

// Carries the document, suffix and factor through the recursion; both methods are const and change
// only the objects they are handed.
struct Scaler {
    TSeStyleSource& doc;
    QString suffix;
    double factor;

    void Relink(TseBitmapLink* link) const
    {
        // Unassigned links stay unassigned. When the bitmap list gives no link for the suffixed
        // name, the link is left pointing at the base image.
        if (!link->Assigned())
            return;
        std::unique_ptr<TseBitmapLink> scaled =
            doc.Bitmaps()->GetBitmapLink(SuffixedImageName(link->Name(), suffix), ScaleRect(link->Rect(), factor));
        if (scaled)
            link->Assign(scaled.get());
    }

    // Works on a fresh copy and recurses into all of its children, so every link and margin inside
    // the variant is scaled, not just the copied object's own.
    void Scale(TSeStyleObject* v) const
    {
        if (auto* b = dynamic_cast<TSeBitmapObject*>(v)) {
            Relink(b->Bitmap());
            // std::nearbyint rounds in the current mode, by default to the nearest even integer: a
            // margin of 3 at factor 1.5 becomes 4.5 and so 4, and at 2.0 it becomes 6.
            b->SetMarginLeft(int(std::nearbyint(b->MarginLeft() * factor)));
            b->SetMarginTop(int(std::nearbyint(b->MarginTop() * factor)));
            b->SetMarginRight(int(std::nearbyint(b->MarginRight() * factor)));
            b->SetMarginBottom(int(std::nearbyint(b->MarginBottom() * factor)));
        }
        // The system-button test comes first, and the else chain lets at most one of these three
        // branches relink an object's state links.
        if (auto* sb = dynamic_cast<TSeSystemButton*>(v)) {
            Relink(sb->ActiveBitmap());
            Relink(sb->BitmapHot());
            Relink(sb->BitmapPressed());
        } else if (auto* ab = dynamic_cast<TSeActiveBitmap*>(v)) {
            Relink(ab->ActiveBitmap());
        } else if (auto* bo = dynamic_cast<TSeButtonObject*>(v)) {
            Relink(bo->BitmapHot());
            Relink(bo->BitmapPressed());
            Relink(bo->BitmapFocused());
            Relink(bo->BitmapDisabled());
        }
        for (int i = 0; i < v->Count(); ++i)
            Scale(v->GetObject(i));
    }

    // Decides per object: copy it, skip it, or walk into its children.
    void Add(TSeStyleObject* o) const
    {
        TSeStyleObject* owner = o->Parent();
        const bool bitmap = o->Is<TSeBitmapObject>();
        // Only a bitmap object that has a parent gets a variant. A parentless object, such as a
        // top-level one, is only walked into.
        if (bitmap && owner && !HasAnySuffix(o->Name())) {
            const QString name = o->Name() + suffix;
            // A sibling of that name already present means the variant exists, so a repeated call
            // adds nothing.
            if (owner->FindObjectByName(name))
                return;
            // The copy is made without a parent and is only added to the owner once it has been
            // renamed, scaled and realigned.
            TSeStyleObject* v = o->CreateCopy(nullptr);
            if (!v)
                return;
            v->SetName(name);
            Scale(v);
            switch (v->Align()) {
            case TSeAlign::saLeft: case TSeAlign::saRight: case TSeAlign::saTop: case TSeAlign::saBottom:
            case TSeAlign::saMostLeft: case TSeAlign::saMostRight: case TSeAlign::saMostTop: case TSeAlign::saMostBottom:
                v->SetAlign(TSeAlign::saNone);
                break;
            default: break;
            }
            owner->Add(v);
            return;
        }
        // A suffixed bitmap object with a parent is itself a variant, so its subtree is left
        // alone.
        if (bitmap && owner)
            return;
        // Counts down from the last child. Variants are added to this same object while the loop
        // runs, and the counting down keeps them off the indices still to be visited.
        for (int i = o->Count() - 1; i >= 0; --i)
            Add(o->GetObject(i));
    }
};

} // namespace

QString SuffixedImageName(const QString& name, const QString& suffix)
{
    if (name.isEmpty())
        return QString();
    // For "style.png", indexOf gives 5, so d is 6. Head drops 4 characters from index 5, leaving
    // "style". Tail keeps ".png" from index 5 on. With "15x" the result is "style15x.png".
    const int d = name.indexOf('.') + 1; // 1-based, 0 when none
    QString head = name;
    QString tail = name;
    if (d > 0) {
        head.remove(d - 1, 4);
        tail.remove(0, d - 1);
    }
    return head + suffix + tail;
}

void AddResolutionObjects(TSeStyleSource& doc, double factor)
{
    // Add only ever adds a variant under its base's parent, never to the document itself, so
    // doc.Count() stays fixed while this loop runs.
    const Scaler scaler{doc, ScaleSuffix(factor), factor};
    for (int i = 0; i < doc.Count(); ++i)
        scaler.Add(doc.GetObject(i));
}

} // namespace stylegen
