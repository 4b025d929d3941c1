// The build's own program folder: the designer built there finds Veskel, Brannoc and Pellith
// beside itself and offers their Test entries, and the built designer starts from there.
#include "DesignerFixture.h"

#include "designer/TestCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

using E = TTestEntry;

const QString BinDir = QString::fromUtf8(QUORLIN_BIN_DIR);

} // namespace

class BuildLayout : public DesignerTest {
protected:
    // The window looks for the viewers in the build's program folder.
    void SetUp() override
    {
        TDesignerEnvironment env;
        env.Dialogs = &Dialogs;
        env.ExeDir = BinDir;
        env.Processes = &Recorded;
        W = std::make_unique<TfrmMain>(env);
        W->resize(992, 654);
    }
    QString Visible(E entry) const
    {
        const QAction* item = W->TestItems[size_t(entry)];
        return item->isVisible() ? item->text() : QString();
    }
};

TEST_F(BuildLayout, TheProgramsShareOneFolder)
{
    for (const char* program : {"Quorlin", "Veskel", "Brannoc", "Pellith"}) {
        const QFileInfo file(QDir(BinDir).filePath(QString::fromLatin1(program)));
        EXPECT_TRUE(file.isFile() && file.isExecutable()) << program;
    }
    EXPECT_TRUE(W->VCLTest);
    EXPECT_TRUE(W->FMXWinModernTest);
    EXPECT_TRUE(W->FindPellith);
    EXPECT_FALSE(W->FMXTest || W->FMXMetroTest || W->FMXMobileTest); // outside viewers
    EXPECT_TRUE(W->NewItems[0]->isVisible()); // the VCL New entries
}

TEST_F(BuildLayout, TheTestMenuOffersTheBuiltViewers)
{
    W->actnTestUpdate();
    EXPECT_EQ(Visible(E::TestVCLStyle), "Test VCL Style");
    EXPECT_TRUE(W->TestItems[size_t(E::TestVCLStyle)]->isChecked());
    EXPECT_TRUE(W->actnTest->isEnabled());
    W->actnTest->trigger();

    W->NewItems[5]->trigger(); // New Windows Modern Style
    W->actnTestUpdate();
    EXPECT_EQ(Visible(E::TestVCLStyle), "");
    EXPECT_EQ(Visible(E::TestFMXWinModernStyle), "Test Windows Modern Style");
    EXPECT_TRUE(W->TestItems[size_t(E::TestFMXWinModernStyle)]->isChecked());
    EXPECT_TRUE(W->actnTest->isEnabled());
    W->actnTest->trigger();

    ASSERT_EQ(Recorded.Starts.size(), 2u);
    EXPECT_EQ(Recorded.Starts[0].Program, QDir(BinDir).filePath("Veskel"));
    EXPECT_EQ(Recorded.Starts[1].Program, QDir(BinDir).filePath("Brannoc"));
    for (const auto& start : Recorded.Starts)
        QFile::remove(start.Arguments.value(0));
    EXPECT_TRUE(Messages.empty());
}

// Help in the build opens the repository's README, found from the program folder as the
// installed one is.
TEST_F(BuildLayout, HelpOpensTheRepositorysReadme)
{
    W->HelpItem->trigger();
    ASSERT_EQ(Dialogs.Urls.size(), 1u);
    EXPECT_EQ(Dialogs.Urls[0].toLocalFile(), QFileInfo(QString::fromUtf8(QUORLIN_SOURCE_README)).canonicalFilePath());
    EXPECT_TRUE(Messages.empty());
}

// The built designer itself, which looks beside its own executable, starts and shows its window.
TEST_F(BuildLayout, TheBuiltDesignerStarts)
{
    QProcess designer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUORLIN_VIEWER_EXIT_AFTER_SHOW", "1");
    designer.setProcessEnvironment(env);
    designer.setProcessChannelMode(QProcess::ForwardedChannels);
    designer.start(QDir(BinDir).filePath("Quorlin"), {});
    ASSERT_TRUE(designer.waitForFinished(60000));
    EXPECT_EQ(designer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(designer.exitCode(), 0);
}
