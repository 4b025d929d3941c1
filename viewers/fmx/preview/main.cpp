// fmxviewerpreview OUTDIR [STYLEFILE...]: renders every page of Pellith and of Brannoc at scales
// 1, 1.5, 2 and 3, in the default look and in each style file given, into
// OUTDIR/<style>-p<page>-<scale>x.png and OUTDIR/<style>-brannoc-p<page>-<scale>x.png (scrolled to
// their ends: -brannoc-p<page>-scrolled.png; in a window of 400 x 300: -narrow.png; the lists and
// trees with an even and an odd row selected: -brannoc-p<page>-selected-<even|odd>-<scale>x.png; the
// Toolbars page after clicks on its speed buttons: -brannoc-p0-clicked.png; the window and the
// list box at the least sizes their grips allow: -brannoc-p<page>-least-<scale>x.png), and Brannoc
// with each popup open (the memo's context menu: editmenu) into OUTDIR/<style>-popup-<name>.png,
// on Qt's offscreen platform, for review.
#include "fmx/runtime/PopupForm.h"
#include "fmx/runtime/StyleBook.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"
#include "viewers/fmx/ViewerStartup.h"

#include "graphics/Bitmap.h"
#include "rtl/ToolCommandLine.h"
#include "rtl/ProcessStart.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryFile>
#include <exception>

