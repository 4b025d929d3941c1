// The status bar, size grip and menu styles.
#pragma once

struct Driver;

// "statusbarstyle" and "sizegripstyle", from the status bar's frame and gripper images.
void WriteStatusBarStyles(Driver& d);
// "menubarstyle", "mainmenustyle", "menuviewstyle", "menubaritemstyle", "menuitemstyle" and
// "menuseparatorstyle" (the separator falls back to a drawn line).
void WriteMenuStyles(Driver& d);
