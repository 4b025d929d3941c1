// veskelreview OUTDIR [PAGE...]: renders Veskel's window with each page, unstyled and in each
// built-in VCL style, to OUTDIR/<style>-<page>.png for review; each window whole, whatever the
// screen.
#include "AboutDialog.h"
#include "MessageForm.h"
#include "VeskelForm.h"
#include "VeskelMain.h"

#include "graphics/Bitmap.h"
#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "rtl/ToolCommandLine.h"
#include "rtl/SaveFileStream.h"
#include "style-engine/StyleSource.h"
#include "styles/StyleManager.h"
#include "styles/SystemPainter.h"
#include "stylegen/StyleManifest.h"
#include "vcl/ColumnMenu.h"
#include "vcl/PageControl.h"
#include "rtl/ProcessStart.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QTreeWidget>
#include <cstdio>

namespace {

// The area every window drawn keeps within, whatever screen the tool runs on: as large as a large
// screen, which holds the window at every point size drawn, from the top left of the screen's own,
// so that each window shows whole and the pictures are the same on any screen.
QRect ReviewArea()
{
    return QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft(), QSize(2560, 1600));
}

// Gives Window the review's area, and its top left: a window that lies on the screen is shown and
// made active there as on any screen.
void ForReview(TStyledWindowFrame& window)
{
    window.SetAvailableArea(ReviewArea());
    window.move(ReviewArea().topLeft());
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A sheet of parts in each state, drawn through the application's style: rows of push buttons,
// tool buttons, check boxes, radio buttons, edits, tabs, header sections and scroll bar thumbs in
// the normal, hot, pressed, focused, disabled and checked states.
void RenderStates(const QString& outDir, const QString& styleName)
{
    using S = QStyle;
    const S::State base = S::State_Enabled | S::State_Active;
    const std::pair<const char*, S::State> states[] = {
        {"Normal", base},
        {"Hot", base | S::State_MouseOver},
        {"Pressed", base | S::State_Sunken},
        {"Focused", base | S::State_HasFocus},
        {"Disabled", S::State_Active},
        {"Checked", base | S::State_On}};
    QWidget host;
    host.resize(100, 30);
    QStyle* style = QApplication::style();
    QImage sheet(6 * 100 + 10, 8 * 34 + 10, QImage::Format_RGB32);
    sheet.fill(QApplication::palette().color(QPalette::Window));
    QPainter p(&sheet);
    int column = 0;
    for (const auto& [name, state] : states) {
        const int x = 5 + column++ * 100;
        QStyleOptionButton button;
        button.initFrom(&host);
        button.state = state;
        button.text = name;
        button.rect = QRect(x, 5, 90, 24);
        style->drawControl(S::CE_PushButton, &button, &p, &host);
        QStyleOptionToolButton tool;
        tool.initFrom(&host);
        tool.state = state | S::State_AutoRaise | S::State_Raised;
        tool.text = name;
        tool.rect = QRect(x, 39, 90, 24);
        tool.subControls = S::SC_ToolButton;
        tool.toolButtonStyle = Qt::ToolButtonTextOnly;
        style->drawComplexControl(S::CC_ToolButton, &tool, &p, &host);
        for (int row = 0; row < 2; ++row) {
            QStyleOptionButton check = button;
            check.rect = QRect(x, 73 + row * 34, 90, 24);
            style->drawControl(row == 0 ? S::CE_CheckBox : S::CE_RadioButton, &check, &p, &host);
        }
        QStyleOptionFrame edit;
        edit.initFrom(&host);
        edit.state = state;
        edit.rect = QRect(x, 141, 90, 24);
        edit.lineWidth = 1;
        style->drawPrimitive(S::PE_PanelLineEdit, &edit, &p, &host);
        QStyleOptionTab tab;
        tab.initFrom(&host);
        tab.state = state | (state & S::State_On ? S::State_Selected : S::State_None);
        tab.text = name;
        tab.rect = QRect(x, 175, 90, 24);
        style->drawControl(S::CE_TabBarTab, &tab, &p, &host);
        QStyleOptionHeader header;
        header.initFrom(&host);
        header.state = state;
        header.text = name;
        header.rect = QRect(x, 209, 90, 22);
        // The header restores the clip it found: give it the whole sheet.
        p.setClipRect(sheet.rect());
        style->drawControl(S::CE_Header, &header, &p, &host);
        QStyleOptionSlider bar;
        bar.initFrom(&host);
        bar.state = state | S::State_Horizontal;
        bar.orientation = Qt::Horizontal;
        bar.minimum = 0;
        bar.maximum = 10;
        bar.pageStep = 5;
        bar.sliderPosition = bar.sliderValue = 3;
        bar.subControls = S::SC_All;
        bar.activeSubControls = S::SC_ScrollBarSlider;
        // Parts of complex controls are placed from the control's origin.
        bar.rect = QRect(0, 0, 90, style->pixelMetric(S::PM_ScrollBarExtent));
        p.translate(x, 243);
        style->drawComplexControl(S::CC_ScrollBar, &bar, &p, &host);
        p.translate(-x, -243);
    }
    p.end();
    SaveImageFile(sheet, QString("%1/%2-States.png").arg(outDir, styleName), "PNG");
}

// Pictures of windows side by side, 10 pixels apart on white, to one file.
void SaveSideBySide(const std::vector<QImage>& shots, const QString& file)
{
    int width = 0, height = 0;
    for (const QImage& shot : shots) {
        width += shot.width() + 10;
        height = std::max(height, shot.height());
    }
    const qreal ratio = shots.empty() ? 1.0 : shots.front().devicePixelRatio();
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 0;
    for (QImage shot : shots) {
        // Pixel for pixel, whatever the screen's ratio.
        shot.setDevicePixelRatio(1.0);
        painter.drawImage(x, 0, shot);
        x += shot.width() + 10;
    }
    painter.end();
    sheet.setDevicePixelRatio(ratio);
    SaveImageFile(sheet, file, "PNG");
}

// The Win32 page with the tabs in each position of "Tab Position", the last tab chosen.
void RenderTabPositions(TForm1& form, const QString& outDir, const QString& styleName)
{
    form.ShowFrame(CreateWin32Frame);
    Settle();
    TPageControl* tabs = nullptr;
    for (QWidget* w : form.CurrentFrame()->findChildren<QWidget*>())
        if (auto* p = dynamic_cast<TPageControl*>(w))
            tabs = p;
    for (QRadioButton* radio : form.CurrentFrame()->findChildren<QRadioButton*>()) {
        radio->click();
        tabs->SetActivePageIndex(4);
        Settle();
        SaveImageFile(form.grab().toImage(), QString("%1/%2-Win32-%3.png").arg(outDir, styleName, radio->text()), "PNG");
    }
    form.CurrentFrame()->findChildren<QRadioButton*>().value(0)->click();
    tabs->SetActivePageIndex(0);
}

// The Styles menu of 31 styles of one author, open with an item of the second column hot, in the
// style of Resource (unstyled for nil).
void RenderStylesMenu(const QString& outDir, const QString& styleName, const char* resource)
{
    QTemporaryDir folder;
    TSeStyleSource style;
    TResourceStream stream(builtin::ResourcePrefix, resource ? resource : "DefaultStyle");
    style.LoadFromStream(stream);
    for (int i = 1; i <= 31; ++i) {
        style.SetName(QString("%1 %2").arg(resource ? resource : "Style").arg(i, 2, 10, QChar('0')));
        style.SetAuthor("Quorlin");
        style.SaveToFile(folder.filePath(QString("s%1.vsf").arg(i)));
    }
    TForm1 form(TVeskelCommandLine{}, {folder.path()});
    ForReview(form);
    if (resource)
        form.StyleItems().value(0)->trigger();
    form.show();
    Settle();
    TColumnMenu* menu = form.StylesMenu();
    menu->popup(form.mapToGlobal(QPoint(40, 40)));
    // Whole, however narrow the screen that the menu was fitted to.
    menu->resize(menu->sizeHint());
    Settle();
    const QPoint hot = menu->ItemRect(form.StyleItems().value(17)).center();
    QMouseEvent move(QEvent::MouseMove, hot, menu->mapToGlobal(hot), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
    Settle();
    SaveImageFile(menu->grab().toImage(), QString("%1/%2-StylesMenu.png").arg(outDir, styleName), "PNG");
    menu->hide();
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
}

void RenderPages(TForm1& form, const QString& outDir, const QString& styleName, const QStringList& pages)
{
    form.show();
    Settle();
    for (const TPageNode& node : PageNodes()) {
        const QString page = QString(node.Text).remove(' ');
        if (!pages.isEmpty() && !pages.contains(page, Qt::CaseInsensitive))
            continue;
        form.ShowFrame(node.FrameClass);
        Settle();
        SaveImageFile(form.grab().toImage(), QString("%1/%2-%3.png").arg(outDir, styleName, page), "PNG");
    }
    // Every page in the window at its least size.
    if (pages.isEmpty() || pages.contains("LeastSize", Qt::CaseInsensitive)) {
        const QSize size = form.size();
        for (const TPageNode& node : PageNodes()) {
            form.ShowFrame(node.FrameClass);
            form.resize(form.minimumSize());
            Settle();
            const QString page = QString(node.Text).remove(' ');
            SaveImageFile(form.grab().toImage(), QString("%1/%2-LeastSize-%3.png").arg(outDir, styleName, page), "PNG");
        }
        form.resize(size);
        Settle();
    }
    if (pages.isEmpty() || pages.contains("TabPositions", Qt::CaseInsensitive))
        RenderTabPositions(form, outDir, styleName);
    if (pages.isEmpty() || pages.contains("States", Qt::CaseInsensitive)) {
        // Each state of the sheet is drawn for the same host: no fades between them.
        const bool animate = TStyleManager::AnimationOnControls();
        TStyleManager::SetAnimationOnControls(false);
        RenderStates(outDir, styleName);
        TStyleManager::SetAnimationOnControls(animate);
    }
    // The "Enabled" menu, open with its second item selected.
    if (pages.isEmpty() || pages.contains("Menu", Qt::CaseInsensitive)) {
        QMenu* menu = form.MenuBar()->actions().at(2)->menu();
        menu->popup(form.mapToGlobal(QPoint(40, 40)));
        menu->setActiveAction(menu->actions().at(1));
        Settle();
        SaveImageFile(menu->grab().toImage(), QString("%1/%2-Menu.png").arg(outDir, styleName), "PNG");
        menu->hide();
    }
    // The test forms of each border style and the About box, side by side.
    if (pages.isEmpty() || pages.contains("Windows", Qt::CaseInsensitive)) {
        std::vector<QImage> shots;
        for (TFormBorderStyle border : {TFormBorderStyle::bsDialog, TFormBorderStyle::bsSingle, TFormBorderStyle::bsSizeable,
                                        TFormBorderStyle::bsSizeToolWin, TFormBorderStyle::bsToolWindow}) {
            TStyledWindowFrame test;
            ForReview(test);
            TBorderIcons icons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize,
                               TBorderIcon::biHelp};
            test.SetBorderIcons(icons);
            test.SetBorderStyle(border);
            test.SetCaption("Test form");
            test.SetClient(new QWidget);
            test.SetClientSize(QSize(180, 90));
            test.show();
            Settle();
            shots.push_back(test.grab().toImage());
        }
        TAboutDlg about;
        ForReview(about);
        about.show();
        Settle();
        shots.push_back(about.grab().toImage());
        SaveSideBySide(shots, QString("%1/%2-Windows.png").arg(outDir, styleName));
    }
    // Message dialogs: the Forms page's box with five buttons, a question and an error whose text
    // wraps, side by side.
    if (pages.isEmpty() || pages.contains("MessageDlg", Qt::CaseInsensitive)) {
        const MessageDlgRequest requests[] = {
            {"MessageDlg", TMsgDlgType::mtInformation,
             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbCancel},
             false, TMsgDlgBtn::mbOK, MessageDlgCaption(TMsgDlgType::mtInformation), {}},
            {"Style has been modified. Do you want to save the changes?", TMsgDlgType::mtConfirmation,
             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, true, TMsgDlgBtn::mbCancel,
             MessageDlgCaption(TMsgDlgType::mtConfirmation), {}},
            {QString("The style file could not be read: ").repeated(8).trimmed(), TMsgDlgType::mtError,
             {TMsgDlgBtn::mbOK}, false, TMsgDlgBtn::mbOK, MessageDlgCaption(TMsgDlgType::mtError), {}},
        };
        std::vector<QImage> shots;
        for (const MessageDlgRequest& request : requests) {
            TMessageForm box(request, ReviewArea());
            box.show();
            Settle();
            shots.push_back(box.grab().toImage());
        }
        SaveSideBySide(shots, QString("%1/%2-MessageDlg.png").arg(outDir, styleName));
    }
    form.hide();
}

