/*
 * Writes style text lines for the 15x, 20x and 30x siblings of an element, for touch animations,
 * and for the parts of a tint sibling. Sibling finds a scaled sibling per suffix, and
 * WriteSiblingLines picks which lines to write from the sibling's dynamic class. The tint writers
 * share ForEachTintPart, which walks the fixed TintParts list under a named sibling. Lines are
 * added straight to the caller's TStringList with fixed indents. Margin and rectangle lines of
 * siblings get six spaces, WriteScaledRectProperty gets four, and touch and tint lines get none.
 */
#include "fmx-export/ScaledLines.h"

#include "fmx-export/Formatters.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

namespace {

// Siblings are visited in this order, so the 15x lines come first.
const char* const ScaleSuffixes[] = {"15x", "20x", "30x"};
// Each base part is followed by its scaled names. This order is the order of the written tint
// lines.
const char* const TintParts[] = {"Shadow", "Shadow15x", "Shadow20x", "Shadow30x", "Mask", "Mask15x",
                                 "Mask20x", "Mask30x", "Shine", "Shine15x", "Shine20x", "Shine30x"};

// Look-ups only read the tree; the engine's search is not const.
TSeStyleObject* FindIn(const TSeStyleObject* within, const QString& name)
{
    // A null scope yields null, so chains such as FindIn(Sibling(...), name) stay harmless when a
    // sibling is missing.
    return within ? const_cast<TSeStyleObject*>(within)->FindObjectByName(name) : nullptr;
}

TSeStyleObject* Sibling(const TSeStyleObject* element, const char* suffix)
{
    TSeStyleObject* sibling = nullptr;
    // Starts as null, so the result is null unless FindScaledSibling sets it.
    FindScaledSibling(element, QLatin1String(suffix), sibling);
    return sibling;
}

QString RectLine(const char* indent, const QString& property, const TRect& rect)
{
    // Example: RectLine("", "TintMask", r) gives TintMask.Rect = '…' with RectToStr(r) between the
    // quotes.
    return QLatin1String(indent) + property + QStringLiteral(".Rect = '") + RectToStr(rect) + QLatin1Char('\'');
}

enum class FocusedFrom { NormalRect, FocusedOrHot };

void WriteMarginLines(const TSeBitmapObject& sibling, const QString& s, TStringList& lines)
{
    // Margins are not a TRect, so this line is built by hand rather than with RectLine.
    lines.Add(QStringLiteral("      BitmapMargins") + s + QStringLiteral(".Rect = '") + MarginsToStr(&sibling) + QLatin1Char('\''));
    lines.Add(RectLine("      ", QStringLiteral("SourceRect") + s, sibling.Bitmap()->Rect()));
}

void WriteSiblingLines(const TSeStyleObject* sibling, const QString& s, FocusedFrom focused, TStringList& lines)
{
    // A missing or non-bitmap sibling writes nothing. Any active or button lines are written only
    // after it passes this cast.
    const auto* bitmap = DynamicCast<TSeBitmapObject>(sibling);
    if (!bitmap)
        return;
    WriteMarginLines(*bitmap, s, lines);
    if (const auto* active = DynamicCast<TSeActiveBitmap>(sibling))
        lines.Add(RectLine("      ", QStringLiteral("ActiveRect") + s, active->ActiveBitmap()->Rect()));
    if (const auto* button = DynamicCast<TSeButtonObject>(sibling)) {
        lines.Add(RectLine("      ", QStringLiteral("HotRect") + s, button->BitmapHot()->Rect()));
        TRect focusedRect = button->Bitmap()->Rect();
        // With FocusedOrHot, an unusable focused link falls back to the hot rectangle. With
        // NormalRect, the normal rectangle is kept.
        if (focused == FocusedFrom::FocusedOrHot)
            focusedRect = IsUsableLink(button->BitmapFocused()) ? button->BitmapFocused()->Rect() : button->BitmapHot()->Rect();
        lines.Add(RectLine("      ", QStringLiteral("FocusedRect") + s, focusedRect));
        lines.Add(RectLine("      ", QStringLiteral("PressedRect") + s, button->BitmapPressed()->Rect()));
    }
}

} // namespace

