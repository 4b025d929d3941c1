/*
 * Holds one style: its image list, its top-level style objects, and its colour, system colour and
 * font tables. Reading and writing go through a TSeStyleFilter pointed back at this source, and
 * each read starts by clearing images and objects. Objects are owned in FObjects and found by
 * index, kind or a backslash path. Replacing an image and Assign both run AfterLoad on the objects
 * after the image list has changed. FillColorsAndFonts derives table entries from named objects,
 * so it only has effect once objects are loaded.
 */
#include "style-engine/StyleSource.h"

#include "rtl/SaveFileStream.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleFilter.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

const TClassInfo* TSeStyleSource::StaticClassInfo()
{
    using C = TSeStyleSource;
    // Built once as a static; RetinaDisplay and DisplayNames are not listed as properties here,
    // though Assign copies them.
    static const TClassInfo* info =
        TClassInfoBuilder<C>("TSeStyleSource", TComponent::StaticClassInfo())
            .Prop("Name", TypeInfoString(), &C::Name, &C::SetName)
            .Prop("Version", TypeInfoString(), &C::Version, &C::SetVersion)
            .Prop("Author", TypeInfoString(), &C::Author, &C::SetAuthor)
            .Prop("AuthorEMail", TypeInfoString(), &C::AuthorEMail, &C::SetAuthorEMail)
            .Prop("AuthorURL", TypeInfoString(), &C::AuthorURL, &C::SetAuthorURL)
            .Prop("MobilePlatform", TypeInfoBoolean(), &C::MobilePlatform, &C::SetMobilePlatform)
            .Prop("PlatformTarget", TypeInfoString(), &C::PlatformTarget, &C::SetPlatformTarget)
            .Build();
    return info;
}

TSeStyleSource::TSeStyleSource(TComponent* owner)
    : TComponent(owner), FBitmaps(std::make_unique<TseBitmapList>()), FColors(std::make_unique<TSeStyleColors>()),
      FSysColors(std::make_unique<TSeStyleSysColors>()), FFonts(std::make_unique<TSeStyleFonts>())
{
}

TSeStyleSource::~TSeStyleSource() { Clear(); }

// Only images and objects are dropped; the name and author fields and the colour and font tables
// are kept.
void TSeStyleSource::Clear()
{
    FBitmaps->Clear();
    FObjects.clear();
}

// Takes ownership of a non-null object; a null pointer is ignored.
void TSeStyleSource::Add(TSeStyleObject* styleObject)
{
    if (styleObject)
        FObjects.emplace_back(styleObject);
}

void TSeStyleSource::Remove(TSeStyleObject* styleObject)
{
    auto it = std::find_if(FObjects.begin(), FObjects.end(), [&](const auto& o) { return o.get() == styleObject; });
    if (it == FObjects.end())
        return;
    // Releasing before erase keeps the object alive, handing ownership back to the caller; a
    // pointer not in the list is ignored.
    it->release();
    FObjects.erase(it);
}

void TSeStyleSource::Exchange(TSeStyleObject* styleObject1, TSeStyleObject* styleObject2)
{
    auto find = [this](TSeStyleObject* o) {
        return std::find_if(FObjects.begin(), FObjects.end(), [o](const auto& p) { return p.get() == o; });
    };
    auto a = find(styleObject1);
    auto b = find(styleObject2);
    // Either pointer missing throws EListError; passing the same object twice swaps it with itself
    // and changes nothing.
    if (a == FObjects.end() || b == FObjects.end())
        throw EListError("List index out of bounds (-1)");
    std::iter_swap(a, b);
}

TSeStyleObject* TSeStyleSource::GetObject(int index) const
{
    // While FIsChanging is set every index answers nil, so loops over Count and GetObject, such as
    // ForEachFont's, see no objects.
    if (FIsChanging || index < 0 || index >= Count())
        return nullptr;
    return FObjects[size_t(index)].get();
}