namespace {

// Also writes OUTDIR/<style>-sheet.png: the pages side by side, a row per scale.
void RenderPellith(const QString& outDir, const QString& styleTag)
{
    QImage sheet(PellithPageCount * 410, 210 + 410, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    for (double scale : {1.0, 1.5, 2.0, 3.0})
        for (int page = 0; page < PellithPageCount; ++page) {
            PellithOptions options;
            options.HasArguments = true;
            options.ViewerScale = scale;
            options.TabIndexText = QString::number(page);
            options.CustomBackground = page % 2 == 1;
            TPellithFrm form;
            form.FormCreate(options);
            form.setAttribute(Qt::WA_DontShowOnScreen);
            form.show();
            const QString file = QString("%1/%2-p%3-%4x.png").arg(outDir, styleTag).arg(page).arg(scale);
            const QPixmap picture = form.grab();
            SaveImageFile(picture.toImage(), file, "PNG");
            if (scale == 1 || scale == 2)
                sheetPainter.drawPixmap(page * 410, scale > 1 ? 210 : 0, picture);
        }
    sheetPainter.end();
    SaveImageFile(sheet, QString("%1/%2-sheet.png").arg(outDir, styleTag), "PNG");
}

// A click at a control's centre, then the mouse gone from the form.
void ClickAndLeave(TFmxForm& form, TFmxControl& control)
{
    const QPointF at = form.ToWidget(control.AbsoluteRect().center());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent click(type, at, form.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&form, &click);
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&form, &leave);
}

// OUTDIR/<style>-brannoc-p<page>-<scale>x.png: every page of Brannoc.
void RenderBrannocPages(TBrannocFrm& form, const QString& outDir, const QString& styleTag, double scale)
{
    for (int page = 0; page < BrannocPageCount; ++page) {
        form.TabControl1->SetTabIndex(page);
        const QString file = QString("%1/%2-brannoc-p%3-%4x.png").arg(outDir, styleTag).arg(page).arg(scale);
        SaveImageFile(form.grab().toImage(), file, "PNG");
    }
}

// The pages at a fractional and a large scale, where pictures are drawn at another size.
void RenderBrannocPages(const QString& outDir, const QString& styleTag, double scale)
{
    TBrannocFrm form;
    form.FormCreate(scale);
    form.show();
    RenderBrannocPages(form, outDir, styleTag, scale);
}

// Every page, then the pages with rows selected, scrolled, clicked and narrow.
void RenderBrannoc(const QString& outDir, const QString& styleTag, double scale)
{
    TBrannocFrm form;
    form.FormCreate(scale);
    form.show();
    RenderBrannocPages(form, outDir, styleTag, scale);
    // OUTDIR/<style>-brannoc-p<page>-selected-<even|odd>-<scale>x.png: the ListBox and TreeView
    // pages with the third and fourth row of each tree selected (on the plain and on the
    // alternate background) and the first and second plain item of each list.
    for (int odd : {0, 1}) {
        ForEachControl(form, [odd](TFmxControl& c) {
            if (auto* tree = dynamic_cast<TTreeView*>(&c))
                tree->SetSelected(2 + odd);
            if (auto* list = dynamic_cast<TListBox*>(&c)) {
                std::vector<TListBoxItem*> items;
                for (int i = 0; i < list->ControlCount(); ++i)
                    if (auto* item = dynamic_cast<TListBoxItem*>(list->Control(i)); item && item->ClassName() == "TListBoxItem")
                        items.push_back(item);
                if (int(items.size()) > odd)
                    list->SetSelected(items[size_t(odd)]);
            }
        });
        for (int page : {2, 3}) {
            form.TabControl1->SetTabIndex(page);
            const QString file = QString("%1/%2-brannoc-p%3-selected-%4-%5x.png")
                                     .arg(outDir, styleTag)
                                     .arg(page)
                                     .arg(odd ? "odd" : "even")
                                     .arg(scale);
            SaveImageFile(form.grab().toImage(), file, "PNG");
        }
    }
    ForEachControl(form, [](TFmxControl& c) {
        if (auto* list = dynamic_cast<TListBox*>(&c))
            list->SetSelected(nullptr);
    });
    if (scale > 1)
        return;
    // OUTDIR/<style>-brannoc-p0-clicked.png: the Toolbars page once each of its speed buttons
    // that does not stay pressed was clicked and the mouse has left: as before the clicks.
    form.TabControl1->SetTabIndex(0);
    ForEachControl(*form.TabControl1->Tab(0), [&](TFmxControl& c) {
        if (auto* b = dynamic_cast<TSpeedButton*>(&c); b && !b->StaysPressed())
            ClickAndLeave(form, *b);
    });
    SaveImageFile(form.grab().toImage(), QString("%1/%2-brannoc-p0-clicked.png").arg(outDir, styleTag), "PNG");
    // OUTDIR/<style>-brannoc-p<page>-scrolled.png: lists, trees and the grid scrolled to their
    // ends, a grid cell selected, tree rows checked and selected, the expander collapsed.
    ForEachControl(form, [](TFmxControl& c) {
        if (auto* list = dynamic_cast<TListBox*>(&c))
            list->SetViewportPosition(1e6);
        if (auto* tree = dynamic_cast<TTreeView*>(&c)) {
            tree->SetViewportPosition(1e6);
            for (int i = tree->ItemCount() - 1; i >= tree->ItemCount() - 4; --i)
                tree->SetChecked(i, i % 2 == 0);
            tree->SetSelected(tree->ItemCount() - 3);
        }
        if (auto* grid = dynamic_cast<TGrid*>(&c)) {
            grid->SetTopRow(1000);
            grid->Host()->SetFocused(grid);
            grid->SelectCell(0, grid->RowCount() - 2);
        }
        if (auto* expander = dynamic_cast<TExpander*>(&c))
            expander->SetIsExpanded(false);
    });
    for (int page = 0; page < BrannocPageCount; ++page) {
        form.TabControl1->SetTabIndex(page);
        const QString file = QString("%1/%2-brannoc-p%3-scrolled.png").arg(outDir, styleTag).arg(page);
        SaveImageFile(form.grab().toImage(), file, "PNG");
    }
    // OUTDIR/<style>-brannoc-p<page>-narrow.png: every page in a window of 400 x 300, its tab
    // scrolled into view, the grid scrolled along to its last column.
    form.SetClientSize(400, 300);
    form.Grid1->SelectCell(3, form.Grid1->SelectedRow());
    for (int page = 0; page < BrannocPageCount; ++page) {
        form.TabControl1->SetTabIndex(page);
        const QString file = QString("%1/%2-brannoc-p%3-narrow.png").arg(outDir, styleTag).arg(page);
        SaveImageFile(form.grab().toImage(), file, "PNG");
    }
}

// A drag with the left button from a control's centre by By (widget points), in steps.
void DragBy(TFmxForm& form, TFmxControl& control, const QPoint& by)
{
    const QPointF from = form.ToWidget(control.AbsoluteRect().center());
    auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, form.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&form, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, from + QPointF(by) * i / 4, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPointF(by), Qt::NoButton);
}

