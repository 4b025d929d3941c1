// The resources of Quorlin built into the `resources` library: the built-in styles and the
// object templates, each a .vsf style under ":/styles" by its resource name ("DefaultStyle",
// "ObjectsTemplate", ...), to be read with TResourceStream("styles", name).
#pragma once

// Registers the resources with Qt; programs call it once at start-up, before any look-up.
void InitBuiltinResources();
