// TPanel: a panel with a centred caption and raised, lowered or no bevel. A styled QStyle draws
// it as the style's panel (PE_VclPanel); otherwise it draws the plain shaded bevel.
#pragma once

#include <QWidget>
#include <cstdint>

enum class TPanelBevel : uint8_t { bvNone, bvLowered, bvRaised };

class TPanel : public QWidget {
public:
    explicit TPanel(const QString& caption = QString(), QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
    TPanelBevel FBevelOuter = TPanelBevel::bvRaised;
};
