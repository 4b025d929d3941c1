// Pellith, the control viewer: one style element of a FireMonkey style file on one page of
// like controls (a button, a switch, two track bars, six progress bars, two check boxes, two
// radio buttons or an edit).
#pragma once

#include "fmx/runtime/Controls.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// What the command line asks for (the arguments after the program's name).
struct PellithOptions {
    bool HasArguments = false;
    QString StyleFileName;      // argument 1
    double ViewerScale = 1.0;   // argument 2: "@@15", "@@20", "@@30"; other text leaves 1
    QString TabIndexText = "0"; // argument 3
    QString ControlStyleName;   // argument 4
    bool CustomBackground = false; // argument 5 is "@@custom"
};
PellithOptions ParsePellithCommandLine(const QStringList& arguments);

// The page a page index text asks for: empty keeps Current; other text is read as StrToInt
// reads whole numbers (blanks around it, a sign, "$" or "0x" for hexadecimal), without a range
// test. Raises EConvertError for text that is not a whole number.
int PellithPageIndex(const QString& tabIndexText, int current);

constexpr int PellithPageCount = 7;

class TPellithFrm : public TFmxForm {
public:
    explicit TPellithFrm(QWidget* parent = nullptr);

    // Caption, background, scale, page and the page's style lookups; a page outside 0 to 6
    // sets no lookup. Raises EConvertError for a page index that is not a whole number.
    void FormCreate(const PellithOptions& options);

    // The controls of a page that take the style element, in the order the lookups are set.
    std::vector<TStyledControl*> PageControls(int page) const;

    TLayout* Layout1;
    TPanel* BackgroundPanel;
    TRectangle* BackgroundRectangle;
    TTabControl* TabControl1;
    TButton* Button1;
    TSwitch* Switch1;
    TTrackBar* TrackBar1;
    TTrackBar* TrackBar2;
    std::array<TProgressBar*, 6> ProgressBars; // ProgressBar1 to ProgressBar6
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TRadioButton* RadioButton1;
    TRadioButton* RadioButton2;
    TEdit* Edit1;
};

// The main routine after the application exists: loads and deletes the style file (only a
// designer's temporary file, see IsDesignerTempFile), then creates the window (not shown).
// Answers the window, or nullptr with Error set when the style file could not be read (the
// file is then kept) or the page index is not a whole number (the file is gone by then).
std::unique_ptr<TPellithFrm> StartPellith(const QStringList& arguments, QString& Error);

// The whole program: StartPellith, then the message loop; an error is reported
// (ReportUnhandledError) and ends it with 1.
int PellithMain(const QStringList& arguments);
