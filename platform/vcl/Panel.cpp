/*
 * Holds a caption and an outer bevel setting and repaints when either changes. Its paint handler,
 * run through Guarded, draws the bevel with DrawStyleHook as PE_VclPanel unless it is bvNone, then
 * centres the caption over the whole widget.
 */
#include "vcl/Panel.h"

#include "vcl/ExceptionGuard.h"
#include "vcl/StyleHooks.h"

#include <QPainter>
#include <QStyleOption>

TPanel::TPanel(const QString& caption, QWidget* parent) : QWidget(parent), FCaption(caption) {}

void TPanel::SetCaption(const QString& caption)
{
    FCaption = caption;
    update();
}

void TPanel::SetBevelOuter(TPanelBevel bevel)
{
    FBevelOuter = bevel;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        if (FBevelOuter != TPanelBevel::bvNone) {
            // bvLowered sets State_Sunken, which the plain shaded look reads; bvRaised sets
            // State_Raised.
            if (FBevelOuter == TPanelBevel::bvLowered)
                option.state |= QStyle::State_Sunken;
            else
                option.state |= QStyle::State_Raised;
            DrawStyleHook(PE_VclPanel, option, painter, this);
        }
        style()->drawItemText(&painter, rect(), Qt::AlignCenter, palette(), isEnabled(), FCaption,
                              QPalette::WindowText);
    });
}
