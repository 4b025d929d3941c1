// End to end on the offscreen platform: the designer writes the temporary style file and starts
// the real viewer program beside it; the viewer loads the file, deletes it and shows its window.
// The viewers end after their first frame (QUORLIN_VIEWER_EXIT_AFTER_SHOW), so exit code 0 says
// the window showed.
#include "DesignerFixture.h"

#include "designer/TestCommands.h"
#include "style-engine/StyleBitmap.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

constexpr int ViewerTimeoutMs = 60000;

// Starts each viewer as a child of the test, so that its exit code can be read.
class TChildViewers : public IViewerProcess {
public:
    bool StartDetached(const QString& program, const QStringList& arguments, QString& error) override
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(program);
        process->setArguments(arguments);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start();
        if (!process->waitForStarted(ViewerTimeoutMs)) {
            error = process->errorString();
            return false;
        }
        Runs.push_back(std::move(process));
        return true;
    }
    std::vector<std::unique_ptr<QProcess>> Runs;
};

// Waits until the file is gone; false after the timeout.
bool WaitUntilGone(const QString& fileName)
{
    QDeadlineTimer deadline(ViewerTimeoutMs);
    while (QFileInfo::exists(fileName)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace

class ViewersEndToEnd : public DesignerTest {
protected:
    void SetUp() override
    {
        HadTemp = qEnvironmentVariableIsSet("TMPDIR");
        OldTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(Temp.path()).mkpath("with blank"));
        qputenv("TMPDIR", QFile::encodeName(TempPath()));
        qputenv("QUORLIN_VIEWER_EXIT_AFTER_SHOW", "1");
        // The real programs beside the designer; Brannoc also stands in for the outside mobile
        // viewer Fenwold, which takes the same command line.
        const std::pair<const char*, const char*> viewers[] = {
            {"Veskel", VESKEL_PROGRAM}, {"Brannoc", BRANNOC_PROGRAM}, {"Pellith", PELLITH_PROGRAM},
            {"Fenwold", BRANNOC_PROGRAM}};
        for (const auto& [name, program] : viewers) {
            const QString link = ExeDir.filePath(QString::fromUtf8(name));
            ASSERT_TRUE(QFile::link(QString::fromUtf8(program), link) || QFile::copy(QString::fromUtf8(program), link))
                << name;
        }
        Processes = &Children;
        Start();
    }
    void TearDown() override
    {
        DesignerTest::TearDown();
        for (auto& run : Children.Runs)
            if (run->state() != QProcess::NotRunning) {
                run->kill();
                run->waitForFinished();
            }
        qunsetenv("QUORLIN_VIEWER_EXIT_AFTER_SHOW");
        if (HadTemp)
            qputenv("TMPDIR", OldTemp);
        else
            qunsetenv("TMPDIR");
    }
    QString TempPath() const { return Temp.filePath("with blank"); }

    QTemporaryDir Temp;
    QByteArray OldTemp;
    bool HadTemp = false;
    TChildViewers Children;
};

TEST_F(ViewersEndToEnd, EachFamilyReachesItsViewer)
{
    struct Case {
        const char* Name;
        std::function<QStringList()> Run; // prepares the style, runs the test, answers the
                                          // arguments expected after the file
        const char* Viewer;
    };
    const Case cases[] = {
        {"VCL style",
         [&] {
             W->actnTestUpdate();
             W->Test();
             return QStringList{"@@deletetempfile"};
         },
         "Veskel"},
        {"Windows Modern style at 2.0x",
         [&] {
             W->NewItems[5]->trigger();
             W->StyleSource()->Bitmaps()->GetImage(0)->SetName("style20x.png");
             W->actnTestUpdate();
             W->TestItems[size_t(TTestEntry::TestFMXWinModern20xStyle)]->trigger();
             return QStringList{"@@deletetempfile", "@@20"};
         },
         "Brannoc"},
        {"mobile style",
         [&] {
             W->NewItems[8]->trigger(); // iOS
             W->actnTestUpdate();
             EXPECT_TRUE(W->TestItems[size_t(TTestEntry::TestFMXMobileStyle)]->isChecked());
             W->actnTest->trigger();
             return QStringList{"@@deletetempfile"};
         },
         "Fenwold"},
        {"object test",
         [&] {
             W->NewItems[3]->trigger(); // Windows
             W->AddTemplateObject("Switch");
             TSeStyleObject* tested = nullptr;
             for (int i = 0; i < W->StyleSource()->Count() && !tested; ++i)
                 if (PellithPageOfKind(W->StyleSource()->GetObject(i)->Kind()) >= 0)
                     tested = W->StyleSource()->GetObject(i);
             if (!tested)
                 return QStringList{"no object to test"};
             Select(tested->Name());
             W->UpdatePopupMenu();
             W->TestObjectItems[0]->trigger();
             return QStringList{"@@10", QString::number(PellithPageOfKind(tested->Kind())), tested->Name().toLower(),
                                W->HasNoFormObject() ? "@@custom" : "@@platform"};
         },
         "Pellith"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t before = Children.Runs.size();
        const QStringList tail = c.Run();
        ASSERT_EQ(Children.Runs.size(), before + 1);
        QProcess& run = *Children.Runs.back();
        EXPECT_EQ(run.program(), ExeDir.filePath(c.Viewer));
        const QStringList arguments = run.arguments();
        const QString file = arguments.value(0);
        EXPECT_EQ(QFileInfo(file).absolutePath(), TempPath());
        EXPECT_EQ(arguments.mid(1), tail);
        ASSERT_TRUE(run.waitForFinished(ViewerTimeoutMs));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(QDir(TempPath()).entryList(QDir::Files).isEmpty());
}

// The designer's own process interface: the viewer starts detached and takes the file away.
TEST_F(ViewersEndToEnd, TheDetachedStartHandsTheFileOver)
{
    Processes = nullptr;
    Start();
    W->NewItems[5]->trigger(); // Windows Modern
    W->actnTestUpdate();
    W->Test();
    EXPECT_TRUE(Messages.empty());
    const QStringList files = QDir(TempPath()).entryList(QDir::Files);
    if (!files.isEmpty()) { // the viewer may have taken it already
        EXPECT_TRUE(WaitUntilGone(QDir(TempPath()).filePath(files.front())));
    }
    EXPECT_TRUE(QDir(TempPath()).entryList(QDir::Files).isEmpty());
}

// Pellith's page index through the real program: text that is not a whole number ends it with
// exit code 1 and the error report after the file was deleted; other indexes show the window.
TEST(PellithProgram, PageIndexes)
{
    struct Case {
        const char* Index;
        int ExitCode;
    } cases[] = {{"abc", 1}, {"@@20", 1}, {"9", 0}, {"-1", 0}, {"", 0}, {" 3", 0}, {"$3", 0}};
    // A temporary folder of its own, so that copies of the test running side by side do not
    // take each other's file.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        const QString file = QDir(temp.path()).filePath("FSFpellith-e2e.style");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("object TStyleContainer\r\n  object TLayout\r\n    StyleName = 'x'\r\n  end\r\nend\r\n");
        }
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORLIN_VIEWER_EXIT_AFTER_SHOW", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", temp.path());
        run.setProcessEnvironment(env);
        run.start(QString::fromUtf8(PELLITH_PROGRAM), {file, "@@10", c.Index, "x", "@@platform"});
        ASSERT_TRUE(run.waitForFinished(ViewerTimeoutMs));
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), c.ExitCode);
        const QString report = QString::fromLocal8Bit(run.readAllStandardError());
        if (c.ExitCode == 1) {
            EXPECT_TRUE(report.contains(QString("'%1' is not a valid integer value").arg(c.Index))) << report.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(file));
        QFile::remove(file);
    }
}
