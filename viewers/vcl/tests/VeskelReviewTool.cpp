// veskelreview run as its help says, on Qt's offscreen screen as it comes (800 x 800, 400 x 400 at
// a scale of 2) and on a large one: every window drawn whole, the same pictures pixel for pixel.
#include <QDate>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

std::string Text(QSize s) { return QString("%1x%2").arg(s.width()).arg(s.height()).toStdString(); }

struct TReviewRun {
    QProcess Process;
    QTemporaryDir Out;
};

// Starts the tool writing the pictures of Pages to a folder of its own, on Platform at Scale.
void StartReview(TReviewRun& run, const QString& platform, const QString& scale, const QStringList& pages)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.remove("QT_SCALE_FACTOR");
    if (!scale.isEmpty())
        env.insert("QT_SCALE_FACTOR", scale);
    run.Process.setProcessEnvironment(env);
    run.Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.Process.start(VESKELREVIEW_PROGRAM, QStringList{run.Out.path()} + pages);
}

void ExpectFinished(TReviewRun& run, const char* which)
{
    ASSERT_TRUE(run.Process.waitForFinished(300000)) << which;
    EXPECT_EQ(run.Process.exitStatus(), QProcess::NormalExit) << which;
    EXPECT_EQ(run.Process.exitCode(), 0) << which;
}

TEST(VeskelReview, DrawsTheSamePicturesOnTheDefaultScreenAsOnALargeOne)
{
    const QString screens = VESKEL_SCREENS;
    const struct {
        const char* name;
        QString scale, large;
        QStringList pages;
    } cases[] = {
        // The window at 28 points is larger than the default screen; Win32 has marquee bars.
        {"1x", "", screens + "/Large.json", {"Standard", "Win32", "MessageDlg", "StylesMenu", "Points"}},
        {"2x", "2", screens + "/Large2x.json", {"Standard", "MessageDlg", "StylesMenu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The date pickers show today: runs on either side of midnight are made again.
        std::unique_ptr<TReviewRun> onDefault, onLarge;
        for (QDate day; day != QDate::currentDate();) {
            day = QDate::currentDate();
            onDefault = std::make_unique<TReviewRun>();
            onLarge = std::make_unique<TReviewRun>();
            StartReview(*onDefault, "offscreen", c.scale, c.pages);
            StartReview(*onLarge, "offscreen:configfile=" + c.large, c.scale, c.pages);
            ExpectFinished(*onDefault, "on the default screen");
            ExpectFinished(*onLarge, "on the large screen");
        }
        const QStringList pictures = QDir(onLarge->Out.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
        ASSERT_FALSE(pictures.isEmpty());
        EXPECT_EQ(QDir(onDefault->Out.path()).entryList({"*.png"}, QDir::Files, QDir::Name), pictures);
        for (const QString& name : pictures) {
            SCOPED_TRACE(name.toStdString());
            const QImage small = QImage(QDir(onDefault->Out.path()).filePath(name)).convertToFormat(QImage::Format_ARGB32);
            const QImage large = QImage(QDir(onLarge->Out.path()).filePath(name)).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(large.isNull());
            EXPECT_EQ(Text(small.size()), Text(large.size()));
            EXPECT_TRUE(small == large);
            // The window is wider than the default screen (800 device pixels) in every look.
            if (name.endsWith("-Standard.png")) {
                EXPECT_GT(large.width(), 800);
            }
        }
    }
}

} // namespace
