// The controls layer of the FireMonkey runtime: plain QWidgets placed by FireMonkey's
// alignment in logical units and drawn from the scene of their style. A form carries the
// scale: every geometry is logical size times that scale, and pictures of that scale are used.
#pragma once

#include "fmx/runtime/Scene.h"

#include <QWidget>
#include <functional>
#include <initializer_list>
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
    // With the style names to try when StyleLookup finds nothing, best first (the class's
    // own name first, then the styles of the kinds of control it is).
    TStyledControl(const QString& className, QStringList ownStyleNames, QWidget* parent);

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
    // Whether the style's FixedWidth and FixedHeight trade places (a vertical bar).
    virtual bool SwapsFixedSize() const { return false; }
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
    QStringList FOwnStyleNames;
    QString FStyleLookup;
    std::unique_ptr<TSceneNode> FScene;
    TStyleResource FApplied;
    int FGeneration = -1;
};

// Sets the Text of the scene's 'text' part.
void SetSceneText(TSceneNode& root, const QString& text);

// Shows or hides the named parts of a scene (those that exist).
void SetPartsVisible(TSceneNode& root, std::initializer_list<const char*> parts, bool visible);

// The scroll bars of a scrolling control's style ('vscrollbar', 'hscrollbar') show only when
// the content overflows; the controls here show all of it, or scroll with their editor's own.
void HideScrollBars(TSceneNode& root, bool vertical, bool horizontal);

// A styled control with a caption in its style's 'text' part, and texts or visibility of other
// parts it names ('detail', 'accessory', ...).
class TTextControl : public TStyledControl {
public:
    TTextControl(const QString& className, QWidget* parent) : TStyledControl(className, parent) {}
    TTextControl(const QString& className, QStringList ownStyleNames, QWidget* parent)
        : TStyledControl(className, std::move(ownStyleNames), parent)
    {
    }
    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    void SetPartText(const QString& part, const QString& text);
    void SetPartVisible(const QString& part, bool visible);
    QString PartText(const QString& part) const;
    // Sets a state a trigger tests (IsSelected, IsExpanded, ...).
    void SetState(bool TControlState::*flag, bool value) { SetStateFlag(flag, value); }
    // Sets a state of a control inside the style (a tree item's expander 'button').
    void SetPartState(const QString& part, bool TControlState::*flag, bool value);
    // Check boxes and radio buttons put their caption at the leading edge, beside the box,
    // unless the style's 'text' names an alignment of its own.
    void SetLeadingText(bool leading) { FLeadingText = leading; }

protected:
    void ApplyData(TSceneNode& root) override;

private:
    QString FText;
    std::vector<std::pair<QString, QString>> FPartTexts;
    std::vector<std::pair<QString, bool>> FPartVisible;
    struct PartState {
        QString Part;
        bool TControlState::*Flag;
        bool Value;
    };
    std::vector<PartState> FPartStates;
    bool FLeadingText = false;
};

class TButton : public TTextControl {
public:
    explicit TButton(QWidget* parent = nullptr, const QString& className = QStringLiteral("TButton"));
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
    QString FGroupName;
    bool FStaysPressed = false;
};

class TSpeedButton : public TButton {
public:
    explicit TSpeedButton(QWidget* parent = nullptr) : TButton(parent, QStringLiteral("TSpeedButton")) {}
};

class TLabel : public TTextControl {
public:
    explicit TLabel(QWidget* parent = nullptr) : TTextControl(QStringLiteral("TLabel"), parent) {}
};

class TPanel : public TStyledControl {
public:
    explicit TPanel(QWidget* parent = nullptr) : TStyledControl(QStringLiteral("TPanel"), parent) {}
};

// A check box or radio button: a caption and a check state; a radio button's click checks it
// and clears the other radio buttons of its group under the same parent.
class TCheckBox : public TTextControl {
public:
    explicit TCheckBox(QWidget* parent = nullptr, const QString& className = QStringLiteral("TCheckBox"));
    bool IsChecked() const { return FState.IsChecked; }
    void SetIsChecked(bool checked);

protected:
    void Click() override;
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
    bool SwapsFixedSize() const override { return FOrientation == TOrientation::Vertical; }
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

// A control whose text is entered in a transparent Qt editor lying over the style's 'content'
// part (left of the control's own buttons), coloured from the style's 'foreground' and
// 'selection' brushes and its 'font'.
class TEditorControl : public TStyledControl {
public:
    TEditorControl(const QString& className, QStringList ownStyleNames, QWidget* editor, QWidget* parent);
    QWidget* EditorWidget() const { return FEditorWidget; }

protected:
    bool AdjustLayout(TSceneNode& root) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The style resource Name ('foreground', 'selection', 'font'): the control's own, else the
    // plain edit's (date and time edits carry none of their own).
    const TSceneNode* EditResource(const TSceneNode& root, const QString& name);
    QWidget* FEditorWidget;
    std::unique_ptr<TSceneNode> FEditLook;
    int FEditLookGeneration = -1;
};

// An edit (and the kinds of edit: search box, combo edit, number box, spin box, date and time
// edits, each looking up its own style first, then 'editstyle'), with buttons inside at the right.
class TEdit : public TEditorControl {
public:
    explicit TEdit(QWidget* parent = nullptr, const QString& className = QStringLiteral("TEdit"));
    QString Text() const;
    void SetText(const QString& text);
    void SetTextPrompt(const QString& prompt);
    void SetPassword(bool password);
    QLineEdit* Editor() const { return FEditor; }
    // A button of the class (TClearEditButton, TPasswordEditButton, TEllipsesEditButton,
    // TSearchEditButton, TDropDownEditButton, TSpinEditButton) at the right end.
    TButton* AddButton(const QString& className, const QString& text = {});

private:
    QLineEdit* FEditor;
};

// A memo: several lines in a transparent QPlainTextEdit.
class TMemo : public TEditorControl {
public:
    explicit TMemo(QWidget* parent = nullptr);
    QString Text() const;
    void SetText(const QString& text);

protected:
    void ApplyData(TSceneNode& root) override { HideScrollBars(root, true, true); }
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

// Pages of which one shows, chosen by a strip of tabs ('tabitemstyle', selected: IsSelected)
// at the top or bottom, or by dots ('tabdotstyle') under the pages. Without visible tabs
// (TabPosition None) the control itself draws nothing, so what lies under it shows through.
class TTabControl : public TFmxControl {
public:
    explicit TTabControl(QWidget* parent = nullptr) : TFmxControl(parent) {}
    TTabItem* AddTab(const QString& text);
    int TabCount() const { return int(FTabs.size()); }
    TTabItem* Tab(int index) const;
    // The tab of page Index in the strip; nullptr without a strip.
    TTextControl* TabButton(int index) const;
    int TabIndex() const { return FTabIndex; }
    // An index out of range shows no page.
    void SetTabIndex(int index);
    void SetTabPosition(TTabPosition position);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabHeight(double height);

private:
    TTextControl* AddButton(int index);
    std::vector<TTabItem*> FTabs;
    std::vector<TTextControl*> FButtons;
    TLayout* FStrip = nullptr;
    TLayout* FDots = nullptr;
    double FTabHeight = 24;
    int FTabIndex = -1;
    TTabPosition FTabPosition = TTabPosition::Top;
};
