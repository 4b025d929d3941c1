// The command line of the project's command-line tools (stylegen, fmxstylegen, the review
// programs): TOOL ARGUMENT..., where "--help" or "-h" prints the usage and ends with 0, and any
// other word that starts with '-' is refused with the usage and exit code 2, before anything is
// written. After "--" every word is an argument.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a command line asks for, read without printing anything.
struct TToolArguments {
    enum class TAction { Run, Help, Refuse };
    TAction Action = TAction::Run;
    QStringList Arguments; // the words that are no options (Run)
    QString Error;         // why the command line is refused (Refuse)
};
// Words are those after the program's name; a command line of Run holds MinCount to MaxCount
// arguments (MaxCount < 0: any number).
TToolArguments ReadToolArguments(const QStringList& words, int minCount, int maxCount);

// Makes Path a folder to write into, with the folders above it. Answers an empty text when it
// is one now, else why it cannot be: a file in its place or above it, or the system's reason.
QString MakeOutputFolder(const QString& path);

class TToolCommandLine {
public:
    // Synopsis follows the program's name in the usage ("OUTDIR [NAME...]"); Details are the
    // lines below it.
    TToolCommandLine(QString program, QString synopsis, QString details, int minCount, int maxCount);

    // Reads the words after the program's name. Answers the exit code to end with at once, the
    // usage (on standard output for --help) or the refusal (on standard error) printed; nothing
    // when the tool goes on with Arguments().
    std::optional<int> Read(int argc, const char* const* argv);
    std::optional<int> Read(const QStringList& words);

    const QStringList& Arguments() const { return FArguments; }
    QString Usage() const;

    // A refused argument: "program: message" and the usage on standard error; answers 2.
    int Refuse(const QString& message) const;
    // A failure: "program: message" on standard error; answers 1.
    int Fail(const QString& message) const;
    // Makes the output folder (MakeOutputFolder). Answers nothing when it is there, else Fail's
    // exit code, the reason printed.
    std::optional<int> PrepareOutputFolder(const QString& path) const;

private:
    QString FProgram, FSynopsis, FDetails;
    int FMinCount, FMaxCount;
    QStringList FArguments;
};
