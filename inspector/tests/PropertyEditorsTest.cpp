/*
 * Checks the design-time property editors that the registry picks for properties of TKitchenSink
 * objects. It covers how each kind turns text into a value and back, which editor class,
 * attributes and edit limit each property gets, and how sets, classes, component references, event
 * handlers, date-times and variants expose sub-rows and value lists. SetUp clears and refills the
 * editor registries and names the two objects Sink1 and Sink2; TearDown clears them again, so
 * editors enlisted inside one test do not reach the next. Row builds an editor the way a property
 * list would: find the class, create it for the designer with one entry per object, fill the
 * entries, then initialize. Most tests read the TTestDesigner's ModifiedCount, or its logs of
 * method and revert requests, after each write.
 */
#include "DesignFixtures.h"

#include <gtest/gtest.h>

using namespace DesignFixtures;

namespace {

class PropertyEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearDesignEditorRegistries();
        InitializeDesignEditors();
        a.SetName("Sink1");
        b.SetName("Sink2");
    }
    void TearDown() override { ClearDesignEditorRegistries(); }

    // The editor the registry picks for a property of the given objects.
    IPropertyPtr Row(const QString& name, std::vector<TPersistent*> objects = {})
    {
        if (objects.empty())
            objects = {&a};
        // The editor class is chosen from the first object's property info only; every object then
        // gets an entry for the same property name.
        const auto e = FindPropertyEditorClass(GetPropInfo(objects[0], name), objects[0]);
        // A missing class, or one without a factory, yields a null row.
        if (!e || !e->Create)
            return nullptr;
        auto editor = e->Create(designer, int(objects.size()));
        for (size_t i = 0; i < objects.size(); ++i)
            editor->SetPropEntry(int(i), objects[i], GetPropInfo(objects[i], name));
        // Initialize runs only after every entry is set.
        editor->Initialize();
        return Supports<IProperty>(editor);
    }

    std::shared_ptr<TTestDesigner> designer = std::make_shared<TTestDesigner>();
    TKitchenSink a, b;
};

// Prop is the property name and Input the text written. Shown is either the text read back or, for
// rejected input, the expected error message.
struct TextCase {
    const char* Prop;
    const char* Input;
    const char* Shown;
};

} // namespace

