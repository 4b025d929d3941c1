/*
 * Defines a fixed catalogue of style classes, their typed properties with defaults, and the
 * enumeration types those properties use, then answers lookups against it. The TStyleSchema
 * constructor runs once through Instance and uses the nested Builder to create enums, collection
 * item classes and a class tree. Each child class copies its parent's property list when it is
 * constructed, so a parent must be complete before its children are declared. TStyleClass resolves
 * property names case-insensitively, including dotted sub-parts of rectangle and point properties.
 * The schema owns every class, enum and item class through unique pointers, so the raw pointers it
 * hands out stay valid as long as the schema exists.
 */
#include "fmx/StyleSchema.h"

#include "rtl/SysUtils.h"

#include <initializer_list>

// --- TEnumType

int TEnumType::IndexOf(const QString& member) const
{
    // Linear search with case-insensitive comparison, and the first match wins. The index is the
    // member's position in declaration order, which is the value that Enum defaults and Set bit
    // positions are built from.
    for (int i = 0; i < Members.size(); ++i)
        if (SysUtils::SameText(Members[i], member))
            return i;
    // An unknown member gives -1 rather than an error.
    return -1;
}

// --- TStyleClass

TStyleClass::TStyleClass(QString name, const TStyleClass* parent) : FName(std::move(name)), FParent(parent)
{
    // A child starts with a copy of its parent's ordered property list and name map, so inherited
    // definitions resolve without walking the chain. The copy is taken now, so properties added to
    // the parent later never appear here. The pointers still refer to definitions owned by the
    // parent's FOwn.
    if (parent) {
        FAll = parent->FAll;
        FByLowerName = parent->FByLowerName;
    }
}

bool TStyleClass::InheritsFrom(const TStyleClass& other) const
{
    // Identity test that walks from this class up through FParent, so a class counts as inheriting
    // from itself.
    for (const TStyleClass* c = this; c; c = c->FParent)
        if (c == &other)
            return true;
    return false;
}

bool TStyleClass::InheritsFrom(const QString& className) const
{
    // Same walk, but matching names case-insensitively. It also sees abstract ancestors such as
    // TShape, which FindClass cannot return.
    for (const TStyleClass* c = this; c; c = c->FParent)
        if (SysUtils::SameText(c->FName, className))
            return true;
    return false;
}

const TPropertyDef* TStyleClass::Property(const QString& name) const
{
    // The key is the lowered name, so "fill.color" and "Fill.Color" find the same entry. Inherited
    // properties are found too, because the map was copied from the parent.
    return FByLowerName.value(SysUtils::LowerCase(name), nullptr);
}

const TPropertyDef* TStyleClass::ResolvePath(const QString& path, QString& part) const
{
    // Cleared first, so a plain hit or a failure never leaves a previous sub-part behind.
    part.clear();
    // The full path is tried first because many property names contain dots themselves, such as
    // "Fill.Gradient.Style".
    if (const TPropertyDef* def = Property(path))
        return def;
    const qsizetype dot = path.lastIndexOf('.');
    // No dot gives -1 and a leading dot gives 0; in both cases there is no property prefix to
    // split off.
    if (dot <= 0)
        return nullptr;
    // Splits at the last dot: "Fill.Gradient.StartPosition.X" gives the prefix
    // "Fill.Gradient.StartPosition", a Position property, and the suffix "X".
    const TPropertyDef* def = Property(path.left(dot));
    if (!def)
        return nullptr;
    const QString p = path.mid(dot + 1);
    // The suffix is accepted only when it names a component of the prefix's kind, so "Margins.Top"
    // resolves but "Margins.X" and "Opacity.Left" return null. part keeps the caller's casing.
    if ((def->Kind == TValueKind::Bounds && IsBoundsPart(p)) || (def->Kind == TValueKind::Position && IsPositionPart(p))) {
        part = p;
        return def;
    }
    return nullptr;
}

