// What a node of the object tree stands for: its kind and its object.
#pragma once

#include <QTreeWidgetItem>

enum class TNodeKind { nkDocument = 1, nkImagesPanel, nkFontsPanel, nkColorsPanel, nkSysColorsPanel, nkObject, nkImage };

inline constexpr int NodeKindRole = Qt::UserRole;
inline constexpr int NodeDataRole = Qt::UserRole + 1;

inline TNodeKind NodeKind(const QTreeWidgetItem* node) { return TNodeKind(node->data(0, NodeKindRole).toInt()); }
inline void* NodeData(const QTreeWidgetItem* node)
{
    return reinterpret_cast<void*>(node->data(0, NodeDataRole).value<quintptr>());
}
