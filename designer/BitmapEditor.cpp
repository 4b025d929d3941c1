/*
 * A designer property editor for bitmap links of style objects opens one shared dialog, made on
 * demand under a host widget, that lists the style's images, shows the chosen one zoomed and takes
 * a rectangle's corners from left and right clicks. Bind ties the dialog to a style object and its
 * link and loads the link, and Apply writes image, name and rectangle back and calls the host's
 * callback. A watcher component gets free notification of the bound object and unbinds the dialog
 * when it goes. List rows carry image pointers that are checked against the style's current list
 * before each use.
 */
#include "designer/BitmapEditor.h"

#include "designer/DesignerPaint.h"
#include "graphics/Bitmap.h"
#include "rtl/Component.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

DEFINE_PROPERTY_EDITOR_CLASS(TBitmapPropertyEditor, TClassProperty::ClassRef())

TPropertyAttributes TBitmapPropertyEditor::GetAttributes() { return {paDialog, paReadOnly}; }

QString TBitmapPropertyEditor::GetValue() { return QStringLiteral("(Bitmap)"); }

void TBitmapPropertyEditor::Edit()
{
    // Only a single edited component is handled; a multiple selection opens nothing.
    if (PropCount() != 1)
        return;
    auto* object = DynamicCast<TSeStyleObject>(GetComponent(0));
    TfrmBitmapEditor* dialog = BitmapEditorDialog();
    if (!object || !dialog)
        return;
    // The link is null when the property holds no TseBitmapLink; Bind then only fills the image
    // list.
    auto* link = DynamicCast<TseBitmapLink>(GetObjectProp(object, GetPropInfo()));
    dialog->Bind(object, link);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void RegisterBitmapPropertyEditor()
{
    EnlistPropertyEditor(TseBitmapLink::StaticClassInfo()->TypeInfo(), nullptr, QStringLiteral("Bitmap"),
                         TBitmapPropertyEditor::ClassRef());
    for (const char* name : {"MaskedAngles", "MaskedBorder"})
        EnlistPropertyEditor(TypeInfoBoolean(), TSeStyleObject::StaticClassInfo(), QString::fromUtf8(name), nullptr);
}

namespace {

// State shared by all editors: QPointer becomes null when the dialog is destroyed, so a deleted
// dialog is made again on the next request.
QPointer<QWidget> Host;
std::function<void()> HostApplied;
QPointer<TfrmBitmapEditor> Dialog;

// The list of images: its current row is the highlighted one or none. Qt makes the first row
// current, unhighlighted, when the list gets the focus with none; that row is let go again, so
// the next arrow key starts from the top and End goes to the last row.
class TImageListBox : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QListWidget::focusInEvent(e);
        // Undoes Qt's unhighlighted current row set on focus, so the first arrow key starts at the
        // top.
        if (selectedItems().isEmpty() && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // With no current row, End would otherwise not reach the last row; it is returned
        // directly.
        if (!currentIndex().isValid() && count() > 0 && action == MoveEnd)
            return indexFromItem(item(count() - 1));
        return QListWidget::moveCursor(action, modifiers);
    }
};

class TViewBox : public QWidget {
public:
    TViewBox(TfrmBitmapEditor& owner, QWidget* parent) : QWidget(parent), FOwner(owner)
    {
        // Tracking lets plain moves, with no button held, update the position label.
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        // Small placeholder size until an image is chosen; ResizeView sets the real one.
        resize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Guarded([&] {
            QPainter p(this);
            FOwner.PaintView(p);
        });
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        Guarded([&] { FOwner.ViewMouseMove(e->position().toPoint().x(), e->position().toPoint().y()); });
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        Guarded([&] { FOwner.ViewMouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y()); });
    }

private:
    TfrmBitmapEditor& FOwner;
};