TPropertyDef& TStyleClass::AddProperty(const QString& name, TValueKind kind)
{
    // The name must be new for this class, including inherited names, so a subclass cannot
    // redeclare a parent's property. This is only checked by assertion.
    Q_ASSERT(!Property(name));
    auto def = std::make_unique<TPropertyDef>();
    def->Name = name;
    def->Kind = kind;
    // Order continues after the inherited entries. TControl's first own property, Align, gets 4,
    // because TFmxObject contributes four properties.
    def->Order = int(FAll.size());
    TPropertyDef& ref = *def;
    // FAll and the map hold raw pointers. FOwn takes ownership last, and moving the unique pointer
    // does not move the definition, so ref and those pointers stay valid.
    FAll.push_back(def.get());
    FByLowerName.insert(SysUtils::LowerCase(name), def.get());
    FOwn.push_back(std::move(def));
    return ref;
}

bool IsBoundsPart(const QString& part)
{
    // Accepted sub-parts of a Bounds property, compared case-insensitively, so "margins.left" is
    // valid.
    for (const char* p : {"Left", "Top", "Right", "Bottom", "Rect"})
        if (SysUtils::SameText(part, QLatin1String(p)))
            return true;
    return false;
}

bool IsPositionPart(const QString& part)
{
    // Accepted sub-parts of a Position property, compared case-insensitively.
    for (const char* p : {"X", "Y", "Point"})
        if (SysUtils::SameText(part, QLatin1String(p)))
            return true;
    return false;
}

// --- TStyleSchema

// Adds the properties of one class; names are given as written, defaults in the kind's form.
struct TStyleSchema::Builder {
    // The schema being filled; Builder writes straight into its private containers.
    TStyleSchema& S;

    const TEnumType* Type(const QString& name, std::initializer_list<const char*> members)
    {
        // Each call creates a new enum owned by FTypes. The returned pointer survives later growth
        // of FTypes because only the unique pointer is relocated. Two calls with the same name
        // make two distinct types.
        auto t = std::make_unique<TEnumType>();
        t->Name = name;
        for (const char* m : members)
            t->Members << QLatin1String(m);
        S.FTypes.push_back(std::move(t));
        return S.FTypes.back().get();
    }

    // Chainable handle on one class. Each method appends a property to C in call order, and that
    // order becomes the property's Order.
    struct ClassScope {
        TStyleClass& C;

        // When no default is passed, an empty TStyleValue is stored, which is what Str relies on.
        ClassScope& Add(const QString& name, TValueKind kind, TStyleValue def = {})
        {
            C.AddProperty(name, kind).Default = std::move(def);
            return *this;
        }
        ClassScope& Str(const QString& name) { return Add(name, TValueKind::String); }
        ClassScope& Int(const QString& name, int64_t def = 0) { return Add(name, TValueKind::Integer, TStyleValue::Integer(def)); }
        ClassScope& Flt(const QString& name, double def = 0) { return Add(name, TValueKind::Float, TStyleValue::Float(def)); }
        ClassScope& Bool(const QString& name, bool def) { return Add(name, TValueKind::Boolean, TStyleValue::Boolean(def)); }
        ClassScope& Color(const QString& name, TAlphaColor def) { return Add(name, TValueKind::Color, TStyleValue::Color(def)); }
        // Cursor properties store their value as an integer, defaulting to 0.
        ClassScope& Cursor(const QString& name) { return Add(name, TValueKind::Cursor, TStyleValue::Integer(0)); }
        ClassScope& Bounds(const QString& name) { return Add(name, TValueKind::Bounds, TStyleValue::Bounds(0, 0, 0, 0)); }
        ClassScope& Pos(const QString& name) { return Add(name, TValueKind::Position, TStyleValue::Position(0, 0)); }
        ClassScope& Enum(const QString& name, const TEnumType* type, const char* def)
        {
            TPropertyDef& d = C.AddProperty(name, TValueKind::Enum);
            d.Type = type;
            // The default is stored as the member's index, so "Stretch" in TImageWrapMode is
            // stored as 2.
            d.Default = TStyleValue::Integer(type->IndexOf(QLatin1String(def)));
            // Catches a misspelt default member in debug builds only.
            Q_ASSERT(d.Default.Int() >= 0);
            return *this;
        }
        ClassScope& Set(const QString& name, const TEnumType* type, std::initializer_list<const char*> def)
        {
            TPropertyDef& d = C.AddProperty(name, TValueKind::Set);
            d.Type = type;
            int64_t bits = 0;
            // Each listed member sets bit IndexOf. Anchors {"akLeft","akTop"} gives 1|2 = 3, all
            // four TCorner members give 15, and an empty list leaves 0.
            for (const char* m : def)
                bits |= int64_t(1) << type->IndexOf(QLatin1String(m));
            d.Default = TStyleValue::Integer(bits);
            return *this;
        }
        ClassScope& Bin(const QString& name, TBinaryFormat format)
        {
            // A binary property gets a format here but no explicit default.
            C.AddProperty(name, TValueKind::Binary).Format = format;
            return *this;
        }
        ClassScope& Coll(const QString& name, const TStyleClass* item)
        {
            // The entries' class is described by item; in this schema it is always one created by
            // ItemClass.
            C.AddProperty(name, TValueKind::Collection).ItemClass = item;
            return *this;
        }
        // Name, then Name15x, Name20x and Name30x: a picture's rectangle at each scale.
        ClassScope& Scaled(const QString& name)
        {
            // Adds four Bounds properties in that order, each with a zero rectangle default.
            for (const char* suffix : {"", "15x", "20x", "30x"})
                Bounds(name + QLatin1String(suffix));
            return *this;
        }
    };