void WriteScaledRectProperty(const TSeStyleObject* element, const QString& propertyName, TStringList& lines)
{
    // Unlike RectLine there are no spaces around '='. Example: "SourceRect" with "20x" gives "
    // SourceRect20x.Rect='…'".
    for (const char* s : ScaleSuffixes)
        if (const auto* sibling = DynamicCast<TSeBitmapObject>(Sibling(element, s)))
            lines.Add(QStringLiteral("    ") + propertyName + QLatin1String(s) + QStringLiteral(".Rect='")
                      + RectToStr(sibling->Bitmap()->Rect()) + QLatin1Char('\''));
}

void WriteScaledBitmapRects(const TSeStyleObject* element, TStringList& lines)
{
    for (const char* s : ScaleSuffixes)
        WriteSiblingLines(Sibling(element, s), QLatin1String(s), FocusedFrom::NormalRect, lines);
}

void WriteScaledPartRects(const TSeStyleObject* owner, const TSeStyleObject* part, TStringList& lines)
{
    if (!part)
        return;
    // The part's name is searched within each of the owner's scaled siblings. For owner X and part
    // "Arrow", that is "Arrow" inside X's 15x, 20x and 30x siblings.
    for (const char* s : ScaleSuffixes)
        WriteSiblingLines(FindIn(Sibling(owner, s), part->Name()), QLatin1String(s), FocusedFrom::NormalRect, lines);
}

void WriteScaledButtonRects(const TSeStyleObject* element, TStringList& lines)
{
    for (const char* s : ScaleSuffixes)
        WriteSiblingLines(Sibling(element, s), QLatin1String(s), FocusedFrom::FocusedOrHot, lines);
}

void WriteScaledMargins(const TSeStyleObject* element, TStringList& lines)
{
    for (const char* s : ScaleSuffixes)
        if (const auto* sibling = DynamicCast<TSeBitmapObject>(Sibling(element, s)))
            WriteMarginLines(*sibling, QLatin1String(s), lines);
}

void WriteScaledPartMargins(const TSeStyleObject* owner, const TSeStyleObject* part, TStringList& lines)
{
    if (!part)
        return;
    for (const char* s : ScaleSuffixes)
        if (const auto* found = DynamicCast<TSeBitmapObject>(FindIn(Sibling(owner, s), part->Name())))
            WriteMarginLines(*found, QLatin1String(s), lines);
}

TSeStyleObject* FindSiblingByName(const TSeStyleObject* element, const QString& name)
{
    // A top-level element has no parent, and FindIn(nullptr, …) gives null.
    return element ? FindIn(element->Parent(), name) : nullptr;
}

void WriteTouchAnimationRects(const TSeStyleSource& styleSource, const TSeStyleObject* element, TStringList& lines)
{
    if (!element)
        return;
    const TSeStyleObject* owner = element->Parent();
    // Case-sensitive, unlike HasPlatformTag, so "[notouchanimation]" does not suppress the lines.
    if (owner && owner->Params().contains(QStringLiteral("[NOTOUCHANIMATION]")))
        return;
    const TSeStyleObject* animation = FindSiblingByName(element, QStringLiteral("TouchAnimation"));
    // A local "TouchAnimation" beside the element wins over the top-level one.
    if (!animation)
        animation = styleSource.GetObjectByName(QStringLiteral("TouchAnimation"));
    // Only bitmap elements have an image rectangle to show.
    const auto* bitmap = DynamicCast<TSeBitmapObject>(FindIn(animation, QStringLiteral("bitmap")));
    // Without a bitmap child named "bitmap", nothing is written, not even the padding.
    if (!bitmap)
        return;
    lines.Add(RectLine("", QStringLiteral("TouchAnimationRect"), bitmap->Bitmap()->Rect()));
    // Scaled images are children named "bitmap15x", "bitmap20x" and "bitmap30x" of the same
    // animation element.
    for (const char* s : ScaleSuffixes)
        if (const auto* scaled = DynamicCast<TSeBitmapObject>(FindIn(animation, QStringLiteral("bitmap") + QLatin1String(s))))
            lines.Add(RectLine("", QStringLiteral("TouchAnimationRect") + QLatin1String(s), scaled->Bitmap()->Rect()));
    // The padding is looked up beside the element, not inside the animation.
    if (const TSeStyleObject* padding = FindSiblingByName(element, QStringLiteral("TouchAnimationPadding")))
        lines.Add(QStringLiteral("TouchAnimationPadding.Rect= '") + MarginsToStr(padding) + QLatin1Char('\''));
}

