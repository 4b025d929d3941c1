/*
 * Tests the object inspector's property rows for style-engine objects, built through
 * CollectObjectInspectorRows and GetObjectInspectorProperties. Each test gets freshly registered
 * design editors from the fixture and checks row names, order, editor classes and font sub-rows.
 * It also checks how text is converted and rejected, how writes reach the object and the designer
 * stub, value lists, attributes, mouse toggling, dialog hooks and the Tag filter. Helpers turn the
 * row callbacks into vectors and lists and map each row to the name of its most specific editor
 * class.
 */
#include "graphics/Canvas.h"
#include "inspector/ObjectInspectorRegistrations.h"
#include "inspector/VCLEditors.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"

#include <gtest/gtest.h>

namespace {

class ObjectInspectorTest : public ::testing::Test {
protected:
    // The registries are cleared before editors are initialized and registered, and cleared again
    // in TearDown. This way registrations do not build up across tests, and a test that clears
    // them affects only itself.
    void SetUp() override
    {
        InitStyleEngine();
        InitializeDesignIntf();
        ClearDesignEditorRegistries();
        InitializeDesignEditors();
        RegisterObjectInspectorEditors();
    }
    void TearDown() override
    {
        ClearDesignEditorRegistries();
        FinalizeStyleEngine();
    }

    // Row names in their given order, used both for comparisons and as failure messages.
    static QStringList Names(const std::vector<IPropertyPtr>& rows)
    {
        QStringList names;
        for (const IPropertyPtr& p : rows)
            names << p->GetName();
        return names;
    }
    // Returns the first row whose name matches exactly, or nullptr. Tests assert on the result
    // before using it.
    static IPropertyPtr Row(const std::vector<IPropertyPtr>& rows, const QString& name)
    {
        for (const IPropertyPtr& p : rows)
            if (p->GetName() == name)
                return p;
        return nullptr;
    }
    // Collects the sub-rows that a property reports through its callback, in order.
    static std::vector<IPropertyPtr> SubRows(const IPropertyPtr& prop)
    {
        std::vector<IPropertyPtr> rows;
        prop->GetProperties([&](const IPropertyPtr& p) { rows.push_back(p); });
        return rows;
    }
    static QString EditorName(const IPropertyPtr& prop)
    {
        // The most derived of the editor classes the rows use.
        if (std::dynamic_pointer_cast<TColorProperty>(prop))
            return "TColorProperty";
        if (std::dynamic_pointer_cast<TFontProperty>(prop))
            return "TFontProperty";
        if (std::dynamic_pointer_cast<TFontNameProperty>(prop))
            return "TFontNameProperty";
        if (std::dynamic_pointer_cast<TFontCharsetProperty>(prop))
            return "TFontCharsetProperty";
        if (std::dynamic_pointer_cast<TBooleanProperty>(prop))
            return "TBooleanProperty";
        if (std::dynamic_pointer_cast<TComponentNameProperty>(prop))
            return "TComponentNameProperty";
        if (std::dynamic_pointer_cast<TEnumProperty>(prop))
            return "TEnumProperty";
        if (std::dynamic_pointer_cast<TSetProperty>(prop))
            return "TSetProperty";
        if (std::dynamic_pointer_cast<TIntegerProperty>(prop))
            return "TIntegerProperty";
        if (std::dynamic_pointer_cast<TStringProperty>(prop))
            return "TStringProperty";
        if (std::dynamic_pointer_cast<TClassProperty>(prop))
            return "TClassProperty";
        // "?" marks a row whose editor is none of the checked classes, so comparing it with any
        // expected name fails.
        return "?";
    }
    // The values a row's editor offers, in the order it reports them.
    static QStringList Values(const IPropertyPtr& prop)
    {
        QStringList values;
        prop->GetValues([&](const QString& s) { values << s; });
        return values;
    }
};

// Counts OnModified calls and keeps the last sender, so a test can tell that one write gave
// exactly one notification and from whom.
struct TModifiedRecorder {
    int Count = 0;
    TObject* Sender = nullptr;
    void Changed(TObject* sender)
    {
        ++Count;
        Sender = sender;
    }
};

TEST_F(ObjectInspectorTest, StyleObjectRowsInOrderWithTheirEditors)
{
    TSeStyleObject obj(nullptr);
    const auto rows = CollectObjectInspectorRows(&obj);
    // The 26 rows are in case-insensitive alphabetical order and include no Tag row. The
    // registered filter removes Tag, as TagShownWithoutTheRegistrations shows.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Align", "TEnumProperty"},
        {"Color", "TColorProperty"},
        {"CornerRadius", "TIntegerProperty"},
        {"DrawIfOwner", "TBooleanProperty"},
        {"FixPosition", "TBooleanProperty"},
        {"FocusEffect", "TBooleanProperty"},
        {"Font", "TFontProperty"},
        {"Height", "TIntegerProperty"},
        {"Kind", "TEnumProperty"},
        {"Left", "TIntegerProperty"},
        {"MarginBottom", "TIntegerProperty"},
        {"MarginLeft", "TIntegerProperty"},
        {"MarginRight", "TIntegerProperty"},
        {"MarginTop", "TIntegerProperty"},
        {"Masked", "TBooleanProperty"},
        {"Name", "TComponentNameProperty"},
        {"Params", "TStringProperty"},
        {"TextAlign", "TEnumProperty"},
        {"TextEffect", "TEnumProperty"},
        {"TextMarginLeft", "TIntegerProperty"},
        {"TextMarginRight", "TIntegerProperty"},
        {"TextMarginRightStretch", "TBooleanProperty"},
        {"TextMarginTop", "TIntegerProperty"},
        {"TextShiftSysIton", "TBooleanProperty"},
        {"Top", "TIntegerProperty"},
        {"Width", "TIntegerProperty"},
    };
    // On a size mismatch the message lists every row name, which shows what was added or dropped.
    ASSERT_EQ(rows.size(), expected.size()) << Names(rows).join(',').toStdString();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->GetName(), expected[i].first);
        EXPECT_EQ(EditorName(rows[i]), expected[i].second) << expected[i].first.toStdString();
    }
}

