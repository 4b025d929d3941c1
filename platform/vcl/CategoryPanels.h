// TCategoryPanelGroup: a column of TCategoryPanels, each a header with a chevron over a client
// area that the header collapses and expands. Headers are drawn through the style hooks; the
// unstyled gradient header style fills them with a gradient.
#pragma once

#include <QWidget>

class QVBoxLayout;

enum class TCategoryHeaderStyle : uint8_t { hsThemed, hsGradient };

class TCategoryPanel : public QWidget {
public:
    TCategoryPanel(const QString& caption, TCategoryHeaderStyle headerStyle, QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    // The widget below the header, for the panel's controls.
    QWidget* Client() const { return FClient; }
    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool collapsed);
    static constexpr int HeaderHeight = 24;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString FCaption;
    TCategoryHeaderStyle FHeaderStyle;
    QWidget* FClient;
    bool FCollapsed = false;
};

class TCategoryPanelGroup : public QWidget {
public:
    explicit TCategoryPanelGroup(TCategoryHeaderStyle headerStyle = TCategoryHeaderStyle::hsThemed,
                                 QWidget* parent = nullptr);
    // A new panel at the bottom of the group; owned by the group.
    TCategoryPanel* AddPanel(const QString& caption);
    TCategoryHeaderStyle HeaderStyle() const { return FHeaderStyle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TCategoryHeaderStyle FHeaderStyle;
    QVBoxLayout* FLayout;
};
