/*
 * Reads the command lines of tools and prepares their output folders. ReadToolArguments sorts the
 * words into options and arguments without printing anything. TToolCommandLine::Read turns that
 * verdict into output and an exit code: 0 after the usage, 2 after a refusal, or nothing, with the
 * arguments kept in FArguments for the tool. MakeOutputFolder answers an error text instead of
 * raising, and PrepareOutputFolder prints that text through Fail and answers exit code 1.
 */
#include "rtl/ToolCommandLine.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

TToolArguments ReadToolArguments(const QStringList& words, int minCount, int maxCount)
{
    TToolArguments result;
    bool options = true;
    QString unknown;
    for (const QString& word : words) {
        // After "--", words such as "-h" or "-x" are plain arguments.
        if (options && word == QLatin1String("--")) {
            options = false;
        } else if (options && (word == QLatin1String("--help") || word == QLatin1String("-h"))) {
            // Asking for the usage is never refused, wherever it stands.
            result.Action = TToolArguments::TAction::Help;
        } else if (options && word.startsWith(QLatin1Char('-'))) {
            // Only the first unknown option is reported: "-x -y" names "-x". A lone "-" also
            // counts as an unknown option.
            if (unknown.isNull())
                unknown = word;
        } else {
            result.Arguments << word;
        }
    }
    // Help wins over every error, even an unknown option before it, and the arguments are dropped.
    if (result.Action == TToolArguments::TAction::Help) {
        result.Arguments.clear();
        return result;
    }
    // An unknown option is reported before the count: with maxCount 1 and the words "a b" the
    // error is too many arguments: "b".
    if (!unknown.isNull())
        result.Error = QString("unknown option \"%1\"").arg(unknown);
    else if (result.Arguments.size() < minCount)
        result.Error = QStringLiteral("too few arguments");
    else if (maxCount >= 0 && result.Arguments.size() > maxCount)
        result.Error = QString("too many arguments: \"%1\"").arg(result.Arguments[maxCount]);
    if (!result.Error.isEmpty()) {
        result.Action = TToolArguments::TAction::Refuse;
        result.Arguments.clear();
    }
    return result;
}

QString MakeOutputFolder(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("the name of the output folder is empty");
    const QFileInfo info(path);
    if (info.isDir())
        return {};
    if (info.exists())
        return QString("\"%1\" is a file, not a folder").arg(path);
    // The nearest part of the path that is there must be a folder.
    for (QFileInfo above(info.absolutePath());; above = QFileInfo(above.absolutePath())) {
        if (above.exists()) {
            if (!above.isDir())
                return QString("cannot make the folder \"%1\": \"%2\" is a file").arg(path, above.filePath());
            break;
        }
        // At the root absolutePath equals filePath, so the walk ends there when nothing above
        // exists.
        if (above.absolutePath() == above.filePath())
            break;
    }
    std::error_code error;
    // Create_directories makes every missing folder on the way; encodeName gives the path in the
    // file system's byte form.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        return QString("cannot make the folder \"%1\": %2").arg(path, QString::fromStdString(error.message()));
    // The path must be a folder afterwards, even when the call reported no error.
    if (!QFileInfo(path).isDir())
        return QString("cannot make the folder \"%1\"").arg(path);
    return {};
}

namespace {

// Text goes out in the local 8-bit encoding.
void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

} // namespace

TToolCommandLine::TToolCommandLine(QString program, QString synopsis, QString details, int minCount, int maxCount)
    : FProgram(std::move(program)), FSynopsis(std::move(synopsis)), FDetails(std::move(details)), FMinCount(minCount),
      FMaxCount(maxCount)
{
}

std::optional<int> TToolCommandLine::Read(int argc, const char* const* argv)
{
    QStringList words;
    // Argv[0], the program's name, is skipped.
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    return Read(words);
}

std::optional<int> TToolCommandLine::Read(const QStringList& words)
{
    const TToolArguments read = ReadToolArguments(words, FMinCount, FMaxCount);
    switch (read.Action) {
    case TToolArguments::TAction::Help:
        Print(stdout, Usage());
        // Flushed so the usage is out before the caller ends with 0.
        std::fflush(stdout);
        return 0;
    case TToolArguments::TAction::Refuse:
        return Refuse(read.Error);
    case TToolArguments::TAction::Run:
        break;
    }
    // Only a Run verdict replaces FArguments.
    FArguments = read.Arguments;
    return std::nullopt;
}

QString TToolCommandLine::Usage() const
{
    QString usage = QString("usage: %1 %2\n").arg(FProgram, FSynopsis);
    if (!FDetails.isEmpty())
        usage += FDetails + (FDetails.endsWith('\n') ? "" : "\n");
    return usage + QStringLiteral("  -h, --help  print this text and exit\n");
}

int TToolCommandLine::Refuse(const QString& message) const
{
    Print(stderr, QString("%1: %2\n").arg(FProgram, message) + Usage());
    return 2;
}

int TToolCommandLine::Fail(const QString& message) const
{
    Print(stderr, QString("%1: %2\n").arg(FProgram, message));
    return 1;
}

std::optional<int> TToolCommandLine::PrepareOutputFolder(const QString& path) const
{
    const QString error = MakeOutputFolder(path);
    if (error.isEmpty())
        return std::nullopt;
    return Fail(error);
}