// Exclusive-or of Color into every other pixel of a line from (X0, Y0) towards (X1, Y1),
// stopping before the end point; horizontal or vertical only.
void XorDottedLine(TBitmap& b, int x0, int y0, int x1, int y1, uint32_t color)
{
    // Steps are -1, 0 or 1 on each axis. Example from (2, 5) to (2, 9): y 5 and 7 are toggled, 6
    // and 8 skipped, and 9 is never reached.
    const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
    int n = 0;
    for (int x = x0, y = y0; (x != x1 || y != y1); x += dx, y += dy, ++n) {
        // Pixels outside the bitmap are skipped but still count towards the alternation.
        if (n % 2 == 0 && x >= 0 && y >= 0 && x < b.Width() && y < b.Height()) {
            auto* p = reinterpret_cast<uint32_t*>(b.ScanLine(y)) + x;
            *p = ((*p ^ color) & 0x00FFFFFFu) | 0xFF000000u;
        }
        if (dx == 0 && dy == 0)
            break;
    }
}

} // namespace

class TfrmBitmapEditor::TWatcher : public TComponent {
public:
    explicit TWatcher(TfrmBitmapEditor& owner) : TComponent(nullptr), FOwner(owner) {}
    void Watch(TComponent* c)
    {
        // The previous component's notification is dropped first, so at most one component is
        // watched at a time.
        if (FWatched)
            FWatched->RemoveFreeNotification(this);
        FWatched = c;
        if (c)
            c->FreeNotification(this);
    }
    ~TWatcher() override { Watch(nullptr); }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == TOperation::opRemove && component == FWatched) {
            // Cleared before Unbind, whose Watch(nullptr) would otherwise ask the component being
            // removed to drop its notification.
            FWatched = nullptr;
            FOwner.Unbind();
        }
    }

private:
    TfrmBitmapEditor& FOwner;
    TComponent* FWatched = nullptr;
};

void SetBitmapEditorHost(QWidget* NewHost, std::function<void()> OnApplied)
{
    // A dialog under another parent is destroyed; the QPointer nulls and the next request builds
    // one under the new host.
    if (Dialog && Dialog->parentWidget() != NewHost)
        delete Dialog.data();
    Host = NewHost;
    HostApplied = std::move(OnApplied);
    if (Dialog)
        Dialog->OnApplied = HostApplied;
}

TfrmBitmapEditor* BitmapEditorDialog(bool Create)
{
    // A dialog is made only on request and only once a host is set; otherwise null is returned.
    if (!Dialog && Create && Host) {
        Dialog = new TfrmBitmapEditor(Host);
        Dialog->OnApplied = HostApplied;
    }
    return Dialog.data();
}

