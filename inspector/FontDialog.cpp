/*
 * Implements a modal font chooser that starts from a TFont and records its face, clamped size and
 * style as the "own" values. The constructor fills a face list, a style list and a size list, and
 * pairs the face and size lists with edit boxes. Typing in an edit selects a matching row, and
 * choosing a row writes its text back to the edit; the FTyping flag keeps the edit from being
 * overwritten while the user types. Every change redraws the sample through UpdateSample. accept
 * checks the face and size before the dialog closes, and AssignTo then writes back only the values
 * that differ from the own values.
 */
#include "inspector/FontDialog.h"

#include "vcl/Dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The range in points: the constructor clamps the starting size to it, UpdateSample clamps to it
// before drawing, and accept rejects sizes outside it.
constexpr int MinimumSize = 1;
constexpr int MaximumSize = 1638;
// These become the rows of the size list; a typed size that is not one of them leaves no row
// selected.
constexpr int StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// By row: bit 0 italic, bit 1 bold.
constexpr const char* StyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// The face is stored in UserRole rather than read from the item text, because the row for a face
// that is not installed carries a suffix. A null item gives an empty string.
QString FaceOf(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toString() : QString(); }

// The row whose face is Text (without regard to case), else -1; with Prefix, the first row whose
// face starts with it when no face is Text.
int FindFace(const QListWidget* list, const QString& text, bool prefix)
{
    // An exact match wins even when it comes after a prefix match: for "arial" over rows "Arial
    // Black" and "Arial", row 1 is returned, not row 0.
    int first = -1;
    for (int row = 0; row < list->count(); ++row) {
        const QString face = FaceOf(list->item(row));
        if (face.compare(text, Qt::CaseInsensitive) == 0)
            return row;
        if (prefix && first < 0 && face.startsWith(text, Qt::CaseInsensitive))
            first = row;
    }
    return first;
}

QListWidget* List(int width, int height)
{
    auto* list = new QListWidget;
    list->setFixedSize(width, height);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

} // namespace

