// Start-up and shutdown of the desktop units, for the designer's main.
//
// Order in main: InitializeDesignIntf(); (theme services); InitializeInspectorDesktop(args);
// InitializeDesignEditors(); (VCL editors); InitializePropertyCategories(); the object
// inspector's registrations; the designer's own editors. Shutdown runs in reverse:
// FinalizePropertyCategories(), FinalizeInspectorDesktop().
#pragma once

#include <QStringList>

// Structure-tree nodes, component designer services (which enlist the sprig classes and drop
// the five registrations made before the editor registry exists), the desktop layer (the "UD"
// switch from Arguments, focus tracking), the dock hosts, and the dialogs service as the
// inspector's message dialog.
void InitializeInspectorDesktop(const QStringList& Arguments);
void FinalizeInspectorDesktop();