TfrmBitmapEditor::TfrmBitmapEditor(QWidget* Parent)
    : QDialog(Parent, Qt::Window), FChoice(std::make_unique<TseBitmapLink>()),
      FWatcher(std::make_unique<TWatcher>(*this))
{
    setObjectName(QStringLiteral("frmBitmapEditor"));
    setWindowTitle(QStringLiteral("Bitmap Property"));
    resize(631, 449);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    auto* apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    PositionLabel = new QLabel(QStringLiteral("0:0"), this);
    SizeLabel = new QLabel(QStringLiteral("0:0"), this);
    for (QLabel* l : {PositionLabel, SizeLabel}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(110);
    }
    ZoomList = new QComboBox(this);
    // The rows match the scales 1, 2, 4 and 8 in SetZoomIndex.
    ZoomList->addItems({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("400"), QStringLiteral("800")});
    top->addWidget(apply);
    top->addWidget(cancel);
    top->addWidget(PositionLabel);
    top->addWidget(SizeLabel);
    top->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    top->addWidget(ZoomList);
    top->addStretch();
    layout->addLayout(top);

    auto* body = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    auto* data = new QGroupBox(QStringLiteral("Data:"), this);
    auto* dataLayout = new QVBoxLayout(data);
    RectEdit = new QLineEdit(data);
    RectEdit->setReadOnly(true);
    EntireCheck = new QCheckBox(QStringLiteral("Assign entire bitmap"), data);
    auto* empty = new QPushButton(QStringLiteral("Empty"), data);
    dataLayout->addWidget(RectEdit);
    dataLayout->addWidget(EntireCheck);
    dataLayout->addWidget(empty);
    left->addWidget(data);
    left->addWidget(new QLabel(QStringLiteral("Bitmaps:"), this));
    ImageList = new TImageListBox(this);
    left->addWidget(ImageList);
    body->addLayout(left, 0);
    auto* scroll = new QScrollArea(this);
    View = new TViewBox(*this, scroll);
    scroll->setWidget(View);
    body->addWidget(scroll, 1);
    layout->addLayout(body);

    connect(apply, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // A false result, after its warning, leaves the dialog open for another choice.
            if (ApplyLink())
                hide();
        });
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(empty, &QPushButton::clicked, this, [this] { Guarded([this] { Empty(); }); });
    // The choice is the highlighted row: a click, an arrow key, Home, End or a typed letter
    // selects one. Focus entering the list selects nothing (see TImageListBox).
    connect(ImageList, &QListWidget::itemSelectionChanged, this, [this] {
        Guarded([this] {
            const QList<QListWidgetItem*> selected = ImageList->selectedItems();
            SetChoice(selected.isEmpty() ? nullptr : ImageOf(selected.first()));
            // A cleared selection also drops the current row, so the list stays at no highlighted
            // row.
            if (selected.isEmpty())
                ImageList->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            ResizeView();
        });
    });
    // A click on the already selected row changes no selection, so the view is resized here too.
    connect(ImageList, &QListWidget::itemClicked, this, [this] { Guarded([this] { ResizeView(); }); });
    connect(EntireCheck, &QCheckBox::clicked, this, [this] { Guarded([this] { ResizeView(); }); });
    connect(ZoomList, &QComboBox::activated, this, [this](int i) { Guarded([&] { SetZoomIndex(i); }); });
}

TfrmBitmapEditor::~TfrmBitmapEditor() = default;

void TfrmBitmapEditor::Bind(TSeStyleObject* StyleObject, TseBitmapLink* Link)
{
    FStyleObject = StyleObject;
    FPropertyData = nullptr;
    // The watcher follows the new object, and the link is cleared first so a null link leaves none
    // of the previous one.
    FWatcher->Watch(StyleObject);
    FillImageList();
    if (Link) {
        FPropertyData = Link;
        LoadLink();
    }
}

void TfrmBitmapEditor::Unbind()
{
    FStyleObject = nullptr;
    FPropertyData = nullptr;
    FWatcher->Watch(nullptr);
    ImageList->clear();
    SetChoice(nullptr);
    hide();
}

void TfrmBitmapEditor::FillImageList()
{
    // Blocked so that clearing and refilling fire no selection handler while the choice is reset.
    const QSignalBlocker quiet(ImageList);
    ImageList->clear();
    SetChoice(nullptr);
    if (!FStyleObject || !FStyleObject->Bitmaps())
        return;
    const TseBitmapList& list = *FStyleObject->Bitmaps();
    for (int i = 0; i < list.Count(); ++i) {
        auto* item = new QListWidgetItem(list.GetImage(i)->Name(), ImageList);
        // The row keeps the image pointer as an integer; ImageOf checks it against the style
        // before use.
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(list.GetImage(i))));
    }
}

void TfrmBitmapEditor::FollowImageList(TseBitmap* ChosenNow)
{
    // The image chosen now wins over the earlier choice, whose name is read before the refill
    // clears it.
    TseBitmap* chosen = ChosenNow ? ChosenNow : FChoice->Image();
    const QString chosenName = FChoice->Name();
    FillImageList();
    // A chosen image that is gone keeps its name, so that Apply can say which one it was.
    FChoice->SetName(chosenName);
    if (FStyleObject && FStyleObject->Bitmaps() && FStyleObject->Bitmaps()->IndexOf(chosen) >= 0) {
        Choose(chosen);
        ResizeView();
    } else {
        // The chosen image is gone: the view shrinks and repaints, and SelectedImage yields
        // nothing for it.
        View->resize(10, 10);
        View->update();
    }
}