TFontDialogForm::TFontDialogForm(const TFont& Font, QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Font"));
    FOwnFace = Font.Name();
    // A font of size 0 starts at 1, and one of 2000 starts at 1638.
    FOwnSize = std::clamp(Font.Size(), MinimumSize, MaximumSize);
    FOwnStyle = Font.Style();

    FaceEdit = new QLineEdit;
    FaceList = List(190, 150);
    auto* styleEdit = new QLineEdit;
    styleEdit->setReadOnly(true);
    styleEdit->setFocusPolicy(Qt::NoFocus);
    StyleList = List(110, 150);
    SizeEdit = new QLineEdit;
    SizeList = List(60, 150);
    // The filter lets the arrow and page keys pressed in these edits move through the matching
    // list.
    for (QLineEdit* edit : {FaceEdit, SizeEdit})
        edit->installEventFilter(this);
    styleEdit->setFixedWidth(110);
    SizeEdit->setFixedWidth(60);

    QStringList faces = QFontDatabase::families();
    faces.erase(std::remove_if(faces.begin(), faces.end(), [](const QString& f) { return QFontDatabase::isPrivateFamily(f); }),
                faces.end());
    for (const QString& face : faces) {
        auto* item = new QListWidgetItem(face, FaceList);
        item->setData(Qt::UserRole, face);
    }
    // The match is exact and ignores case, so the own face maps to an installed row only when the
    // names are equal.
    FOwnRow = FindFace(FaceList, FOwnFace, false);
    if (FOwnRow < 0) {
        // Not installed: the font's own face, first and marked, drawn as the window system draws it.
        auto* own = new QListWidgetItem(FOwnFace + QLatin1String(SFaceNotInstalled));
        own->setData(Qt::UserRole, FOwnFace);
        QFont italic = own->font();
        italic.setItalic(true);
        own->setFont(italic);
        FaceList->insertItem(0, own);
        // FOwnRow marks the row whose face FaceName reports as FOwnFace, unchanged.
        FOwnRow = 0;
    }
    // Wide enough for the longest face, within reason.
    int faceWidth = 0;
    for (int row = 0; row < FaceList->count(); ++row)
        faceWidth = std::max(faceWidth, QFontMetrics(FaceList->item(row)->font()).horizontalAdvance(FaceList->item(row)->text()));
    // The width is the longest text plus 12 plus the scroll bar's width, clamped to 190–320; a
    // longest text of 150 with a 16-pixel bar gives 178, raised to 190.
    faceWidth = std::clamp(faceWidth + 12 + FaceList->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 190, 320);
    FaceList->setFixedWidth(faceWidth);
    FaceEdit->setFixedWidth(faceWidth);
    // The row order matches the bit layout that FontStyle and the initial style selection rely on:
    // row 3 is bold and italic.
    for (const char* name : StyleNames)
        StyleList->addItem(QString::fromLatin1(name));
    for (int size : StandardSizes)
        SizeList->addItem(QString::number(size));

    // A row chosen in the list shows its face in the edit; one found by typing leaves the text typed.
    connect(FaceList, &QListWidget::currentRowChanged, this, [this](int) {
        // During FaceTyped this is skipped, so a typed prefix such as "Ari" is not replaced by
        // "Arial" as the user types.
        if (!FTyping)
            FaceEdit->setText(FaceOf(FaceList->currentItem()));
        UpdateSample();
    });
    connect(FaceEdit, &QLineEdit::textEdited, this, [this](const QString& text) { FaceTyped(text); });
    connect(StyleList, &QListWidget::currentRowChanged, this, [this, styleEdit](int row) {
        // Row -1 leaves the style box empty.
        styleEdit->setText(row >= 0 ? StyleList->item(row)->text() : QString());
        UpdateSample();
    });
    connect(SizeList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes from SizeTyped finding no standard size; the edit keeps what was typed.
        if (row >= 0 && !FTyping)
            SizeEdit->setText(SizeList->item(row)->text());
        UpdateSample();
    });
    connect(SizeEdit, &QLineEdit::textEdited, this, [this](const QString& text) { SizeTyped(text); });
    // A double click chooses; Enter anywhere takes the default button.
    for (QListWidget* list : {FaceList, StyleList, SizeList})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    StrikeOutCheck = new QCheckBox(QStringLiteral("Stri&keout"));
    UnderlineCheck = new QCheckBox(QStringLiteral("&Underline"));
    StrikeOutCheck->setChecked(FOwnStyle & fsStrikeOut);
    UnderlineCheck->setChecked(FOwnStyle & fsUnderline);
    for (QCheckBox* check : {StrikeOutCheck, UnderlineCheck})
        connect(check, &QCheckBox::toggled, this, [this] { UpdateSample(); });

    Sample = new QLabel(QStringLiteral("AaBbYyZz"));
    Sample->setObjectName(QStringLiteral("Sample"));
    Sample->setAlignment(Qt::AlignCenter);
    // An ignored size policy stops a large sample font from widening the fixed-size dialog.
    Sample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Sample->setFixedHeight(58);

    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"));
    // Goes through this class's accept, so the face and size are checked before the dialog closes.
    connect(OKButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Each label's mnemonic moves focus to its buddy widget.
    const std::pair<const char*, QWidget*> labels[] = {
        {"&Font:", FaceEdit}, {"Font st&yle:", StyleList}, {"&Size:", SizeEdit}};
    int column = 0;
    for (const auto& [text, buddy] : labels) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setBuddy(buddy);
        grid->addWidget(label, 0, column++);
    }
    grid->addWidget(FaceEdit, 1, 0);
    grid->addWidget(styleEdit, 1, 1);
    grid->addWidget(SizeEdit, 1, 2);
    grid->addWidget(FaceList, 2, 0);
    grid->addWidget(StyleList, 2, 1);
    grid->addWidget(SizeList, 2, 2);

    auto* effects = new QGroupBox(QStringLiteral("Effects"));
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(StrikeOutCheck);
    effectsLayout->addWidget(UnderlineCheck);
    effectsLayout->addStretch(1);
    auto* sample = new QGroupBox(QStringLiteral("Sample"));
    auto* sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(Sample);
    grid->setRowMinimumHeight(3, 10);
    grid->addWidget(effects, 4, 0);
    grid->addWidget(sample, 4, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKButton, CancelButton}) {
        b->setMinimumWidth(75);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This fires currentRowChanged, which fills the face edit; the next line sets it again in case
    // the row held a different face.
    FaceList->setCurrentRow(FOwnRow);
    FaceList->scrollToItem(FaceList->currentItem(), QAbstractItemView::PositionAtTop);
    FaceEdit->setText(FOwnFace);
    // Bold counts 2 and italic counts 1, so bold italic selects row 3.
    StyleList->setCurrentRow(((FOwnStyle & fsBold) ? 2 : 0) | ((FOwnStyle & fsItalic) ? 1 : 0));
    SizeEdit->setText(QString::number(FOwnSize));
    // A size of 10 selects row 2, while 13 clears the size selection.
    SizeTyped(SizeEdit->text());
    FaceEdit->selectAll();
    FaceEdit->setFocus();
    UpdateSample();
}

QString TFontDialogForm::FaceName() const
{
    const int row = FaceList->currentRow();
    // Row -1 has no item, so the result is an empty string.
    return row == FOwnRow ? FOwnFace : FaceOf(FaceList->item(row));
}

