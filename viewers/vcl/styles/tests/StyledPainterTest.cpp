/*
 * Tests the painter that applying a style installs. Button panels fade between the style's normal,
 * hot and pressed pictures over FadeMilliseconds only while animation on controls is on, timed by
 * a clock the test controls. The table grid line colour must stand apart from the base colour in
 * each built-in style. Use writes a built-in style to a file, loads and applies it and keeps the
 * current painter. TearDown clears the test clock and turns animation off, because both are set
 * through static calls that outlast the fixture.
 */
#include "styles/StyledPainter.h"
#include "styles/tests/VclStyleFixtures.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StyledPainter : public ::testing::Test {
protected:
    void Use(const char* resource)
    {
        TStyleManager::SetStyle(TStyleManager::LoadFromFile(WriteStyleFile(dir.filePath(QString(resource) + ".vsf"),
                                                                           resource, "Quorlin", resource)));
        painter = TStyledPainter::Current();
        ASSERT_NE(painter, nullptr);
    }
    void TearDown() override
    {
        TStyledPainter::SetFadeClockForTesting(nullptr);
        TStyleManager::SetAnimationOnControls(false);
    }
    TStyleManagerReset reset;
    QTemporaryDir dir;
    TStyledPainter* painter = nullptr;
};

TEST_F(StyledPainter, HoverAndPressFadeOnlyWhenAnimationIsOn)
{
    Use("DefaultStyle");
    qint64 now = 1000;
    // The painter reads time from this clock, so the test moves time by changing now instead of
    // waiting.
    TStyledPainter::SetFadeClockForTesting([&now] { return now; });
    QPushButton button("B");
    const QSize size(80, 24);
    // Draws the panel the way a widget would, through drawPrimitive with the given state, onto a
    // cleared image in the same format as the reference pictures.
    auto paint = [&](QStyle::State state) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter p(&image);
        QStyleOptionButton option;
        option.initFrom(&button);
        option.rect = QRect(QPoint(), size);
        option.state = QStyle::State_Enabled | state;
        painter->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &p, &button);
        return image;
    };
    // The element painter's still image for one state: the end points a fade runs between.
    auto picture = [&](TSeState state) {
        return painter->Elements().Render(TStyleElement::PushButton, size, state, false).convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    };
    const QImage normal = picture(TSeState::ssNormal), hot = picture(TSeState::ssHot),
                 pressed = picture(TSeState::ssPressed);
    // Hover must change the picture, or the fade checks would prove nothing.
    ASSERT_NE(normal, hot);
    for (bool on : {false, true}) {
        TStyleManager::SetAnimationOnControls(on);
        // A second's gap before each pass lets any fade from the pass before end.
        now += 1000;
        EXPECT_EQ(paint(QStyle::State_None), normal);
        // Hover: from the normal picture to the hot one over the fade's time.
        const QImage start = paint(QStyle::State_MouseOver);
        // Halfway through the fade; with animation on, this image must lie strictly between normal
        // and hot.
        now += TStyledPainter::FadeMilliseconds / 2;
        const QImage half = paint(QStyle::State_MouseOver);
        EXPECT_EQ(painter->IsFading(&button), on);
        now += TStyledPainter::FadeMilliseconds;
        EXPECT_EQ(paint(QStyle::State_MouseOver), hot);
        EXPECT_EQ(start, on ? normal : hot) << on;
        if (on) {
            EXPECT_NE(half, normal);
            EXPECT_NE(half, hot);
        } else {
            EXPECT_EQ(half, hot);
        }
        // Press: from hot to pressed.
        const QImage down = paint(QStyle::State_Sunken);
        // With animation on, the first pressed frame still shows the fade's start, the hot
        // picture; with it off, the pressed picture shows at once.
        EXPECT_EQ(down, on ? hot : pressed) << on;
        now += TStyledPainter::FadeMilliseconds;
        EXPECT_EQ(paint(QStyle::State_Sunken), pressed);
        EXPECT_FALSE(painter->IsFading(&button));
        // Back to rest, so the next pass starts from the normal state.
        paint(QStyle::State_None);
    }
}

TEST_F(StyledPainter, GridLinesShowInEveryBuiltinStyle)
{
    for (const char* resource : {"DefaultStyle", "DefaultModernStyle", "DefaultModernDarkStyle"}) {
        Use(resource);
        // Passes when the two colours differ in lightness by at least 30 on QColor's scale of 0 to
        // 255.
        const QColor line = QColor::fromRgba(QRgb(painter->styleHint(QStyle::SH_Table_GridLineColor)));
        const QColor base = painter->standardPalette().color(QPalette::Base);
        EXPECT_GE(std::abs(line.lightness() - base.lightness()), 30) << resource;
    }
}

} // namespace