TseBitmap* TfrmBitmapEditor::ImageOf(const QListWidgetItem* Item) const
{
    if (!Item || !FStyleObject || !FStyleObject->Bitmaps())
        return nullptr;
    auto* image = reinterpret_cast<TseBitmap*>(Item->data(Qt::UserRole).value<quintptr>());
    // A stored pointer is returned only while the style's list still holds that image.
    return FStyleObject->Bitmaps()->IndexOf(image) >= 0 ? image : nullptr;
}

void TfrmBitmapEditor::Choose(TseBitmap* Image)
{
    const QSignalBlocker quiet(ImageList);
    int row = -1;
    // The search stops at the first row whose image matches.
    for (int i = 0; i < ImageList->count() && Image && row < 0; ++i)
        if (ImageOf(ImageList->item(i)) == Image)
            row = i;
    ImageList->clearSelection();
    if (row < 0)
        ImageList->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    else
        ImageList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    // An image not in the list leaves no choice, nothing selected and no current row.
    SetChoice(row < 0 ? nullptr : Image);
}

void TfrmBitmapEditor::SetChoice(TseBitmap* Image)
{
    FChoice->SetImage(Image);
    FChoice->SetName(Image ? Image->Name() : QString());
}

TseBitmap* TfrmBitmapEditor::SelectedImage() const
{
    TseBitmap* image = FChoice->Image();
    if (!image || !FStyleObject || !FStyleObject->Bitmaps() || FStyleObject->Bitmaps()->IndexOf(image) < 0)
        return nullptr;
    return image;
}

void TfrmBitmapEditor::ShowCorners(const char* sizeSeparator)
{
    RectEdit->setText(QStringLiteral("(%1:%2)-(%3:%4)").arg(FP.X).arg(FP.Y).arg(SP.X).arg(SP.Y));
    // Corners are inclusive, so FP (2, 3) and SP (9, 7) show Size (8:5).
    SizeLabel->setText(QStringLiteral("Size%1(%2:%3)")
                           .arg(QLatin1String(sizeSeparator))
                           .arg(SP.X - FP.X + 1)
                           .arg(SP.Y - FP.Y + 1));
}

void TfrmBitmapEditor::LoadLink()
{
    if (!FPropertyData || !FStyleObject || !FStyleObject->Bitmaps())
        return;
    // Every link shows its own rectangle, also one whose image is not resolved yet (an object
    // just added from the templates) or missing from the style.
    FP = SP = TPoint{0, 0};
    View->resize(10, 10);
    TseBitmap* image = FPropertyData->Image();
    if (!image)
        image = FStyleObject->Bitmaps()->GetBitmapByName(FPropertyData->Name());
    const QString name = image ? image->Name() : FPropertyData->Name();
    Choose(image);
    if (name.isEmpty()) {
        // A link without an image keeps nothing of the link shown before it, "entire" included.
        EntireCheck->setChecked(false);
    } else {
        const TRect r = FPropertyData->Rect();
        FP = TPoint{r.Left, r.Top};
        SP = TPoint{r.Right, r.Bottom};
        // Only right and bottom are compared with the image size; a rectangle starting off the
        // origin can still count as entire.
        EntireCheck->setChecked(image && r.Right == image->Width() && r.Bottom == image->Height());
        if (FP.X || FP.Y || SP.X || SP.Y)
            SP = TPoint{SP.X - 1, SP.Y - 1};
    }
    if (FP.X || FP.Y || SP.X || SP.Y) {
        ShowCorners(" ");
    } else {
        RectEdit->setText(QStringLiteral("(0:0)-(0:0)"));
        SizeLabel->setText(QStringLiteral("Size (0:0)"));
    }
    ResizeView();
}

