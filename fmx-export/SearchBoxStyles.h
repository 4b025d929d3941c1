// Search box styles: an edit box with a picture background, the edit picture, an 'outline'
// with the content area, button areas and the prompt, then the edit resources and the
// selection points. The list box item styles write them first thing.
#pragma once

struct ExportContext;

// 'searchboxstyle' of iOS and Android: framed by "ScopeToolBar\Frame", edged by the "bitmap" of
// "RoundedEdit\Frame" (else "Edit\Frame"), with a clear button and a magnifying glass button.
void AddMobileSearchBoxStyle(ExportContext& context);
// 'searcheditbox' of iOS and Android: the same shape edged by "SearchEdit\Frame", no buttons.
void AddSearchEditBoxStyle(ExportContext& context);
// 'searchboxstyle' of the Windows modern look: the same shape with one right-hand clear button.
void AddModernSearchBoxStyle(ExportContext& context);
// 'searchboxstyle' of other targets: the "bitmap" of "Edit\Frame" with an optional search
// glyph from "SearchEditButton".
void AddDesktopSearchBoxStyle(ExportContext& context);