TEST_F(ObjectInspectorTest, FontRowHasSubRowsWithGraphicsEditors)
{
    TSeStyleObject obj(nullptr);
    const auto font = Row(CollectObjectInspectorRows(&obj), "Font");
    ASSERT_TRUE(font);
    // A class-typed row shows its class name in parentheses. Its sub-rows carry the editing.
    EXPECT_EQ(font->GetValue(), "(TFont)");
    const auto sub = SubRows(font);
    const QStringList names = Names(sub);
    EXPECT_EQ(names.first(), "Charset");
    EXPECT_FALSE(names.contains("Tag"));
    const std::vector<std::pair<QString, QString>> editors = {
        {"Charset", "TFontCharsetProperty"}, {"Color", "TColorProperty"}, {"Height", "TIntegerProperty"},
        {"Name", "TFontNameProperty"},       {"Pitch", "TEnumProperty"},  {"Style", "TSetProperty"},
    };
    for (const auto& [name, editor] : editors) {
        const auto p = Row(sub, name);
        ASSERT_TRUE(p) << name.toStdString();
        EXPECT_EQ(EditorName(p), editor) << name.toStdString();
    }
    EXPECT_EQ(Row(sub, "Name")->GetValue(), "Tahoma");
    // The defaults of a new style object's font are Tahoma and DEFAULT_CHARSET.
    EXPECT_EQ(Row(sub, "Charset")->GetValue(), "DEFAULT_CHARSET");
}

TEST_F(ObjectInspectorTest, BitmapObjectAddsItsOwnRowsAndNoTag)
{
    TSeBitmapObject obj(nullptr);
    const auto rows = CollectObjectInspectorRows(&obj);
    const QStringList names = Names(rows);
    EXPECT_FALSE(names.contains("Tag"));
    for (const char* name : {"Bitmap", "BorderTileStyle", "TileStyle", "Color", "Font", "Kind"})
        EXPECT_TRUE(names.contains(name)) << name;
    QStringList sorted = names;
    // A case-insensitive comparison, so the check holds whatever the case of the names.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(EditorName(Row(rows, "TileStyle")), "TEnumProperty");
}

TEST_F(ObjectInspectorTest, StyleSourceRowsAlphabeticalWithoutTag)
{
    TSeStyleSource source(nullptr);
    const auto rows = CollectObjectInspectorRows(&source);
    EXPECT_EQ(Names(rows), QStringList({"Author", "AuthorEMail", "AuthorURL", "MobilePlatform", "Name",
                                        "PlatformTarget", "Version"}));
    EXPECT_EQ(EditorName(Row(rows, "MobilePlatform")), "TBooleanProperty");
}

// A null object yields no rows rather than failing.
TEST_F(ObjectInspectorTest, NilObjectHasNoRows) { EXPECT_TRUE(CollectObjectInspectorRows(nullptr).empty()); }

