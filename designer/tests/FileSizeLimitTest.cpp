// The designer in a process held by a file-size limit, as a shell's "ulimit -f" holds it, with
// SIGXFSZ at its default as the shell leaves it: a save past the limit fails as on a full disk,
// the box gives the reason and the designer goes on with its document.
#include "DesignerFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// Set in the child run: the folder it saves into.
constexpr const char* ChildFolderVariable = "QUORLIN_FILE_SIZE_LIMIT_FOLDER";
// Far below any built-in style, as a .vsf file or as a .style file.
constexpr rlim_t Limit = 16 * 1024;

QStringList FolderContents(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// The child's part (skipped unless the variable names a folder): each kind of Save As past the
// limit, then a Save once the limit is raised.
TEST_F(DesignerTest, SavesPastAFileSizeLimitSayWhy)
{
    const QString folder = qEnvironmentVariable(ChildFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "the child of DesignerProcess.LivesThroughAFileSizeLimit";
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    W->SetModified(true);
    for (const auto& [name, filterIndex] : {std::pair{"style.vsf", 1}, std::pair{"style.style", 2}}) {
        SCOPED_TRACE(name);
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        Messages.clear();
        Dialogs.Answers = {TFileAnswer{file, filterIndex}};
        W->actnFileSaveAs->trigger();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].DlgType, TMsgDlgType::mtError);
        EXPECT_TRUE(Messages[0].Msg.contains(file) && Messages[0].Msg.contains(reason)) << Messages[0].Msg.toStdString();
        EXPECT_TRUE(W->Modified());
        EXPECT_EQ(W->FileName(), "untitled.vsf");
        EXPECT_EQ(FolderContents(folder), QStringList());
    }
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Messages.clear();
    Dialogs.Answers = {TFileAnswer{QDir(folder).filePath("style.vsf"), 1}};
    W->actnFileSave->trigger();
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(W->Modified());
    EXPECT_EQ(FolderContents(folder), QStringList({"style.vsf"}));
}

// This test program again, as a child held by the limit (soft only, so that it can raise it).
TEST(DesignerProcess, LivesThroughAFileSizeLimit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({"--gtest_filter=DesignerTest.SavesPastAFileSizeLimitSayWhy"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildFolderVariable, folder.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? Limit : std::min(Limit, limit.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    child.start();
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended by signal " << child.exitCode() << "\n"
                                                        << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    EXPECT_FALSE(output.contains("[  SKIPPED ]")) << output.toStdString();
}
