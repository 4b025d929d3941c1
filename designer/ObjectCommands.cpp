// Adding objects by class and from the templates, duplicating, deleting and reordering them.
#include "designer/MainWindow.h"

#include "rtl/SysUtils.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

// The template menu: caption and template name; a nil caption is a separator.
const std::pair<const char*, const char*> TemplateEntries[] = {
    {"Add Button", "Button"},     {"Add Button with Text", "Button_Text"}, {"Add Button with Glyph", "Button_Glyph"},
    {nullptr, nullptr},           {"Add CheckBox", "CheckBox"},           {"Add RadioButton", "RadioButton"},
    {nullptr, nullptr},           {"Add Label", "Label"},                 {"Add Active Label", "ActiveLabel"},
    {nullptr, nullptr},           {"Add Edit", "Edit"},                   {"Add Panel", "Panel"},
    {"Add ProgressBar", "ProgressBar"}, {"Add TrackBar", "TrackBar"},     {"Add Switch", "Switch"},
};

// Indexed by the position of a button in AddClassButtons: button i adds an object of the class at
// i, so the buttons must be made in this order and number no more than these seven.
const TClassInfo* const AddClasses[] = {
    TSeStyleObject::StaticClassInfo(),  TSeBitmapObject::StaticClassInfo(), TSeActiveObject::StaticClassInfo(),
    TSeActiveBitmap::StaticClassInfo(), TSeSystemButton::StaticClassInfo(), TSeButtonObject::StaticClassInfo(),
    TSeTextObject::StaticClassInfo()};

// Creates an instance of Cls with no owner and answers it as a style object; a class whose
// instances are not style objects raises EInvalidOperation, and o frees the instance as it goes
// out of scope.
std::unique_ptr<TSeStyleObject> CreateStyleObject(const TClassInfo* cls)
{
    std::unique_ptr<TObject> o(cls->Create(nullptr));
    auto* styleObject = DynamicCast<TSeStyleObject>(o.get());
    if (!styleObject)
        throw EInvalidOperation(QStringLiteral("%1 is not a style object class").arg(cls->ClassName()));
    // Ownership passes from o to the result only once the cast has succeeded, so the throw above
    // still frees the instance.
    o.release();
    return std::unique_ptr<TSeStyleObject>(styleObject);
}

// Clears the lock on O and, depth first, on every descendant; nil children are skipped.
void Unlock(TSeStyleObject& o)
{
    o.SetLocked(false);
    for (int i = 0; i < o.Count(); ++i)
        if (TSeStyleObject* c = o.GetObject(i))
            Unlock(*c);
}

// Base, or Base followed by 2, 3, ... : the first name no top-level object carries.
QString UniqueTopLevelName(const TSeStyleSource& style, const QString& base)
{
    auto taken = [&style](const QString& name) {
        for (int i = 0; i < style.Count(); ++i)
            if (SysUtils::SameText(style.GetObject(i)->Name(), name))
                return true;
        return false;
    };
    QString name = base;
    // Tries Base, then Base2, Base3 and so on, compared without regard to case: with "Panel_Copy"
    // and "panel_copy2" both taken, the answer is "Panel_Copy3".
    for (int n = 2; taken(name); ++n)
        name = base + QString::number(n);
    return name;
}

// Puts Child at NewIndex among its owner's children.
void MoveChild(TSeStyleObject& owner, TSeStyleObject* child, int newIndex)
{
    // Rebuilds the order by removing every child and inserting each again in the wanted order:
    // with children A, B, C and C moved to index 1 the list becomes A, C, B. Child must be among
    // the owner's children.
    std::vector<TComponent*> children;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        children.push_back(owner.Components(i));
    children.erase(std::find(children.begin(), children.end(), child));
    children.insert(children.begin() + newIndex, child);
    for (TComponent* c : children)
        owner.RemoveComponent(c);
    for (TComponent* c : children)
        owner.InsertComponent(c);
}

} // namespace