TEST_F(ObjectInspectorTest, ColourTextsRoundTrip)
{
    TSeStyleObject obj(nullptr);
    const auto color = Row(CollectObjectInspectorRows(&obj), "Color");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->GetValue(), "clWhite");
    const struct {
        const char* Input;
        TColor Stored;
        const char* Shown;
    } cases[] = {
        {"$00F3F3F3", TColor(0xF3F3F3), "$00F3F3F3"},
        {"clBtnFace", clBtnFace, "clBtnFace"},
        {"clbtnface", clBtnFace, "clBtnFace"},
        {"255", clRed, "clRed"},
        {"-16777201", clBtnFace, "clBtnFace"},
    };
    for (const auto& c : cases) {
        color->SetValue(c.Input);
        EXPECT_EQ(obj.Color(), c.Stored) << c.Input;
        EXPECT_EQ(color->GetValue(), c.Shown) << c.Input;
    }
}

TEST_F(ObjectInspectorTest, RejectedInputKeepsValueAndNamesTheError)
{
    TSeStyleObject obj(nullptr);
    obj.SetColor(clWhite);
    const auto rows = CollectObjectInspectorRows(&obj);
    const auto font = Row(rows, "Font");
    ASSERT_TRUE(font);
    const auto sub = SubRows(font);
    const struct {
        IPropertyPtr Prop;
        const char* Input;
        const char* Error;
    } cases[] = {
        {Row(rows, "Color"), "clNoSuchColour", "'clNoSuchColour' is not a valid integer value"},
        {Row(rows, "Color"), "$FF000005", "Value must be between -2147483648 and 2147483647"},
        {Row(rows, "Kind"), "skNoSuchKind", "Invalid property value"},
        {Row(rows, "Masked"), "Maybe", "Invalid property value"},
        {Row(sub, "Charset"), "KLINGON_CHARSET", "'KLINGON_CHARSET' is not a valid integer value"},
        {Row(sub, "Charset"), "256", "Value must be between 0 and 255"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.Prop) << c.Input;
        const QString before = c.Prop->GetValue();
        try {
            c.Prop->SetValue(c.Input);
            // Without an exception the case is marked failed. The loop still goes on to check that
            // the value was not changed.
            ADD_FAILURE() << "accepted " << c.Input;
        } catch (const EDesignPropertyError& e) {
            EXPECT_EQ(e.Message(), c.Error);
        }
        // A rejected input leaves the shown value as it was before the attempt.
        EXPECT_EQ(c.Prop->GetValue(), before) << c.Input;
    }
}

