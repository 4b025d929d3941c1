// The selection handles of edit-like styles on touch targets, the styles those handles look
// up, and the styles of the magnifying loupe.
#pragma once

struct ExportContext;

// Up to three TSelectionPoint children of the style the caller has open, on iOS and Android
// targets only, when the document has "Selection\Dot" or "Selection\LeftDot" (any class).
// Android points look up the selection point styles and add a caret point.
void WriteSelectionPoints(ExportContext& context);

// 'selectionpointstyle', 'leftselectionpointstyle', 'rightselectionpointstyle' and
// 'cursorselectionpointstyle', each from the normal picture of its "Selection" button element;
// a missing element leaves its style out. Sets LookupName.
void AddSelectionPointStyles(ExportContext& context);

// 'magnifierglassstyle' and 'magnifierglassrectanglestyle' from the "Loupe" pictures (a circle,
// on iOS also the rectangle), drawn from shapes when a picture or its "Content" is missing, and
// the drawn 'rectanglestaticLoupe'. Sets LookupName.
void AddMagnifierGlassStyles(ExportContext& context);
