/*
 * Draws Qt's controls from the objects of a VCL style. Each draw call offers its element to the
 * part drawers in a fixed order, and the first that answers true ends the call; an element none of
 * them takes goes to the base painter. Metrics and sizes come from the natural sizes of the
 * style's elements where these are positive, and the palette comes from the style. DrawFading
 * keeps, for each widget and part, the last state shown and when it changed. While the fade lasts
 * it blends the old picture into the new one by opacity and asks the widget to repaint about every
 * 16 ms until the fade ends.
 */
#include "styles/StyledPainter.h"

#include "styles/StyleColors.h"
#include "styles/StyleManager.h"
#include "vcl/StyleHooks.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleOption>
#include <QTabBar>

TStyledPainter::TStyledPainter(TSeStyleSource& style)
    : FElements(style)
{
}

namespace {

// One clock shared by every painter. It stays empty until a test sets one; while it is empty,
// FadeNow reads the real timer.
std::function<qint64()>& FadeClock()
{
    static std::function<qint64()> clock;
    return clock;
}

// Gives the test clock's value, or the milliseconds since the first call made without one. Only
// differences of these values are used, so where they start does not matter.
qint64 FadeNow()
{
    if (FadeClock())
        return FadeClock()();
    // Started once, on first use, when this function-local static is initialised.
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Hover and press: the states between which a part fades; others (disabled) change at once.
bool Fades(TSeState state) { return state != TSeState::ssDisabled; }

} // namespace

// An empty function brings FadeNow back to the real timer.
void TStyledPainter::SetFadeClockForTesting(std::function<qint64()> clock) { FadeClock() = std::move(clock); }

// Walks every record of every widget, and is true while a record of Widget holds two different
// states and is younger than FadeMilliseconds. For example, with a start of 1000, the part is
// fading at 1149 and no longer at 1150.
bool TStyledPainter::IsFading(const QWidget* widget) const
{
    const qint64 now = FadeNow();
    for (auto it = FFades.begin(); it != FFades.end(); ++it)
        if (it.key().first == widget && it->From != it->To && now - it->Start < FadeMilliseconds)
            return true;
    return false;
}

bool TStyledPainter::DrawFading(QPainter* painter, TStyleElement part, const QRect& rect, TSeState state,
                                const QWidget* widget) const
{
    // With no widget to key the fade on, or with animation off, the part is drawn straight and no
    // record is kept.
    if (!widget || !TStyleManager::AnimationOnControls())
        return FElements.Draw(painter, part, rect, state);
    const qint64 now = FadeNow();
    const auto key = qMakePair(widget, int(part));
    auto it = FFades.find(key);
    // A part seen for the first time gets a record. A later state that differs from the last one
    // shown restarts the fade from that last state. A change to or from disabled gets a start one
    // fade in the past, so it is drawn at once.
    if (it == FFades.end()) {
        // The first part of a widget to be drawn connects once to the widget's destroyed signal.
        // This drops the records keyed by its pointer, so a new widget at the same address starts
        // with no records.
        if (!FWatched.contains(widget)) {
            FWatched.insert(widget);
            QObject::connect(widget, &QObject::destroyed, this, [this, widget] {
                FWatched.remove(widget);
                for (auto f = FFades.begin(); f != FFades.end();)
                    f = f.key().first == widget ? FFades.erase(f) : std::next(f);
            });
        }
        // A new record starts already finished (From equals To, with the start one fade in the
        // past), so the first picture of a part never fades in.
        it = FFades.insert(key, TFade{state, state, now - FadeMilliseconds});
    } else if (it->To != state) {
        *it = TFade{it->To, state, Fades(it->To) && Fades(state) ? now : now - FadeMilliseconds};
    }
    // For example, with a start of 1000 and now at 1075, elapsed is 75, and the new picture is
    // drawn at half opacity over the old one.
    const qint64 elapsed = now - it->Start;
    if (it->From == it->To || elapsed >= FadeMilliseconds)
        return FElements.Draw(painter, part, rect, state);
    // Both states are rendered off screen at the rect's size. If either render is empty, the new
    // state is drawn plainly instead.
    const QImage from = FElements.Render(part, rect.size(), it->From, false);
    const QImage to = FElements.Render(part, rect.size(), state, false);
    if (from.isNull() || to.isNull())
        return FElements.Draw(painter, part, rect, state);
    painter->drawImage(rect.topLeft(), from);
    painter->save();
    // The opacity is multiplied into the painter's own, so a half-transparent painter stays
    // half-transparent. The max keeps a clock that went backwards from giving a negative opacity.
    painter->setOpacity(painter->opacity() * double(std::max<qint64>(0, elapsed)) / FadeMilliseconds);
    painter->drawImage(rect.topLeft(), to);
    painter->restore();
    auto* target = const_cast<QWidget*>(widget);
    // Each frame of a fade asks for another repaint 16 ms later, tied to the widget so the request
    // lapses if the widget goes. Once elapsed reaches FadeMilliseconds the plain draw above is
    // taken and no more requests are made.
    QTimer::singleShot(16, target, [target] { target->update(); });
    return true;
}

// Null while the application's QStyle is not a styled painter.
TStyledPainter* TStyledPainter::Current() { return dynamic_cast<TStyledPainter*>(QApplication::style()); }

// Pressed lets a caller force the pressed state where the option does not show the control as
// sunken.
TSeState TStyledPainter::StateOf(const QStyleOption* option, bool pressed)
{
    const State s = option->state;
    return ElementState(s & State_Enabled, pressed || (s & State_Sunken), s & State_MouseOver, s & State_HasFocus);
}

// The palette is taken by value, so the caller's copy is left as it was.
QPalette WithTextColor(QPalette palette, const QColor& color)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText})
            palette.setColor(group, role, color);
    return palette;
}

