/*
 * Starts and stops the inspector's desktop units in a fixed order, and sends the inspector's
 * message dialogs through the dialogs service; shutdown undoes start-up in reverse.
 */
#include "inspector/desktop/DesktopStartup.h"

#include "inspector/desktop/ComponentDesigners.h"
#include "inspector/desktop/DesktopForm.h"
#include "inspector/desktop/DockForm.h"
#include "inspector/desktop/IDEDialogs.h"
#include "inspector/desktop/TreeIntf.h"
#include "inspector/PropListModel.h"

void InitializeInspectorDesktop(const QStringList& Arguments)
{
    InitializeTreeIntf();
    InitializeComponentDesigners();
    InitializeDesktop(Arguments);
    InitializeDockForms();
    // The inspector's errors go through the dialogs service.
    SetPropListMessageDlg([](const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
        return TIDEDialogsService::MessageDlg(Msg, DlgType, Buttons, HelpCtx);
    });
}

void FinalizeInspectorDesktop()
{
    // The dialog hook, set last at start-up, is cleared first; the units then finalize in the
    // reverse order of their initialization.
    SetPropListMessageDlg({});
    FinalizeDockForms();
    FinalizeDesktop();
    FinalizeComponentDesigners();
    FinalizeTreeIntf();
}
