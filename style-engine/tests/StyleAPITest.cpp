/*
 * Exercises the style object tree with gtest: the enum and property type info used by streaming,
 * defaults and stored-property rules, lookups by name and kind, writers that push values down to
 * descendants, DPI taken from name suffixes, deep copies and right-to-left text flags. The
 * StyleObject fixture calls InitStyleEngine before each test. Child hands each new object to its
 * parent; the test itself owns only objects without a parent.
 */
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleRegistry.h"

#include <gtest/gtest.h>

namespace {

// A style object class that is never registered.
class TUnlistedObject : public TSeStyleObject {
    RTL_CLASS_INFO
public:
    using TSeStyleObject::TSeStyleObject;
};

// Builds the class info once, with TSeStyleObject as parent, but never registers it. CreateCopy
// therefore answers nullptr for this class and leaves it out of a copied tree.
const TClassInfo* TUnlistedObject::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TUnlistedObject>("TUnlistedObject", TSeStyleObject::StaticClassInfo()).Build();
    return info;
}

// The new object gets Parent as owner and is not deleted here; the tests rely on the parent to
// hold it.
TSeStyleObject* Child(TSeStyleObject* parent, const QString& name)
{
    auto* o = new TSeStyleObject(parent);
    o->SetName(name);
    return o;
}

class StyleObject : public ::testing::Test {
protected:
    void SetUp() override { InitStyleEngine(); }
};

} // namespace

