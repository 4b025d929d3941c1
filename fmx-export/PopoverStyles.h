// The styles of FireMonkey's floating panels: the popover frame, the multiview drawer with its
// drop line, and the panel a multiview pushes aside.
#pragma once

struct ExportContext;

// 'popoverstyle' from "Popover\Frame" (else "PopupMenu\Frame"), when that is a bitmap element:
// the background with content insets and a drop shadow, and up to four arrow pictures.
// Shadow values from the Params of "Popover\Shadow"'s elements are taken only when they are
// numbers. Nothing without the frame.
void AddPopoverStyle(ExportContext& context);

// 'multiviewstyle' (a picture from "MultiView\Frame" or "DropPanel\Frame", else a plain colour)
// with its 'dropline' brush, and 'pushpanel'. A frame's Params name its colour only when they
// hold a colour.
void AddMultiViewStyles(ExportContext& context);
