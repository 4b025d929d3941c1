/*
 * Reads the viewer's command line into options, builds one window with seven pages of controls,
 * and at start loads the style file, applies the chosen control style to one page and runs the
 * message loop. The constructor lays out every page at fixed sizes and positions. FormCreate then
 * picks the page from the options and sets the style lookup on exactly the controls PageControls
 * lists for it. StartPellith fixes the order: viewer styles set up, file loaded and perhaps
 * deleted, then the form built, with an exception from FormCreate turned into the Error text that
 * PellithMain reports.
 */
#include "viewers/fmx/Pellith.h"

#include "rtl/SysUtils.h"
#include "vcl/ExitAfterFirstFrame.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QApplication>
#include <algorithm>

PellithOptions ParsePellithCommandLine(const QStringList& arguments)
{
    // Arguments are counted from 1, and an index past the end answers an empty text, so a missing
    // argument reads as empty rather than failing.
    auto arg = [&](int n) { return n <= arguments.size() ? arguments[n - 1] : QString(); };
    PellithOptions o;
    o.HasArguments = !arguments.isEmpty();
    if (!o.HasArguments)
        return o;
    o.StyleFileName = arg(1);
    // ScaleOfToken answers 0 for any other text, so the scale stays 1.0 unless argument 2 is one
    // of its tokens.
    if (const double scale = ScaleOfToken(arg(2)); scale > 0)
        o.ViewerScale = scale;
    // With only two arguments this becomes empty, replacing the default "0"; PellithPageIndex then
    // keeps the page the constructor chose, 0.
    o.TabIndexText = arg(3);
    o.ControlStyleName = arg(4);
    o.CustomBackground = arg(5) == QLatin1String("@@custom");
    return o;
}

int PellithPageIndex(const QString& tabIndexText, int current)
{
    return tabIndexText.isEmpty() ? current : SysUtils::StrToInt(tabIndexText);
}

TPellithFrm::TPellithFrm(QWidget* parent) : TFmxForm(parent)
{
    setObjectName("PellithFrm");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The client size set here is the window's starting size before any forced scale.
    SetClientSize(200, 200);

    Layout1 = new TLayout(this);
    Layout1->SetAlign(TAlignLayout::Client);
    BackgroundPanel = new TPanel(Layout1);
    BackgroundPanel->SetAlign(TAlignLayout::Client);
    BackgroundPanel->SetStyleLookup("backgroundstyle");
    BackgroundRectangle = new TRectangle(BackgroundPanel);
    BackgroundRectangle->SetAlign(TAlignLayout::Client);
    // The rectangle fills the background panel but stays hidden unless FormCreate is told
    // CustomBackground.
    BackgroundRectangle->SetFillColor(0xFF7F007F);
    TabControl1 = new TTabControl(BackgroundPanel);
    TabControl1->SetAlign(TAlignLayout::Client);
    // No tabs are drawn, so the page changes only through SetTabIndex.
    TabControl1->SetTabPosition(TTabPosition::None);

    TTabItem* page = TabControl1->AddTab("Button");
    Button1 = new TButton(page);
    Button1->SetText("Button1");
    Button1->SetSize(105, 49);
    Button1->SetAlign(TAlignLayout::Center);

    page = TabControl1->AddTab("SwitchTab");
    Switch1 = new TSwitch(page);
    Switch1->SetSize(91, 39);
    Switch1->SetAlign(TAlignLayout::Center);

    page = TabControl1->AddTab("TrackBar");
    TrackBar1 = new TTrackBar(page);
    TrackBar1->SetPosition(52, 60);
    TrackBar1->SetSize(95, 20);
    TrackBar1->SetValue(50);
    TrackBar2 = new TTrackBar(page);
    TrackBar2->SetOrientation(TOrientation::Vertical);
    TrackBar2->SetPosition(90, 110);
    TrackBar2->SetSize(20, 20);
    TrackBar2->SetValue(50);

    page = TabControl1->AddTab("ProgressBar");
    // Bars 1, 4 and 5 (indices 1, 4, 5) stand upright, the rest lie flat.
    const double values[6] = {0, 0, 50, 100, 50, 100}; // ProgressBar1 to ProgressBar6
    for (int i = 0; i < 6; ++i) {
        auto* bar = new TProgressBar(page);
        const bool vertical = i == 1 || i == 4 || i == 5;
        bar->SetOrientation(vertical ? TOrientation::Vertical : TOrientation::Horizontal);
        if (vertical) {
            // Upright bars sit side by side: indices 1, 4, 5 get columns 0, 1, 2, so x is 125,
            // 150, 175 at y 40.
            const int column = i == 1 ? 0 : i - 3;
            bar->SetPosition(125 + column * 25, 40);
            bar->SetSize(20, 100);
        } else {
            // Flat bars stack: indices 0, 2, 3 get rows 0, 1, 2, so y is 40, 80, 120 at x 10.
            const int row = i == 0 ? 0 : i - 1;
            bar->SetPosition(10, 40 + row * 40);
            bar->SetSize(100, 20);
        }
        bar->SetValue(values[i]);
        ProgressBars[size_t(i)] = bar;
    }

    page = TabControl1->AddTab("CheckBox");
    CheckBox1 = new TCheckBox(page);
    CheckBox1->SetText("CheckBox1");
    CheckBox1->SetIsChecked(true);
    CheckBox1->SetPosition(40, 70);
    CheckBox1->SetSize(120, 19);
    CheckBox2 = new TCheckBox(page);
    CheckBox2->SetText("CheckBox2");
    CheckBox2->SetPosition(40, 110);
    CheckBox2->SetSize(120, 19);

    page = TabControl1->AddTab("RadioButton");
    RadioButton1 = new TRadioButton(page);
    RadioButton1->SetText("RadioButton1");
    RadioButton1->SetPosition(40, 70);
    RadioButton1->SetSize(120, 19);
    RadioButton2 = new TRadioButton(page);
    RadioButton2->SetText("RadioButton2");
    RadioButton2->SetPosition(40, 110);
    RadioButton2->SetSize(120, 19);

    page = TabControl1->AddTab("Edit");
    Edit1 = new TEdit(page);
    Edit1->SetText("Text");
    Edit1->SetSize(111, 28);
    Edit1->SetAlign(TAlignLayout::Center);

    // Page 0 is chosen here so that an empty page index text in FormCreate keeps it.
    TabControl1->SetTabIndex(0);
}

