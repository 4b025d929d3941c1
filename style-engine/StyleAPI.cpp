/*
 * Registers runtime type information for the style enums, the window-button set and
 * TSeStyleObject's published properties, and implements TSeStyleObject. The object tree rides on
 * TComponent ownership: children are components, and Parent is the owner cast back. Lookups by
 * kind, name and action recurse depth-first. Copies are made through the class registry so they
 * keep the source's class. Resolution is read from name suffixes, and several writers push their
 * value down the whole subtree. Each type-info accessor builds its type once in a function-local
 * static and returns a raw pointer that the caller does not own.
 */
#include "style-engine/StyleAPI.h"

#include "style-engine/StyleRegistry.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Process-wide flag, read and written only through the two functions below.
bool GDesignTimeMode = false;

} // namespace

bool DesignTimeMode() { return GDesignTimeMode; }
void SetDesignTimeMode(bool on) { GDesignTimeMode = on; }

template <> PTypeInfo TypeInfoOf<TSeKind>()
{
    // Built on the first call; C++ makes that static's initialisation thread-safe, and the pointer
    // stays valid until static destruction.
    static const auto t = MakeEnumType(
        "TSeKind",
        {"skNone", "skForm", "skCaption", "skTitle", "skTop", "skLeft", "skRight", "skBottom", "skTopLeft",
         "skTopRight", "skBottomLeft", "skBottomRight", "skSysButton", "skClient", "skMenuBar", "skMenuBarItem",
         "skMenuBarItemText", "skPopupMenu", "skPopupMenuItem", "skPopupMenuItemText", "skItemText",
         "skTranparentOnly", "skTranparent", "skRoundMask", "skNoMask", "skMaskOnly", "skFMXButton",
         "skFMXSpeedButton", "skFMXPanel", "skFMXEdit", "skFMXLabel", "skFMXProgressBar", "skFMXTrackBar",
         "skFMXTabImage", "skFMXListBox", "skFMXActiveLabel", "skFMXGlyphButton", "skFMXSwitch",
         "skFMXListBoxItem", "skFMXCheckBox", "skFMXRadioButton"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeAlign>()
{
    static const auto t = MakeEnumType(
        "TSeAlign", {"saNone", "saLeft", "saMostLeft", "saTop", "saMostTop", "saRight", "saMostRight", "saBottom",
                     "saMostBottom", "saClient", "saTopLeft", "saTopRight", "saBottomLeft", "saBottomRight",
                     "saCenter", "saText", "saTopRightAngle", "saAll"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeState>()
{
    static const auto t = MakeEnumType("TSeState", {"ssNormal", "ssDesign", "ssMaximized", "ssMinimized", "ssRollup",
                                                    "ssHot", "ssPressed", "ssFocused", "ssDisabled"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeTextAlign>()
{
    static const auto t = MakeEnumType("TSeTextAlign", {"taTopLeft", "taTopCenter", "taTopRight", "taLeft", "taCenter",
                                                        "taRight", "taBottomLeft", "taBottomCenter", "taBottomRight"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeTextEffect>()
{
    static const auto t = MakeEnumType("TSeTextEffect", {"teNone", "teShadow"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TscTileStyle>()
{
    static const auto t =
        MakeEnumType("TscTileStyle", {"tsTile", "tsStretch", "tsCenter", "tsVertCenterStretch", "tsVertCenterTile",
                                      "tsHorzCenterStretch", "tsHorzCenterTile"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeAction>()
{
    static const auto t =
        MakeEnumType("TSeAction", {"sbaNone", "sbaClose", "sbaHelp", "sbaMinimize", "sbaMaximize", "sbaRestore",
                                   "sbaRollUp", "sbaRollDown", "sbaTray", "sbaSysMenu", "sbaRollPanel", "sbaCustom"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeButtonState>()
{
    static const auto t = MakeEnumType("TSeButtonState", {"sbsNormal", "sbsHover", "sbsDown"});
    return t.get();
}

template <> PTypeInfo TypeInfoOf<TSeWindowButtonClass>()
{
    static const auto t = MakeEnumType(
        "TSeWindowButtonClass", {"kwbSysMenu", "kwbClose", "kwbHelp", "kwbMin", "kwbMinRestore", "kwbMax",
                                 "kwbMaxRestore", "kwbRoll", "kwbRollRestore", "kwbTray", "kwbTopmost",
                                 "kwbTopmostRestore", "kwbCustom"});
    return t.get();
}

PTypeInfo TypeInfoTSeWindowButtons()
{
    // The set type is built over the TSeWindowButtonClass enum, so its elements are those 13
    // names.
    static const auto t = MakeSetType("TSeWindowButtons", TypeInfoOf<TSeWindowButtonClass>());
    return t.get();
}

const TClassInfo* TSeStyleObject::StaticClassInfo()
{
    using C = TSeStyleObject;
    // Built once on first use. Params is stored only when non-empty, so objects without params
    // write no Params entry. The Font property reads through Font and writes through SetFont,
    // which copies into the object's own font.
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeStyleObject", TComponent::StaticClassInfo())
            .Prop("Align", TypeInfoOf<TSeAlign>(), &C::Align, &C::SetAlign)
            .Prop("Color", TypeInfoTColor(), &C::Color, &C::SetColor)
            .Prop("DrawIfOwner", TypeInfoBoolean(), &C::DrawIfOwner, &C::SetDrawIfOwner)
            .Prop("Font", TFont::StaticClassInfo()->TypeInfo(), &C::Font, &C::SetFont)
            .Prop("Kind", TypeInfoOf<TSeKind>(), &C::Kind, &C::SetKind)
            .Prop("Masked", TypeInfoBoolean(), &C::Masked, &C::SetMasked)
            .Prop("Left", TypeInfoInteger(), &C::Left, &C::SetLeft)
            .Prop("Top", TypeInfoInteger(), &C::Top, &C::SetTop)
            .Prop("Height", TypeInfoInteger(), &C::Height, &C::SetHeight)
            .Prop("Width", TypeInfoInteger(), &C::Width, &C::SetWidth)
            .Prop("MarginLeft", TypeInfoInteger(), &C::MarginLeft, &C::SetMarginLeft)
            .Prop("MarginRight", TypeInfoInteger(), &C::MarginRight, &C::SetMarginRight)
            .Prop("MarginTop", TypeInfoInteger(), &C::MarginTop, &C::SetMarginTop)
            .Prop("MarginBottom", TypeInfoInteger(), &C::MarginBottom, &C::SetMarginBottom)
            .Prop("TextAlign", TypeInfoOf<TSeTextAlign>(), &C::TextAlign, &C::SetTextAlign)
            .Prop("TextEffect", TypeInfoOf<TSeTextEffect>(), &C::TextEffect, &C::SetTextEffect)
            .Prop("TextMarginLeft", TypeInfoInteger(), &C::TextMarginLeft, &C::SetTextMarginLeft)
            .Prop("TextShiftSysIton", TypeInfoBoolean(), &C::TextShiftSysIton, &C::SetTextShiftSysIton)
            .Prop("TextMarginRight", TypeInfoInteger(), &C::TextMarginRight, &C::SetTextMarginRight)
            .Prop("TextMarginRightStretch", TypeInfoBoolean(), &C::TextMarginRightStretch,
                  &C::SetTextMarginRightStretch)
            .Prop("TextMarginTop", TypeInfoInteger(), &C::TextMarginTop, &C::SetTextMarginTop)
            .Prop("FixPosition", TypeInfoBoolean(), &C::FixPosition, &C::SetFixPosition)
            .Prop("CornerRadius", TypeInfoInteger(), &C::CornerRadius, &C::SetCornerRadius)
            .Prop("FocusEffect", TypeInfoBoolean(), &C::FocusEffect, &C::SetFocusEffect)
            .Prop("Params", TypeInfoString(), &C::Params, &C::SetParams)
            .Stored([](const C* o) { return !o->Params().isEmpty(); })
            .Build();
    return info;
}

// Each object starts with its own font, Tahoma 9, and FFont points at it; the font is owned
// through FOwnFont.
TSeStyleObject::TSeStyleObject(TComponent* owner) : TComponent(owner), FOwnFont(std::make_unique<TFont>())
{
    FOwnFont->SetName("Tahoma");
    FOwnFont->SetSize(9);
    FFont = FOwnFont.get();
}

TSeStyleObject::~TSeStyleObject() = default;

// --- tree

void TSeStyleObject::Add(TSeStyleObject* styleObject)
{
    // Null and the object itself are ignored. Children are held as components, and Parent reads
    // them back through Owner.
    if (styleObject && styleObject != this)
        InsertComponent(styleObject);
}

void TSeStyleObject::Remove(TSeStyleObject* styleObject)
{
    if (styleObject)
        RemoveComponent(styleObject);
}

TSeStyleObject* TSeStyleObject::GetObject(int index) const
{
    // An index out of range returns null, and so does a component that is not a style object,
    // which is why callers check each pointer.
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return DynamicCast<TSeStyleObject>(Components(index));
}

// Null for a top-level object and for an owner that is not a style object.
TSeStyleObject* TSeStyleObject::Parent() const { return DynamicCast<TSeStyleObject>(Owner()); }

TSeStyleObject* TSeStyleObject::FindObjectByKind(TSeKind kind)
{
    // The object itself is tested first, then its children in order; the first match at any depth
    // wins.
    if (FKind == kind)
        return this;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            if (TSeStyleObject* found = child->FindObjectByKind(kind))
                return found;
    return nullptr;
}

TSeStyleObject* TSeStyleObject::FindObjectByName(const QString& name)
{
    // The whole name is compared with this object's own name, ignoring case. Below it, only the
    // part before the first backslash is searched for, at any depth. For example, "Frame\Inner"
    // returns the first descendant named "Frame".
    if (SysUtils::SameText(Name(), name))
        return this;
    if (Count() == 0)
        return nullptr;
    const int slash = name.indexOf('\\');
    const QString head = slash >= 0 ? name.left(slash) : name;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            if (TSeStyleObject* found = child->FindObjectByName(head))
                return found;
    return nullptr;
}

TSeStyleObject* TSeStyleObject::FindObjectByAction(TSeAction action)
{
    // The object itself is tested first, then its subtree depth-first; the first object that
    // answers IsActionButton wins.
    if (IsActionButton(action))
        return this;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            if (TSeStyleObject* found = child->FindObjectByAction(action))
                return found;
    return nullptr;
}

// --- copying

TSeStyleObject* TSeStyleObject::CreateCopy(TComponent* owner) const
{
    // The copy is created through the registry from the class name, so it has the source's class.
    // A class that is not registered gives null.
    const TClassInfo* cls = FindStyleObjectClass(ClassName());
    if (!cls)
        return nullptr;
    std::unique_ptr<TObject> created(cls->Create(owner));
    auto* copy = DynamicCast<TSeStyleObject>(created.get());
    if (!copy)
        return nullptr; // the owner, if any, dropped it with `created`
    copy->Assign(this);
    // Released only after Assign has finished, handing the copy to its owner, or to the caller
    // when owner is null.
    created.release();
    return copy;
}

void TSeStyleObject::Assign(const TPersistent* source)
{
    // A source that is not a style object goes to TComponent::Assign, and assigning an object to
    // itself does nothing.
    const auto* src = DynamicCast<TSeStyleObject>(source);
    if (!src) {
        TComponent::Assign(source);
        return;
    }
    if (src == this)
        return;
    SetName(src->Name());
    FMasked = src->FMasked;
    FAlign = src->FAlign;
    FKind = src->FKind;
    // Only the pointer is copied, so the copy reads the same image list as the source.
    FBitmaps = src->FBitmaps;
    FColor = src->FColor;
    FDrawIfOwner = src->FDrawIfOwner;
    // The source's own font is copied into this object's own font.
    FOwnFont->Assign(src->FOwnFont.get());
    FTextAlign = src->FTextAlign;
    FTextEffect = src->FTextEffect;
    FTextMarginLeft = src->FTextMarginLeft;
    FTextMarginRight = src->FTextMarginRight;
    FTextMarginTop = src->FTextMarginTop;
    FTextMarginRightStretch = src->FTextMarginRightStretch;
    FTextShiftSysIton = src->FTextShiftSysIton;
    FMarginLeft = src->FMarginLeft;
    FMarginTop = src->FMarginTop;
    FMarginRight = src->FMarginRight;
    FMarginBottom = src->FMarginBottom;
    FFixPosition = src->FFixPosition;
    FParams = src->FParams;
    FLocked = src->FLocked;
    FCornerRadius = src->FCornerRadius;
    FFocusEffect = src->FFocusEffect;
    // Children of classes that are not registered cannot be created and are left out. The
    // children are taken before copying, and this object and its ancestors are never copied
    // into themselves, so that copying a parent into its own child comes to an end.
    std::vector<const TSeStyleObject*> children;
    for (int i = 0; i < src->Count(); ++i)
        if (const TSeStyleObject* child = src->GetObject(i))
            children.push_back(child);
    // A child is skipped when it is this object or one of its ancestors. For example, copying P
    // into its child C skips C, which would otherwise copy into itself without end. Existing
    // children are kept, and the copies are added after them.
    for (const TSeStyleObject* child : children) {
        bool ownLine = false;
        for (const TSeStyleObject* o = this; o && !ownLine; o = o->Parent())
            ownLine = o == child;
        if (!ownLine)
            child->CreateCopy(this);
    }
    // Geometry goes straight to the fields, bypassing SetBoundsRect.
    FLeft = src->FLeft;
    FTop = src->FTop;
    FWidth = src->FWidth;
    FHeight = src->FHeight;
    // The copy starts settled: a layout that follows is not a move or a resize.
    FOldLeft = FLeft;
    FOldTop = FTop;
    FOldWidth = FWidth;
    FOldHeight = FHeight;
}

void TSeStyleObject::AfterLoad()
{
    // This version only passes the call down to every child.
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            child->AfterLoad();
}

// --- resolution

int TSeStyleObject::GetDPI() const
{
    // Read from the upper-cased name's ending: "Frame15x" gives 144, "20X" gives 192, "30X" gives
    // 288, and anything else gives 96.
    const QString n = SysUtils::UpperCase(Name());
    if (n.endsWith("15X"))
        return 144;
    if (n.endsWith("20X"))
        return 192;
    if (n.endsWith("30X"))
        return 288;
    return 96;
}

bool TSeStyleObject::MatchesDPI(int dpi) const
{
    const int own = GetDPI();
    TSeStyleObject* parent = Parent();
    // An exact match is required when dpi is at most 96, when the object is itself a variant, or
    // when it has no parent. Otherwise a base object matches a higher dpi only if its parent finds
    // no variant of it. For example, at 144 "Frame" fails when "Frame15x" exists, and also when
    // only "Frame30x" exists.
    if (dpi <= 96 || own != 96 || !parent)
        return dpi == own;
    for (const char* suffix : {"15x", "20x", "30x"})
        if (parent->FindObjectByName(Name() + QLatin1String(suffix)))
            return false;
    return true;
}

// --- propagated writers

void TSeStyleObject::SetActive(bool value)
{
    // This is the only writer with an early return: an object that already holds the value leaves
    // its subtree untouched, even if descendants differ.
    if (FActive == value)
        return;
    struct Store {
        static void Tree(TSeStyleObject* o, bool v)
        {
            // Writes the field directly, so descendants are set without going through that early
            // check.
            o->FActive = v;
            for (int i = 0; i < o->Count(); ++i)
                if (TSeStyleObject* child = o->GetObject(i))
                    Tree(child, v);
        }
    };
    Store::Tree(this, value);
}

void TSeStyleObject::SetBiDiMode(TBiDiMode value)
{
    // Unlike SetActive, this writer and the ones below always store the value and recurse, even
    // when it is unchanged.
    FBiDiMode = value;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            child->SetBiDiMode(value);
}

void TSeStyleObject::SetBitmaps(TseBitmapList* value)
{
    FBitmaps = value;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            child->SetBitmaps(value);
}

void TSeStyleObject::SetState(TSeState value)
{
    FState = value;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            child->SetState(value);
}

void TSeStyleObject::SetSysButtons(TSeWindowButtons value)
{
    FSysButtons = value;
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            child->SetSysButtons(value);
}

void TSeStyleObject::SetCharset(TFontCharset charset)
{
    // The charset goes into whatever font Font() returns, here and in each descendant.
    Font()->SetCharset(charset);
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* child = GetObject(i))
            child->SetCharset(charset);
}

// --- simple writers

TFont* TSeStyleObject::Font() const { return FFont; }

void TSeStyleObject::SetFont(const TFont* value)
{
    // Null is ignored; otherwise the value is copied, not referenced.
    if (value)
        FOwnFont->Assign(value);
}

void TSeStyleObject::SetCornerRadius(int32_t value)
{
    // A negative radius is ignored and the previous value stays.
    if (value >= 0)
        FCornerRadius = value;
}

namespace {

// Position plus extent, held to the 32-bit range (a damaged file may carry any values).
int32_t Extent(int32_t position, int32_t size)
{
    // The sum is taken in 64 bits, so it cannot overflow before clamping. For example,
    // 2,000,000,000 + 500,000,000 becomes 2,147,483,647.
    return int32_t(std::clamp<int64_t>(int64_t(position) + size, INT32_MIN, INT32_MAX));
}

} // namespace

void TSeStyleObject::SetLeft(int32_t value)
{
    // Each setter rebuilds the whole rectangle, keeping the other values. For example, SetLeft(10)
    // with width 20 gives 10..30, so a move keeps the size, and SetWidth changes only the right
    // edge.
    SetBoundsRect(TRect(value, FTop, Extent(value, FWidth), Extent(FTop, FHeight)));
}
void TSeStyleObject::SetTop(int32_t value)
{
    SetBoundsRect(TRect(FLeft, value, Extent(FLeft, FWidth), Extent(value, FHeight)));
}
void TSeStyleObject::SetWidth(int32_t value)
{
    SetBoundsRect(TRect(FLeft, FTop, Extent(FLeft, value), Extent(FTop, FHeight)));
}
void TSeStyleObject::SetHeight(int32_t value)
{
    SetBoundsRect(TRect(FLeft, FTop, Extent(FLeft, FWidth), Extent(FTop, value)));
}

// --- no-op hooks

void TSeStyleObject::ChangeHue(int) {}
// In the base class, colour shifts and mouse input are accepted and do nothing.
void TSeStyleObject::ChangeBrightness(int) {}
void TSeStyleObject::MouseHover() {}
void TSeStyleObject::MouseLeave() {}
void TSeStyleObject::MouseDown(int, int, int) {}
void TSeStyleObject::MouseMove(uint32_t, int, int) {}
void TSeStyleObject::MouseUp(int, int, int) {}
void TSeStyleObject::MouseDouble(int, int, int) {}

// --- right to left

bool TSeStyleObject::UseRightToLeftAlignment() const
{
    // Both checks need a Middle East locale. Alignment flips for every mode other than
    // bdLeftToRight, while reading flips only for bdRightToLeft.
    return SysLocale.MiddleEast && FBiDiMode != TBiDiMode::bdLeftToRight;
}

bool TSeStyleObject::UseRightToLeftReading() const
{
    return SysLocale.MiddleEast && FBiDiMode == TBiDiMode::bdRightToLeft;
}
