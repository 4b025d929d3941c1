#include "vcl/StyleHooks.h"

#include <QWidget>

bool IsStyleHooked(const QWidget* widget)
{
    return widget && widget->style()->styleHint(StyleHookStyled, nullptr, widget) == 1;
}