// OUTDIR/<style>-brannoc-p<page>-least-<scale>x.png: the ListBox, Controls and Misc pages once
// the window's grip was dragged far to the top left (the window at its least size), the list
// box's grip too; -brannoc-p2-most-<scale>x.png: the list box's grip dragged far to the bottom
// right in the window of its first size.
void RenderLeast(const QString& outDir, const QString& styleTag, double scale)
{
    TBrannocFrm form;
    form.FormCreate(scale);
    form.show();
    auto save = [&](int page, const char* what) {
        form.TabControl1->SetTabIndex(page);
        const QString file = QString("%1/%2-brannoc-p%3-%4-%5x.png").arg(outDir, styleTag).arg(page).arg(what).arg(scale);
        if (!form.grab().save(file))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    };
    std::vector<TSizeGrip*> grips;
    ForEachControl(form, [&](TFmxControl& c) {
        if (auto* grip = dynamic_cast<TSizeGrip*>(&c))
            grips.push_back(grip);
    });
    for (TSizeGrip* grip : grips)
        if (grip->Sized()) {
            form.TabControl1->SetTabIndex(2);
            DragBy(form, *grip, QPoint(5000, 4000));
            save(2, "most");
            DragBy(form, *grip, QPoint(-5000, -4000));
        }
    for (TSizeGrip* grip : grips)
        if (!grip->Sized()) {
            form.TabControl1->SetTabIndex(6);
            DragBy(form, *grip, QPoint(-5000, -4000));
        }
    for (int page : {2, 5, 6})
        save(page, "least");
}

// The form with every open popup drawn where it lies.
QImage GrabWithPopups(TFmxForm& form)
{
    std::vector<TPopupForm*> open;
    for (TPopupForm* top = TPopupForm::Top(); top; top = TPopupForm::Top()) {
        open.insert(open.begin(), top);
        top->hide(); // uncovers the one under it
    }
    QRect all = form.rect();
    for (TPopupForm* popup : open)
        all |= QRect(form.mapFromGlobal(popup->pos()), popup->size());
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    p.drawPixmap(0, 0, form.grab());
    for (TPopupForm* popup : open) {
        // Drawn on clear pixels, so that what the style leaves clear (round corners) shows
        // the form under it as a compositing screen does.
        QImage shot(popup->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        popup->render(&shot, {}, {}, QWidget::DrawChildren);
        p.drawImage(form.mapFromGlobal(popup->pos()), shot);
    }
    for (TPopupForm* popup : open)
        popup->close();
    return image;
}

// OUTDIR/<style>-popup-<name>.png (-2x.png at scale 2): Brannoc with each popup open.
void RenderPopups(const QString& outDir, const QString& styleTag, double scale)
{
    TBrannocFrm form;
    form.FormCreate(scale);
    form.show();
    auto save = [&](const char* name) {
        const QString file = QString("%1/%2-popup-%3%4.png").arg(outDir, styleTag, name, scale > 1 ? "-2x" : "");
        SaveImageFile(GrabWithPopups(form), file, "PNG");
    };
    form.TabControl1->SetTabIndex(6);
    auto* edit = dynamic_cast<TMenuItem*>(form.MenuBar1->Control(1));
    if (TMenuPopup* menu = edit ? OpenMenuBarMenu(*edit, 3) : nullptr) {
        menu->OpenSubMenu(3)->SetRowIndex(1);
        save("menu");
    }
    if (auto* view = dynamic_cast<TMenuItem*>(form.MenuBar1->Control(2)); view && OpenMenuBarMenu(*view, 1))
        save("menu-checked");
    form.TabControl1->SetTabIndex(1);
    ForEachControl(form, [&](TFmxControl& c) {
        // The memo's context menu over its selected text.
        if (auto* memo = dynamic_cast<TMemo*>(&c); memo && memo->Host()) {
            memo->Host()->SetFocused(memo);
            memo->SelectAll();
            if (memo->OpenContextMenu(QPointF(40, 20)))
                save("editmenu");
        }
    });
    form.TabControl1->SetTabIndex(4);
    form.Grid1->Host()->SetFocused(form.Grid1);
    form.Grid1->SelectCell(3, 2);
    if (form.Grid1->DropDown())
        save("grid-popup");
    form.TabControl1->SetTabIndex(1);
    ForEachControl(form, [&](TFmxControl& c) {
        if (auto* box = dynamic_cast<TChoiceBox*>(&c)) {
            OpenChoicePopup(*box);
            save(box->ClassName() == QLatin1String("TPopupBox") ? "popupbox" : "combobox");
        } else if (auto* dropDown = dynamic_cast<TDropDownEdit*>(&c); dropDown && dropDown->HasPicker()) {
            dropDown->DropDown();
            save(qPrintable(dropDown->ClassName().mid(1).toLower()));
        }
    });
}

// Whether the loaded style holds a style object: a named object in the container beside its
// description.
bool HoldsStyleObject(const TStyleBook& style)
{
    const TFmxObject& root = style.Root();
    for (int i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).ClassName() != QLatin1String("TStyleDescription") && !root.Child(i).StyleName().isEmpty())
            return true;
    return false;
}