TSeStyleObject* TSeStyleSource::GetObjectByKind(TSeKind kind) const
{
    // Only top-level objects are searched, in list order; the first match wins.
    for (const auto& o : FObjects)
        if (o->Kind() == kind)
            return o.get();
    return nullptr;
}

TSeStyleObject* TSeStyleSource::GetObjectByName(const QString& name) const
{
    // Only the first backslash splits: for "Form\Title\Text" the head is "Form" and the tail
    // "Title\Text", passed whole to FindObjectByName.
    const int slash = name.indexOf('\\');
    const QString head = slash >= 0 ? name.left(slash) : QString();
    const QString tail = slash >= 0 ? name.mid(slash + 1) : QString();
    for (const auto& o : FObjects) {
        // Each object is tried against the whole name before the head, so an object literally
        // named with a backslash can still match.
        if (SysUtils::SameText(o->Name(), name))
            return o.get();
        // The first top-level object named like the head ends the walk, found or not.
        if (slash >= 0 && SysUtils::SameText(o->Name(), head))
            return o->FindObjectByName(tail);
    }
    return nullptr;
}

TSeStyleObject* TSeStyleSource::Form() const
{
    // The name is tried first, so an object named Form wins over an earlier object of kind skForm.
    if (TSeStyleObject* form = GetObjectByName("Form"))
        return form;
    return GetObjectByKind(TSeKind::skForm);
}

bool TSeStyleSource::ReplaceBitmap(TseBitmap* source, TseBitmap* dest)
{
    // dest must be a different image not already in the list; otherwise nothing changes and false
    // is returned.
    if (!source || !dest || source == dest || FBitmaps->IndexOf(dest) >= 0)
        return false;
    const int index = FBitmaps->IndexOf(source);
    if (index < 0)
        return false;
    // dest takes source's name and index, so a lookup by that name or position now finds dest.
    dest->SetName(source->Name());
    std::unique_ptr<TseBitmap> old = FBitmaps->Extract(source);
    // The list takes ownership of dest; the caller must not free it afterwards.
    FBitmaps->Insert(index, std::unique_ptr<TseBitmap>(dest));
    // Runs after the swap so each object reloads against the new list contents.
    for (const auto& o : FObjects)
        o->AfterLoad();
    return true; // `old` goes here: links still pointing at it lose it
}

void TSeStyleSource::Assign(const TPersistent* source)
{
    const auto* src = DynamicCast<TSeStyleSource>(source);
    if (!src) {
        TComponent::Assign(source);
        return;
    }
    // Without this, Clear would empty the very source about to be copied.
    if (src == this)
        return;
    // The tables are not cleared here; the Assign calls at the end overwrite them.
    Clear();
    FName = src->FName;
    FVersion = src->FVersion;
    FAuthor = src->FAuthor;
    FAuthorEMail = src->FAuthorEMail;
    FAuthorURL = src->FAuthorURL;
    FMobilePlatform = src->FMobilePlatform;
    FRetinaDisplay = src->FRetinaDisplay;
    FDisplayNames = src->FDisplayNames;
    FPlatformTarget = src->FPlatformTarget;
    // Images are copied in order with their names, so the copied objects can find images by the
    // same names in this list.
    for (int i = 0; i < src->FBitmaps->Count(); ++i) {
        const TseBitmap* image = src->FBitmaps->GetImage(i);
        auto copy = std::make_unique<TseBitmap>();
        copy->Assign(image);
        copy->SetName(image->Name());
        FBitmaps->Add(std::move(copy));
    }
    for (const auto& o : src->FObjects) {
        std::unique_ptr<TSeStyleObject> copy(o->CreateCopy(nullptr));
        if (!copy)
            continue; // a class that is not registered cannot be copied
        // Ownership passes to the list before SetBitmaps and AfterLoad, so the copy stays owned
        // even if either throws.
        TSeStyleObject* added = copy.release();
        Add(added);
        // Copies use this source's image list, not the source's, before AfterLoad runs on them.
        added->SetBitmaps(FBitmaps.get());
        added->AfterLoad();
    }
    // Tables are copied last, after every object is in place.
    FFonts->Assign(src->FFonts.get());
    FColors->Assign(src->FColors.get());
    FSysColors->Assign(src->FSysColors.get());
}