bool TfrmBitmapEditor::ApplyLink()
{
    if (!FPropertyData || !FStyleObject || !FStyleObject->Bitmaps())
        return true;
    // SelectedImage is null both when nothing was chosen and when the chosen image left the style;
    // the kept name tells them apart.
    TseBitmap* image = SelectedImage();
    if (!image) {
        // Nothing chosen: the link is left unchanged and the dialog may close.
        if (FChoice->Name().isEmpty())
            return true;
        MessageDlg(QStringLiteral("The image %1 you chose was deleted from the style; choose an image from the list.")
                       .arg(FChoice->Name()),
                   TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
        return false;
    }
    FPropertyData->SetImage(image);
    FPropertyData->SetName(image->Name());
    if (EntireCheck->isChecked())
        FPropertyData->SetRect(TRect(0, 0, image->Width(), image->Height()));
    else if (FP.X || FP.Y || SP.X || SP.Y)
        FPropertyData->SetRect(TRect(FP.X, FP.Y, SP.X + 1, SP.Y + 1));
    else
        FPropertyData->SetRect(TRect(0, 0, 0, 0));
    FPropertyData->CheckingMasked(TRect(FStyleObject->MarginLeft(), FStyleObject->MarginTop(),
                                        FStyleObject->MarginRight(), FStyleObject->MarginBottom()));
    if (OnApplied)
        OnApplied();
    return true;
}

void TfrmBitmapEditor::Empty()
{
    FP = SP = TPoint{0, 0};
    RectEdit->setText(QStringLiteral("(0:0)-(0:0)"));
    SizeLabel->setText(QStringLiteral("Size (0:0)"));
    ResizeView();
}

void TfrmBitmapEditor::SetZoomIndex(int Index)
{
    static constexpr int scales[] = {1, 2, 4, 8};
    // Indexes outside the four zoom rows are ignored and the scale stays.
    if (Index < 0 || Index > 3)
        return;
    ZoomList->setCurrentIndex(Index);
    FScale = scales[Index];
    ResizeView();
}

void TfrmBitmapEditor::ResizeView()
{
    if (TseBitmap* image = SelectedImage())
        View->resize(std::max(1, image->Width() * FScale), std::max(1, image->Height() * FScale));
    View->update();
}

void TfrmBitmapEditor::ViewMouseMove(int X, int Y)
{
    // Integer division maps view pixels to image pixels: at 400%, view x 13 is image x 3.
    PositionLabel->setText(QStringLiteral("Position: (%1:%2)").arg(X / FScale).arg(Y / FScale));
}

void TfrmBitmapEditor::ViewMouseDown(Qt::MouseButton Button, int X, int Y)
{
    // With the entire image assigned, clicks set no corners.
    if (EntireCheck->isChecked())
        return;
    const TPoint p{X / FScale, Y / FScale};
    if (Button == Qt::LeftButton)
        FP = p;
    else if (Button == Qt::RightButton)
        SP = p;
    ShowCorners(": ");
    View->update();
}

void TfrmBitmapEditor::PaintView(QPainter& Painter)
{
    TseBitmap* image = SelectedImage();
    if (!image || image->Empty())
        return;
    const int w = image->Width(), h = image->Height();
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    // Transparent parts of the image show this fill colour after blending.
    picture.fill(QColor(0x7F, 0x00, 0x7F));
    {
        QPainter p(&picture);
        p.drawImage(0, 0, BlendedImage(*image));
    }
    // The blended picture is copied row by row, w * 4 bytes each, into a bitmap so the corner
    // lines can be drawn by exclusive-or.
    TBitmap marks(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(marks.ScanLine(y), picture.constScanLine(y), size_t(w) * 4);
    if (!EntireCheck->isChecked()) {
        // Green lines run from FP down and to the right, yellow ones from the top and left edges
        // into SP, each stopping before its end point.
        XorDottedLine(marks, FP.X, FP.Y, FP.X, h, 0x00FF00);
        XorDottedLine(marks, FP.X + 1, FP.Y, w, FP.Y, 0x00FF00);
        XorDottedLine(marks, SP.X, 0, SP.X, SP.Y, 0xFFFF00);
        XorDottedLine(marks, 0, SP.Y, SP.X - 1, SP.Y, 0xFFFF00);
    }
    // The marked image is stretched by FScale to fill the view.
    Painter.drawImage(QRect(0, 0, w * FScale, h * FScale), BlendedImage(marks));
}