// The template entries form one exclusive group, so the entry chosen last stays checked and a
// click on the button itself adds that template again.
void TfrmMain::CreateObjectCommands()
{
    TemplateMenu = new QMenu(this);
    auto* group = new QActionGroup(this);
    for (const auto& [caption, name] : TemplateEntries) {
        if (!caption) {
            TemplateMenu->addSeparator();
            continue;
        }
        QAction* item = TemplateMenu->addAction(QString::fromUtf8(caption));
        item->setCheckable(true);
        item->setData(QString::fromUtf8(name));
        group->addAction(item);
        TemplateItems.push_back(item);
        // Adding selects the new object, so a value pending in the inspector is written first;
        // a refused one stops the command as it stops every other.
        connect(item, &QAction::triggered, this, [this, item] {
            RunDocumentCommand([&] {
                item->setChecked(true);
                AddTemplateObject(item->data().toString());
            });
        });
    }
    // The first template is what the button adds before any entry has been chosen.
    TemplateItems[0]->setChecked(true);
    TemplateButton->setMenu(TemplateMenu);
    connect(TemplateButton, &QToolButton::clicked, this, [this] { RunDocumentCommand([this] { AddCheckedTemplate(); }); });

    for (size_t i = 0; i < AddClassButtons.size(); ++i)
        connect(AddClassButtons[i], &QToolButton::clicked, this,
                [this, i] { RunDocumentCommand([&] { AddObjectOfClass(AddClasses[i]); }); });
    // Delete and the move buttons only run guarded, not through RunDocumentCommand, so a value
    // pending in the inspector is not written before them.
    auto guard = [](auto body) { return [body] { Guarded(body); }; };
    // A copy takes the value typed into the inspector.
    connect(DuplicateButton, &QToolButton::clicked, this, [this] { RunDocumentCommand([this] { DuplicateObject(); }); });
    connect(DuplicateItem, &QAction::triggered, this, [this] { RunDocumentCommand([this] { DuplicateObject(); }); });
    connect(DeleteButton, &QToolButton::clicked, this, guard([this] { DeleteObject(); }));
    connect(DeleteItem, &QAction::triggered, this, guard([this] { DeleteObject(); }));
    connect(UpButton, &QToolButton::clicked, this, guard([this] { MoveObject(-1); }));
    connect(DownButton, &QToolButton::clicked, this, guard([this] { MoveObject(1); }));
}

// The parent for a new object: the selection, else the root; nil when neither is set.
TSeStyleObject* TfrmMain::SelectedOrRoot() const { return FSelected ? FSelected : FRoot; }

void TfrmMain::AddObjectOfClass(const TClassInfo* ObjectClass)
{
    if (!FStyleSource)
        return;
    // The counter only grows, so each object gets a new number after its class name minus the
    // first three characters: a class named TSeTextObject with FCount at 4 gives "TextObject5".
    ++FCount;
    const QString name = ObjectClass->ClassName().mid(3) + QString::number(FCount);
    std::unique_ptr<TSeStyleObject> o = CreateStyleObject(ObjectClass);
    TSeStyleObject* created = o.get();
    // With a selection or root the object becomes its child, 30 by 20 at the parent's top-left
    // corner; with neither it is added at the top level, 200 by 100 at the origin, and becomes the
    // root.
    if (TSeStyleObject* parent = SelectedOrRoot()) {
        o->SetBoundsRect(TRect(parent->Left(), parent->Top(), parent->Left() + 30, parent->Top() + 20));
        o->SetName(name);
        o->SetBitmaps(FStyleSource->Bitmaps());
        parent->Add(o.release());
    } else {
        o->SetBoundsRect(TRect(0, 0, 200, 100));
        o->SetName(name);
        o->SetBitmaps(FStyleSource->Bitmaps());
        FStyleSource->Add(o.release());
        FRoot = created;
    }
    FSelected = created;
    RefreshWorkArea();
    RebuildStyleTree(true);
    SelectTreeNodeOf(created);
    SelectStyleObject(created);
    created->SetLocked(false);
    SetModified(true);
}