// The pages in the style of Resource with every font at 7, 12 and 28 points, as the designer's
// font size command sets them: to OUTDIR/<style>-Points<n>-<page>.png.
void RenderPointSizes(const QString& outDir, const QString& styleName, const QString& tempDir)
{
    for (int points : {7, 12, 28}) {
        TSeStyleSource style;
        TResourceStream stream(builtin::ResourcePrefix, styleName);
        style.LoadFromStream(stream);
        style.ForEachFont([points](TFont& font) { font.SetSize(points); });
        style.SetName(QString("%1 %2 points").arg(styleName).arg(points));
        TVeskelCommandLine line;
        line.StyleFile = QString("%1/%2-%3.vsf").arg(tempDir, styleName).arg(points);
        style.SaveToFile(line.StyleFile);
        TForm1 form(line, QStringList());
        ForReview(form);
        form.show();
        Settle();
        for (const TPageNode& node : PageNodes()) {
            form.ShowFrame(node.FrameClass);
            Settle();
            SaveImageFile(form.grab().toImage(),
                          QString("%1/%2-Points%3-%4.png").arg(outDir, styleName).arg(points).arg(QString(node.Text).remove(' ')),
                          "PNG");
        }
        form.hide();
        TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    }
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    // The pages of the tree by their text without spaces, then the extra pictures.
    QStringList known;
    for (const TPageNode& node : PageNodes())
        known << QString(node.Text).remove(' ');
    known << "LeastSize" << "TabPositions" << "States" << "Menu" << "Windows" << "MessageDlg" << "StylesMenu" << "Points";
    TToolCommandLine commandLine("veskelreview", "OUTDIR [PAGE...]",
                                 "Renders Veskel's window with each page (or the named ones), unstyled and in each built-in\n"
                                 "VCL style, to OUTDIR/<style>-<page>.png. PAGE is one of:\n  " + known.join(", ") + ".",
                                 1, -1);
    if (const std::optional<int> exit = commandLine.Read(argc, argv))
        return *exit;
    const QString outDir = commandLine.Arguments()[0];
    const QStringList pages = commandLine.Arguments().mid(1);
    for (const QString& page : pages)
        if (!known.contains(page, Qt::CaseInsensitive))
            return commandLine.Refuse(QString("unknown page \"%1\"; the pages are %2").arg(page, known.join(", ")));
    if (const std::optional<int> exit = commandLine.PrepareOutputFolder(outDir))
        return *exit;
    QApplication app(argc, argv);
    // Marquee progress bars drawn as at one moment (their blocks in sight): each picture comes out
    // the same each time.
    FixMarqueeTime(1500);
    try {
        InitVeskel();
        InitBuiltinResources();
        const bool menus = pages.isEmpty() || pages.contains("StylesMenu", Qt::CaseInsensitive);
        {
            TForm1 form(TVeskelCommandLine{}, QStringList{});
            ForReview(form);
            RenderPages(form, outDir, "Windows", pages);
        }
        if (menus)
            RenderStylesMenu(outDir, "Windows", nullptr);
        QTemporaryDir temp;
        for (const builtin::BuiltinStyle& s : builtin::BuiltinStyles()) {
            if (s.kind != builtin::tkVCL)
                continue;
            const QString file = temp.filePath(QString(s.resourceName) + ".vsf");
            TResourceStream stream(builtin::ResourcePrefix, s.resourceName);
            WriteFileWhole(file, QByteArrayView(static_cast<const char*>(stream.Memory()), stream.Size()));
            TVeskelCommandLine styleLine;
            styleLine.StyleFile = file;
            TForm1 form(styleLine, QStringList());
            ForReview(form);
            RenderPages(form, outDir, s.resourceName, pages);
            TStyleManager::SetStyle(TStyleManager::SystemStyleName);
            if (menus)
                RenderStylesMenu(outDir, s.resourceName, s.resourceName);
            if (pages.isEmpty() || pages.contains("Points", Qt::CaseInsensitive))
                RenderPointSizes(outDir, s.resourceName, temp.path());
        }
    } catch (const std::exception& e) {
        return commandLine.Fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