int32_t TFontDialogForm::FontSize() const
{
    bool ok = false;
    // Text that is not a number gives 0, which accept rejects as below MinimumSize.
    const int size = SizeEdit->text().trimmed().toInt(&ok);
    return ok ? size : 0;
}

TFontStyles TFontDialogForm::FontStyle() const
{
    // When no style row is selected, Regular is used.
    const int row = std::max(0, StyleList->currentRow());
    TFontStyles style = 0;
    if (row & 2)
        style |= fsBold;
    if (row & 1)
        style |= fsItalic;
    if (UnderlineCheck->isChecked())
        style |= fsUnderline;
    if (StrikeOutCheck->isChecked())
        style |= fsStrikeOut;
    return style;
}

void TFontDialogForm::AssignTo(TFont& Font) const
{
    // Comparison is against the values captured at construction. Because FOwnSize was clamped, a
    // font with an out-of-range size keeps that size unless the user changes the shown value.
    if (FaceName() != FOwnFace)
        Font.SetName(FaceName());
    if (FontSize() != FOwnSize)
        Font.SetSize(FontSize());
    if (FontStyle() != FOwnStyle)
        Font.SetStyle(FontStyle());
}

void TFontDialogForm::FaceTyped(const QString& Text)
{
    // The flag holds until return, so the row-change handlers leave the edit as typed.
    const QScopedValueRollback<bool> typing(FTyping, true);
    // Empty text leaves the selection alone, and a prefix is enough to move to a row.
    const int row = Text.isEmpty() ? -1 : FindFace(FaceList, Text.trimmed(), true);
    if (row >= 0) {
        FaceList->setCurrentRow(row);
        FaceList->scrollToItem(FaceList->item(row), QAbstractItemView::PositionAtTop);
    }
}

void TFontDialogForm::SizeTyped(const QString& Text)
{
    const QScopedValueRollback<bool> typing(FTyping, true);
    const QList<QListWidgetItem*> found = SizeList->findItems(Text.trimmed(), Qt::MatchExactly);
    if (found.isEmpty()) {
        // When the size row is already -1 no signal fires, so the sample is redrawn here with the
        // typed size.
        SizeList->setCurrentRow(-1);
        UpdateSample();
    } else {
        // The row change redraws the sample through the connected handler.
        SizeList->setCurrentItem(found.first());
    }
}

void TFontDialogForm::UpdateSample()
{
    QFont font(FaceName());
    const int32_t size = std::clamp(FontSize(), MinimumSize, MaximumSize);
    // Points become pixels: if PixelsPerInch were 96, 12 points would give 16 pixels.
    font.setPixelSize(MulDiv(size, TFont::PixelsPerInch, 72));
    const TFontStyles style = FontStyle();
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    Sample->setFont(font);
}

void TFontDialogForm::accept()
{
    const QString typed = FaceEdit->text().trimmed();
    // A prefix such as "Ari" may have selected "Arial", but here an exact name is required, so
    // "Ari" produces the warning.
    if (typed.compare(FaceOf(FaceList->currentItem()), Qt::CaseInsensitive) != 0) {
        const int row = FindFace(FaceList, typed, false);
        if (row < 0) {
            MessageDlg(QStringLiteral("There is no font with that name.\nChoose a font from the list of fonts."),
                       TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
            FaceEdit->setFocus();
            FaceEdit->selectAll();
            return;
        }
        // Selecting the exact match makes FaceName return the typed face.
        FaceList->setCurrentRow(row);
    }
    const int32_t size = FontSize();
    // Non-numeric text reaches this check as 0 and fails it.
    if (size < MinimumSize || size > MaximumSize) {
        MessageDlg(QStringLiteral("Size must be between %1 and %2 points.").arg(MinimumSize).arg(MaximumSize),
                   TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}, 0);
        SizeEdit->setFocus();
        SizeEdit->selectAll();
        return;
    }
    QDialog::accept();
}

bool TFontDialogForm::eventFilter(QObject* Watched, QEvent* Event)
{
    // Up, Down, Page Up and Page Down in an edit move through its list.
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QListWidget* list = Watched == FaceEdit ? FaceList : Watched == SizeEdit ? SizeList : nullptr;
            if (list) {
                const auto* press = static_cast<QKeyEvent*>(Event);
                // A copy of the key press is sent to the list, so the list moves its current row
                // as if it had focus.
                QKeyEvent copy(QEvent::KeyPress, key, press->modifiers(), press->text());
                QApplication::sendEvent(list, &copy);
                QLineEdit* edit = static_cast<QLineEdit*>(Watched);
                // The edit takes the text of the row reached and is selected, so the next
                // keystroke replaces it.
                if (QListWidgetItem* item = list->currentItem())
                    edit->setText(list == FaceList ? FaceOf(item) : item->text());
                edit->selectAll();
                // Consuming the event keeps the line edit from handling these keys itself.
                return true;
            }
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