std::vector<TStyledControl*> TPellithFrm::PageControls(int page) const
{
    switch (page) {
    case 0: return {Button1};
    case 1: return {Switch1};
    case 2: return {TrackBar1, TrackBar2};
    // The flat bars come first (1, 3, 4), then the upright ones (2, 5, 6).
    case 3: return {ProgressBars[0], ProgressBars[2], ProgressBars[3], ProgressBars[1], ProgressBars[4], ProgressBars[5]};
    case 4: return {CheckBox1, CheckBox2};
    case 5: return {RadioButton1, RadioButton2};
    case 6: return {Edit1};
    default: return {};
    }
}

void TPellithFrm::FormCreate(const PellithOptions& options)
{
    SetCaption(options.ControlStyleName);
    BackgroundRectangle->SetVisible(options.CustomBackground);
    // A scale of 1.0 or less forces nothing.
    if (options.ViewerScale > 1.0)
        SetForcedScale(options.ViewerScale);
    // This may raise EConvertError after the caption, background and scale are already set; the
    // lookups are then never set.
    const int page = PellithPageIndex(options.TabIndexText, TabControl1->TabIndex());
    TabControl1->SetTabIndex(page);
    for (TStyledControl* c : PageControls(page))
        c->SetStyleLookup(options.ControlStyleName);
    // Check boxes and radio buttons are as wide as their captions ask in the style shown.
    FitCaptionWidths({CheckBox1, CheckBox2, RadioButton1, RadioButton2});
}

std::unique_ptr<TPellithFrm> StartPellith(const QStringList& arguments, QString& Error)
{
    // Cleared first, so a successful start answers an empty Error.
    Error.clear();
    // The platform hook and the default look must be in place before the file is loaded.
    InitViewerStyles();
    const PellithOptions options = ParsePellithCommandLine(arguments);
    // With no arguments nothing is loaded: the default look shows on page 0 with an empty caption.
    if (options.HasArguments) {
        Error = LoadViewerStyle(options.StyleFileName);
        if (!Error.isEmpty())
            return nullptr;
        // Reached only after a successful load, so a file that failed to load is never deleted
        // here.
        DeleteDesignerTempFile(options.StyleFileName);
    }
    auto form = std::make_unique<TPellithFrm>();
    try {
        form->FormCreate(options);
    } catch (const Exception& e) {
        // By now the style file may already be deleted.
        Error = e.Message();
        return nullptr;
    }
    return form;
}

int PellithMain(const QStringList& arguments)
{
    QString error;
    std::unique_ptr<TPellithFrm> form = StartPellith(arguments, error);
    // ReportUnhandledError answers 1, so a failed start ends the program with exit code 1.
    if (!form)
        return ReportUnhandledError(error);
    form->show();
    ExitAfterFirstFrameWhenAsked(*form);
    return QApplication::exec();
}