// Each case checks that the type info holds Count names and that Ordinal maps to the exact stream
// spelling, odd ones such as skTranparent included.
TEST_F(StyleObject, EnumerationsStreamByName)
{
    struct Case {
        PTypeInfo Type;
        int Count;
        int Ordinal;
        const char* Member;
    };
    const Case cases[] = {
        {TypeInfoOf<TSeKind>(), 41, 22, "skTranparent"},
        {TypeInfoOf<TSeKind>(), 41, 26, "skFMXButton"},
        {TypeInfoOf<TSeKind>(), 41, 40, "skFMXRadioButton"},
        {TypeInfoOf<TSeAlign>(), 18, 16, "saTopRightAngle"},
        {TypeInfoOf<TSeAlign>(), 18, 17, "saAll"},
        {TypeInfoOf<TSeState>(), 9, 8, "ssDisabled"},
        {TypeInfoOf<TSeTextAlign>(), 9, 3, "taLeft"},
        {TypeInfoOf<TSeTextEffect>(), 2, 1, "teShadow"},
        {TypeInfoOf<TscTileStyle>(), 7, 6, "tsHorzCenterTile"},
        {TypeInfoOf<TSeAction>(), 12, 11, "sbaCustom"},
        {TypeInfoOf<TSeButtonState>(), 3, 2, "sbsDown"},
        {TypeInfoOf<TSeWindowButtonClass>(), 13, 12, "kwbCustom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Member);
        EXPECT_EQ(c.Type->Names.size(), c.Count);
        EXPECT_EQ(GetEnumName(c.Type, c.Ordinal), c.Member);
    }
    // The C++ ordinals must agree with the type info, otherwise a name read from a stream would
    // select a different member.
    EXPECT_EQ(int(TSeKind::skFMXRadioButton), 40);
    EXPECT_EQ(int(TSeAlign::saAll), 17);
    // A set is written as its member names, comma-separated, inside brackets.
    EXPECT_EQ(SetToString(TypeInfoTSeWindowButtons(), WindowButton(TSeWindowButtonClass::kwbClose) |
                                                          WindowButton(TSeWindowButtonClass::kwbMax)),
              "[kwbClose,kwbMax]");
}

TEST_F(StyleObject, PublishedPropertiesInStreamOrder)
{
    QStringList names;
    for (PPropInfo p : TSeStyleObject::StaticClassInfo()->Properties())
        names << p->Name;
    // This order is the stream order, so inserting or moving a property changes what is written.
    EXPECT_EQ(names, QStringList({"Name", "Tag", "Align", "Color", "DrawIfOwner", "Font", "Kind", "Masked", "Left",
                                  "Top", "Height", "Width", "MarginLeft", "MarginRight", "MarginTop", "MarginBottom",
                                  "TextAlign", "TextEffect", "TextMarginLeft", "TextShiftSysIton", "TextMarginRight",
                                  "TextMarginRightStretch", "TextMarginTop", "FixPosition", "CornerRadius",
                                  "FocusEffect", "Params"}));
}

TEST_F(StyleObject, DefaultsAndStoredRules)
{
    TSeStyleObject o(nullptr);
    EXPECT_EQ(o.Color(), clWhite);
    EXPECT_TRUE(o.Masked());
    EXPECT_TRUE(o.Locked());
    EXPECT_TRUE(o.Visible());
    EXPECT_TRUE(o.Enabled());
    EXPECT_EQ(o.TextAlign(), TSeTextAlign::taLeft);
    EXPECT_EQ(o.Font()->Name(), "Tahoma");
    EXPECT_EQ(o.Font()->Size(), 9);

    // Every property is written whatever its value, except an empty Params.
    for (const char* name : {"Align", "Kind", "DrawIfOwner", "Left", "CornerRadius", "FocusEffect", "TextAlign"}) {
        PPropInfo p = GetPropInfo(&o, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(IsStoredProp(&o, p)) << name;
        EXPECT_FALSE(IsDefaultPropValue(&o, p)) << name;
    }
    PPropInfo params = GetPropInfo(&o, "Params");
    EXPECT_FALSE(IsStoredProp(&o, params));
    o.SetParams("[MOSTRIGHT]");
    EXPECT_TRUE(IsStoredProp(&o, params));

    SetEnumProp(&o, GetPropInfo(&o, "Kind"), "skTranparent");
    EXPECT_EQ(o.Kind(), TSeKind::skTranparent);
    // A negative radius is ignored, so the value stays 4.
    o.SetCornerRadius(4);
    o.SetCornerRadius(-1);
    EXPECT_EQ(o.CornerRadius(), 4);

    // The font writer copies; it never takes the caller's font.
    TFont f;
    f.SetName("Arial");
    SetObjectProp(&o, GetPropInfo(&o, "Font"), &f);
    EXPECT_EQ(o.Font()->Name(), "Arial");
    EXPECT_NE(o.Font(), &f);
}

TEST_F(StyleObject, TreeLookups)
{
    TSeStyleObject root(nullptr);
    root.SetName("Button");
    TSeStyleObject* frame = Child(&root, "Frame");
    TSeStyleObject* deep = Child(frame, "Face");
    TSeStyleObject* later = Child(&root, "Face");
    frame->SetKind(TSeKind::skClient);
    later->SetKind(TSeKind::skClient);
    root.SetKind(TSeKind::skForm);

    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(root.GetObject(1), later);
    EXPECT_EQ(root.GetObject(2), nullptr);
    EXPECT_EQ(root.GetObject(-1), nullptr);

    // Frame's subtree is searched before the later sibling, so the nested Face wins over root's
    // own Face.
    EXPECT_EQ(root.FindObjectByName("face"), deep); // depth first, case ignored
    EXPECT_EQ(root.FindObjectByName("BUTTON"), &root);
    EXPECT_EQ(root.FindObjectByName("Face\\Ignored"), deep); // only the part before the backslash
    EXPECT_EQ(root.FindObjectByName("Missing"), nullptr);

    // Root itself is checked first. Among the children, Frame comes before later, which also has
    // skClient.
    EXPECT_EQ(root.FindObjectByKind(TSeKind::skForm), &root); // itself before children
    EXPECT_EQ(root.FindObjectByKind(TSeKind::skClient), frame);
    EXPECT_EQ(root.FindObjectByKind(TSeKind::skTitle), nullptr);
    EXPECT_EQ(root.FindObjectByAction(TSeAction::sbaClose), nullptr);

    // Remove clears the owner link. Add appends, so later returns to index 1.
    root.Remove(later);
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(later->Owner(), nullptr);
    root.Add(later);
    EXPECT_EQ(root.GetObject(1), later);
}

TEST_F(StyleObject, PropagatedWriters)
{
    TSeStyleObject root(nullptr);
    TSeStyleObject* a = Child(&root, "A");
    TSeStyleObject* b = Child(a, "B");
    TseBitmapList images;

    root.SetState(TSeState::ssDesign);
    root.SetSysButtons(WindowButton(TSeWindowButtonClass::kwbHelp));
    root.SetBiDiMode(TBiDiMode::bdRightToLeft);
    root.SetBitmaps(&images);
    for (TSeStyleObject* o : {a, b}) {
        EXPECT_EQ(o->State(), TSeState::ssDesign);
        EXPECT_EQ(o->SysButtons(), WindowButton(TSeWindowButtonClass::kwbHelp));
        EXPECT_EQ(o->BiDiMode(), TBiDiMode::bdRightToLeft);
        EXPECT_EQ(o->Bitmaps(), &images);
    }

    // Active reaches every descendant even when one between already holds the value.
    a->SetActive(true);
    root.SetActive(true);
    EXPECT_TRUE(b->Active());
    b->SetActive(false);
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(b->Active());

    // Charset reaches the fonts of descendants, not only the objects themselves.
    root.SetCharset(RUSSIAN_CHARSET);
    EXPECT_EQ(b->Font()->Charset(), RUSSIAN_CHARSET);
}

TEST_F(StyleObject, ResolutionFromName)
{
    struct Case {
        const char* Name;
        int Dpi;
    };
    // Expected values: a trailing NNx suffix, with case ignored, scales 96 by NN/10, so 15x is
    // 144, 20x is 192 and 30x is 288. A suffix that is not at the end, as in Face15xA, gives 96,
    // and in F15x20x only the last suffix counts.
    for (const Case& c : {Case{"Face", 96}, Case{"Face15x", 144}, Case{"BUTTON20X", 192}, Case{"Glyph30x", 288},
                          Case{"Face15xA", 96}, Case{"F15x20x", 192}}) {
        TSeStyleObject o(nullptr);
        o.SetName(c.Name);
        EXPECT_EQ(o.GetDPI(), c.Dpi) << c.Name;
    }
}

TEST_F(StyleObject, MatchesDPI)
{
    struct Case {
        const char* Name;
        QStringList Siblings;
        bool HasParent;
        int Dpi;
        bool Expected;
    };
    // Read across the cases: a suffixed name matches only its own DPI. A plain name matches 96,
    // and at other DPI values it stands in only while no sibling has a suffixed form of that name,
    // compared without case; Face30x blocks it at 144 too. DPI 0 never matches, and neither does
    // an object without a parent.
    const Case cases[] = {
        {"Face15x", {}, true, 144, true},
        {"Face20x", {}, true, 144, false},
        {"Face", {}, true, 144, true},
        {"Face", {"Face30x"}, true, 144, false},
        {"Face", {"FACE15X"}, true, 144, false},
        {"Face", {"Face15x"}, true, 96, true},
        {"Face15x", {}, true, 96, false},
        {"Face", {}, true, 0, false},
        {"Face", {}, false, 144, false},
        {"Face30x", {}, true, 288, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 at %2").arg(c.Name).arg(c.Dpi).toStdString());
        TSeStyleObject parent(nullptr);
        parent.SetName("Button");
        for (const QString& s : c.Siblings)
            Child(&parent, s);
        TSeStyleObject* o = c.HasParent ? Child(&parent, c.Name) : new TSeStyleObject(nullptr);
        // Only the object without a parent is owned here; the children go with parent at the end
        // of each iteration.
        std::unique_ptr<TSeStyleObject> orphan(c.HasParent ? nullptr : o);
        o->SetName(c.Name);
        EXPECT_EQ(o->MatchesDPI(c.Dpi), c.Expected);
    }
}

TEST_F(StyleObject, CreateCopyCopiesTreeAndLayoutFields)
{
    TseBitmapList images;
    TSeStyleObject src(nullptr);
    src.SetName("Button");
    src.SetBitmaps(&images);
    src.SetBoundsRect(TRect(5, 6, 45, 26));
    src.SetAlign(TSeAlign::saClient);
    src.SetKind(TSeKind::skCaption);
    src.SetMasked(false);
    src.SetColor(clRed);
    src.SetDrawIfOwner(true);
    src.Font()->SetName("Verdana");
    src.SetTextAlign(TSeTextAlign::taBottomRight);
    src.SetTextEffect(TSeTextEffect::teShadow);
    src.SetTextMarginLeft(1);
    src.SetTextMarginRight(2);
    src.SetTextMarginTop(3);
    src.SetTextMarginRightStretch(true);
    src.SetTextShiftSysIton(true);
    src.SetMarginLeft(4);
    src.SetMarginTop(5);
    src.SetMarginRight(6);
    src.SetMarginBottom(7);
    src.SetFixPosition(true);
    src.SetParams("[X]");
    src.SetLocked(false);
    src.SetCornerRadius(20);
    src.SetFocusEffect(true);
    // Not copied: the copy keeps its own values of these.
    src.SetVisible(false);
    src.SetEnabled(false);
    src.SetText("Caption");
    src.SetRighTSext("Right");
    src.SetState(TSeState::ssHot);
    src.SetActive(true);
    src.SetSysButtons(0xFF);
    src.SetBiDiMode(TBiDiMode::bdRightToLeft);

    TSeStyleObject* face = Child(&src, "Face");
    Child(face, "Glyph")->SetKind(TSeKind::skNoMask);
    Child(&src, "Text");

    std::unique_ptr<TSeStyleObject> copy(src.CreateCopy(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassName(), "TSeStyleObject");
    EXPECT_EQ(copy->Name(), "Button");
    EXPECT_EQ(copy->BoundsRect(), TRect(5, 6, 45, 26));
    EXPECT_EQ(copy->Align(), TSeAlign::saClient);
    EXPECT_EQ(copy->Kind(), TSeKind::skCaption);
    EXPECT_FALSE(copy->Masked());
    // The bitmap list is shared by pointer, not duplicated.
    EXPECT_EQ(copy->Bitmaps(), &images);
    EXPECT_EQ(copy->Color(), clRed);
    EXPECT_TRUE(copy->DrawIfOwner());
    EXPECT_EQ(copy->Font()->Name(), "Verdana");
    EXPECT_EQ(copy->TextAlign(), TSeTextAlign::taBottomRight);
    EXPECT_EQ(copy->TextEffect(), TSeTextEffect::teShadow);
    EXPECT_EQ(copy->TextMarginLeft(), 1);
    EXPECT_EQ(copy->TextMarginRight(), 2);
    EXPECT_EQ(copy->TextMarginTop(), 3);
    EXPECT_TRUE(copy->TextMarginRightStretch());
    EXPECT_TRUE(copy->TextShiftSysIton());
    EXPECT_EQ(TRect(copy->MarginLeft(), copy->MarginTop(), copy->MarginRight(), copy->MarginBottom()),
              TRect(4, 5, 6, 7));
    EXPECT_TRUE(copy->FixPosition());
    EXPECT_EQ(copy->Params(), "[X]");
    EXPECT_FALSE(copy->Locked());
    EXPECT_EQ(copy->CornerRadius(), 20);
    EXPECT_TRUE(copy->FocusEffect());

    EXPECT_TRUE(copy->Visible());
    EXPECT_TRUE(copy->Enabled());
    EXPECT_TRUE(copy->Text().isEmpty());
    EXPECT_TRUE(copy->RighTSext().isEmpty());
    EXPECT_EQ(copy->State(), TSeState::ssNormal);
    EXPECT_FALSE(copy->Active());
    EXPECT_EQ(copy->SysButtons(), 0);
    EXPECT_EQ(copy->BiDiMode(), TBiDiMode::bdLeftToRight);

    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->GetObject(0)->Name(), "Face");
    EXPECT_EQ(copy->GetObject(1)->Name(), "Text");
    ASSERT_EQ(copy->GetObject(0)->Count(), 1);
    EXPECT_EQ(copy->GetObject(0)->GetObject(0)->Kind(), TSeKind::skNoMask);
    // The children are new objects, copied with their order and nested kinds kept.
    EXPECT_NE(copy->GetObject(0), face);
}

TEST_F(StyleObject, CopyLeavesOutUnregisteredClasses)
{
    TSeStyleObject src(nullptr);
    src.SetName("Panel");
    auto* unlisted = new TUnlistedObject(&src);
    unlisted->SetName("Odd");
    Child(unlisted, "Inner");
    Child(&src, "Plain");

    // Copying an unregistered class answers nullptr and leaves the intended owner empty. Inside a
    // tree that class is dropped together with its subtree, so Inner is gone and only Plain
    // remains.
    EXPECT_EQ(unlisted->CreateCopy(nullptr), nullptr);
    TSeStyleObject owner(nullptr);
    EXPECT_EQ(unlisted->CreateCopy(&owner), nullptr);
    EXPECT_EQ(owner.Count(), 0);

    std::unique_ptr<TSeStyleObject> copy(src.CreateCopy(nullptr));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Count(), 1);
    EXPECT_EQ(copy->GetObject(0)->Name(), "Plain");
}

TEST_F(StyleObject, CopyIntoOwnerAndAssignErrors)
{
    TSeStyleObject parent(nullptr);
    TSeStyleObject* a = Child(&parent, "A");
    TSeStyleObject* copy = a->CreateCopy(nullptr);
    std::unique_ptr<TSeStyleObject> keep(copy);
    // A sibling of the same name is refused by the owner, and the half-made copy is dropped.
    EXPECT_THROW(a->CreateCopy(&parent), EComponentError);
    EXPECT_EQ(parent.Count(), 1);

    TSeStyleObject other(nullptr);
    TSeStyleObject* b = keep->CreateCopy(&other);
    EXPECT_EQ(b->Owner(), &other);

    TFont font;
    // Assign accepts only style objects; a font raises EConvertError.
    EXPECT_THROW(other.Assign(&font), EConvertError);
}

TEST_F(StyleObject, RightToLeftTextFlags)
{
    struct Case {
        TBiDiMode Mode;
        uint32_t In;
        uint32_t Out;
    };
    // With a Middle-East locale, bdRightToLeftNoAlign mirrors the horizontal alignment: DT_RIGHT
    // becomes left, no horizontal flag becomes DT_RIGHT, and DT_CENTER stays. bdRightToLeft also
    // adds DT_RTLREADING. bdLeftToRight leaves the flags alone.
    const Case cases[] = {
        {TBiDiMode::bdRightToLeftNoAlign, DT_RIGHT, 0},
        {TBiDiMode::bdRightToLeftNoAlign, DT_CENTER, DT_CENTER},
        {TBiDiMode::bdRightToLeftNoAlign, DT_VCENTER, DT_VCENTER | DT_RIGHT},
        {TBiDiMode::bdRightToLeft, 0, DT_RIGHT | DT_RTLREADING},
        {TBiDiMode::bdLeftToRight, DT_RIGHT, DT_RIGHT},
    };
    // SysLocale is global, so it is saved here and restored for later tests.
    const TSysLocale saved = SysLocale;
    SysLocale.MiddleEast = true;
    for (const Case& c : cases) {
        TSeStyleObject o(nullptr);
        o.SetBiDiMode(c.Mode);
        EXPECT_EQ(o.BiDiTextFlags(c.In), c.Out) << int(c.Mode) << " " << c.In;
    }
    // Without the locale flag, the BiDi mode has no effect on the flags.
    SysLocale.MiddleEast = false;
    TSeStyleObject o(nullptr);
    o.SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(o.BiDiTextFlags(DT_RIGHT), DT_RIGHT);
    SysLocale = saved;
}

TEST_F(StyleObject, CopyingIntoItsOwnSubtreeEnds)
{
    TSeStyleObject parent(nullptr);
    parent.SetName("Form");
    TSeStyleObject* inner = Child(&parent, "Inner");
    Child(&parent, "Other");
    // Assigning the parent into its own child copies the name and every child except the target
    // itself, so the copy does not recurse. Parent keeps its two children.
    inner->Assign(&parent);
    EXPECT_EQ(inner->Name(), "Form");
    ASSERT_EQ(inner->Count(), 1); // a copy of Other, not of itself
    EXPECT_EQ(inner->GetObject(0)->Name(), "Other");
    EXPECT_EQ(parent.Count(), 2);

    // Assigning an object to itself changes nothing.
    parent.Assign(&parent);
    EXPECT_EQ(parent.Count(), 2);
}
