// The controls layer of the FireMonkey runtime: plain QWidgets placed by FireMonkey's
// alignment in logical units and drawn from the scene of their style. A form carries the
// scale: every geometry is logical size times that scale, and pictures of that scale are used.
#pragma once

#include "fmx/runtime/Scene.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;

enum class TOrientation { Horizontal, Vertical };

// A control placed by Align, Margins, Position and size in its parent's logical units; it
// aligns its own TFmxControl children the same way.
class TFmxControl : public QWidget {
public:
    explicit TFmxControl(QWidget* parent = nullptr);

    TAlignLayout Align() const { return FAlign.Align; }
    void SetAlign(TAlignLayout align);
    void SetMargins(double left, double top, double right, double bottom);
    void SetPadding(double left, double top, double right, double bottom);
    void SetPosition(double x, double y);
    void SetSize(double width, double height);
    QRectF LogicalBounds() const { return FAlign.Bounds; }
    bool IsVisible() const { return FAlign.Visible; }
    void SetVisible(bool visible);

    // The scale of the form the control lies on (1 without one).
    double Scale() const;
    // Places the children again (after a change of size, scale or visibility).
    void Realign();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The children's space; the tab control keeps its tab strip out of it.
    virtual QRectF ContentRect() const;
    void RealignParent();

private:
    friend class TFmxForm;
    TAlignItem FAlign;
    TBoundsF FPadding;
};

// A top-level window whose client area has a logical size and a scale.
class TFmxForm : public TFmxControl {
public:
    explicit TFmxForm(QWidget* parent = nullptr);
    void SetClientSize(double width, double height);
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }
    // The forced scale; values not above 1 mean the screen's own (1 here).
    void SetForcedScale(double scale);
    double FormScale() const { return FScale; }

private:
    double FScale = 1;
    double FClientWidth = 0, FClientHeight = 0;
};

// A control drawn from a style: StyleLookup, else the class's own style (TButton ->
// "buttonstyle"), found by TStyleManager::FindStyle and instantiated once per change of style.
class TStyledControl : public TFmxControl {
public:
    TStyledControl(const QString& className, QWidget* parent);

    const QString& ClassName() const { return FClassName; }
    const QString& StyleLookup() const { return FStyleLookup; }
    void SetStyleLookup(const QString& lookup);

    const TControlState& State() const { return FState; }
    // The scene as the next paint draws it: values, state and layout applied. nullptr when no
    // style was found at all.
    TSceneNode* PrepareScene();
    // The style object the scene was built from.
    TStyleResource AppliedStyle() const { return FApplied; }

    // What a click does (buttons, check boxes); called after a press and release inside.
    std::function<void()> OnClick;

protected:
    // Puts the control's values into a fresh scene (texts, check marks).
    virtual void ApplyData(TSceneNode&) {}
    // Places the parts the control moves itself (thumbs, indicators) after the layout;
    // answers whether the scene must be laid out again.
    virtual bool AdjustLayout(TSceneNode&) { return false; }
    virtual void Click();
    void SetStateFlag(bool TControlState::*flag, bool value);
    void Changed(); // values changed: repaint

    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

    TControlState FState;

private:
    QString FClassName;
    QString FStyleLookup;
    std::unique_ptr<TSceneNode> FScene;
    TStyleResource FApplied;
    int FGeneration = -1;
};

// Sets the Text of the scene's 'text' part.
void SetSceneText(TSceneNode& root, const QString& text);

class TButton : public TStyledControl {
public:
    explicit TButton(QWidget* parent = nullptr, const QString& className = QStringLiteral("TButton"));
    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    bool IsPressed() const { return FState.IsPressed; }
    void SetIsPressed(bool pressed);
    // A button that stays pressed toggles on each click; one of a group releases the others.
    void SetStaysPressed(bool stays) { FStaysPressed = stays; }
    void SetGroupName(const QString& group) { FGroupName = group; }
    const QString& GroupName() const { return FGroupName; }

protected:
    void ApplyData(TSceneNode& root) override;
    void Click() override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString FText;
    QString FGroupName;
    bool FStaysPressed = false;
};

class TSpeedButton : public TButton {
public:
    explicit TSpeedButton(QWidget* parent = nullptr) : TButton(parent, QStringLiteral("TSpeedButton")) {}
};

class TLabel : public TStyledControl {
public:
    explicit TLabel(QWidget* parent = nullptr);
    void SetText(const QString& text);
    const QString& Text() const { return FText; }

protected:
    void ApplyData(TSceneNode& root) override;

private:
    QString FText;
};

class TPanel : public TStyledControl {
public:
    explicit TPanel(QWidget* parent = nullptr) : TStyledControl(QStringLiteral("TPanel"), parent) {}
};

