// The command-line tools of the build run as processes in a temporary folder: what they answer
// to each kind of command line, and that nothing is written unless the command line is sound.
#include "rtl/tests/SpecialFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int ToolTimeoutMs = 300000;

struct TTool {
    const char* Name;
    const char* Program;
};

const TTool Tools[] = {
    {"stylegen", STYLEGEN_PROGRAM},
    {"stylepreview", STYLEPREVIEW_PROGRAM},
    {"fmxstylegen", FMXSTYLEGEN_PROGRAM},
    {"fmxviewerpreview", FMXVIEWERPREVIEW_PROGRAM},
    {"veskelreview", VESKELREVIEW_PROGRAM},
    {"designer_review", DESIGNER_REVIEW_PROGRAM},
};

QString ProgramOf(const QString& name)
{
    for (const TTool& t : Tools)
        if (name == QLatin1String(t.Name))
            return QString::fromUtf8(t.Program);
    return {};
}

struct TRun {
    int ExitCode = -1;
    bool Crashed = false;
    QString Out, Err;
};

// The exit code of a tool whose run could not be set up as asked.
constexpr int NotSetUp = 77;

// Runs Tool in Folder with Arguments on the offscreen platform, SIGXFSZ at its default as a shell
// leaves it (this test program ignores it, and an ignored signal would be inherited); Limit, when
// set, is the largest file the tool may write, as after "ulimit -f" in a shell. With
// Permissions the tool is held to the permissions of files and folders even when run by root
// (a read-only folder is then read-only to it); when that cannot be had it ends with NotSetUp.
TRun RunTool(const QString& tool, const QString& folder, const QStringList& arguments, rlim_t limit = 0,
             bool permissions = false)
{
    QProcess process;
    process.setProgram(ProgramOf(tool));
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("TMPDIR", folder + "/tmp");
    environment.insert("XDG_RUNTIME_DIR", folder + "/tmp/runtime");
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([limit, permissions] {
        std::signal(SIGXFSZ, SIG_DFL);
        if (limit > 0) {
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        // Root passes over permissions by two capabilities; taken from the bounding set they
        // are not had again when the tool starts.
        if (permissions && geteuid() == 0 &&
            (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
             prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
            _exit(NotSetUp);
    });
    process.start();
    TRun run;
    if (!process.waitForStarted(ToolTimeoutMs) || !process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.Crashed = true;
        return run;
    }
    run.Crashed = process.exitStatus() != QProcess::NormalExit;
    run.ExitCode = process.exitCode();
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Every file and folder below Folder, relative to it, but the tools' temporary folder.
QStringList Contents(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(folder).relativeFilePath(it.next());
        if (path != "tmp" && !path.startsWith("tmp/"))
            found << path;
    }
    found.sort();
    return found;
}

class ToolCommandLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        ASSERT_TRUE(QDir(Temp.path()).mkpath("tmp/runtime"));
        ASSERT_TRUE(QFile::setPermissions(Temp.filePath("tmp/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile file(Temp.filePath("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("a regular file\n"), 15);
    }
    QTemporaryDir Temp;
};

enum class TUsage { None, OnOut, OnErr };

TEST_F(ToolCommandLines, AnswerEachCommandLineAndWriteNothingUnlessItIsSound)
{
    // Bytes that are no style under a style's name.
    QFile garbage(Temp.filePath("garbage.style"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    ASSERT_EQ(garbage.write("\x89\x01\x02 no style at all \x00\x7f\x80\n", 23), 23);
    garbage.close();
    // Containers that hold no style object: empty, and with only a description.
    const std::pair<const char*, QByteArray> containers[] = {
        {"empty.style", "object TStyleContainer\r\nend\r\n"},
        {"described.style", "object TStyleContainer\r\n  object TStyleDescription\r\n    StyleName = 'Description'\r\n"
                            "    Title = 'Nothing'\r\n  end\r\nend\r\n"},
    };
    for (const auto& [name, text] : containers) {
        QFile file(Temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }
    // No files to read: a folder and a FIFO (which must never be opened: that would wait).
    ASSERT_TRUE(QDir(Temp.path()).mkdir("folder.style"));
    TWatchedFifo fifo(Temp.filePath("fifo.style"));
    ASSERT_TRUE(fifo.Made());
    struct TCase {
        QString tool; // empty: every tool
        QStringList arguments;
        int exitCode;
        TUsage usage;
        QString message; // in the error output
    };
    const TCase cases[] = {
        {{}, {"--help"}, 0, TUsage::OnOut, {}},
        {{}, {"-h"}, 0, TUsage::OnOut, {}},
        {{}, {"out", "--help"}, 0, TUsage::OnOut, {}},
        {{}, {"-x"}, 2, TUsage::OnErr, "unknown option \"-x\""},
        {{}, {"out", "-x"}, 2, TUsage::OnErr, "unknown option \"-x\""},
        {{}, {"--output=out"}, 2, TUsage::OnErr, "unknown option \"--output=out\""},
        {{}, {}, 2, TUsage::OnErr, "too few arguments"},
        // An output folder under a regular file, or a file in its place.
        {{}, {"file/out"}, 1, TUsage::None, "cannot make the folder \"file/out\":"},
        {{}, {"file"}, 1, TUsage::None, "\"file\" is a file, not a folder"},
        {"stylegen", {"out", "more"}, 2, TUsage::OnErr, "too many arguments: \"more\""},
        {"fmxstylegen", {"out", "more"}, 2, TUsage::OnErr, "too many arguments: \"more\""},
        {"stylepreview", {"out", "DefaultStyle", "NoSuchStyle"}, 2, TUsage::OnErr,
         "unknown style \"NoSuchStyle\"; the styles are DefaultStyle, DefaultModernStyle"},
        {"veskelreview", {"out", "Standard", "NoSuchPage"}, 2, TUsage::OnErr,
         "unknown page \"NoSuchPage\"; the pages are Standard, Forms, Additional"},
        {"fmxviewerpreview", {"out", "missing.style"}, 2, TUsage::OnErr, "Cannot load missing.style: Style file not found"},
        {"fmxviewerpreview", {"out", "folder.style"}, 2, TUsage::OnErr, "Cannot load folder.style: Style file is a folder"},
        {"fmxviewerpreview", {"out", "fifo.style"}, 2, TUsage::OnErr,
         "Cannot load fifo.style: Style file is not a regular file"},
        {"fmxviewerpreview", {"out", "garbage.style"}, 2, TUsage::OnErr,
         "Cannot load garbage.style: The file holds no FireMonkey style"},
        {"fmxviewerpreview", {"out", "empty.style"}, 2, TUsage::OnErr,
         "Cannot load empty.style: The file holds no FireMonkey style"},
        {"fmxviewerpreview", {"out", "described.style"}, 2, TUsage::OnErr,
         "Cannot load described.style: The file holds no FireMonkey style"},
        {"designer_review", {"out", "light"}, 2, TUsage::OnErr, "unknown argument \"light\""},
    };
    for (const TCase& c : cases)
        for (const TTool& tool : Tools) {
            if (!c.tool.isEmpty() && c.tool != QLatin1String(tool.Name))
                continue;
            SCOPED_TRACE(QString("%1 %2").arg(tool.Name, c.arguments.join(' ')).toStdString());
            const TRun run = RunTool(tool.Name, Temp.path(), c.arguments);
            ASSERT_FALSE(run.Crashed);
            EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err.toStdString();
            const QString usage = QString("usage: %1 OUTDIR").arg(tool.Name);
            EXPECT_EQ(run.Out.startsWith(usage), c.usage == TUsage::OnOut) << run.Out.toStdString();
            EXPECT_EQ(run.Err.contains(usage), c.usage == TUsage::OnErr) << run.Err.toStdString();
            if (c.usage == TUsage::OnOut) {
                EXPECT_TRUE(run.Out.contains("-h, --help"));
            }
            if (!c.message.isEmpty()) {
                EXPECT_TRUE(run.Err.startsWith(QString("%1: %2").arg(tool.Name, c.message))) << run.Err.toStdString();
            } else {
                EXPECT_EQ(run.Err, QString());
            }
            EXPECT_EQ(Contents(Temp.path()),
                      QStringList({"described.style", "empty.style", "fifo.style", "file", "folder.style", "garbage.style"}));
        }
    EXPECT_FALSE(fifo.Opened());
}

// Style and page names are known without regard to case; files are named as the tool knows them.
TEST_F(ToolCommandLines, TakeKnownNamesInAnyCase)
{
    TRun run = RunTool("stylepreview", Temp.path(), {"out", "defaultstyle"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(Contents(Temp.path()), QStringList({"file", "out", "out/DefaultStyle.png"}));
    // The test forms, unstyled and in each built-in VCL style.
    run = RunTool("veskelreview", Temp.path(), {"out", "windows"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo(Temp.filePath("out/Windows-Windows.png")).isFile());
    EXPECT_GT(QDir(Temp.filePath("out")).entryList({"*-Windows.png"}, QDir::Files).size(), 1);
}

// The generators write each file through a temporary one: where files may not grow past a
// limit (as on a full disk) a write that fails part-way ends the tool with exit code 1 and the
// system's reason, and leaves no cut file under its name.
TEST_F(ToolCommandLines, GeneratorsLeaveNoCutFileAndSayWhy)
{
    const struct {
        const char* tool;
        int files; // what a whole run writes
        const char* oneOf;
    } tools[] = {
        {"stylegen", 16, "builtin_styles.qrc"},
        {"fmxstylegen", 12, "fmx_default_style.qrc"},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        ASSERT_TRUE(QDir(Temp.filePath("out")).removeRecursively());
        const TRun run = RunTool(t.tool, Temp.path(), {"out"}, 4096);
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.startsWith(QString("%1: ").arg(t.tool))) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(qt_error_string(EFBIG))) << run.Err.toStdString();
        EXPECT_EQ(Contents(Temp.path()), QStringList({"file", "out"}));

        const TRun whole = RunTool(t.tool, Temp.path(), {"out"});
        EXPECT_EQ(whole.ExitCode, 0) << whole.Err.toStdString();
        const QStringList written = QDir(Temp.filePath("out")).entryList(QDir::Files);
        EXPECT_EQ(written.size(), t.files) << written.join(' ').toStdString();
        EXPECT_TRUE(written.contains(t.oneOf));
    }
}

// fmxviewerpreview gives the platform its screen in a temporary file: where that file cannot be
// made (a temporary folder that cannot be written) or written whole (a file-size limit, as on a
// full disk), the tool says why and ends with exit code 1, and leaves no file behind.
TEST_F(ToolCommandLines, PreviewSaysWhyItsTemporaryFileCannotBeWritten)
{
    const QString tmp = Temp.filePath("tmp");
    const QString file = QRegularExpression::escape(tmp + "/fmxviewerpreview-") + "[^\"/]+\\.json";
    const auto check = [&](const TRun& run, const char* verb, int error) {
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 1);
        const QRegularExpression said(QString("^fmxviewerpreview: Cannot %1 file \"%2\"\\. %3$")
                                          .arg(verb, file, QRegularExpression::escape(qt_error_string(error))));
        EXPECT_TRUE(said.match(run.Err.trimmed()).hasMatch()) << run.Err.toStdString();
        EXPECT_EQ(QDir(tmp).entryList({"fmxviewerpreview-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
        EXPECT_EQ(Contents(Temp.path()), QStringList({"file"}));
    };
    check(RunTool("fmxviewerpreview", Temp.path(), {"out"}, 1), "write", EFBIG);

    ASSERT_TRUE(QFile::setPermissions(tmp, QFile::ReadOwner | QFile::ExeOwner));
    const TRun run = RunTool("fmxviewerpreview", Temp.path(), {"out"}, 0, true);
    ASSERT_TRUE(QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (run.ExitCode == NotSetUp)
        GTEST_SKIP() << "run by root without the right to give up its rights over permissions";
    check(run, "create", EACCES);
}

// Whether File holds a whole PNG picture: the signature first, the end chunk last.
bool IsWholePng(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    return bytes.startsWith("\x89PNG\r\n\x1a\n") && bytes.endsWith(QByteArray::fromHex("0000000049454e44ae426082"));
}

// Whether Said is Tool's word that a picture in out/ could not be made or written, for the
// system's reason Error.
bool SaysCannotWrite(const QString& said, const QString& tool, int error)
{
    const QRegularExpression line(QString("^%1: Cannot (create|write) file \"out/[^\"]+\\.png\"\\. %2$")
                                      .arg(tool, QRegularExpression::escape(qt_error_string(error))));
    return line.match(said).hasMatch();
}

// The review tools write each picture whole or not at all: into a read-only folder, and where
// files may not grow past a limit (as on a full disk), a picture that cannot be written ends the
// tool with exit code 1 and the system's reason, and no cut picture or temporary file is left.
TEST_F(ToolCommandLines, ReviewToolsWriteEachPictureWholeOrSayWhy)
{
    // Limit lets each tool write a few pictures before one does not fit.
    const struct {
        const char* tool;
        QStringList arguments;
        rlim_t limit;
    } tools[] = {
        {"stylepreview", {"out", "DefaultModernStyle", "DefaultStyle"}, 27000},
        {"veskelreview", {"out", "Menu", "Windows"}, 9000},
        {"designer_review", {"out"}, 100000},
        {"fmxviewerpreview", {"out"}, 40000},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        const QString out = Temp.filePath("out");
        ASSERT_TRUE(QDir(out).removeRecursively());
        ASSERT_TRUE(QDir(Temp.path()).mkdir("out"));
        ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner));
        TRun run = RunTool(t.tool, Temp.path(), t.arguments, 0, true);
        ASSERT_TRUE(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (run.ExitCode == NotSetUp)
            GTEST_SKIP() << "run by root without the right to give up its rights over permissions";
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 1);
        // The last line (Qt's platform may say things before it).
        QString said = run.Err.trimmed().section('\n', -1);
        EXPECT_TRUE(SaysCannotWrite(said, t.tool, EACCES)) << run.Err.toStdString();
        EXPECT_EQ(Contents(Temp.path()), QStringList({"file", "out"}));

        run = RunTool(t.tool, Temp.path(), t.arguments, t.limit);
        ASSERT_FALSE(run.Crashed);
        EXPECT_EQ(run.ExitCode, 1);
        said = run.Err.trimmed().section('\n', -1);
        EXPECT_TRUE(SaysCannotWrite(said, t.tool, EFBIG)) << run.Err.toStdString();
        const QStringList written = Contents(out);
        EXPECT_NE(written.size(), 0);
        for (const QString& file : written) {
            EXPECT_TRUE(file.endsWith(".png") && IsWholePng(QDir(out).filePath(file))) << file.toStdString();
        }
    }
}

} // namespace
