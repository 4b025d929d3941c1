// TCategoryPanelGroup: a column of TCategoryPanels, each a header with a chevron over a client
// area that the header collapses and expands. Headers are drawn through the style hooks; the
// unstyled gradient header style fills them with a gradient. A header is 24 pixels high, or as
// high as a line of its bold caption needs in a larger font, measured again when the font or
// the style changes.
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
    int HeaderHeight() const { return FHeaderHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The header's height in the panel's font; the client area starts below it.
    void MeasureHeader();
    QFont CaptionFont() const;

    QString FCaption;
    TCategoryHeaderStyle FHeaderStyle;
    QWidget* FClient;
    bool FCollapsed = false;
    int FHeaderHeight = 24;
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