void TSeStyleSource::ResetClientMasks()
{
    // Only the first skClient found under each top-level object is unmasked.
    for (const auto& o : FObjects)
        if (TSeStyleObject* client = o->FindObjectByKind(TSeKind::skClient))
            client->SetMasked(false);
}

bool TSeStyleSource::ReadFrom(TStream& stream)
{
    TSeStyleFilter filter;
    // Clearing first means that after a read that fails or throws, the previous images and objects
    // are gone.
    Clear();
    filter.SetStyleSource(this);
    const bool accepted = filter.ReadStyle(stream);
    // Reached only when ReadStyle returns; if it throws, the masks are left as read.
    ResetClientMasks();
    return accepted;
}

bool TSeStyleSource::LoadFromStream(TStream& stream) { return ReadFrom(stream); }

bool TSeStyleSource::LoadFromFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    QString path = fileName;
    // A name like "dark.vsf" missing from the current directory is tried as applicationDirPath() +
    // "/dark.vsf"; "C:dark.vsf" counts as a full path through its drive letter.
    if (!QFileInfo::exists(path)) {
        // A bare name is looked for again beside the executable; a full path is not.
        const bool drive = fileName.size() > 1 && fileName[1] == ':';
        if (drive || QDir::isAbsolutePath(fileName) || !QCoreApplication::instance())
            return false;
        path = QCoreApplication::applicationDirPath() + '/' + fileName;
        if (!QFileInfo::exists(path))
            return false;
    }
    TFileStream file(path, fmOpenRead | fmShareDenyNone);
    // Whatever stops the reading once the file is open (a cut end, damaged zlib data, a bad
    // record, a number or colour that is none) is damage to the file, said in one form that names it.
    try {
        return ReadFrom(file);
    } catch (const Exception& e) {
        // Only exceptions derived from Exception are wrapped; others pass through unchanged.
        throw EReadError(QString("Error reading \"%1\": the style file is damaged (%2)").arg(path, e.Message()));
    }
}

void TSeStyleSource::SaveToStream(TStream& stream)
{
    TSeStyleFilter filter;
    filter.SetStyleSource(this);
    filter.WriteStyle(stream);
}

void TSeStyleSource::SaveToFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    TSaveFileStream file(fileName);
    SaveToStream(file);
    // Reached only when SaveToStream returns without throwing.
    file.Commit();
}

// Both take a delta and leave the tables and objects as they are.
void TSeStyleSource::ChangeStyleSourceHue(int) {}
void TSeStyleSource::ChangeStyleSourceBrightness(int) {}

void TSeStyleSource::ForEachFont(const std::function<void(TFont&)>& apply) const
{
    // Table fonts first, then each top-level object depth-first: its Font(), the four state fonts
    // of a text object, then its children.
    for (int i = 0; i < StyleFontCount; ++i)
        apply(*FFonts->GetFont(TSeStyleFont(i)));
    // A std::function is needed so the lambda can call itself for children.
    std::function<void(TSeStyleObject*)> visit = [&](TSeStyleObject* o) {
        if (TFont* f = o->Font())
            apply(*f);
        if (auto* text = DynamicCast<TSeTextObject>(o))
            for (TFont* f : {text->FontHot(), text->FontPressed(), text->FontFocused(), text->FontDisabled()})
                apply(*f);
        for (int i = 0; i < o->Count(); ++i)
            if (TSeStyleObject* c = o->GetObject(i))
                visit(c);
    };
    for (int i = 0; i < Count(); ++i)
        if (TSeStyleObject* o = GetObject(i))
            visit(o);
}

// ---------------------------------------------------------------------------------------------
// Colours and fonts from the objects

