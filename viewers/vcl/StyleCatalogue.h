// The style catalogue of Veskel: the valid VCL style files of its style folders, and the Styles
// menu made of them (author submenus sorted without regard to case, or one author's items
// flattened in columns of 15).
#pragma once

#include "styles/StyleManager.h"

#include <QString>
#include <QStringList>
#include <vector>

// One style file of the catalogue.
struct TCatalogueEntry {
    QString Path;
    TStyleInfo Info;
};
using TStyleCatalogue = std::vector<TCatalogueEntry>;

// The folders searched, in order: below each public documents folder
// "Corvane/Kestrum/18.0/Styles", then below each "Corvane/Kestrum/Styles", then below the
// personal documents folder "Corvane/Kestrum/Styles".
QStringList StyleFolders(const QStringList& publicFolders, const QString& personalFolder);
// The same on this system: the public documents folders are the system data folders of the
// XDG data directories, the personal one the user's documents folder.
QStringList SystemStyleFolders();

// Adds every "*.vsf" file in Folder and below (in path order) that is a valid style; other
// files are skipped without a message, as is a folder that does not exist.
void AddStylesFromFolder(const QString& folder, TStyleCatalogue& catalogue);

// An item of the Styles menu: its caption (the style's name, told apart by its folder when
// another item of its menu has the same name), the file it stands for and whether it starts a
// new menu column.
struct TStyleMenuItem {
    QString Caption;
    QString Path;
    bool Break = false;
};
struct TStyleAuthorMenu {
    QString Author;
    std::vector<TStyleMenuItem> Items;
};
// The catalogue's part of the Styles menu: for one author the items alone (Flat, the author's
// caption not shown), for several authors one submenu each; empty for no style.
struct TStyleMenuModel {
    bool Flat = false;
    std::vector<TStyleAuthorMenu> Authors;
};
TStyleMenuModel BuildStyleMenu(const TStyleCatalogue& catalogue);

// The position where a text goes in a list sorted without regard to case: after the last entry
// that is not greater than it, so that equal texts keep the order in which they came.
int SortedInsertIndex(const QStringList& sorted, const QString& text);

// A caption as a menu shows it literally: "&" doubled so that it is not a mnemonic.
QString MenuCaption(const QString& text);