namespace {

// Calls Write(part name, part) for each tint part found within the sibling TintName.
template <class Write>
void ForEachTintPart(const TSeStyleObject* element, const QString& tintName, Write write)
{
    // Without the tint sibling, no lines are written.
    const TSeStyleObject* tint = FindSiblingByName(element, tintName);
    if (!tint)
        return;
    for (const char* name : TintParts)
        if (const TSeStyleObject* part = FindIn(tint, QLatin1String(name)))
            write(QLatin1String(name), part);
}

} // namespace

void WriteTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines)
{
    ForEachTintPart(element, tintName, [&](const QString& name, const TSeStyleObject* part) {
        // Parts that are not bitmap elements are skipped.
        if (const auto* bitmap = DynamicCast<TSeBitmapObject>(part))
            lines.Add(RectLine("", QStringLiteral("Tint") + name, bitmap->Bitmap()->Rect()));
    });
}

void WriteButtonTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines)
{
    ForEachTintPart(element, tintName, [&](const QString& name, const TSeStyleObject* part) {
        if (const auto* button = DynamicCast<TSeButtonObject>(part))
            lines.Add(RectLine("", QStringLiteral("Tint") + name, button->Bitmap()->Rect()));
    });
}

void WritePressedTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines)
{
    ForEachTintPart(element, tintName, [&](const QString& name, const TSeStyleObject* part) {
        // The same part names as WriteButtonTintRects, but filled from the pressed image.
        if (const auto* button = DynamicCast<TSeButtonObject>(part))
            lines.Add(RectLine("", QStringLiteral("Tint") + name, button->BitmapPressed()->Rect()));
    });
}

void WriteStateTintRects(const TSeStyleObject* element, const QString& tintName, TStringList& lines)
{
    ForEachTintPart(element, tintName, [&](const QString& name, const TSeStyleObject* part) {
        // Both casts are tried on the same part. A part may pass one, both or neither, and each
        // state line below checks what it needs.
        const auto* bitmap = DynamicCast<TSeBitmapObject>(part);
        const auto* button = DynamicCast<TSeButtonObject>(part);
        if (bitmap)
            lines.Add(RectLine("", QStringLiteral("NormalTint") + name, bitmap->Bitmap()->Rect()));
        // Hot and pressed lines are written only for usable links.
        if (button && IsUsableLink(button->BitmapHot()))
            lines.Add(RectLine("", QStringLiteral("HotTint") + name, button->BitmapHot()->Rect()));
        if (button && IsUsableLink(button->BitmapPressed()))
            lines.Add(RectLine("", QStringLiteral("PressedTint") + name, button->BitmapPressed()->Rect()));
        // Focused falls back to the normal bitmap rectangle. A button whose focused link is
        // unusable and that is not a bitmap element writes no focused line.
        if (button && IsUsableLink(button->BitmapFocused()))
            lines.Add(RectLine("", QStringLiteral("FocusedTint") + name, button->BitmapFocused()->Rect()));
        else if (bitmap)
            lines.Add(RectLine("", QStringLiteral("FocusedTint") + name, bitmap->Bitmap()->Rect()));
    });
}
