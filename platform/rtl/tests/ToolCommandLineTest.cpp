/*
 * Checks two helpers for command-line tools. ReadToolArguments turns the words after the program
 * name into an action, the plain arguments and an error text, given a minimum and a maximum count
 * of arguments. MakeOutputFolder creates a folder path and returns an empty string on success or
 * an error text otherwise. Each table row is run with its words as the trace, so a failing row
 * names itself.
 */
#include "rtl/ToolCommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TAction = TToolArguments::TAction;

TEST(ToolCommandLine, ReadsOptionsBeforeAnythingElse)
{
    // Each row holds the input words, the allowed argument count (a max of -1 lets any number
    // through, as the second row shows), the expected action, the arguments kept and the error
    // text. A help or refused result keeps no arguments.
    const struct {
        QStringList words;
        int min, max;
        TAction action;
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"out"}, 1, 1, TAction::Run, {"out"}, {}},
        {{"out", "a", "b"}, 1, -1, TAction::Run, {"out", "a", "b"}, {}},
        {{"--help"}, 1, 1, TAction::Help, {}, {}},
        {{"-h"}, 1, 1, TAction::Help, {}, {}},
        // Asking for the usage wins over everything else on the line.
        {{"out", "--help"}, 1, 1, TAction::Help, {}, {}},
        {{"-x", "-h"}, 1, 1, TAction::Help, {}, {}},
        {{}, 1, 1, TAction::Refuse, {}, "too few arguments"},
        {{"-x"}, 1, 1, TAction::Refuse, {}, "unknown option \"-x\""},
        {{"out", "-x"}, 1, 1, TAction::Refuse, {}, "unknown option \"-x\""},
        {{"--output=out"}, 1, 1, TAction::Refuse, {}, "unknown option \"--output=out\""},
        {{"-"}, 1, 1, TAction::Refuse, {}, "unknown option \"-\""},
        {{"-help"}, 1, 1, TAction::Refuse, {}, "unknown option \"-help\""},
        {{"out", "more"}, 1, 1, TAction::Refuse, {}, "too many arguments: \"more\""},
        // After "--" every word is an argument, a folder named "-x" among them.
        {{"--", "-x"}, 1, 1, TAction::Run, {"-x"}, {}},
        {{"--", "--help"}, 1, 1, TAction::Run, {"--help"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const TToolArguments read = ReadToolArguments(c.words, c.min, c.max);
        EXPECT_EQ(read.Action, c.action);
        EXPECT_EQ(read.Arguments, c.arguments);
        EXPECT_EQ(read.Error, c.error);
    }
}

TEST(ToolCommandLine, MakesTheOutputFolderOnlyWhereOneCanBe)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // A plain file in the temporary folder, used below as a place where no folder can be made.
    const QString file = temp.filePath("file");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Missing parents are made in the same call, and a second call on a folder that already exists
    // also returns an empty string.
    EXPECT_EQ(MakeOutputFolder(temp.filePath("a/b/c")), QString());
    EXPECT_TRUE(QFileInfo(temp.filePath("a/b/c")).isDir());
    EXPECT_EQ(MakeOutputFolder(temp.filePath("a/b/c")), QString());
    EXPECT_EQ(MakeOutputFolder(file), QString("\"%1\" is a file, not a folder").arg(file));
    // A path under the file fails with an error that names the file in the way, and nothing is
    // created there.
    for (const QString& below : {file + "/x", file + "/x/y"}) {
        EXPECT_EQ(MakeOutputFolder(below), QString("cannot make the folder \"%1\": \"%2\" is a file").arg(below, file));
        EXPECT_FALSE(QFileInfo::exists(below));
    }
    EXPECT_EQ(MakeOutputFolder(""), "the name of the output folder is empty");
    // The final listing shows that the failing calls left nothing behind: only "a" from the nested
    // folder and the file remain.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"a", "file"}));
}

} // namespace
