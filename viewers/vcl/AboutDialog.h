// The About box of Veskel: the product name, "Version: a.b.c.d" from the build's version and a
// notice of two lines; its OK button is both the default and the cancel button.
#pragma once

#include "styles/StyledWindowFrame.h"

class QLabel;
class QPushButton;

// The build's version as four numbers "a.b.c.d" (missing parts are 0); empty for a text that
// is not a version.
QString FileVersionText(const QString& version);
// The version of this build, as the About box shows it.
QString VeskelVersion();

class TAboutDlg : public TStyledWindowFrame {
public:
    TAboutDlg();

    QLabel* Label1() const { return FLabel1; }
    QLabel* Label2() const { return FLabel2; }
    QPushButton* OKButton() const { return FOKButton; }

private:
    void FormCreate();

    QLabel* FLabel1 = nullptr;
    QLabel* FLabel2 = nullptr;
    QPushButton* FOKButton = nullptr;
};