void TfrmMain::AddTemplateObject(const QString& Name)
{
    QString prefix;
    // Labels are looked up by their bare name; any other template gets the prefix of the first
    // platform the upper-cased target names in brackets, else MSWINDOWS_: a target "[iOS]" turns
    // "Button" into "IOS_Button".
    if (Name != QStringLiteral("Label") && Name != QStringLiteral("ActiveLabel")) {
        const QString target = SysUtils::UpperCase(FStyleSource->PlatformTarget());
        prefix = QStringLiteral("MSWINDOWS_");
        for (const char* p : {"MSWINDOWS", "MACOS", "IOS", "ANDROID"})
            if (target.contains(QStringLiteral("[%1]").arg(QLatin1String(p)))) {
                prefix = QLatin1String(p) + QStringLiteral("_");
                break;
            }
    }
    // Template names are matched without regard to case ("TrackBar" finds "..._Trackbar").
    TSeStyleObject* found = nullptr;
    // A name that finds no template, or a copy that cannot be made, adds nothing and leaves the
    // document unmodified.
    for (int i = 0; i < FStyleTempSource->Count() && !found; ++i)
        if (SysUtils::SameText(FStyleTempSource->GetObject(i)->Name(), prefix + Name))
            found = FStyleTempSource->GetObject(i);
    if (!found)
        return;
    ++FCount;
    std::unique_ptr<TSeStyleObject> copy(found->CreateCopy(nullptr));
    if (!copy)
        return;
    // The copy always goes to the top level, named by the counter and the template:
    // "StyleObject7_Switch" once FCount reaches 7.
    copy->SetName(QStringLiteral("StyleObject%1_%2").arg(FCount).arg(Name));
    copy->SetBitmaps(FStyleSource->Bitmaps());
    TSeStyleObject* added = copy.get();
    FStyleSource->Add(copy.release());
    FSelected = added;
    RefreshWorkArea();
    RebuildStyleTree(true);
    SelectTreeNodeOf(added);
    SelectStyleObject(added);
    SetModified(true);
}

void TfrmMain::AddCheckedTemplate()
{
    for (QAction* item : TemplateItems)
        if (item->isChecked()) {
            AddTemplateObject(item->data().toString());
            return;
        }
}

void TfrmMain::DuplicateObject()
{
    // Only top-level objects are duplicated; a child, or no selection, does nothing.
    if (!FSelected || FSelected->Parent())
        return;
    std::unique_ptr<TSeStyleObject> copy(FSelected->CreateCopy(nullptr));
    if (!copy)
        return;
    // The copy is named after the original with "_Copy" and a number if needed, and is unlocked
    // with all its descendants.
    copy->SetName(UniqueTopLevelName(*FStyleSource, FSelected->Name() + QStringLiteral("_Copy")));
    Unlock(*copy);
    copy->SetBitmaps(FStyleSource->Bitmaps());
    TSeStyleObject* added = copy.get();
    FStyleSource->Add(copy.release());
    RefreshWorkArea();
    RebuildStyleTree(true);
    SelectTreeNodeOf(added);
    SelectStyleObject(added);
    SetModified(true);
}

void TfrmMain::DeleteObject()
{
    TSeStyleObject* victim = FSelected;
    if (!victim ||
        MessageDlg(QStringLiteral("Delete object?"), TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel},
                   0) != mrOk)
        return;
    // The owner is read while the object still exists; after the delete it is selected again and
    // its node expanded.
    TSeStyleObject* owner = victim->Parent();
    // Nothing may point at the object once it is freed (the image-link dialog lets go through
    // its free notification).
    ReleaseSelection();
    if (owner)
        owner->Remove(victim);
    else
        FStyleSource->Remove(victim);
    delete victim;
    RefreshWorkArea();
    RebuildStyleTree(true);
    if (owner) {
        SelectTreeNodeOf(owner);
        SelectStyleObject(owner);
        if (QTreeWidgetItem* node = StyleTree->currentItem())
            StyleTree->expandRecursively(StyleTree->indexFromItem(node));
    }
    SetModified(true);
}

void TfrmMain::MoveObject(int Delta)
{
    TSeStyleObject* o = FSelected;
    if (!o)
        return;
    // A child moves one place among its owner's children, a top-level object trades places with
    // its neighbour in the style; a move past either end leaves the order as it was.
    if (TSeStyleObject* owner = o->Parent()) {
        const int index = o->ComponentIndex();
        const int target = index + Delta;
        if (target >= 0 && target < owner->ComponentCount())
            MoveChild(*owner, o, target);
    } else {
        // The top-level position is found by a scan; an object not in the style keeps index -1 and
        // is not moved.
        int index = -1;
        for (int i = 0; i < FStyleSource->Count(); ++i)
            if (FStyleSource->GetObject(i) == o)
                index = i;
        const int target = index + Delta;
        if (index >= 0 && target >= 0 && target < FStyleSource->Count())
            FStyleSource->Exchange(o, FStyleSource->GetObject(target));
    }
    // The tree is rebuilt without firing its change, and the moved object is selected again.
    RebuildStyleTree(false);
    SelectStyleObject(o);
    SetModified(true);
}
