// Border styles and border icons of forms.
#pragma once

#include <cstdint>
#include <initializer_list>

enum class TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

enum class TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };

// A set of border icons.
class TBorderIcons {
public:
    constexpr TBorderIcons() = default;
    constexpr TBorderIcons(std::initializer_list<TBorderIcon> icons)
    {
        for (TBorderIcon i : icons)
            FBits |= Bit(i);
    }
    constexpr bool Contains(TBorderIcon i) const { return FBits & Bit(i); }
    constexpr void Include(TBorderIcon i) { FBits |= Bit(i); }
    constexpr void Exclude(TBorderIcon i) { FBits &= ~Bit(i); }
    constexpr bool operator==(const TBorderIcons&) const = default;

private:
    static constexpr uint8_t Bit(TBorderIcon i) { return uint8_t(1u << unsigned(i)); }
    uint8_t FBits = 0;
};

// The caption buttons a border style shows with these icons: close with the system menu;
// minimise and maximise on single and sizeable borders; help on dialogs, and on single and
// sizeable borders that show neither minimise nor maximise.
struct TCaptionButtons {
    bool Close = false, Minimize = false, Maximize = false, Help = false;
    bool operator==(const TCaptionButtons&) const = default;
};
TCaptionButtons CaptionButtonsOf(TFormBorderStyle style, TBorderIcons icons);
// Whether the border can be dragged to resize the window.
bool IsSizeable(TFormBorderStyle style);
// Whether the window has the small caption of tool windows.
bool IsToolWindow(TFormBorderStyle style);
