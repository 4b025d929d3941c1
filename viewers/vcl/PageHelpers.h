// Small helpers the pages are built with: group boxes in a grid, enabled and disabled pairs.
#pragma once

#include <QGridLayout>
#include <QIcon>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QWidget>

// A group box with a vertical layout placed in Grid.
inline QGroupBox* AddGroup(QGridLayout* grid, const QString& title, int row, int column, int rowSpan = 1,
                           int columnSpan = 1)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    grid->addWidget(group, row, column, rowSpan, columnSpan);
    return group;
}

inline QVBoxLayout* GroupLayout(QGroupBox* group) { return static_cast<QVBoxLayout*>(group->layout()); }

// Adds Widget to Group's layout, enabled or not; answers it.
template <class W> W* Put(QGroupBox* group, W* widget, bool enabled = true)
{
    widget->setEnabled(enabled);
    GroupLayout(group)->addWidget(widget);
    return widget;
}

// Picture Index of the pages' image list: a small coloured tile (Size pixels square).
QIcon ImageListIcon(int index, int size = 16);

// "Item1" ... "ItemN".
QStringList NumberedItems(const QString& prefix, int count);

// "Enabled" or "Disabled".
inline QString StateCaption(bool enabled) { return enabled ? "Enabled" : "Disabled"; }