namespace {

// The font an object shows in State, as the font table takes it.
const TFont* StateFont(const TSeStyleObject* o, TSeState state)
{
    // Starts from Font(), which for the active classes already depends on the object's current
    // state; the requested state then overrides it where a class has a font for that state. A
    // TSeActiveBitmap asked for ssDisabled keeps Font().
    const TFont* font = o->Font();
    const bool hotOrFocused = state == TSeState::ssHot || state == TSeState::ssFocused;
    if (const auto* a = DynamicCast<TSeActiveObject>(o)) {
        if (hotOrFocused)
            font = a->ActiveFont();
        else if (state == TSeState::ssDisabled)
            font = a->DisabledFont();
    } else if (const auto* b = DynamicCast<TSeActiveBitmap>(o)) {
        // TSeSystemButton derives from TSeActiveBitmap and so takes this branch too.
        if (hotOrFocused)
            font = b->ActiveFont();
    } else if (const auto* t = DynamicCast<TSeTextObject>(o)) {
        switch (state) {
        case TSeState::ssHot: font = t->FontHot(); break;
        case TSeState::ssPressed: font = t->FontPressed(); break;
        case TSeState::ssFocused: font = t->FontFocused(); break;
        case TSeState::ssDisabled: font = t->FontDisabled(); break;
        default: break;
        }
    }
    return font;
}

// Pairs a font table slot with the state whose font fills it.
struct TFontSlot {
    TSeStyleFont Slot;
    TSeState State;
};

} // namespace

