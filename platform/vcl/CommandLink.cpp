/*
 * Draws a flat push button as an arrow, a bold caption and a note below it, both in the widget's
 * own font. Layout places the three parts inside a given size, and paintEvent draws them over the
 * style's button bevel. sizeHint adds the same margins, arrow and gap around the measured texts,
 * so the hint and the drawing agree.
 */
#include "vcl/CommandLink.h"

#include "vcl/ExceptionGuard.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace {
// These are in pixels: the margin around the content, the side of the arrow's square, and the gap
// between the arrow and the text.
constexpr int Margin = 10;
constexpr int ArrowSize = 20;
constexpr int Gap = 6;
} // namespace

TCommandLink::TCommandLink(const QString& caption, const QString& note, QWidget* parent)
    : QPushButton(caption, parent), FNote(note)
{
    // WA_Hover makes the style report State_MouseOver, which paintEvent needs to show the face
    // under the mouse.
    setAttribute(Qt::WA_Hover);
    setFlat(true);
    // With a fixed vertical policy, the height always stays at sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont TCommandLink::CaptionFont() const
{
    QFont font = this->font();
    font.setBold(true);
    return font;
}

TCommandLink::TParts TCommandLink::Layout(QSize size) const
{
    const QFontMetrics caption(CaptionFont()), note(font());
    TParts parts;
    // Text starts at 10+20+6=36 px. A button 200 wide leaves 200-36-10=154 px for it, and a width
    // below 46 gives 0.
    const int textLeft = Margin + ArrowSize + Gap;
    const int textWidth = std::max(0, size.width() - textLeft - Margin);
    parts.Caption = QRect(textLeft, Margin, textWidth, caption.height());
    // QRect's bottom is top+height-1, so +1 is the first line below the caption. Without a note,
    // this row has no height.
    parts.Note = QRect(textLeft, parts.Caption.bottom() + 1, textWidth, FNote.isEmpty() ? 0 : note.height());
    // The arrow beside the caption's line.
    parts.Arrow = QRect(Margin, Margin + std::max(0, (caption.height() - ArrowSize) / 2), ArrowSize, ArrowSize);
    return parts;
}

QSize TCommandLink::sizeHint() const
{
    const QFontMetrics caption(CaptionFont()), note(font());
    // The width fits the wider of the caption and the note, and the height is at least the
    // arrow's. Example: a caption 16 high and a note 14 high give 2*10+30=50.
    const int textWidth = std::max(caption.horizontalAdvance(text()), note.horizontalAdvance(FNote));
    const int textHeight = caption.height() + (FNote.isEmpty() ? 0 : note.height());
    return QSize(2 * Margin + ArrowSize + Gap + textWidth, 2 * Margin + std::max(ArrowSize, textHeight));
}

// Whole: the arrow, the caption and the note.
QSize TCommandLink::minimumSizeHint() const { return sizeHint(); }

void TCommandLink::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Text and icon are cleared so that the bevel draws only the face; the parts are drawn
        // separately below.
        option.text.clear();
        option.icon = QIcon();
        // Flat: the face shows only under the mouse, held down or with the focus.
        if (option.state & (QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus))
            option.features &= ~QStyleOptionButton::Flat;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        const TParts parts = Layout(size());
        // While held down, everything moves by the style's pressed offset.
        const QPoint shift = isDown() ? QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                                               style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
                                      : QPoint();
        QStyleOption arrow = option;
        arrow.rect = parts.Arrow.translated(shift);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, &painter, this);
        painter.setFont(CaptionFont());
        style()->drawItemText(&painter, parts.Caption.translated(shift), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              palette(), isEnabled(), text(), QPalette::ButtonText);
        painter.setFont(font());
        // The note is shortened at the right to fit its row; the caption is not.
        const QString note = QFontMetrics(font()).elidedText(FNote, Qt::ElideRight, parts.Note.width());
        style()->drawItemText(&painter, parts.Note.translated(shift), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              palette(), isEnabled(), note, QPalette::ButtonText);
    });
}
