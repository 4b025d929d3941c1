// The group box, the colour list box item and the tree view styles.
#pragma once

struct Driver;

// "groupboxstyle", from the group box's frame: a mobile and a desktop form.
void WriteGroupBoxStyle(Driver& d);
// "colorlistboxitemstyle" (always), then "treeviewstyle", "treeviewitemstyle" and
// "treeviewexpanderbuttonstyle" (all three when the list box has a frame image or fills with colour).
void WriteColorListBoxItemAndTreeViewStyles(Driver& d);
