/*
 * Shared start-up steps for the FireMonkey viewers: set up the platform hook and the default look,
 * load the named style file with a readable failure text, delete a designer's temporary file,
 * report a fatal error and read scale tokens. InitViewerStyles must run before LoadViewerStyle,
 * which then answers an empty text or a "Cannot load" message.
 */
#include "viewers/fmx/ViewerStartup.h"

#include "fmx/StyleStreaming.h"
#include "fmx/runtime/StyleBook.h"
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "viewers/fmx/DefaultStyle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

// The target name is ignored, so a style made for any platform loads.
bool AcceptAnyPlatformTarget(const QString&) { return true; }

void InitViewerStyles()
{
    // The hook is set for the whole process, not per style.
    TStyleStreaming::SetSupportedPlatformHook(AcceptAnyPlatformTarget);
    TStyleManager::SetDefaultStyleFile(InitDefaultFmxStyle());
}

QString LoadViewerStyle(const QString& FileName)
{
    // Every failure answer starts with this prefix, so callers only test whether the answer is
    // empty.
    const QString prefix = QString("Cannot load %1: ").arg(FileName);
    if (FileName.isEmpty())
        return prefix + "No style file was named";
    // Never opened unless a regular file: a FIFO's open would wait for a writer.
    if (const QString problem = FileKindProblem(FileName, QStringLiteral("Style file")); !problem.isEmpty())
        return prefix + problem;
    try {
        // A false answer means the file was read but held no FireMonkey style; a read error
        // arrives as an exception instead.
        if (!TStyleManager::SetStyleFromFile(FileName))
            return prefix + "The file holds no FireMonkey style";
    } catch (const Exception& e) {
        return prefix + e.Message();
    }
    return {};
}

bool IsDesignerTempFile(const QString& FileName)
{
    const QFileInfo info(FileName);
    // The prefix test is case-sensitive and looks at the file name alone.
    if (!info.fileName().startsWith(QLatin1String("FSF")))
        return false;
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    // canonicalPath answers empty for a folder that does not exist; without the empty test, two
    // missing folders would compare equal.
    return !folder.isEmpty() && folder == QDir(QDir::tempPath()).canonicalPath();
}

void DeleteDesignerTempFile(const QString& FileName)
{
    if (IsDesignerTempFile(FileName))
        QFile::remove(FileName);
}

int ReportUnhandledError(const QString& message)
{
    // An unset variable and one set to an empty value both show the box.
    if (qEnvironmentVariableIsEmpty("QUORLIN_VIEWER_EXIT_AFTER_SHOW")) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), message, QMessageBox::Ok);
        // The message quotes file names and what a file holds: shown as written, never as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

double ScaleOfToken(const QString& token)
{
    if (token == QLatin1String("@@15"))
        return 1.5;
    if (token == QLatin1String("@@20"))
        return 2.0;
    if (token == QLatin1String("@@30"))
        return 3.0;
    // 0 stands for no scale, which callers test with greater than 0.
    return 0;
}