TEST_F(ObjectInspectorTest, EnumBooleanAndFontSubPropertyWriteThrough)
{
    TSeStyleObject obj(nullptr);
    obj.SetKind(TSeKind::skForm);
    const auto rows = CollectObjectInspectorRows(&obj);
    const auto kind = Row(rows, "Kind");
    EXPECT_EQ(kind->GetValue(), "skForm");
    kind->SetValue("skCaption");
    EXPECT_EQ(obj.Kind(), TSeKind::skCaption);

    const auto masked = Row(rows, "Masked");
    EXPECT_EQ(Values(masked), QStringList({"False", "True"}));
    masked->SetValue("True");
    EXPECT_TRUE(obj.Masked());

    const auto sub = SubRows(Row(rows, "Font"));
    Row(sub, "Name")->SetValue("Arial");
    EXPECT_EQ(obj.Font()->Name(), "Arial");
    Row(sub, "Charset")->SetValue("RUSSIAN_CHARSET");
    EXPECT_EQ(obj.Font()->Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(Row(sub, "Charset")->GetValue(), "RUSSIAN_CHARSET");
    // A charset number with no name is stored and shown as the number itself, "100".
    Row(sub, "Charset")->SetValue("100");
    EXPECT_EQ(Row(sub, "Charset")->GetValue(), "100");
}

TEST_F(ObjectInspectorTest, WritesReachTheStubsOnModified)
{
    TSeStyleObject obj(nullptr);
    auto designer = std::make_shared<TDesignerStub>();
    designer->SetSelection(&obj);
    TModifiedRecorder recorder;
    designer->SetOnModified(MethodOf<&TModifiedRecorder::Changed>(&recorder));
    std::vector<IPropertyPtr> rows;
    // With an empty selection no row is produced, so rows gets entries only from the second call.
    GetObjectInspectorProperties(CreateDesignerSelections(), designer, [&](const IPropertyPtr& p) { rows.push_back(p); });
    EXPECT_TRUE(rows.empty());

    auto selection = CreateDesignerSelections();
    selection->AppendObject(&obj);
    GetObjectInspectorProperties(selection, designer, [&](const IPropertyPtr& p) { rows.push_back(p); });
    // One write notifies the designer once, with the designer itself as sender, and the stub is
    // its own ancestor designer.
    Row(rows, "Color")->SetValue("clRed");
    EXPECT_EQ(recorder.Count, 1);
    EXPECT_EQ(recorder.Sender, designer.get());
    EXPECT_EQ(designer->GetAncestorDesigner(), designer);
}

TEST_F(ObjectInspectorTest, ValueListsAndAttributes)
{
    TSeStyleObject obj(nullptr);
    const auto rows = CollectObjectInspectorRows(&obj);
    const auto sub = SubRows(Row(rows, "Font"));
    const QStringList colours = Values(Row(rows, "Color"));
    // The colour list has 52 entries starting with clBlack, and the charset list has 19, from
    // ANSI_CHARSET to OEM_CHARSET.
    EXPECT_EQ(colours.size(), 52);
    EXPECT_EQ(colours.first(), "clBlack");
    EXPECT_TRUE(colours.contains("clBtnFace"));
    const QStringList charsets = Values(Row(sub, "Charset"));
    EXPECT_EQ(charsets.size(), 19);
    EXPECT_EQ(charsets.first(), "ANSI_CHARSET");
    EXPECT_EQ(charsets.last(), "OEM_CHARSET");

    const struct {
        IPropertyPtr Prop;
        TPropertyAttributes Attributes;
    } cases[] = {
        {Row(rows, "Color"), {paValueList, paDialog, paMultiSelect, paRevertable}},
        {Row(rows, "Font"), {paSubProperties, paDialog, paMultiSelect, paReadOnly}},
        {Row(sub, "Name"), {paValueList, paMultiSelect, paSortList, paRevertable}},
        {Row(sub, "Charset"), {paValueList, paMultiSelect, paSortList}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Prop->GetAttributes(), c.Attributes) << c.Prop->GetName().toStdString();
}

TEST_F(ObjectInspectorTest, PenStyleOffersSevenValuesBrushStyleAll)
{
    TSeStyleObject obj(nullptr);
    TPropInfo pen;
    pen.Name = "Pen";
    pen.PropType = TypeInfoOf<TPenStyle>();
    // The fixed ordinal 0 gives the editors a readable value without a real stored property. The
    // brush copy inherits it.
    pen.GetOrd = [](const TObject*) { return int64_t(0); };
    TPropInfo brush = pen;
    brush.Name = "Brush";
    brush.PropType = TypeInfoOf<TBrushStyle>();
    // The editor class is chosen from PropType, so the two rows differ only in that field.
    EXPECT_EQ(FindPropertyEditorClass(&pen, &obj), TPenStyleProperty::ClassRef());
    EXPECT_EQ(FindPropertyEditorClass(&brush, &obj), TBrushStyleProperty::ClassRef());

    auto penEditor = std::make_shared<TPenStyleProperty>(nullptr, 1);
    penEditor->SetPropEntry(0, &obj, &pen);
    const QStringList penValues = Values(penEditor);
    // The pen editor offers seven values ending with psInsideFrame, while the brush editor offers
    // eight.
    EXPECT_EQ(penValues.size(), 7);
    EXPECT_EQ(penValues.last(), "psInsideFrame");
    auto brushEditor = std::make_shared<TBrushStyleProperty>(nullptr, 1);
    brushEditor->SetPropEntry(0, &obj, &brush);
    EXPECT_EQ(Values(brushEditor).size(), 8);
}

// The box toggles only for a press and a release inside the rectangle it is drawn in.
TEST_F(ObjectInspectorTest, BooleanBoxClickToggles)
{
    // The cases show the left and top edges inside and the right and bottom edges outside. So 104
    // <= x < 120 and 0 <= y < 16 toggle, while x = 103, x = 120 and y = 16 do not.
    const TRect box(104, 0, 120, 16); // where the list box drew it
    const struct {
        int PressX, ReleaseX, Y;
        bool InNameRect;
        bool Toggles;
    } cases[] = {
        {110, 110, 8, false, true},  {104, 119, 0, false, true},  {103, 110, 8, false, false},
        {110, 120, 8, false, false}, {110, 110, 16, false, false}, {110, 110, 8, true, false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh object, so earlier toggles do not carry over.
        TSeStyleObject obj(nullptr);
        const auto masked = std::dynamic_pointer_cast<TBooleanProperty>(Row(CollectObjectInspectorRows(&obj), "Masked"));
        ASSERT_TRUE(masked);
        const bool before = obj.Masked();
        // handled starts as the opposite of the expectation, so the check proves that MouseUp set
        // it. A click in the name column never toggles.
        bool pressHandled = false, handled = !c.Toggles;
        masked->MouseDown(TMouseButton::mbLeft, 0, c.PressX, c.Y, pressHandled, box, c.InNameRect);
        EXPECT_FALSE(pressHandled); // the list box goes on with the click as with any other
        masked->MouseUp(TMouseButton::mbLeft, 0, c.ReleaseX, c.Y, handled, box, c.InNameRect);
        EXPECT_EQ(handled, c.Toggles) << c.PressX << "," << c.ReleaseX << "," << c.Y;
        EXPECT_EQ(obj.Masked(), before != c.Toggles) << c.PressX << "," << c.ReleaseX << "," << c.Y;
    }
    // A release without a press in the box does nothing.
    TSeStyleObject obj(nullptr);
    const auto masked = std::dynamic_pointer_cast<TBooleanProperty>(Row(CollectObjectInspectorRows(&obj), "Masked"));
    bool handled = true;
    // A release at (110, 8) is inside the box, but without a preceding press it neither toggles
    // nor marks the click handled.
    masked->MouseUp(TMouseButton::mbLeft, 0, 110, 8, handled, box, false);
    EXPECT_FALSE(handled);
}

TEST_F(ObjectInspectorTest, DialogHooksStoreAcceptedValues)
{
    TSeStyleObject obj(nullptr);
    const auto rows = CollectObjectInspectorRows(&obj);

    for (bool accept : {false, true}) {
        obj.SetColor(clWhite);
        // The hook edits the value it is given and returns whether it was accepted. Only an
        // accepted dialog stores clNavy.
        TColorProperty::DialogFunc() = [accept](TColor& c) {
            c = clNavy;
            return accept;
        };
        Row(rows, "Color")->Edit();
        EXPECT_EQ(obj.Color(), accept ? clNavy : clWhite);

        // The font dialog sees the current name, Tahoma. A refused dialog's change to Verdana does
        // not reach the object.
        TFontProperty::DialogFunc() = [accept](TFont& f) {
            EXPECT_EQ(f.Name(), "Tahoma");
            f.SetName("Verdana");
            return accept;
        };
        Row(rows, "Font")->Edit();
        EXPECT_EQ(obj.Font()->Name(), accept ? "Verdana" : "Tahoma");
        // Restores the name so that the next round's dialog again sees Tahoma.
        obj.Font()->SetName("Tahoma");
    }
    // Clears both static hooks so they do not reach later tests.
    TColorProperty::DialogFunc() = nullptr;
    TFontProperty::DialogFunc() = nullptr;
}

TEST_F(ObjectInspectorTest, TagFilterRemovesOnlyExactTag)
{
    TSeStyleObject obj(nullptr);
    const QStringList names = {"Tag", "tag", "TAG", "Tags", "Tag", "ATag"};
    // The vector is sized once, so the addresses passed to SetPropEntry stay valid.
    std::vector<TPropInfo> infos(size_t(names.size()));
    TPropertyList rows;
    for (int i = 0; i < names.size(); ++i) {
        infos[size_t(i)].Name = names[i];
        infos[size_t(i)].PropType = TypeInfoInteger();
        auto e = std::make_shared<TIntegerProperty>(nullptr, 1);
        e->SetPropEntry(0, &obj, &infos[size_t(i)]);
        rows.push_back(e);
    }
    TRemoveTagPropertyFilter filter(nullptr);
    filter.FilterProperties(CreateDesignerSelections(), rows);
    // Only names equal to "Tag" with that exact case are removed, including both duplicates.
    // "tag", "TAG", "Tags" and "ATag" remain in their order.
    EXPECT_EQ(Names(rows), QStringList({"tag", "TAG", "Tags", "ATag"}));
}

TEST_F(ObjectInspectorTest, TagShownWithoutTheRegistrations)
{
    // Without the registrations the Tag filter is gone and the row shows again.
    ClearDesignEditorRegistries();
    TSeStyleObject obj(nullptr);
    EXPECT_TRUE(Names(CollectObjectInspectorRows(&obj)).contains("Tag"));
}

} // namespace
