// The object templates of the designer, copied from the elements of the built-in styles.
#include "stylegen/StyleBuilder.h"

#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <memory>

namespace stylegen {

namespace {

// Copies the element named Name of Source, and its 1.5x, 2.0x and 3.0x siblings, into Owner.
void CopyElement(TSeStyleObject* source, const QString& name, TSeStyleObject* owner, const QString& as = QString())
{
    // A null Source, meaning the style lacks that control, or a missing element copies nothing and
    // leaves the template without that part.
    TSeStyleObject* element = source ? source->FindObjectByName(name) : nullptr;
    if (!element)
        return;
    // The scaled siblings are looked up beside the element, in its parent, by name plus suffix,
    // such as "Face15x". The empty suffix stands for the element itself. Siblings a style lacks
    // are skipped, as in unscaled styles.
    TSeStyleObject* parent = element->Parent();
    for (const char* suffix : {"", "15x", "20x", "30x"}) {
        TSeStyleObject* e = *suffix ? (parent ? parent->FindObjectByName(name + suffix) : nullptr) : element;
        if (!e)
            continue;
        // The copy is made without an owner, renamed to As (or Name) plus the same suffix, then
        // added under Owner.
        TSeStyleObject* copy = e->CreateCopy(nullptr);
        copy->SetName((as.isEmpty() ? name : as) + suffix);
        owner->Add(copy);
    }
}

// Creates an empty top-level template of the given kind and size, with colour clNone, and adds it
// to the document.
TSeStyleObject* NewTemplate(TSeStyleSource& doc, const QString& name, TSeKind kind, const TRect& bounds)
{
    auto* o = new TSeStyleObject(nullptr);
    o->SetName(name);
    o->SetKind(kind);
    o->SetBoundsRect(bounds);
    o->SetColor(clNone);
    doc.Add(o);
    return o;
}

struct Platform {
    const char* prefix;
    const char* resource;
};

} // namespace

void BuildTemplates(TSeStyleSource& doc)
{
    doc.SetName("Untitled");
    doc.SetVersion("1.0");
    doc.SetPlatformTarget("[MSWINDOWS]");
    doc.SetMobilePlatform(false);
    const Platform platforms[] = {{"MSWINDOWS_", "DefaultFMXWinStyle"},
                                  {"MACOS_", "DefaultFMXMacStyle"},
                                  {"IOS_", "DefaultFMXIOS7Style"},
                                  {"ANDROID_", "DefaultFMXAndroidStyle"}};
    // The four platform styles are built into temporary documents in full. FindBuiltinStyle is
    // dereferenced, so each resource name here must be in the manifest table. The documents are
    // freed when the function returns.
    std::unique_ptr<TSeStyleSource> sources[4];
    for (int i = 0; i < 4; ++i) {
        sources[i] = std::make_unique<TSeStyleSource>();
        BuildStyle(LookFor(*builtin::FindBuiltinStyle(platforms[i].resource)), *sources[i]);
    }
    // Used when a source style has no such control.
    auto size = [](TSeStyleObject* o) { return o ? o->BoundsRect() : TRect(0, 0, 80, 24); };
    auto find = [](TSeStyleSource& s, const char* name) { return s.GetObjectByName(name); };

    for (int i = 0; i < 4; ++i) {
        TSeStyleSource& s = *sources[i];
        const QString p = platforms[i].prefix;
        TSeStyleObject* button = find(s, "Button");
        // Button gets only the face. Button_Text adds the Button's text. Button_Glyph combines the
        // Button's face with the SpeedButton's glyph, at the SpeedButton's size.
        TSeStyleObject* t = NewTemplate(doc, p + "Button", TSeKind::skFMXButton, size(button));
        CopyElement(button, "Face", t);
        t = NewTemplate(doc, p + "Button_Text", TSeKind::skFMXButton, size(button));
        CopyElement(button, "Face", t);
        CopyElement(button, "Text", t);
        TSeStyleObject* speed = find(s, "SpeedButton");
        t = NewTemplate(doc, p + "Button_Glyph", TSeKind::skFMXGlyphButton, size(speed));
        CopyElement(button, "Face", t);
        CopyElement(speed, "Glyph", t);
        // The copied glyph is centred at 16 × 16, whatever its place in the source.
        if (TSeStyleObject* glyph = t->FindObjectByName("Glyph")) {
            glyph->SetAlign(TSeAlign::saCenter);
            glyph->SetBoundsRect(TRect(0, 0, 16, 16));
        }
    }
    for (int i = 0; i < 4; ++i) {
        TSeStyleObject* panel = find(*sources[i], "Panel");
        TSeStyleObject* t = NewTemplate(doc, QString(platforms[i].prefix) + "Panel", TSeKind::skFMXPanel, size(panel));
        CopyElement(panel, "Frame", t);
    }
    {
        TSeStyleObject* label = NewTemplate(doc, "Label", TSeKind::skFMXLabel, TRect(0, 0, 120, 20));
        // The label fonts come from the first source, MSWINDOWS, for every platform.
        label->SetFont(sources[0]->Fonts()->GetFont(TSeStyleFont::ktfStaticTextNormal));
        label->SetTextAlign(TSeTextAlign::taLeft);
        auto* text = new TSeTextObject(label);
        text->SetName("Text");
        text->SetAlign(TSeAlign::saClient);
        text->SetBoundsRect(TRect(0, 0, 120, 20));
        text->SetColor(clNone);
        text->SetFont(label->Font());
        text->SetTextAlign(TSeTextAlign::taLeft);
        // ActiveLabel is a text object, so it is built here and added directly instead of through
        // NewTemplate.
        auto* active = new TSeTextObject(nullptr);
        active->SetName("ActiveLabel");
        active->SetKind(TSeKind::skFMXActiveLabel);
        active->SetBoundsRect(TRect(0, 0, 120, 20));
        active->SetColor(clNone);
        TSeStyleFonts* f = sources[0]->Fonts();
        // One font is changed between calls. Hot adds an underline and its own colour. Pressed and
        // focused share one colour. Disabled takes the static-text disabled colour.
        TFont link(*f->GetFont(TSeStyleFont::ktfStaticTextNormal));
        link.SetColor(0xC06020); // a link blue ($00BBGGRR)
        active->SetFont(&link);
        link.SetColor(0xF09030);
        link.SetStyle(fsUnderline);
        active->SetFontHot(&link);
        link.SetColor(0x803010);
        active->SetFontPressed(&link);
        active->SetFontFocused(&link);
        link.SetColor(f->GetFont(TSeStyleFont::ktfStaticTextDisabled)->Color());
        // Clears the underline set for the hot state.
        link.SetStyle(0);
        active->SetFontDisabled(&link);
        doc.Add(active);
    }
    struct Kind {
        const char* name;
        const char* source;
        TSeKind kind;
        std::initializer_list<const char*> parts;
    };
    // The template name and the source object name can differ in case, for example "CheckBox" is
    // taken from "Checkbox".
    const Kind kinds[] = {
        {"Switch", "Switch", TSeKind::skFMXSwitch, {"Frame", "Thumb"}},
        {"Edit", "Edit", TSeKind::skFMXEdit, {"Frame"}},
        {"ProgressBar", "ProgressBar", TSeKind::skFMXProgressBar, {"Frame", "FrameVert"}},
        {"Trackbar", "Trackbar", TSeKind::skFMXTrackBar, {"TrackHorz", "TrackHotHorz", "ThumbHorz", "TrackVert", "TrackHotVert", "ThumbVert"}},
        {"CheckBox", "Checkbox", TSeKind::skFMXCheckBox, {"Unchecked", "Checked", "Text"}},
        {"RadioButton", "Radiobutton", TSeKind::skFMXRadioButton, {"Unchecked", "Checked", "Text"}},
    };
    // The control is the outer loop and the platform the inner one. This matches the order of
    // TemplateObjectNames.
    for (const Kind& kd : kinds)
        for (int i = 0; i < 4; ++i) {
            TSeStyleObject* source = find(*sources[i], kd.source);
            TSeStyleObject* t = NewTemplate(doc, QString(platforms[i].prefix) + kd.name, kd.kind, size(source));
            for (const char* part : kd.parts)
                CopyElement(source, part, t);
        }
    // Runs after every template is added. Each top-level object is linked to the document's
    // bitmaps and laid out at its size.
    for (int i = 0; i < doc.Count(); ++i) {
        TSeStyleObject* top = doc.GetObject(i);
        top->SetBitmaps(doc.Bitmaps());
        top->AligningAll();
    }
}

} // namespace stylegen
