#include "inspector/desktop/DesktopStartup.h"

#include "inspector/desktop/ComponentDesigners.h"
#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/DockForm.h"
#include "inspector/desktop/TreeIntf.h"

void InitializeInspectorDesktop(const QStringList& Arguments)
{
    InitializeTreeIntf();
    InitializeComponentDesigners();
    InitializeDesktop(Arguments);
    InitializeDockForms();
}

void FinalizeInspectorDesktop()
{
    FinalizeDockForms();
    FinalizeDesktop();
    FinalizeComponentDesigners();
    FinalizeTreeIntf();
}