    ClassScope Class(const QString& name, const char* parent, bool concrete = true)
    {
        // Concrete parents are found through the case-insensitive map first.
        const TStyleClass* p = parent ? S.FByLowerName.value(SysUtils::LowerCase(QLatin1String(parent)), nullptr) : nullptr;
        // Abstract classes never enter the map, so the fallback is a case-sensitive scan of every
        // declared class. "TShape" is found this way.
        if (!p && parent)
            for (const auto& c : S.FClasses)
                if (c->Name() == QLatin1String(parent))
                    p = c.get();
        // The parent must already be declared. This is only asserted in debug builds.
        Q_ASSERT(!parent || p);
        // Construction copies the parent's current properties, which is why each class must be
        // declared after its parent is finished.
        S.FClasses.push_back(std::make_unique<TStyleClass>(name, p));
        TStyleClass& c = *S.FClasses.back();
        // Only concrete classes become visible to FindClass and Classes.
        if (concrete)
            S.FByLowerName.insert(SysUtils::LowerCase(name), &c);
        return ClassScope{c};
    }

    ClassScope ItemClass(const QString& name)
    {
        // Item classes have no parent and live outside FClasses and the map, so only FindItemClass
        // reaches them.
        S.FItemClasses.push_back(std::make_unique<TStyleClass>(name, nullptr));
        return ClassScope{*S.FItemClasses.back()};
    }
};

