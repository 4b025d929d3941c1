// TTabSet: a row of tabs under a pane, in one of the tab set's looks: standard (tabs hanging
// from the pane), modern tabs (a band of flat tabs between separators, the selected one a tab
// face) and modern pop-out (the selected tab a face wider than its place, with a shadow, the others
// shorter captions without a face). The faces are the QStyle's tab elements.
#pragma once

#include <QTabBar>

enum class TTabSetStyle : uint8_t { tsStandard, tsModernTabs, tsModernPopout };

class TTabSet : public QTabBar {
public:
    explicit TTabSet(TTabSetStyle style, QWidget* parent = nullptr);
    TTabSetStyle Style() const { return FStyle; }

    // How far the selected tab of the pop-out look stands out over the others.
    static constexpr int PopoutInset = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTabSetStyle FStyle;
};