TEST_F(PropertyEditors, TextOfEachKindAndBack)
{
    // $10 is read as hexadecimal 16. For characters, #n gives a code, an empty text stores #0 and
    // a lone # is the character itself; space and codes above 127 read back as #n. Enumeration
    // names match without case and read back in their declared spelling. For floats, 0.000001
    // reads back as 1E-6 while 0.00001 stays as written, and Ratio keeps seven significant digits.
    const TextCase cases[] = {
        {"Count", "42", "42"},
        {"Count", "-7", "-7"},
        {"Count", "$10", "16"},
        {"Mask", "4294967295", "4294967295"},
        {"Letter", "#65", "A"},
        {"Letter", "", "#0"},
        {"Letter", "#", "#"},
        {"Letter", " ", "#32"},
        {"Letter", "#200", "#200"},
        {"WideLetter", "~", "~"},
        {"WideLetter", "#960", "#960"},
        {"Fruit", "fpear", "fPear"},
        {"Flag", "TRUE", "True"},
        {"Weight", "2.5", "2.5"},
        {"Weight", "-1e20", "-1E20"},
        {"Weight", "0.000001", "1E-6"},
        {"Weight", "0.00001", "0.00001"},
        {"Weight", "123456789012345678", "1.23456789012346E17"},
        {"Weight", "100", "100"},
        {"Ratio", "0.1", "0.1"},
        {"Ratio", "3.14159265", "3.141593"},
        {"Stamp", "45000.25", "45000.25"},
        {"Title", "Hello, world", "Hello, world"},
        {"Code", "abc", "abc"},
        {"Big", "9223372036854775807", "9223372036854775807"},
        {"Big", "-5", "-5"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(QString("%1 <- '%2'").arg(c.Prop, c.Input).toStdString());
        const IPropertyPtr row = Row(c.Prop);
        ASSERT_TRUE(row);
        // Each accepted write sends exactly one modified notice to the designer.
        const int before = designer->ModifiedCount;
        row->SetValue(c.Input);
        EXPECT_EQ(row->GetValue(), c.Shown);
        EXPECT_EQ(designer->ModifiedCount, before + 1);
    }
}

TEST_F(PropertyEditors, RejectedTextKeepsTheValueAndSendsNoNotice)
{
    // Count takes the 32-bit signed range, Mask 0 to 4294967295, Letter codes up to 255 and
    // WideLetter codes up to 65535. A character text longer than one letter, or a # followed by no
    // number, is refused, and Weight does not accept a decimal comma.
    const TextCase cases[] = {
        {"Count", "abc", "'abc' is not a valid integer value"},
        {"Count", "2147483648", "Value must be between -2147483648 and 2147483647"},
        {"Mask", "-1", "Value must be between 0 and 4294967295"},
        {"Mask", "4294967296", "Value must be between 0 and 4294967295"},
        {"Letter", "AB", "Invalid property value"},
        {"Letter", "#x", "Invalid property value"},
        {"Letter", "#256", "Value must be between 0 and 255"},
        {"WideLetter", "#65536", "Value must be between 0 and 65535"},
        {"Fruit", "fKiwi", "Invalid property value"},
        {"Fruit", "", "Invalid property value"},
        {"Weight", "1,5", "'1,5' is not a valid floating point value"},
        {"Big", "12x", "'12x' is not a valid integer value"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(QString("%1 <- '%2'").arg(c.Prop, c.Input).toStdString());
        const IPropertyPtr row = Row(c.Prop);
        const QString before = row->GetValue();
        try {
            row->SetValue(c.Input);
            ADD_FAILURE() << "accepted";
        } catch (const EDesignPropertyError& e) {
            EXPECT_EQ(e.Message(), c.Shown);
        }
        EXPECT_EQ(row->GetValue(), before);
        // The count is not reset between cases, so zero here means that no case in the loop sent a
        // notice.
        EXPECT_EQ(designer->ModifiedCount, 0);
    }
}

TEST_F(PropertyEditors, EditorsAndAttributesByKind)
{
    struct Case {
        const char* Prop;
        TPropertyEditorClass Editor;
        TPropertyAttributes Attributes;
        int EditLimit;
    };
    // The edit limit is 63 for the ordinal, character, enumeration, set, Int64 and method rows,
    // 2047 for the float, plain string, class and variant rows, and 8 for Code. Fixed adds
    // paReadOnly and paDisplayReadOnly to the integer attributes.
    const Case cases[] = {
        {"Count", TIntegerProperty::ClassRef(), {paMultiSelect, paRevertable}, 63},
        {"Fixed", TIntegerProperty::ClassRef(), {paMultiSelect, paRevertable, paReadOnly, paDisplayReadOnly}, 63},
        {"Letter", TCharProperty::ClassRef(), {paMultiSelect, paRevertable}, 63},
        {"WideLetter", TWideCharProperty::ClassRef(), {paMultiSelect, paRevertable}, 63},
        {"Fruit", TEnumProperty::ClassRef(), {paValueList, paMultiSelect, paSortList, paRevertable}, 63},
        {"Fruits", TSetProperty::ClassRef(), {paSubProperties, paMultiSelect, paReadOnly, paRevertable}, 63},
        {"Weight", TFloatProperty::ClassRef(), {paMultiSelect, paRevertable}, 2047},
        {"Stamp", TFloatProperty::ClassRef(), {paMultiSelect, paRevertable}, 2047},
        {"Title", TStringProperty::ClassRef(), {paMultiSelect, paRevertable}, 2047},
        {"Code", TStringProperty::ClassRef(), {paMultiSelect, paRevertable}, 8},
        {"Big", TInt64Property::ClassRef(), {paMultiSelect, paRevertable}, 63},
        {"Font", TClassProperty::ClassRef(), {paSubProperties, paMultiSelect, paReadOnly}, 2047},
        {"OnChange", TMethodProperty::ClassRef(), {paValueList, paMultiSelect, paSortList, paRevertable}, 63},
        {"Data", TVariantProperty::ClassRef(), {paSubProperties, paMultiSelect}, 2047},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Prop);
        EXPECT_EQ(FindPropertyEditorClass(GetPropInfo(&a, c.Prop), &a), c.Editor);
        const IPropertyPtr row = Row(c.Prop);
        EXPECT_EQ(row->GetAttributes(), c.Attributes);
        EXPECT_EQ(row->GetEditLimit(), c.EditLimit);
    }
}

TEST_F(PropertyEditors, EnumerationOutsideItsRangeShowsItsNumber)
{
    a.SetFruit(static_cast<TFruit>(7));
    // A value outside the declared names reads back as its number, negative values included.
    EXPECT_EQ(Row("Fruit")->GetValue(), "7");
    a.SetFruit(static_cast<TFruit>(-1));
    EXPECT_EQ(Row("Fruit")->GetValue(), "-1");
}

TEST_F(PropertyEditors, EditCyclesThroughTheSortedValues)
{
    const IPropertyPtr fruit = Row("Fruit");
    QStringList seen;
    // Each Edit moves to the next value in sorted order and wraps from fPlum back to fApple.
    for (int i = 0; i < 4; ++i) {
        fruit->Edit();
        seen << fruit->GetValue();
    }
    EXPECT_EQ(seen, QStringList({"fPear", "fPlum", "fApple", "fPear"}));

    a.SetFruit(static_cast<TFruit>(9)); // not among the values: the first one
    fruit->Edit();
    EXPECT_EQ(fruit->GetValue(), "fApple");

    const IPropertyPtr flag = Row("Flag");
    // A Boolean row toggles on each Edit.
    flag->Edit();
    EXPECT_TRUE(a.Flag());
    flag->Edit();
    EXPECT_FALSE(a.Flag());

    // No values, or no setter: nothing happens.
    Row("Count")->Edit();
    Row("Fixed")->Edit();
    EXPECT_EQ(a.Count(), 0);
    // Four Fruit edits, one after the out-of-range value, and two Flag edits; Count and Fixed add
    // none.
    EXPECT_EQ(designer->ModifiedCount, 4 + 1 + 2);
}

TEST_F(PropertyEditors, SetShowsMembersAndElementRows)
{
    // Bits 0 and 2 are set, which are fApple and fPlum in the declared order fApple, fPear, fPlum.
    a.SetFruits(0b101);
    const IPropertyPtr set = Row("Fruits");
    EXPECT_EQ(set->GetValue(), "[fApple,fPlum]");
    std::vector<IPropertyPtr> elements;
    // A set row offers one element row per enumeration value, each reading True or False.
    set->GetProperties([&](const IPropertyPtr& p) { elements.push_back(p); });
    ASSERT_EQ(elements.size(), 3u);
    QStringList names, values;
    for (const auto& e : elements) {
        names << e->GetName();
        values << e->GetValue();
        EXPECT_EQ(e->GetAttributes(), TPropertyAttributes({paValueList, paMultiSelect, paSortList}));
    }
    EXPECT_EQ(names, QStringList({"fApple", "fPear", "fPlum"}));
    EXPECT_EQ(values, QStringList({"True", "False", "True"}));

    // Writing true to fPear sets bit 1 and leaves the other bits, giving 0b111; the case of the
    // text does not matter.
    elements[1]->SetValue("true");
    EXPECT_EQ(a.Fruits(), 0b111u);
    elements[0]->SetValue("no");
    EXPECT_EQ(set->GetValue(), "[fPear,fPlum]");
    a.SetFruits(0);
    // An empty set reads back as [].
    EXPECT_EQ(set->GetValue(), "[]");
}

TEST_F(PropertyEditors, SetElementOnTwoObjectsKeepsEachObjectsOtherMembers)
{
    a.SetFruits(0b001);
    b.SetFruits(0b100);
    const IPropertyPtr set = Row("Fruits", {&a, &b});
    std::vector<IPropertyPtr> elements;
    set->GetProperties([&](const IPropertyPtr& p) { elements.push_back(p); });
    // a holds only fApple and b only fPlum, so the fApple element differs between the two objects,
    // while fPear is clear in both.
    EXPECT_FALSE(elements[0]->AllEqual());
    EXPECT_TRUE(elements[1]->AllEqual());
    // The write sets the fPear bit in each object's own set: 0b001 becomes 0b011 and 0b100 becomes
    // 0b110, with one notice for the pair.
    elements[1]->SetValue("True");
    EXPECT_EQ(a.Fruits(), 0b011u);
    EXPECT_EQ(b.Fruits(), 0b110u);
    EXPECT_EQ(designer->ModifiedCount, 1);
}

TEST_F(PropertyEditors, DefaultTest)
{
    const auto count = Supports<IProperty70>(Row("Count"));
    // Count starts at 0 and counts as default until it is set to 3.
    EXPECT_TRUE(count->IsDefaultValue());
    a.SetCount(3);
    EXPECT_FALSE(count->IsDefaultValue());
    EXPECT_TRUE(Supports<IProperty70>(Row("Fixed"))->IsDefaultValue()); // never written
    EXPECT_TRUE(Supports<IProperty70>(Row("Link"))->IsDefaultValue());  // nil

    // Without a designer every value counts as default.
    const auto alone = EditorFor<TIntegerProperty>(nullptr, {&a}, "Count");
    // Built with a null designer, the editor reports default even for a's Count of 3.
    EXPECT_TRUE(alone->IsDefaultValue());

    // Two objects that differ are never default.
    b.SetCount(0);
    // b's Count is 0 while a's is still 3; because the two differ, the row is not default.
    EXPECT_FALSE(Supports<IProperty70>(Row("Count", {&a, &b}))->IsDefaultValue());

    // Set elements compare their own bit with the declared default [fPear].
    a.SetFruits(0b001);
    std::vector<IPropertyPtr> elements;
    Row("Fruits")->GetProperties([&](const IPropertyPtr& p) { elements.push_back(p); });
    EXPECT_FALSE(Supports<IProperty70>(elements[0])->IsDefaultValue());
    EXPECT_FALSE(Supports<IProperty70>(elements[1])->IsDefaultValue());
    EXPECT_TRUE(Supports<IProperty70>(elements[2])->IsDefaultValue());
}

TEST_F(PropertyEditors, MultiSelectShowsAValueOnlyWhenAllAgree)
{
    a.SetTitle("One");
    b.SetTitle("one");
    auto title = EditorFor<TStringProperty>(designer, {&a, &b}, "Title");
    // One and one differ only in case, and the comparison keeps case. GetVisualValue is therefore
    // empty, while GetValue gives the first object's text.
    EXPECT_FALSE(title->AllEqual());
    EXPECT_EQ(title->GetVisualValue(), "");
    EXPECT_EQ(title->GetValue(), "One");
    // The write reaches both objects and sends a single notice.
    title->SetValue("Both");
    EXPECT_EQ(b.Title(), "Both");
    EXPECT_TRUE(title->AllEqual());
    EXPECT_EQ(title->GetVisualValue(), "Both");
    EXPECT_EQ(designer->ModifiedCount, 1);
    EXPECT_TRUE(title->HasEditedInstance(&b));
    EXPECT_FALSE(title->HasEditedInstance(nullptr));
}

TEST_F(PropertyEditors, WriteThatRaisesStillSendsTheNoticeAndReachesTheCaller)
{
    // a is written first and keeps 5. b's refusal raises EInvalidOperation, which reaches the
    // caller after the notice has been sent.
    b.RejectWrites = true;
    const IPropertyPtr count = Row("Count", {&a, &b});
    EXPECT_THROW(count->SetValue("5"), EInvalidOperation);
    EXPECT_EQ(a.Count(), 5);
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(designer->ModifiedCount, 1);
}

TEST_F(PropertyEditors, ValueForEditNeverRaises)
{
    QString text;
    EXPECT_TRUE(Row("Count")->GetValueForEdit(text));
    EXPECT_EQ(text, "0");
    // Fixed has no setter: the call returns false but still fills the text with its value 7.
    EXPECT_FALSE(Row("Fixed")->GetValueForEdit(text));
    EXPECT_EQ(text, "7");

    auto secret = EditorFor<TStringProperty>(designer, {&a}, "Secret");
    // Secret offers no value to read, so the text is (Not available) and the result is false,
    // while writing it still works.
    EXPECT_FALSE(secret->GetValueForEdit(text));
    EXPECT_EQ(text, "(Not available)");
    secret->SetValue("hidden");
    EXPECT_EQ(a.Secret, "hidden");

    TPropInfo failing;
    failing.Name = "Failing";
    failing.PropType = TypeInfoInteger();
    // A getter that throws is caught. The text becomes the exception message in parentheses, and
    // the call returns false.
    failing.GetOrd = [](const TObject*) -> int64_t { throw EConvertError("Broken"); };
    failing.SetOrd = [](TObject*, int64_t) {};
    TIntegerProperty editor(designer, 1);
    editor.SetPropEntry(0, &a, &failing);
    EXPECT_FALSE(editor.GetValueForEdit(text));
    EXPECT_EQ(text, "(Broken)");
}

TEST_F(PropertyEditors, WideCharacterTexts)
{
    auto wide = EditorFor<TWideCharProperty>(designer, {&a}, "WideLetter");
    const struct {
        int Code;
        const char16_t* Text;
        const char16_t* Wide;
    } cases[] = {{65, u"A", u"A"}, {32, u"#32", u"#32"}, {960, u"#960", u"\u03c0"}, {127, u"\u007f", u"\u007f"}};
    for (const auto& c : cases) {
        a.SetWideLetter(c.Code);
        EXPECT_EQ(wide->GetValue(), QString::fromUtf16(c.Text));
        EXPECT_EQ(wide->GetValueW(), QString::fromUtf16(c.Wide));
    }
    // SetValue also accepts the character itself and stores its code, 960.
    wide->SetValue(QString::fromUtf16(u"\u03c0"));
    EXPECT_EQ(a.WideLetter(), 960);
}

TEST_F(PropertyEditors, RevertAsksTheDesignerForEveryEntry)
{
    Row("Title", {&a, &b})->Revert();
    // Reverted holds one object and property-info pair per entry, in entry order, so b's pair is
    // second.
    ASSERT_EQ(designer->Reverted.size(), 2u);
    EXPECT_EQ(designer->Reverted[1].first, &b);
    EXPECT_EQ(designer->Reverted[1].second->Name, "Title");
}

TEST_F(PropertyEditors, ClassPropertyOffersTheObjectsCommonProperties)
{
    const IPropertyPtr font = Row("Font", {&a, &b});
    EXPECT_EQ(font->GetValue(), "(TFont)");
    std::vector<IPropertyPtr> rows;
    font->GetProperties([&](const IPropertyPtr& p) { rows.push_back(p); });
    QStringList names;
    for (const auto& r : rows)
        names << r->GetName();
    // Only properties common to both fonts appear, sorted by name, so rows[2] is Height.
    EXPECT_EQ(names, QStringList({"Charset", "Color", "Height", "Name", "Orientation", "Pitch", "Quality", "Size",
                                  "Style"}));
    rows[2]->SetValue("-20");
    EXPECT_EQ(a.Font()->Height(), -20);
    EXPECT_EQ(b.Font()->Height(), -20);
}

TEST_F(PropertyEditors, ComponentReferenceByName)
{
    // Both enlistments have no class filter and an empty name; TearDown clears them again.
    EnlistPropertyEditor(TComponent::StaticClassInfo()->TypeInfo(), nullptr, "", TComponentProperty::ClassRef());
    EnlistPropertyEditor(TypeInfoTComponentName(), nullptr, "", TComponentNameProperty::ClassRef());
    TComponent owner(nullptr);
    auto* alpha = new TKitchenSink(&owner);
    alpha->SetName("Alpha");
    auto* beta = new TComponent(&owner);
    beta->SetName("Beta");
    // The designer's Components supply the names that GetValues offers, in this order.
    designer->Components = {alpha, beta};

    const IPropertyPtr link = Row("Link");
    QStringList offered;
    link->GetValues([&](const QString& s) { offered << s; });
    EXPECT_EQ(offered, QStringList({"Alpha", "Beta"}));
    // While Link is nil the row has no sub-properties.
    EXPECT_FALSE(link->GetAttributes().Contains(paSubProperties));

    // The name is found without case and reads back in the component's own spelling.
    link->SetValue("alpha");
    EXPECT_EQ(a.Link(), alpha);
    EXPECT_EQ(link->GetValue(), "Alpha");
    // Once Link refers to a component, the row gains sub-properties and reports that it shows the
    // reference.
    EXPECT_TRUE(link->GetAttributes().Contains(paSubProperties));
    EXPECT_TRUE(Supports<IShowReferenceProperty>(link)->ShowsReference());

    // The referenced object's rows, without its name.
    QStringList names;
    // The sub-rows are the referenced object's properties, with Name left out.
    link->GetProperties([&](const IPropertyPtr& p) { names << p->GetName(); });
    EXPECT_TRUE(names.contains("Count"));
    EXPECT_FALSE(names.contains("Name"));

    try {
        // An unknown name is refused, and Link keeps alpha.
        link->SetValue("Gamma");
        ADD_FAILURE() << "accepted";
    } catch (const EDesignPropertyError& e) {
        EXPECT_EQ(e.Message(), "Invalid property value");
    }
    EXPECT_EQ(a.Link(), alpha);
    // An empty text clears the reference.
    link->SetValue("");
    EXPECT_EQ(a.Link(), nullptr);

    // Ctrl and the left button select the referenced component instead of cycling.
    a.SetLink(beta);
    // With Ctrl and the left button held, Edit hands beta to the designer's selection and leaves
    // Link unchanged.
    designer->Shift = ssCtrl | ssLeft;
    link->Edit();
    EXPECT_EQ(designer->Selected, beta);
    EXPECT_EQ(a.Link(), beta);
}

TEST_F(PropertyEditors, ComponentNameEditor)
{
    auto name = EditorFor<TComponentNameProperty>(designer, {&a}, "Name");
    EXPECT_EQ(name->GetAttributes(), TPropertyAttributes({paNotNestable}));
    EXPECT_EQ(name->GetEditLimit(), 63);
    EXPECT_EQ(name->GetValue(), "Sink1");
    name->SetValue("Renamed");
    EXPECT_EQ(a.Name(), "Renamed");
}

TEST_F(PropertyEditors, EventHandlers)
{
    const IPropertyPtr handler = Row("OnChange");
    handler->Edit(); // empty: a new method named after the object and the event
    EXPECT_EQ(handler->GetValue(), "Sink1Change");
    // The designer log records a Create request followed by two Show requests for the new method.
    EXPECT_EQ(designer->Log, QStringList({"Create Sink1Change", "Show Sink1Change", "Show Sink1Change"}));

    designer->Log.clear();
    handler->SetValue("Changed"); // a new name for the same method
    // The rename reaches the designer as a single Rename request with the old and new names.
    EXPECT_EQ(designer->Log, QStringList({"Rename Sink1Change Changed"}));
    EXPECT_EQ(handler->GetValue(), "Changed");

    TKitchenSink unnamed;
    try {
        // The refusal comes from the object having no name to build the method name from.
        Row("OnChange", {&unnamed})->SetValue("X");
        ADD_FAILURE() << "accepted";
    } catch (const EDesignPropertyError& e) {
        EXPECT_EQ(e.Message(), "Cannot create a method for an unnamed component");
    }
}

TEST_F(PropertyEditors, DateTimeEditor)
{
    auto stamp = EditorFor<TDateTimeProperty>(designer, {&a}, "Stamp");
    // A zero stamp reads back as empty text.
    EXPECT_EQ(stamp->GetValue(), "");
    stamp->SetValue("2024-02-29 13:45:00");
    EXPECT_EQ(stamp->GetValue(), "2024-02-29 13:45:00");
    // The time adds 825 of 1440 minutes to the day's whole number.
    EXPECT_DOUBLE_EQ(a.Stamp(), 45351.0 + (13 * 60 + 45) / 1440.0);
    stamp->SetValue("1899-12-29 06:00:00");
    // Before day zero the whole part is -1, and the fraction's magnitude, 0.25, still gives the
    // six hours.
    EXPECT_DOUBLE_EQ(a.Stamp(), -1.25);
    EXPECT_EQ(stamp->GetValue(), "1899-12-29 06:00:00");
    stamp->SetValue("2000-01-01");
    // At midnight only the date part is shown.
    EXPECT_EQ(stamp->GetValue(), "2000-01-01");
    stamp->SetValue("");
    EXPECT_EQ(a.Stamp(), 0.0);
    try {
        stamp->SetValue("soon");
        ADD_FAILURE() << "accepted";
    } catch (const EDesignPropertyError& e) {
        EXPECT_EQ(e.Message(), "'soon' is not a valid date and time");
    }
}

TEST_F(PropertyEditors, VariantKeepsItsTypeWhenTheTextConverts)
{
    a.SetData(QVariant::fromValue(5));
    const IPropertyPtr data = Row("Data");
    // The Integer 5 reads as 5 and exposes a single sub-row, Type.
    EXPECT_EQ(data->GetValue(), "5");
    std::vector<IPropertyPtr> sub;
    data->GetProperties([&](const IPropertyPtr& p) { sub.push_back(p); });
    ASSERT_EQ(sub.size(), 1u);
    const IPropertyPtr type = sub[0];
    EXPECT_EQ(type->GetName(), "Type");
    EXPECT_EQ(type->GetValue(), "Integer");

    // 12 converts to the current Integer type, so the type stays.
    data->SetValue("12");
    EXPECT_EQ(a.Data().metaType().id(), QMetaType::Int);
    // twelve does not convert, so the variant becomes a String.
    data->SetValue("twelve");
    EXPECT_EQ(type->GetValue(), "String");
    EXPECT_EQ(a.Data().toString(), "twelve");
    // (null) matches without case and reads back as (Null).
    data->SetValue("(null)");
    EXPECT_EQ(data->GetValue(), "(Null)");
    EXPECT_EQ(type->GetValue(), "Null");
    data->SetValue("(Error)"); // changes nothing
    EXPECT_EQ(type->GetValue(), "Null");
    data->SetValue("");
    // Empty text leaves the variant Unassigned.
    EXPECT_EQ(type->GetValue(), "Unassigned");

    type->SetValue("Double"); // from empty: 0
    EXPECT_EQ(data->GetValue(), "0");
    data->SetValue("2.5");
    type->SetValue("Integer"); // rounded half to even
    EXPECT_EQ(data->GetValue(), "2");
    data->SetValue("many");
    type->SetValue("Byte"); // a text that is no number: cleared, then converted from empty
    EXPECT_EQ(type->GetValue(), "Byte");
    EXPECT_EQ(data->GetValue(), "0");
    try {
        // Type names match with case, so integer is refused.
        type->SetValue("integer");
        ADD_FAILURE() << "accepted";
    } catch (const EDesignPropertyError& e) {
        EXPECT_EQ(e.Message(), "Unknown Type");
    }
    QStringList names;
    type->GetValues([&](const QString& s) { names << s; });
    // Sixteen type names are offered, from Unassigned to String.
    EXPECT_EQ(names.size(), 16);
    EXPECT_EQ(names.first(), "Unassigned");
    EXPECT_EQ(names.last(), "String");
}
