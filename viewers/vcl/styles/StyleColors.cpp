/*
 * Turns a style's system-colour, colour and font tables into Qt colours, fonts and an application
 * palette. StyleQColor resolves a system colour through the style's system-colour table and a
 * colour slot through its colour table, and every other function here reaches its colours through
 * it. StylePalette gathers those colours into the palette's roles, and StyleClassFonts gives the
 * list of widget classes with the font slot each one takes.
 */
#include "styles/StyleColors.h"

#include "style-engine/StyleSource.h"

QColor StyleQColor(const TSeStyleSource& style, TColor color)
{
    // Only system colours go through the table; a table entry of 0 falls back to ColorToRGB of the
    // system colour itself.
    if (IsSystemColor(color)) {
        const TColor value = style.SysColors()->GetColor(color);
        return ToQColor(value != 0 ? value : ColorToRGB(color));
    }
    return ToQColor(color);
}

QColor StyleQColor(const TSeStyleSource& style, TSeStyleColor color)
{
    // The colour table's value may itself be a system colour, so it goes through the first
    // overload to be resolved once more.
    return StyleQColor(style, style.Colors()->GetColor(color));
}

QFont StyleQFont(const TSeStyleSource& style, TSeStyleFont font)
{
    return style.Fonts()->GetFont(font)->ToQFont();
}

QColor StyleFontColor(const TSeStyleSource& style, TSeStyleFont font)
{
    // The font's colour goes through the same resolution, so a font coloured with a system colour
    // gets the style's value for it.
    return StyleQColor(style, style.Fonts()->GetFont(font)->Color());
}

QPalette StylePalette(const TSeStyleSource& style)
{
    // Each role below is read through the system-colour table, so a system colour the style leaves
    // at 0 still yields a colour.
    auto sys = [&style](TColor c) { return StyleQColor(style, c); };
    const QColor face = sys(clBtnFace);
    // The two-colour constructor derives every role from the button and window colours; the calls
    // below then replace the roles the style defines. Roles not set here, and the disabled group
    // apart from the four set at the end, keep those derived values.
    QPalette p(face, sys(clWindow));
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::WindowText, sys(clWindowText));
    p.setColor(QPalette::ButtonText, sys(clBtnText));
    p.setColor(QPalette::Text, sys(clWindowText));
    p.setColor(QPalette::Base, sys(clWindow));
    p.setColor(QPalette::AlternateBase, StyleQColor(style, TSeStyleColor::ktsAlternatingRowBackground));
    p.setColor(QPalette::Highlight, sys(clHighlight));
    p.setColor(QPalette::HighlightedText, sys(clHighlightText));
    p.setColor(QPalette::ToolTipBase, sys(clInfoBk));
    p.setColor(QPalette::ToolTipText, sys(clInfoText));
    p.setColor(QPalette::Link, sys(clHotLight));
    p.setColor(QPalette::PlaceholderText, sys(clGrayText));
    p.setColor(QPalette::Light, sys(clBtnHighlight));
    p.setColor(QPalette::Midlight, sys(cl3DLight));
    // Mid has no system colour of its own: darker(130) divides the face's brightness by 1.3, so a
    // face of value 200 gives about 154.
    p.setColor(QPalette::Mid, face.darker(130));
    p.setColor(QPalette::Dark, sys(clBtnShadow));
    p.setColor(QPalette::Shadow, sys(cl3DDkShadow));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, sys(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::Base, StyleQColor(style, TSeStyleColor::ktcEditDisabled));
    return p;
}

const std::vector<TStyleClassFont>& StyleClassFonts()
{
    using F = TSeStyleFont;
    // Built once on the first call and returned by reference, so callers may keep the reference
    // for the life of the program.
    static const std::vector<TStyleClassFont> fonts = {
        {"", F::ktfWindowTextNormal},
        {"QMenuBar", F::ktfMenuItemTextNormal},
        {"QMenu", F::ktfPopupMenuItemTextNormal},
        {"QPushButton", F::ktfButtonTextNormal},
        {"QToolButton", F::ktfToolItemTextNormal},
        {"QCheckBox", F::ktfCheckBoxTextNormal},
        {"QRadioButton", F::ktfRadioButtonTextNormal},
        {"QGroupBox", F::ktfGroupBoxTextNormal},
        {"QLineEdit", F::ktfEditBoxTextNormal},
        {"QComboBox", F::ktfComboBoxItemNormal},
        {"QTabBar", F::ktfTabTextActiveNormal},
        {"QHeaderView", F::ktfHeaderSectionTextNormal},
        {"QStatusBar", F::ktfStatusPanelTextNormal},
        {"QAbstractItemView", F::ktfListItemTextNormal},
    };
    return fonts;
}
