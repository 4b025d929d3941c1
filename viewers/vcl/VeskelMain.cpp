#include "VeskelMain.h"

#include "MessageForm.h"
#include "VeskelForm.h"
#include "vcl/ExitAfterFirstFrame.h"

#include "style-engine/StyleRegistry.h"
#include "styles/StyleManager.h"

#include <QApplication>

void InitVeskel()
{
    InitStyleEngine();
    QApplication::setApplicationName(VeskelProductName);
    // The form's font: Tahoma at 11 pixels.
    QFont font("Tahoma");
    font.setPixelSize(11);
    QApplication::setFont(font);
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    // Message dialogs are forms of Veskel's own, in the style's window frame.
    SetMessageDlgPresenter(ShowMessageForm);
}

int VeskelMain(const QStringList& arguments)
{
    InitVeskel();
    TForm1 form(ParseVeskelCommandLine(arguments), SystemStyleFolders());
    form.show();
    ExitAfterFirstFrameWhenAsked(form);
    return QApplication::exec();
}