void TSeStyleSource::FillColorsAndFonts()
{
    using K = TSeStyleColor;
    using F = TSeStyleFont;
    using S = TSeState;
    // An object that is not found leaves those colours as they were.
    auto colors = [this](const char* name, std::initializer_list<K> targets) {
        if (TSeStyleObject* o = GetObjectByName(QLatin1String(name)))
            for (K k : targets)
                FColors->SetColor(k, o->Color());
    };
    colors("form", {K::ktcWindow});
    colors("listbox", {K::ktcListBox, K::ktcListBoxDisabled, K::ktcListView, K::ktcTreeView});
    colors("categorybuttons", {K::ktcCategoryButtons});
    colors("categorypanelgroup", {K::ktcCategoryPanelGroup});
    colors("combobox", {K::ktcComboBox, K::ktcComboBoxDisabled});
    colors("grid", {K::ktcGrid});
    // The border colour is fixed whatever the objects hold.
    FColors->SetColor(K::ktcBorder, clBlack);
    colors("container", {K::ktcPanel, K::ktcPanelDisabled});
    colors("button", {K::ktcButton, K::ktcButtonHot, K::ktcButtonPressed, K::ktcButtonFocused, K::ktcButtonDisabled});
    colors("edit", {K::ktcEdit, K::ktcEditDisabled});
    if (TSeStyleObject* hint = GetObjectByName("hint"))
        FColors->SetColor(K::ktcHintGradientBase, hint->Color());
    else
        FColors->SetColor(K::ktcHintGradientBase, clInfoBk);

    auto take = [this](const TSeStyleObject* o, std::initializer_list<TFontSlot> targets) {
        for (const TFontSlot& s : targets)
            FFonts->SetFont(s.Slot, StateFont(o, s.State));
    };
    // X in Y: the first object named X at or below the top-level object Y.
    auto find = [this](const char* x, const char* y) -> TSeStyleObject* {
        TSeStyleObject* top = GetObjectByName(QLatin1String(y));
        // Nil when the top-level object is missing or holds nothing of that name.
        return top ? top->FindObjectByName(QLatin1String(x)) : nullptr;
    };

    if (TSeStyleObject* form = GetObjectByName("form"))
        if (TSeStyleObject* title = form->FindObjectByKind(TSeKind::skTitle))
            take(title, {{F::ktfCaptionTextNormal, S::ssFocused}, {F::ktfCaptionTextInactive, S::ssNormal}});
    if (TSeStyleObject* o = find("text", "button"))
        take(o, {{F::ktfButtonTextNormal, S::ssNormal},
                 {F::ktfButtonTextPressed, S::ssPressed},
                 {F::ktfButtonTextHot, S::ssHot},
                 {F::ktfButtonTextFocused, S::ssFocused},
                 {F::ktfButtonTextDisabled, S::ssDisabled}});
    if (TSeStyleObject* o = find("text", "checkbox"))
        take(o, {{F::ktfCheckBoxTextNormal, S::ssNormal},
                 {F::ktfCheckBoxTextPressed, S::ssPressed},
                 {F::ktfCheckBoxTextHot, S::ssHot},
                 {F::ktfCheckBoxTextFocused, S::ssFocused},
                 {F::ktfCheckBoxTextDisabled, S::ssDisabled}});
    if (TSeStyleObject* o = find("text", "radiobutton"))
        take(o, {{F::ktfRadioButtonTextNormal, S::ssNormal},
                 {F::ktfRadioButtonTextPressed, S::ssPressed},
                 {F::ktfRadioButtonTextHot, S::ssHot},
                 {F::ktfRadioButtonTextFocused, S::ssFocused},
                 {F::ktfRadioButtonTextDisabled, S::ssDisabled}});
    if (TSeStyleObject* o = find("caption", "groupbox"))
        take(o, {{F::ktfGroupBoxTextNormal, S::ssNormal}, {F::ktfGroupBoxTextDisabled, S::ssDisabled}});
    // The window text fonts are fixed values, not taken from any object.
    for (F slot : {F::ktfWindowTextNormal, F::ktfWindowTextDisabled}) {
        TFont* font = FFonts->GetFont(slot);
        font->SetName("Tahoma");
        font->SetSize(8);
        font->SetColor(clBlack);
        font->SetStyle(0);
    }
    if (TSeStyleObject* o = find("text", "edit")) {
        take(o, {{F::ktfEditBoxTextNormal, S::ssNormal},
                 {F::ktfEditBoxTextFocused, S::ssFocused},
                 {F::ktfEditBoxTextHot, S::ssHot},
                 {F::ktfEditBoxTextSelected, S::ssNormal},
                 {F::ktfEditBoxTextDisabled, S::ssDisabled}});
        // Runs after take, so the selected edit font keeps the normal font but is always white.
        FFonts->GetFont(F::ktfEditBoxTextSelected)->SetColor(clWhite);
    }
    if (TSeStyleObject* o = find("item", "listbox"))
        take(o, {{F::ktfListItemTextNormal, S::ssNormal},
                 {F::ktfListItemTextHot, S::ssNormal},
                 {F::ktfListItemTextSelected, S::ssFocused},
                 {F::ktfListItemTextFocused, S::ssNormal},
                 {F::ktfListItemTextDisabled, S::ssDisabled}});
    if (TSeStyleObject* o = find("item", "menubar"))
        take(o, {{F::ktfMenuItemTextNormal, S::ssNormal},
                 {F::ktfMenuItemTextHot, S::ssHot},
                 {F::ktfMenuItemTextSelected, S::ssFocused},
                 {F::ktfMenuItemTextDisabled, S::ssDisabled}});
    if (TSeStyleObject* o = find("toolbaritem", "menubar"))
        take(o, {{F::ktfToolItemTextNormal, S::ssNormal},
                 {F::ktfToolItemTextHot, S::ssHot},
                 {F::ktfToolItemTextSelected, S::ssFocused},
                 {F::ktfToolItemTextDisabled, S::ssDisabled}});
    if (TSeStyleObject* o = find("item", "popupmenu")) {
        take(o, {{F::ktfPopupMenuItemTextNormal, S::ssNormal},
                 {F::ktfPopupMenuItemTextHot, S::ssHot},
                 {F::ktfPopupMenuItemTextSelected, S::ssFocused},
                 {F::ktfPopupMenuItemTextDisabled, S::ssDisabled}});
        // Set after take, so a disabled popup item is always gray whatever the object's disabled
        // font says.
        FFonts->GetFont(F::ktfPopupMenuItemTextDisabled)->SetColor(clGray);
    }
}