// Loads File as the application's style. The viewers keep the default look for a file that
// holds no style, or a container with no style object in it; pictures of the default look under
// the file's name would mislead, so such a file is refused as one that does not load.
QString LoadStyle(const QString& file)
{
    TStyleManager::SetStyle(nullptr);
    const QString error = LoadViewerStyle(file);
    if (error.isEmpty() && (!TStyleManager::ActiveStyle() || !HoldsStyleObject(*TStyleManager::ActiveStyle())))
        return QString("Cannot load %1: The file holds no FireMonkey style").arg(file);
    return error;
}

// The temporary file of the platform's screen, removed when it goes. Written unbuffered, each
// short write repeated for the rest, so that the write that fails tells why (Qt's buffer, cut
// short at a flush, loses the reason).
class TScreenFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    // Makes the file and writes Text into it; answers why that failed, or an empty text.
    QString Write(const QByteArray& text)
    {
        if (!open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            return QString("Cannot create file \"%1\". %2").arg(fileTemplate(), errorString());
        for (qsizetype at = 0; at < text.size();) {
            const qint64 n = write(text.constData() + at, text.size() - at);
            if (n <= 0)
                return QString("Cannot write file \"%1\". %2").arg(fileName(), errorString());
            at += qsizetype(n);
        }
        return {};
    }
};

void RenderAll(const QString& outDir, const QString& styleTag)
{
    RenderPopups(outDir, styleTag, 1);
    RenderPopups(outDir, styleTag, 2);
    RenderPellith(outDir, styleTag);
    RenderBrannoc(outDir, styleTag, 1);
    RenderBrannoc(outDir, styleTag, 2);
    RenderBrannocPages(outDir, styleTag, 1.5);
    RenderBrannocPages(outDir, styleTag, 3);
    RenderLeast(outDir, styleTag, 1);
    RenderLeast(outDir, styleTag, 2);
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    TToolCommandLine commandLine("fmxviewerpreview", "OUTDIR [STYLEFILE...]",
                                 "Renders every page of Pellith and Brannoc at scales 1, 1.5, 2 and 3, their popups at 1 and 2, in the\n"
                                 "default look and in each FireMonkey style file given, into OUTDIR/<style>-*.png.",
                                 1, -1);
    if (const std::optional<int> exit = commandLine.Read(argc, argv))
        return *exit;
    const QString outDir = commandLine.Arguments()[0];
    const QStringList styleFiles = commandLine.Arguments().mid(1);
    // One screen large enough for every window at scale 2, so that popups open where they
    // would beside it rather than kept within a small screen.
    // The platform reads the file when the application starts and would end the tool on one cut
    // short: a file that cannot be made or written whole ends it here with the system's reason.
    TScreenFile screens(QDir::tempPath() + "/fmxviewerpreview-XXXXXX.json");
    if (const QString error = screens.Write(
            R"({"screens": [{"name": "review", "x": 0, "y": 0, "width": 4000, "height": 3000, "dpr": 1}]})");
        !error.isEmpty())
        return commandLine.Fail(error);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
    QApplication app(argc, argv);
    InitViewerStyles();
    // Every style file must load before a picture is written.
    for (const QString& file : styleFiles)
        if (const QString error = LoadStyle(file); !error.isEmpty())
            return commandLine.Refuse(error);
    TStyleManager::SetStyle(nullptr);
    if (const std::optional<int> exit = commandLine.PrepareOutputFolder(outDir))
        return *exit;
    try {
        RenderAll(outDir, "default");
        for (const QString& file : styleFiles) {
            if (const QString error = LoadStyle(file); !error.isEmpty())
                return commandLine.Fail(error);
            RenderAll(outDir, QFileInfo(file).completeBaseName());
            TStyleManager::SetStyle(nullptr);
        }
    } catch (const std::exception& e) {
        return commandLine.Fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
