/*
 * Brings the designer up. InitializeQuorlin runs the start-up and registration of each unit once
 * per process, in a fixed order: resources, then the style engine, then the design interface, the
 * inspector desktop and the editors. QuorlinMain creates the application before that start-up,
 * builds the main window and runs the loop. After the loop it destroys the window before
 * finalizing the inspector desktop and the property categories.
 */
#include "designer/Startup.h"

#include "designer/BitmapEditor.h"
#include "designer/DesignerStrings.h"
#include "designer/MainWindow.h"
#include "designer/ObjectSizeEditor.h"

#include "inspector/DesignEditors.h"
#include "inspector/DesignIntf.h"
#include "inspector/ObjectInspectorRegistrations.h"
#include "inspector/VCLEditorDialogs.h"
#include "inspector/desktop/DesktopStartup.h"
#include "inspector/desktop/PropertyCategories.h"
#include "resources/BuiltinResources.h"
#include "style-engine/StyleRegistry.h"
#include "vcl/ExceptionGuard.h"
#include "vcl/ExitAfterFirstFrame.h"

#include <QApplication>

void InitializeQuorlin()
{
    // A function-local flag makes later calls return at once, so a registration never runs twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    InitBuiltinResources();
    InitStyleEngine();
    InitializeDesignIntf();
    // QCoreApplication::arguments needs the application object to exist, so this function must run
    // after the QApplication is constructed.
    InitializeInspectorDesktop(QCoreApplication::arguments());
    InitializeDesignEditors();
    InitializePropertyCategories();
    RegisterObjectInspectorEditors();
    RegisterBitmapPropertyEditor();
    RegisterObjectSizeEditor();
}

int QuorlinMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(SQuorlin));
    InitializeQuorlin();
    InstallVCLEditorDialogs();
    std::unique_ptr<TfrmMain> window;
    // Guarded answers false when the window's constructor threw; the program then returns 1
    // without entering the loop.
    if (!Guarded([&] { window = std::make_unique<TfrmMain>(); }))
        return 1;
    window->show();
    ExitAfterFirstFrameWhenAsked(*window);
    const int result = app.exec();
    // The window is destroyed while the application still exists and before the finalizers run.
    window.reset();
    FinalizePropertyCategories();
    FinalizeInspectorDesktop();
    return result;
}
