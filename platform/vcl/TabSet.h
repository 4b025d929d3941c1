// TTabSet: a row of tabs under a pane, in one of the tab set's looks: standard (tabs hanging
// from the pane), modern tabs (flat tabs between separators, the selected one a tab face) and
// modern pop-out (every tab a face, the selected one standing out taller than the rest). The
// faces are the QStyle's tab elements.
#pragma once

#include <QTabBar>

enum class TTabSetStyle : uint8_t { tsStandard, tsModernTabs, tsModernPopout };

class TTabSet : public QTabBar {
public:
    explicit TTabSet(TTabSetStyle style, QWidget* parent = nullptr);
    TTabSetStyle Style() const { return FStyle; }

    // How far a tab of the pop-out look that is not selected stands back from the selected one.
    static constexpr int PopoutInset = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTabSetStyle FStyle;
};