TStyleSchema::TStyleSchema()
{
    Builder b{*this};

    // Enumeration types come first because Enum and Set defaults are resolved against their member
    // lists immediately.
    const TEnumType* align = b.Type("TAlignLayout", {"None", "Top", "Left", "Right", "Bottom", "MostTop", "MostBottom", "MostLeft",
                                                     "MostRight", "Client", "Contents", "Center", "VertCenter", "HorzCenter",
                                                     "Horizontal", "Vertical", "Scale", "Fit", "FitLeft", "FitRight"});
    const TEnumType* anchors = b.Type("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"});
    const TEnumType* imageWrap = b.Type("TImageWrapMode", {"Original", "Fit", "Stretch", "Tile", "Center", "Place"});
    const TEnumType* brushWrap = b.Type("TWrapMode", {"Tile", "TileOriginal", "TileStretch"});
    const TEnumType* brushKind = b.Type("TBrushKind", {"None", "Solid", "Gradient", "Bitmap", "Resource"});
    const TEnumType* gradientStyle = b.Type("TGradientStyle", {"Linear", "Radial"});
    const TEnumType* dash = b.Type("TStrokeDash", {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Custom"});
    const TEnumType* cap = b.Type("TStrokeCap", {"Flat", "Round"});
    const TEnumType* join = b.Type("TStrokeJoin", {"Miter", "Round", "Bevel"});
    const TEnumType* fontStyle = b.Type("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    const TEnumType* textAlign = b.Type("TTextAlign", {"Center", "Leading", "Trailing"});
    const TEnumType* trimming = b.Type("TTextTrimming", {"None", "Character", "Word"});
    const TEnumType* orientation = b.Type("TOrientation", {"Horizontal", "Vertical"});
    const TEnumType* trigger = b.Type("TStyleTrigger", {"MouseOver", "Pressed", "Selected", "Focused", "Checked", "Active"});
    const TEnumType* charCase = b.Type("TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"});
    const TEnumType* lineType = b.Type("TLineType", {"Diagonal", "Top", "Left", "Bottom", "Right"});
    const TEnumType* side = b.Type("TSide", {"Top", "Left", "Bottom", "Right"});
    const TEnumType* corner = b.Type("TCorner", {"TopLeft", "TopRight", "BottomLeft", "BottomRight"});
    const TEnumType* cornerType = b.Type("TCornerType", {"Round", "Bevel", "InnerRound", "InnerLine"});
    const TEnumType* calloutPosition = b.Type("TCalloutPosition", {"Top", "Left", "Bottom", "Right"});
    const TEnumType* pathWrap = b.Type("TPathWrapMode", {"Original", "Fit", "Stretch", "Tile"});
    const TEnumType* animationType = b.Type("TAnimationType", {"In", "Out", "InOut"});
    const TEnumType* interpolation = b.Type("TInterpolationType", {"Linear", "Quadratic", "Cubic", "Quartic", "Quintic", "Sinusoidal",
                                                                   "Exponential", "Circular", "Elastic", "Back", "Bounce"});
    const TEnumType* switchKind = b.Type("TSwitchKind", {"Standard", "FadingTracks"});
    const TEnumType* switchTextKind = b.Type("TSwitchTextKind", {"None", "Bitmap", "Localized"});

    // Item classes must exist before the Coll properties that point at them. .C reaches the built
    // class through the returned scope.
    const TStyleClass* gradientPoint = &b.ItemClass("TGradientPoint").Color("Color", claBlack).Flt("Offset").C;
    const TStyleClass* bitmapItem = &b.ItemClass("TFixedBitmapItem").Flt("Scale", 1).Bin("PNG", TBinaryFormat::Png).C;
    const TStyleClass* floatKey = &b.ItemClass("TFloatKey").Flt("Key").Flt("Value").C;

    // Adds a brush's properties under the prefix p, such as "Fill.Color" and
    // "Fill.Gradient.Points". The Kind default is given by member name.
    auto brush = [&](Builder::ClassScope& c, const QString& p, TAlphaColor color, const char* kind) {
        c.Color(p + ".Color", color)
            .Enum(p + ".Kind", brushKind, kind)
            .Enum(p + ".Bitmap.WrapMode", brushWrap, "Tile")
            .Coll(p + ".Gradient.Points", gradientPoint)
            .Pos(p + ".Gradient.StartPosition")
            .Pos(p + ".Gradient.StopPosition")
            .Enum(p + ".Gradient.Style", gradientStyle, "Linear");
    };
    // Font properties always use the unprefixed "Font." names. Font.Style defaults to the empty
    // set, 0.
    auto font = [&](Builder::ClassScope& c) {
        c.Str("Font.Family").Flt("Font.Size", 12).Set("Font.Style", fontStyle, {});
    };

    // Root class: every later Class call descends from it, so its four properties come first in
    // each class's list.
    b.Class("TFmxObject", nullptr).Str("StyleName").Int("Tag").Flt("TagFloat").Str("TagString");
    b.Class("TStyleDescription", "TFmxObject")
        .Str("Title").Str("Version").Str("Author").Str("AuthorEMail").Str("AuthorURL").Bool("MobilePlatform", false)
        .Str("PlatformTarget");
    b.Class("TStyleTag", "TFmxObject");
    {
        // The block keeps the ClassScope alive while the helper lambda adds to it.
        auto c = b.Class("TBrushObject", "TFmxObject");
        brush(c, "Brush", claWhite, "Solid");
    }
    {
        auto c = b.Class("TFontObject", "TFmxObject");
        font(c);
    }
    b.Class("TColorObject", "TFmxObject").Color("Color", claWhite);

    // Effects
    b.Class("TEffect", "TFmxObject", false).Bool("Enabled", true).Str("Trigger");
    b.Class("TGlowEffect", "TEffect").Flt("Softness", 0.4).Color("GlowColor", claGold).Flt("Opacity", 0.9);
    b.Class("TInnerGlowEffect", "TEffect").Flt("Softness", 0.4).Color("GlowColor", claGold).Flt("Opacity", 0.9);
    b.Class("TShadowEffect", "TEffect")
        .Flt("Distance", 3).Flt("Direction", 45).Flt("Softness", 0.3).Flt("Opacity", 0.6).Color("ShadowColor", claBlack);

    // Animations
    b.Class("TAnimation", "TFmxObject", false)
        .Flt("Delay").Flt("Duration", 0.2).Enum("AnimationType", animationType, "In").Enum("Interpolation", interpolation, "Linear")
        .Bool("AutoReverse", false).Bool("Enabled", false).Bool("Inverse", false).Bool("Loop", false).Str("Trigger")
        .Str("TriggerInverse");
    // Abstract middle class: FindClass cannot return it, yet its subclasses still inherit
    // PropertyName and StartFromCurrent.
    b.Class("TCustomPropertyAnimation", "TAnimation", false).Str("PropertyName").Bool("StartFromCurrent", false);
    b.Class("TFloatAnimation", "TCustomPropertyAnimation").Flt("StartValue").Flt("StopValue");
    b.Class("TColorAnimation", "TCustomPropertyAnimation").Color("StartValue", claBlack).Color("StopValue", claBlack);
    b.Class("TRectAnimation", "TCustomPropertyAnimation").Bounds("StartValue").Bounds("StopValue");
    b.Class("TFloatKeyAnimation", "TCustomPropertyAnimation").Coll("Keys", floatKey);
    b.Class("TBitmapListAnimation", "TCustomPropertyAnimation")
        .Str("AnimationBitmap.StyleLookup").Int("AnimationCount").Int("AnimationRowCount", 1);

    // Controls
    b.Class("TControl", "TFmxObject")
        .Enum("Align", align, "None").Set("Anchors", anchors, {"akLeft", "akTop"}).Pos("Position").Flt("Width").Flt("Height")
        .Flt("FixedWidth").Flt("FixedHeight").Bounds("Margins").Bounds("Padding").Flt("Opacity", 1).Flt("RotationAngle")
        .Bool("Visible", true).Bool("DesignVisible", true).Bool("Enabled", true).Bool("HitTest", true).Bool("Locked", false)
        .Bool("ClipChildren", false).Bool("ClipParent", false).Bool("CanFocus", false).Bool("DisableFocusEffect", false)
        .Int("TabOrder", -1).Cursor("Cursor").Str("StyleLookup");
    b.Class("TStyleContainer", "TControl");
    b.Class("TLayout", "TControl");
    b.Class("TGridLayout", "TControl").Flt("ItemWidth", 64).Flt("ItemHeight", 64).Enum("Orientation", orientation, "Horizontal");
    {
        // TShape is abstract. The Fill brush and Stroke properties declared here reach TRectangle,
        // TEllipse, TLine, TPath and their subclasses.
        auto c = b.Class("TShape", "TControl", false);
        brush(c, "Fill", claWhite, "Solid");
        c.Color("Stroke.Color", claBlack)
            .Enum("Stroke.Kind", brushKind, "Solid")
            .Flt("Stroke.Thickness", 1)
            .Enum("Stroke.Dash", dash, "Solid")
            .Enum("Stroke.Cap", cap, "Flat")
            .Enum("Stroke.Join", join, "Miter");
    }
    // Corners and Sides default to every member being set, which gives 15 in each case.
    b.Class("TRectangle", "TShape")
        .Flt("XRadius").Flt("YRadius").Set("Corners", corner, {"TopLeft", "TopRight", "BottomLeft", "BottomRight"})
        .Enum("CornerType", cornerType, "Round").Set("Sides", side, {"Top", "Left", "Bottom", "Right"});
    b.Class("TCalloutRectangle", "TRectangle")
        .Flt("CalloutWidth", 23).Flt("CalloutLength", 11).Enum("CalloutPosition", calloutPosition, "Top").Flt("CalloutOffset");
    b.Class("TEllipse", "TShape");
    b.Class("TCircle", "TEllipse");
    b.Class("TLine", "TShape").Enum("LineType", lineType, "Diagonal");
    b.Class("TPath", "TShape").Bin("Data.Path", TBinaryFormat::PathData).Enum("WrapMode", pathWrap, "Stretch");
    b.Class("TPathLabel", "TPath");
    {
        auto c = b.Class("TText", "TControl");
        // The chain is split across statements so that font's entries land between CharCase and
        // Color in Order.
        c.Str("Text").Enum("CharCase", charCase, "ecNormal");
        font(c);
        c.Color("Color", claBlack)
            .Color("FontColor", claBlack)
            .Enum("HorzTextAlign", textAlign, "Center")
            .Enum("VertTextAlign", textAlign, "Center")
            .Enum("Trimming", trimming, "None")
            .Bool("WordWrap", true)
            .Bool("AutoSize", false);
    }
    b.Class("TStyleTextObject", "TText")
        .Bool("ShadowVisible", false).Color("Shadow.Color", claBlack).Pos("Shadow.Offset");
    b.Class("TActiveStyleTextObject", "TStyleTextObject").Enum("ActiveTrigger", trigger, "MouseOver").Color("ActiveColor", claBlack);
    b.Class("TTabStyleTextObject", "TActiveStyleTextObject").Color("HotColor", claBlack);
    b.Class("TButtonStyleTextObject", "TStyleTextObject")
        .Color("NormalColor", claBlack).Color("HotColor", claBlack).Color("PressedColor", claBlack).Color("FocusedColor", claBlack)
        .Color("HotShadow.Color", claBlack).Pos("HotShadow.Offset").Color("PressedShadow.Color", claBlack)
        .Pos("PressedShadow.Offset").Color("FocusedShadow.Color", claBlack).Pos("FocusedShadow.Offset");
    b.Class("TImage", "TControl").Enum("WrapMode", imageWrap, "Fit").Coll("MultiResBitmap", bitmapItem);

    // Pictures cut from an image resource
    b.Class("TStyleObject", "TControl")
        .Str("SourceLookup").Scaled("SourceRect").Scaled("BitmapMargins").Enum("WrapMode", imageWrap, "Stretch")
        .Enum("MarginWrapMode", imageWrap, "Stretch").Bool("Opaque", false).Scaled("TouchAnimationRect")
        .Bounds("TouchAnimationPadding");
    b.Class("TActiveStyleObject", "TStyleObject").Enum("ActiveTrigger", trigger, "MouseOver").Scaled("ActiveRect");
    // Declares the same property list as TCheckStyleObject. Each class still gets its own
    // definitions, since they come from separate AddProperty calls.
    b.Class("TTabStyleObject", "TActiveStyleObject")
        .Scaled("HotRect").Scaled("FocusedRect").Scaled("ActiveHotRect").Scaled("ActiveFocusedRect");
    b.Class("TCheckStyleObject", "TActiveStyleObject")
        .Scaled("HotRect").Scaled("FocusedRect").Scaled("ActiveHotRect").Scaled("ActiveFocusedRect");
    b.Class("TActiveMaskedImage", "TActiveStyleObject")
        .Enum("SourceWrapMode", imageWrap, "Stretch").Enum("SourceMarginWrapMode", imageWrap, "Stretch");
    b.Class("TButtonStyleObject", "TStyleObject").Scaled("HotRect").Scaled("FocusedRect").Scaled("PressedRect");
    {
        auto c = b.Class("TTintedButtonStyleObject", "TButtonStyleObject");
        // Builds 12 scaled groups, such as NormalTintShadow and HotTintMask, which makes 48 Bounds
        // properties in all.
        for (const char* state : {"Normal", "Hot", "Pressed", "Focused"})
            for (const char* part : {"Shadow", "Mask", "Shine"})
                c.Scaled(QLatin1String(state) + "Tint" + QLatin1String(part));
    }
    b.Class("TSystemButtonObject", "TButtonStyleObject").Scaled("InActiveRect");
    {
        auto c = b.Class("TTintedStyleObject", "TStyleObject");
        // Adds TintShadow, TintMask and TintShine, each with four scale variants.
        for (const char* part : {"Shadow", "Mask", "Shine"})
            c.Scaled("Tint" + QLatin1String(part));
    }
    b.Class("TActiveOpacityObject", "TControl").Enum("ActiveTrigger", trigger, "MouseOver").Flt("ActiveOpacity", 0.5);
    {
        auto c = b.Class("TBitmapSwitchObject", "TControl");
        c.Str("SourceLookup").Bool("Opaque", false).Enum("Kind", switchKind, "Standard");
        c.Enum("TrackWrapMode", imageWrap, "Stretch").Enum("TrackCapMode", imageWrap, "Stretch").Scaled("TrackMargins");
        // Eleven track rectangles, each expanded by Scaled into four properties.
        for (const char* r : {"TrackRect", "TrackOnRect", "TrackHotRect", "TrackHotOnRect", "TrackZoomRect", "TextBitmapRect",
                              "TextBitmapOnRect", "TextBitmapEnRect", "TextBitmapEnOnRect", "TextBitmapJpRect", "TextBitmapJpOnRect"})
            c.Scaled(QLatin1String(r));
        c.Enum("TrackText.Kind", switchTextKind, "None").Flt("TrackingThumbScale", 1);
        c.Enum("ThumbWrapMode", imageWrap, "Stretch").Enum("ThumbCapMode", imageWrap, "Stretch").Flt("ThumbLength").Scaled("ThumbMargins");
        for (const char* r : {"ThumbRect", "ThumbOnRect", "ThumbHotRect", "ThumbHotOnRect", "ThumbPressedRect"})
            c.Scaled(QLatin1String(r));
        c.Enum("ThumbText.Kind", switchTextKind, "None").Color("ThumbText.Color", claBlack).Flt("ThumbText.TextSettings.Font.Size", 12);
    }

    // Controls that styles hold as parts
    b.Class("TButton", "TControl").Str("Text").Str("GroupName").Bool("IsPressed", false).Bool("StaysPressed", false).Bool("RepeatClick", false);
    b.Class("TSpeedButton", "TButton");
    b.Class("TClearEditButton", "TButton");
    b.Class("TSearchEditButton", "TButton");
    b.Class("TExpanderButton", "TButton");
    b.Class("TCheckBox", "TControl").Str("Text").Bool("IsChecked", false);
    b.Class("TLabel", "TControl").Str("Text").Bool("AutoSize", false).Bool("WordWrap", true).Enum("Trimming", trimming, "None");
    b.Class("TGlyph", "TControl");
    b.Class("TScrollBar", "TControl")
        .Enum("Orientation", orientation, "Horizontal").Flt("Min").Flt("Max", 100).Flt("Value").Flt("ViewportSize").Flt("SmallChange");
    b.Class("TSmallScrollBar", "TScrollBar");
    b.Class("TTrack", "TControl").Enum("Orientation", orientation, "Horizontal").Flt("Min").Flt("Max", 100).Flt("Value").Flt("ViewportSize");
    b.Class("TThumb", "TControl");
    b.Class("TSizeGrip", "TControl");
    b.Class("THeader", "TControl");
    b.Class("TListBox", "TControl")
        .Bool("AlternatingRowBackground", false).Int("Columns", 1).Flt("ItemWidth").Flt("ItemHeight").Bool("ShowScrollBars", true);
    {
        auto c = b.Class("TPopupBox", "TControl");
        c.Str("Text");
        font(c);
        c.Enum("TextAlign", textAlign, "Center");
    }
    b.Class("TSelectionPoint", "TControl").Flt("GripSize", 3).Pos("GripCenter").Bool("AutodetectPointLocation", false);
}

const TStyleSchema& TStyleSchema::Instance()
{
    // Function-local static: it is built on the first call, the language guarantees a single
    // initialisation even across threads, and it is shared read-only afterwards.
    static const TStyleSchema schema;
    return schema;
}

const TStyleClass* TStyleSchema::FindClass(const QString& name) const
{
    // Case-insensitive and limited to concrete classes, so abstract classes such as TEffect and
    // all item classes give null.
    return FByLowerName.value(SysUtils::LowerCase(name), nullptr);
}

const TStyleClass& TStyleSchema::Class(const QString& name) const
{
    if (const TStyleClass* c = FindClass(name))
        return *c;
    // Unlike FindClass, a missing name throws EClassNotFound instead of returning null.
    throw EClassNotFound(QString("Class %1 not found").arg(name));
}

std::vector<const TStyleClass*> TStyleSchema::Classes() const
{
    std::vector<const TStyleClass*> out;
    // Keeps FClasses' declaration order but lists only classes the map points back to, which skips
    // abstract ones such as TShape.
    for (const auto& c : FClasses)
        if (FByLowerName.value(SysUtils::LowerCase(c->Name())) == c.get())
            out.push_back(c.get());
    return out;
}

const TStyleClass* TStyleSchema::FindItemClass(const QString& name) const
{
    // Linear case-insensitive scan that returns the first item class with that name, or null.
    for (const auto& c : FItemClasses)
        if (SysUtils::SameText(c->Name(), name))
            return c.get();
    return nullptr;
}
