// The "Forms" page: test windows of each border style, drawn with the styled window frame, and
// a message dialog with five buttons.
#include "PageHelpers.h"
#include "VeskelFrames.h"

#include "styles/StyledWindowFrame.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QPushButton>
#include <memory>

namespace {

class TStandardFormsFrame : public TBaseFrame {
public:
    TStandardFormsFrame();

private:
    void ShowTestForm(TFormBorderStyle borderStyle);

    // Every click opens another window; a closed one is only hidden and lives as long as the page.
    std::vector<std::unique_ptr<TStyledWindowFrame>> FTestForms;
};

TStandardFormsFrame::TStandardFormsFrame()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    QGroupBox* forms = AddGroup(grid, "TForm", 0, 0);
    const std::pair<const char*, TFormBorderStyle> buttons[] = {
        {"BorderStyle = bsDialog", TFormBorderStyle::bsDialog},
        {"BorderStyle = bsSingle", TFormBorderStyle::bsSingle},
        {"BorderStyle = bsSizeable", TFormBorderStyle::bsSizeable},
        {"BorderStyle = bsSizeToolWin", TFormBorderStyle::bsSizeToolWin},
        {"BorderStyle = bsToolWindow", TFormBorderStyle::bsToolWindow}};
    for (const auto& [caption, border] : buttons) {
        auto* button = Put(forms, new QPushButton(caption));
        const TFormBorderStyle b = border;
        QObject::connect(button, &QPushButton::clicked, this, [this, b] { Guarded([this, b] { ShowTestForm(b); }); });
    }
    QGroupBox* dialogs = AddGroup(grid, "MessageDlg", 0, 1);
    auto* dlg = Put(dialogs, new QPushButton("Buttons = mbYesAllNoAllCancel"));
    QObject::connect(dlg, &QPushButton::clicked, this, [] {
        Guarded([] {
            MessageDlg("MessageDlg", TMsgDlgType::mtInformation,
                       {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll,
                        TMsgDlgBtn::mbCancel},
                       0);
        });
    });
    GroupLayout(forms)->addStretch(1);
    GroupLayout(dialogs)->addStretch(1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

void TStandardFormsFrame::ShowTestForm(TFormBorderStyle borderStyle)
{
    auto form = std::make_unique<TStyledWindowFrame>();
    TBorderIcons icons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    icons.Include(TBorderIcon::biHelp);
    form->SetBorderIcons(icons);
    form->SetBorderStyle(borderStyle);
    form->SetCaption("Test form");
    form->SetClient(new QWidget);
    form->SetClientSize(QSize(320, 200));
    TStyledWindowFrame* f = form.get();
    // Esc closes the form; every other key is ignored.
    form->OnKeyPress = [f](QChar key) {
        if (key == QChar(27))
            f->close();
    };
    // Centred on the window that owns the page.
    QRect r = f->frameGeometry();
    r.moveCenter(window()->frameGeometry().center());
    f->move(r.topLeft());
    f->show();
    FTestForms.push_back(std::move(form));
}

} // namespace

TBaseFrame* CreateStandardFormsFrame() { return new TStandardFormsFrame; }
