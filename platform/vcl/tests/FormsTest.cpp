/*
 * Checks which caption buttons a form shows for each border style and set of border icons, and
 * which styles count as sizeable or as tool windows.
 */
#include "vcl/Forms.h"

#include <gtest/gtest.h>

namespace {

using S = TFormBorderStyle;
using I = TBorderIcon;

TEST(Forms, CaptionButtonsByBorderStyleAndIcons)
{
    // Every icon at once, so each row shows what its style drops: sizeable loses help, dialog
    // loses minimise and maximise, tool windows keep only close, and with no system menu or bsNone
    // nothing shows.
    const TBorderIcons all{I::biSystemMenu, I::biMinimize, I::biMaximize, I::biHelp};
    const struct {
        S style;
        TBorderIcons icons;
        TCaptionButtons buttons; // close, minimise, maximise, help
    } cases[] = {
        {S::bsSizeable, all, {true, true, true, false}},
        {S::bsSingle, {I::biSystemMenu, I::biHelp}, {true, false, false, true}},
        {S::bsDialog, all, {true, false, false, true}},
        {S::bsDialog, {I::biSystemMenu}, {true, false, false, false}},
        {S::bsToolWindow, all, {true, false, false, false}},
        {S::bsSizeToolWin, all, {true, false, false, false}},
        {S::bsSizeable, {I::biMinimize, I::biMaximize}, {}},
        {S::bsNone, all, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionButtonsOf(c.style, c.icons), c.buttons) << int(c.style);
    EXPECT_TRUE(IsSizeable(S::bsSizeable));
    EXPECT_TRUE(IsSizeable(S::bsSizeToolWin));
    EXPECT_FALSE(IsSizeable(S::bsDialog));
    EXPECT_TRUE(IsToolWindow(S::bsToolWindow));
    EXPECT_FALSE(IsToolWindow(S::bsSingle));
}

} // namespace
