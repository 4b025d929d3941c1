/*
 * Draws the numbered coloured tiles used as the pages' image-list pictures and builds numbered
 * item captions. Each call computes its result afresh, with no state shared between calls.
 */
#include "PageHelpers.h"

#include <QPainter>
#include <QPixmap>

QIcon ImageListIcon(int index, int size)
{
    // Six tile colours; indexes beyond the sixth wrap around to the first again.
    static const QColor colors[] = {QColor(0x3A, 0x7B, 0xD5), QColor(0x4C, 0xAF, 0x50), QColor(0xE5, 0x73, 0x2F),
                                    QColor(0x9C, 0x4D, 0xCC), QColor(0xD8, 0x3C, 0x4A), QColor(0x2A, 0xA1, 0x98)};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // For example, index 7 takes colour 7 % 6 = 1, the second one, while its tile still reads "8".
    const QColor c = colors[size_t(index) % std::size(colors)];
    p.setPen(c.darker(130));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), size / 6.0, size / 6.0);
    p.setPen(Qt::white);
    QFont font;
    // The digits are five eighths of the tile, so a 16-pixel tile gets a 10-pixel bold font.
    font.setPixelSize(size * 5 / 8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(index + 1));
    return QIcon(pixmap);
}

QStringList NumberedItems(const QString& prefix, int count)
{
    QStringList items;
    // A count of zero or less gives an empty list.
    for (int i = 1; i <= count; ++i)
        items << QString("%1%2").arg(prefix).arg(i);
    return items;
}