// A check box or radio button: a caption and a check state; a radio button's click checks it
// and clears the other radio buttons of its group under the same parent.
class TCheckBox : public TStyledControl {
public:
    explicit TCheckBox(QWidget* parent = nullptr, const QString& className = QStringLiteral("TCheckBox"));
    void SetText(const QString& text);
    const QString& Text() const { return FText; }
    bool IsChecked() const { return FState.IsChecked; }
    void SetIsChecked(bool checked);

protected:
    void ApplyData(TSceneNode& root) override;
    void Click() override;

private:
    QString FText;
};

class TRadioButton : public TCheckBox {
public:
    explicit TRadioButton(QWidget* parent = nullptr) : TCheckBox(parent, QStringLiteral("TRadioButton")) {}
    void SetGroupName(const QString& group) { FGroupName = group; }

protected:
    void Click() override;

private:
    QString FGroupName;
};

class TSwitch : public TStyledControl {
public:
    explicit TSwitch(QWidget* parent = nullptr);
    bool IsChecked() const { return FState.IsChecked; }
    void SetIsChecked(bool checked);

protected:
    bool AdjustLayout(TSceneNode& root) override;
    void Click() override;
};

// The value range shared by track and progress bars.
class TRangeControl : public TStyledControl {
public:
    TRangeControl(const QString& className, QWidget* parent);
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double Value() const { return FValue; }
    void SetRange(double min, double max);
    void SetValue(double value);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation o);
    // The value's place between Min and Max, 0 to 1.
    double Fraction() const;
    std::function<void()> OnChange;

protected:
    // Shows the parts of the orientation ('htrack', 'hindicator', 'hthumb' or their vertical
    // twins) and hides the others, before the layout.
    void ApplyData(TSceneNode& root) override;
    // The part for the orientation, else the plain one ('track').
    TSceneNode* OrientedPart(TSceneNode& root, const QString& horizontal, const QString& vertical, const QString& plain);

private:
    double FMin = 0, FMax = 100, FValue = 0;
    TOrientation FOrientation = TOrientation::Horizontal;
};

class TProgressBar : public TRangeControl {
public:
    explicit TProgressBar(QWidget* parent = nullptr) : TRangeControl(QStringLiteral("TProgressBar"), parent) {}

protected:
    bool AdjustLayout(TSceneNode& root) override;
};

class TTrackBar : public TRangeControl {
public:
    explicit TTrackBar(QWidget* parent = nullptr);
    // The thumb's place in the control's logical coordinates (after PrepareScene).
    QRectF ThumbRect() const { return FThumbRect; }

protected:
    bool AdjustLayout(TSceneNode& root) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void TrackTo(const QPointF& pos);
    QRectF FThumbRect;
    QRectF FTrackRect;
    double FThumbLength = 0;
    TSceneNode* FThumb = nullptr;
};

// An edit: a transparent QLineEdit over the style's 'content' part, coloured from its
// 'foreground', 'selection' and 'font' resources.
class TEdit : public TStyledControl {
public:
    explicit TEdit(QWidget* parent = nullptr);
    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Editor() const { return FEditor; }

protected:
    bool AdjustLayout(TSceneNode& root) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* FEditor;
};

// A shape of its own (not styled): a rectangle with a fill colour and no stroke.
class TRectangle : public TFmxControl {
public:
    explicit TRectangle(QWidget* parent = nullptr);
    void SetFillColor(TAlphaColor color);
    TAlphaColor FillColor() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::unique_ptr<TFmxObject> FShape;
};

class TLayout : public TFmxControl {
public:
    explicit TLayout(QWidget* parent = nullptr) : TFmxControl(parent) {}
};

enum class TTabPosition { Top, Bottom, None, Dots, PlatformDefault };

class TTabItem : public TFmxControl {
public:
    explicit TTabItem(QWidget* parent = nullptr) : TFmxControl(parent) {}
    void SetText(const QString& text) { FText = text; }
    const QString& Text() const { return FText; }

private:
    QString FText;
};

// Pages of which one shows; without visible tabs (TabPosition None) the control itself draws
// nothing, so what lies under it shows through.
class TTabControl : public TFmxControl {
public:
    explicit TTabControl(QWidget* parent = nullptr) : TFmxControl(parent) {}
    TTabItem* AddTab(const QString& text);
    int TabCount() const { return int(FTabs.size()); }
    TTabItem* Tab(int index) const;
    int TabIndex() const { return FTabIndex; }
    // An index out of range shows no page.
    void SetTabIndex(int index);
    void SetTabPosition(TTabPosition position) { FTabPosition = position; }
    TTabPosition TabPosition() const { return FTabPosition; }

private:
    std::vector<TTabItem*> FTabs;
    int FTabIndex = -1;
    TTabPosition FTabPosition = TTabPosition::Top;
};
