/*
 * Derives which caption buttons a form shows, and whether it resizes or is a tool window, from its
 * border style and border icons.
 */
#include "vcl/Forms.h"

TCaptionButtons CaptionButtonsOf(TFormBorderStyle style, TBorderIcons icons)
{
    TCaptionButtons b;
    // Without a border or a system menu there are no caption buttons at all, whatever the other
    // icons say.
    if (style == TFormBorderStyle::bsNone || !icons.Contains(TBorderIcon::biSystemMenu))
        return b;
    b.Close = true;
    if (IsToolWindow(style))
        return b;
    if (style == TFormBorderStyle::bsDialog) {
        b.Help = icons.Contains(TBorderIcon::biHelp);
        return b;
    }
    b.Minimize = icons.Contains(TBorderIcon::biMinimize);
    b.Maximize = icons.Contains(TBorderIcon::biMaximize);
    // For example, biHelp with biMinimize shows no help button.
    b.Help = icons.Contains(TBorderIcon::biHelp) && !b.Minimize && !b.Maximize;
    return b;
}

bool IsSizeable(TFormBorderStyle style)
{
    return style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin;
}

bool IsToolWindow(TFormBorderStyle style)
{
    return style == TFormBorderStyle::bsToolWindow || style == TFormBorderStyle::bsSizeToolWin;
}
