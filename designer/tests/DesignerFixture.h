// The main window with scripted answers: file dialogs answer from a queue (a missing answer
// cancels), message boxes answer from another queue (Cancel when empty) and every request is
// kept; the viewer programs are looked for in a folder of the test's own.
#pragma once

#include "designer/MainWindow.h"
#include "graphics/Font.h"
#include "designer/Startup.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"
#include "vcl/Dialogs.h"
#include "vcl/ExceptionGuard.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct TFileAnswer {
    QString FileName;
    int FilterIndex = 1;
};

class TScriptedDialogs : public IDesignerDialogs {
public:
    bool ExecuteOpen(TFileDialog& d) override { return Answer(d, OpenAsked); }
    bool ExecuteSave(TFileDialog& d) override { return Answer(d, SaveAsked); }
    bool ExecuteColor(TColor& c) override
    {
        ColorAsked.push_back(c);
        if (!ColorAnswer)
            return false;
        c = *ColorAnswer;
        return true;
    }
    bool ExecuteFont(TFont& f) override
    {
        FontAsked.push_back(f.Name());
        if (!FontAnswer)
            return false;
        FontAnswer(f);
        return true;
    }
    int ExecuteModal(QDialog& d) override { return Modal ? Modal(d) : mrCancel; }
    bool ExecuteFolder(const QString& title, QString& folder) override
    {
        FolderAsked.push_back(title);
        if (!FolderAnswer)
            return false;
        folder = *FolderAnswer;
        return true;
    }
    bool OpenUrl(const QUrl& url) override
    {
        Urls.push_back(url);
        return UrlOpens;
    }

    std::optional<QString> FolderAnswer;
    std::vector<QString> FolderAsked;
    std::vector<QUrl> Urls;
    bool UrlOpens = true; // what the launcher answers

    std::optional<TColor> ColorAnswer;                  // none: cancelled
    std::function<void(TFont&)> FontAnswer;             // none: cancelled
    std::function<int(QDialog&)> Modal;                 // none: cancelled
    std::vector<TColor> ColorAsked;
    std::vector<QString> FontAsked;

    std::deque<std::optional<TFileAnswer>> Answers;
    std::vector<TFileDialog> OpenAsked, SaveAsked;

private:
    bool Answer(TFileDialog& d, std::vector<TFileDialog>& asked)
    {
        asked.push_back(d);
        if (Answers.empty())
            return false;
        const std::optional<TFileAnswer> a = Answers.front();
        Answers.pop_front();
        if (!a)
            return false;
        d.FileName = a->FileName;
        d.FilterIndex = a->FilterIndex;
        return true;
    }
};

// Records every viewer start and answers with Started (and Error when false).
class TRecordedProcesses : public IViewerProcess {
public:
    struct Start {
        QString Program;
        QStringList Arguments;
    };
    bool StartDetached(const QString& program, const QStringList& arguments, QString& error) override
    {
        Starts.push_back({program, arguments});
        if (!Started)
            error = QStringLiteral("No such file");
        return Started;
    }
    std::vector<Start> Starts;
    bool Started = true;
};

class DesignerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeQuorlin(); }

    void SetUp() override { Start(); }
    void TearDown() override { Close(); }

    // (Re)creates the window; the viewer files named are put beside the "executable" first.
    void Start(std::initializer_list<const char*> viewers = {})
    {
        Close();
        for (const char* v : viewers) {
            QFile f(ExeDir.filePath(QString::fromUtf8(v)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Open(Dialogs);
        W->resize(992, 654);
    }

    // (Re)creates the window with the program's own dialogs (Qt's file dialogs, the font dialog).
    void StartWithRealDialogs()
    {
        Close();
        if (!RealDialogs)
            RealDialogs = CreateQtDesignerDialogs(nullptr);
        Open(*RealDialogs);
    }

    // Closes the window without asking to save.
    void Close()
    {
        if (W)
            W->SetModified(false);
        W.reset();
    }

    void Open(IDesignerDialogs& dialogs)
    {
        TDesignerEnvironment env;
        env.Dialogs = &dialogs;
        env.ExeDir = ExeDir.path();
        env.Processes = Processes;
        W = std::make_unique<TfrmMain>(env);
    }

    QString Path(const QString& name) const { return Files.filePath(name); }

    // Selects the first object whose path (top\child\...) is given.
    TSeStyleObject* Select(const QString& path)
    {
        TSeStyleObject* o = W->StyleSource()->GetObjectByName(path);
        if (o) {
            W->SelectTreeNodeOf(o);
            W->SelectStyleObject(o);
        }
        return o;
    }

    // Opens Doc in the window through a file and the Open command.
    void OpenDocument(TSeStyleSource& doc)
    {
        doc.SaveToFile(Path("fixture.vsf"));
        Dialogs.Answers.push_front(TFileAnswer{Path("fixture.vsf"), 1});
        W->SetModified(false);
        W->actnFileOpen->trigger();
    }

    QTemporaryDir ExeDir, Files;
    // A click through the widget's window, as the platform delivers it.
    static void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(widget->window()->windowHandle(), button, {}, widget->mapTo(widget->window(), at));
    }
    static void ClickCenter(QWidget* widget) { Click(widget, widget->rect().center()); }

    // An image node of the tree, then a button of the images panel's tool bar.
    void ImageCommand(const QString& image, QAction* action)
    {
        QTreeWidgetItem* images = W->StyleTree->topLevelItem(1);
        images->setExpanded(true);
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < images->childCount(); ++i)
            if (images->child(i)->text(0) == image)
                node = images->child(i);
        ASSERT_TRUE(node) << image.toStdString();
        W->StyleTree->scrollToItem(node);
        Click(W->StyleTree->viewport(), W->StyleTree->visualItemRect(node).center());
        ASSERT_TRUE(W->FSelectedBitmap && W->FSelectedBitmap->Name() == image);
        QWidget* button = nullptr;
        for (auto* bar : W->findChildren<QToolBar*>())
            if (QWidget* b = bar->widgetForAction(action); b && b->isVisible())
                button = b;
        ASSERT_TRUE(button);
        ClickCenter(button);
    }

    TRecordedProcesses Recorded;
    IViewerProcess* Processes = &Recorded; // what starts the viewers of the next Start
    TScriptedDialogs Dialogs;
    std::unique_ptr<IDesignerDialogs> RealDialogs;
    std::vector<MessageDlgRequest> Messages;
    std::deque<TModalResult> MessageAnswers;
    ScopedMessageDlgPresenter Presenter{[this](const MessageDlgRequest& r) {
        Messages.push_back(r);
        if (MessageAnswers.empty())
            return mrCancel;
        const TModalResult a = MessageAnswers.front();
        MessageAnswers.pop_front();
        return a;
    }};
    std::unique_ptr<TfrmMain> W;
};