// Order matters here: the first drawer to claim the element wins, and the rest are not asked.
void TStyledPainter::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (DrawButtonPrimitive(element, option, painter, widget) || DrawEditPrimitive(element, option, painter, widget) ||
        DrawItemPrimitive(element, option, painter, widget) || DrawMenuPrimitive(element, option, painter, widget) ||
        DrawPanelPrimitive(element, option, painter, widget))
        return;
    // Primitives go to QProxyStyle directly, while controls and complex controls go to the system
    // painter's overrides.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TStyledPainter::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (DrawButtonControl(element, option, painter, widget) || DrawEditControl(element, option, painter, widget) ||
        DrawRangeControl(element, option, painter, widget) || DrawItemControl(element, option, painter, widget) ||
        DrawMenuControl(element, option, painter, widget))
        return;
    TSystemPainter::drawControl(element, option, painter, widget);
}

void TStyledPainter::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    if (DrawEditComplex(control, option, painter, widget) || DrawRangeComplex(control, option, painter, widget) ||
        DrawPanelComplex(control, option, painter, widget))
        return;
    TSystemPainter::drawComplexControl(control, option, painter, widget);
}

// Each metric comes from the style only where its element has a positive natural size; otherwise
// the proxy's value is used. Indicators are square, so both their width and height take the
// element's width.
int TStyledPainter::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    using E = TStyleElement;
    auto natural = [this](E e) { return FElements.NaturalSize(e); };
    switch (metric) {
    case PM_ScrollBarExtent:
        if (const int w = natural(E::ScrollBarVertTrack).width(); w > 0)
            return w;
        break;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        if (const int w = natural(E::CheckBoxUnchecked).width(); w > 0)
            return w;
        break;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        if (const int w = natural(E::RadioButtonUnchecked).width(); w > 0)
            return w;
        break;
    case PM_SliderThickness:
    case PM_SliderControlThickness:
        if (const int h = natural(E::TrackBarHorzThumb).height(); h > 0)
            return h;
        break;
    case PM_SliderLength:
        if (const int w = natural(E::TrackBarHorzThumb).width(); w > 0)
            return w;
        break;
    case PM_MenuPanelWidth:
        if (FElements.Has(E::PopupMenuFrame))
            return std::max(1, FElements.Margins(E::PopupMenuFrame).left() - 1);
        break;
    case PM_MenuBarPanelWidth:
        // Menu bars get no panel border.
        return 0;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TStyledPainter::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Separators of menus are as high as the style's separator.
    if (type == CT_MenuItem)
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && item->menuItemType == QStyleOptionMenuItem::Separator)
            if (const int h = FElements.NaturalSize(TStyleElement::PopupMenuSeparator).height(); h > 0)
                result.setHeight(h);
    return result;
}

int TStyledPainter::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    // Answers the style hooks that the application is styled.
    if (hint == StyleHookStyled)
        return 1;
    if (hint == SH_Table_GridLineColor) {
        // The style's border colour; where it almost meets the cells' colour (dark styles), it is
        // taken a third of the way to the text so that the lines show.
        const QPalette palette = option ? option->palette : standardPalette();
        const QColor base = palette.color(QPalette::Base);
        QColor line = StyleQColor(Style(), TSeStyleColor::ktcBorder);
        // For example, a base lightness of 30 and a border lightness of 50 differ by 20, which is
        // under 48. Base (30,30,30) and text (240,240,240) then give a line of (100,100,100).
        if (std::abs(line.lightness() - base.lightness()) < 48) {
            const QColor text = palette.color(QPalette::Text);
            line = QColor((2 * base.red() + text.red()) / 3, (2 * base.green() + text.green()) / 3,
                          (2 * base.blue() + text.blue()) / 3);
        }
        // The colour goes back packed into the int as its ARGB value.
        return int(line.rgba());
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QPalette TStyledPainter::standardPalette() const { return StylePalette(Style()); }

// Any palette Qt polishes is replaced whole by the style's palette.
void TStyledPainter::polish(QPalette& palette) { palette = StylePalette(Style()); }

void TStyledPainter::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Hot pictures need hover events.
    if (dynamic_cast<QTabBar*>(widget) || dynamic_cast<QHeaderView*>(widget) || dynamic_cast<QLineEdit*>(widget) ||
        dynamic_cast<QMenuBar*>(widget) || dynamic_cast<QComboBox*>(widget) ||
        dynamic_cast<QAbstractSpinBox*>(widget) || widget->inherits("QAbstractButton") ||
        widget->inherits("QAbstractSlider"))
        widget->setAttribute(Qt::WA_Hover);
    // Item views get hover on their viewport, where the items are painted and the mouse events
    // arrive.
    if (auto* view = dynamic_cast<QAbstractItemView*>(widget))
        view->viewport()->setAttribute(Qt::WA_Hover);
}
