// The controls layer of the FireMonkey runtime: controls drawn from a style (TStyledControl)
// and the controls built on them, on the control tree of Control.h, hosted by ControlHost.h.
#pragma once

#include "fmx/runtime/ControlHost.h"
#include "fmx/runtime/EditLayout.h"
#include "fmx/runtime/Scene.h"
#include "fmx/runtime/Scrolling.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

enum class TOrientation { Horizontal, Vertical };

class QTimer;
class TMenuPopup;

// A control drawn from a style: StyleLookup, else the class's own style (TButton ->
// "buttonstyle"), found by TStyleManager::FindStyle and instantiated once per change of style.
class TStyledControl : public TFmxControl {
public:
    TStyledControl(const QString& className, TFmxControl* parent);
    // With the style names to try when StyleLookup finds nothing, best first (the class's
    // own name first, then the styles of the kinds of control it is).
    TStyledControl(const QString& className, QStringList ownStyleNames, TFmxControl* parent);

    const QString& ClassName() const { return FClassName; }
    const QString& StyleLookup() const { return FStyleLookup; }
    void SetStyleLookup(const QString& lookup);

    const TControlState& State() const { return FState; }
    // The scene as the next paint draws it: values, state and layout applied. nullptr when no
    // style was found at all.
    TSceneNode* PrepareScene();
    // The style object the scene was built from.
    TStyleResource AppliedStyle() const { return FApplied; }
    // The size the style gives itself (FixedWidth or Width, FixedHeight or Height); 0 where
    // it gives none.
    QSizeF StyleSize();

    // What a click does (buttons, check boxes); called after a press and release inside.
    std::function<void()> OnClick;

    void Paint(QPainter& painter) override;
    QRectF PaintRect() const override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, const QPointF&) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, const QPointF& at) override;
    void MouseEnter() override { SetStateFlag(&TControlState::IsMouseOver, true); }
    void MouseLeave() override { SetStateFlag(&TControlState::IsMouseOver, false); }
    void DoEnter() override { SetStateFlag(&TControlState::IsFocused, true); }
    void DoExit() override { SetStateFlag(&TControlState::IsFocused, false); }
    // Space and Return click a control that can take the focus.
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

protected:
    // Called once on a fresh scene (parts the control adds, such as an accessory's picture).
    virtual void SceneCreated(TSceneNode&) {}
    // Puts the control's values into the scene (texts, check marks), before each layout.
    virtual void ApplyData(TSceneNode&) {}
    // Places the parts the control moves itself (thumbs, indicators) after the layout;
    // answers whether the scene must be laid out again.
    virtual bool AdjustLayout(TSceneNode&) { return false; }
    virtual void Click();
    // Whether the style's FixedWidth and FixedHeight trade places (a vertical bar).
    virtual bool SwapsFixedSize() const { return false; }
    // Where the style lies (local): the whole control unless the control keeps part of itself.
    virtual QRectF StyleRect() const { return QRectF(QPointF(), BoundsRect().size()); }
    void SetStateFlag(bool TControlState::*flag, bool value);
    // A state changed: the scene takes it now, so its animations start at this moment.
    void StateChanged();
    // The scene is laid out again by the next layout pass.
    void UpdateLook() override { PrepareScene(); }
    // Builds the scene anew from the style (a part added on creation changed).
    void RebuildScene();
    friend class TControlHost;
    // The mouse over the controls inside the style (a scroll bar's thumb and buttons, a spin
    // button's halves): the one under it IsMouseOver; a press makes it IsPressed and keeps it
    // until the release.
    enum class TMouseEvent { Move, Down, Up, Leave };
    void TrackInnerControl(TMouseEvent event, const QPointF& local);
    // Values changed: the scene takes them at the next layout pass, then paints again.
    void Changed()
    {
        FSceneDirty = true;
        Repaint();
    }
    // The scene of the style Name (looked up like a control's own style), built once per
    // change of style; nullptr where no look has it.
    TSceneNode* HelperScene(const QString& name);

    TControlState FState;

private:
    // Builds the scene of the style when there is none or the style changed; false without one.
    bool BuildScene();
    QString FClassName;
    QStringList FOwnStyleNames;
    QString FStyleLookup;
    std::unique_ptr<TSceneNode> FScene;
    QRectF FSceneExtent; // what the scene painted last (local)
    TSceneNode* FHotInner = nullptr; // the control inside the style under the mouse
    TStyleResource FApplied;
    int FGeneration = -1;
    // What the scene was laid out for: values and state (FSceneDirty: changed since), the
    // style's place, the scale and the tree's placing.
    bool FSceneDirty = true;
    QRectF FPreparedRect;
    double FPreparedScale = 0;
    unsigned FPreparedGeneration = 0;
    std::vector<std::pair<QString, std::unique_ptr<TSceneNode>>> FHelperScenes;
    int FHelperGeneration = -1;
};

// The height the parts at the sides or in the middle of a style ask for (Height and margins
// of its children aligned Left, Right, MostLeft, MostRight, VertCenter or Center).
double PartsHeight(const TSceneNode& root);

// The node's place in the coordinates of the scene's root's parent.
QRectF SceneRect(const TSceneNode& node);

// Whether a part of a scene shows: it and every part it lies in are visible (false for none).
bool PartShows(const TSceneNode* part);
// Whether a part shows and lies at a point (the coordinates of SceneRect: the control's own).
bool PartShowsAt(const TSceneNode* part, const QPointF& local);

// Sets the Text of the scene's 'text' part.
void SetSceneText(TSceneNode& root, const QString& text);

// Shows or hides the named parts of a scene (those that exist).
void SetPartsVisible(TSceneNode& root, std::initializer_list<const char*> parts, bool visible);

// The scroll bars of a scrolling control's style ('vscrollbar', 'hscrollbar') show only when
// the content overflows.
void HideScrollBars(TSceneNode& root, bool vertical, bool horizontal);

// Sizes and places the thumb of a scroll bar's style: as long as the viewport's share of the
// whole (Range plus the viewport), at Fraction of the way. False when the style has no thumb.
bool PlaceScrollThumb(TSceneNode& root, bool horizontal, double fraction, double viewport, double range);

// The colour of a brush resource ('foreground', 'linefill', ...) of a scene; Fallback without.
TAlphaColor BrushColor(const TSceneNode* scene, const QString& name, TAlphaColor fallback);

// The colour and font a control draws text of its own in: its style's 'foreground' brush and
// 'font' (in the scene Root), else those of Text (a text part standing in, in State), else
// Plain's 'foreground' and 'font' (the scene of a plainer style), else dark grey at 12 pixels.
// Any of the scenes may be missing.
struct TTextLook {
    QColor Color;
    QFont Font;
};
TTextLook TextLookOf(const TSceneNode* root, const TSceneNode* text, const TControlState& state,
                     const TSceneNode* plain = nullptr);

// A styled control with a caption in its style's 'text' part, and texts or visibility of other
// parts it names ('detail', 'accessory', ...).
class TTextControl : public TStyledControl {
public:
    TTextControl(const QString& className, TFmxControl* parent) : TStyledControl(className, parent) {}
    TTextControl(const QString& className, QStringList ownStyleNames, TFmxControl* parent)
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

// A push button: takes the focus, unless it is a speed button (class TSpeedButton).
class TButton : public TTextControl {
public:
    explicit TButton(TFmxControl* parent = nullptr, const QString& className = QStringLiteral("TButton"));
    TButton(TFmxControl* parent, const QString& className, QStringList ownStyleNames);
    bool IsPressed() const { return FState.IsPressed; }
    void SetIsPressed(bool pressed);
    // A button that stays pressed toggles on each click; one of a group releases the others.
    void SetStaysPressed(bool stays) { FStaysPressed = stays; }
    bool StaysPressed() const { return FStaysPressed; }
    void SetGroupName(const QString& group) { FGroupName = group; }
    const QString& GroupName() const { return FGroupName; }

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;

protected:
    void ApplyData(TSceneNode& root) override;
    void Click() override;

private:
    QString FGroupName;
    bool FStaysPressed = false;
    bool FDown = false;
};

// A tool bar's button: takes no focus.
class TSpeedButton : public TButton {
public:
    explicit TSpeedButton(TFmxControl* parent = nullptr) : TButton(parent, QStringLiteral("TSpeedButton")) {}
};

class TLabel : public TTextControl {
public:
    explicit TLabel(TFmxControl* parent = nullptr) : TTextControl(QStringLiteral("TLabel"), parent) { SetHitTest(false); }
};

class TPanel : public TStyledControl {
public:
    explicit TPanel(TFmxControl* parent = nullptr) : TStyledControl(QStringLiteral("TPanel"), parent) {}
};

// A check box or radio button: a caption and a check state; a radio button's click checks it
// and clears the other radio buttons of its group under the same parent.
class TCheckBox : public TTextControl {
public:
    explicit TCheckBox(TFmxControl* parent = nullptr, const QString& className = QStringLiteral("TCheckBox"));
    bool IsChecked() const { return FState.IsChecked; }
    void SetIsChecked(bool checked);

protected:
    void Click() override;
};

class TRadioButton : public TCheckBox {
public:
    explicit TRadioButton(TFmxControl* parent = nullptr) : TCheckBox(parent, QStringLiteral("TRadioButton")) {}
    void SetGroupName(const QString& group) { FGroupName = group; }

protected:
    void Click() override;

private:
    QString FGroupName;
};

class TSwitch : public TStyledControl {
public:
    explicit TSwitch(TFmxControl* parent = nullptr);
    bool IsChecked() const { return FState.IsChecked; }
    void SetIsChecked(bool checked);

protected:
    bool AdjustLayout(TSceneNode& root) override;
    void Click() override;
};

// The value range shared by track and progress bars.
class TRangeControl : public TStyledControl {
public:
    TRangeControl(const QString& className, TFmxControl* parent);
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
    explicit TProgressBar(TFmxControl* parent = nullptr) : TRangeControl(QStringLiteral("TProgressBar"), parent) {}

protected:
    bool AdjustLayout(TSceneNode& root) override;
};

class TTrackBar : public TRangeControl {
public:
    explicit TTrackBar(TFmxControl* parent = nullptr);
    // The thumb's place in the control's logical coordinates (after PrepareScene).
    QRectF ThumbRect() const { return FThumbRect; }

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;

protected:
    bool AdjustLayout(TSceneNode& root) override;

private:
    void TrackTo(const QPointF& pos);
    QRectF FThumbRect;
    QRectF FTrackRect;
    double FThumbLength = 0;
    TSceneNode* FThumb = nullptr;
};

// A control with text typed into it: the runtime's own line editor (caret, selection, the
// usual editing keys) drawn in the style's 'content' part, else in its 'Text' part and that
// part's margins (left of the control's buttons), coloured from the style's 'foreground' and
// 'selection' brushes and its 'font' (else the 'Text' part's colour and font); an empty text
// shows the prompt in the text colour at prompt opacity.
class TEditorControl : public TStyledControl {
public:
    TEditorControl(const QString& className, QStringList ownStyleNames, bool multiLine, TFmxControl* parent);
    ~TEditorControl() override; // closes its open context menu
    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    const QString& TextPrompt() const { return FPrompt; }
    void SetTextPrompt(const QString& prompt);
    void SetPassword(bool password);
    bool Password() const { return FPassword; }
    // While shown (its password button held) a password edit draws its text as it is.
    void SetPasswordShown(bool shown);
    bool PasswordShown() const { return FPasswordShown; }
    int CaretPosition() const { return FCaret; }
    void SetCaretPosition(int position);
    int SelStart() const { return std::min(FCaret, FAnchor); }
    int SelLength() const { return std::abs(FCaret - FAnchor); }
    QString SelText() const { return FText.mid(SelStart(), SelLength()); }
    void SelectAll();
    std::function<void()> OnChange;
    // A read-only editor moves its caret, selects and copies, but takes no typing, cutting,
    // pasting or undoing.
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool ReadOnly() const { return FReadOnly; }
    // The most characters typing and pasting leave in the text (0: no limit of its own).
    void SetMaxLength(int length) { FMaxLength = std::max(0, length); }
    int MaxLength() const { return FMaxLength; }
    // The only characters typing and pasting let in (empty: any).
    void SetFilterChar(const QString& chars) { FFilterChar = chars; }
    const QString& FilterChar() const { return FFilterChar; }

    // The editing commands of the keys and the context menu, through the system clipboard. A
    // password editor copies and cuts nothing out; Undo takes back the last edit (typing in
    // one run is one edit).
    enum class TEditAction { Undo, Cut, Copy, Paste, Delete, SelectAll };
    bool CanDo(TEditAction action) const;
    void Do(TEditAction action);
    // The context menu at Local (the control's coordinates): "Undo", "Cut", "Copy", "Paste",
    // "Delete", "Select All", enabled as they apply; nullptr without a widget application.
    TMenuPopup* OpenContextMenu(const QPointF& local);

    // What the editor draws with: the text's place (local), colours and font (logical pixels).
    struct TEditLook {
        QRectF Place;
        QColor Text;
        QColor Selection;
        QFont Font;
    };
    TEditLook Look();

    void Paint(QPainter& painter) override;
    // The left button places the caret (a triple click selects the line), the right one opens
    // the context menu, the middle one pastes the X selection where the platform has one.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseMove(Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    // The mouse went elsewhere while pressed: a drag ends where it stands, its lines with it.
    void MouseLost(Qt::MouseButton button) override;
    // Selects the word under the mouse (a run of letters and digits, of spaces or of other
    // characters; a password's whole text); dragging on selects by words.
    void DblClick(const QPointF& at) override;
    // An I-beam over the text (a memo's scroll bar keeps the arrow).
    Qt::CursorShape CursorAt(const QPointF& at) override;
    bool KeyDown(int key, const QString& text, Qt::KeyboardModifiers mods) override;
    // A memo's lines scroll by the wheel and its style's vertical scroll bar, and to keep the
    // caret in sight.
    bool MouseWheel(Qt::KeyboardModifiers mods, int delta) override;
    double ViewportPosition() const { return FLines.Position(); }
    // The distance between a memo's lines as drawn (logical pixels): the height a QTextLayout
    // gives a line in its font with the font's leading, as a QPlainTextEdit stacks its lines.
    double LinePitch();
    // A memo's drag held outside its text (above, below, left or right of it) scrolls the lines
    // a step at a time, the selection following the mouse, as QPlainTextEdit's does: the first
    // step a tenth of a second after the mouse left the text, then sooner the farther away it
    // is. The time to the next step (milliseconds; -1 while none is due), and one step, as
    // the editor's timer takes it.
    int DragScrollInterval() const { return FDragInterval; }
    void DragScrollStep();
    // Whether the timer of those steps runs.
    bool DragScrollTimerActive() const;
    // How far the text is scrolled sideways (logical pixels; as the last layout left it).
    double SidewaysPosition() const { return FScrollX; }

    // Opacity of the prompt text.
    static constexpr double PromptOpacity = 0.5;

protected:
    void ApplyData(TSceneNode& root) override;
    bool AdjustLayout(TSceneNode& root) override;

private:
    // The style resource Name ('foreground', 'selection', 'font'): the control's own, else the
    // plain edit's (date and time edits carry none of their own).
    const TSceneNode* EditResource(const TSceneNode& root, const QString& name);
    // The text's colour and font: the style's own, else its text part's, else the plain edit's.
    TTextLook TextLook(const TSceneNode& root);
    QString Shown() const; // the text as drawn (bullets for a password)
    // The lines as drawn; a memo's split once for each text.
    QStringList Lines() const;
    // The caret position nearest to At, or (Under) the position of the character under it.
    int PositionAt(const QPointF& at, bool under = false);
    // Replaces the selection by Text as typed or pasted (filtered, within the maximum length),
    // as one undo step; typed text joins the step of the typing before it.
    void Insert(const QString& text, bool typed = false);
    // The selection as the X selection, where the platform has one (a password's: never).
    void OfferSelection() const;
    // Under the caret (local): where the menu key opens the context menu.
    QPointF BelowCaret();
    // The editing keys (Ctrl+X, Shift+Delete, ..., the menu key); answers whether Key was one.
    bool ShortcutKey(int key, Qt::KeyboardModifiers mods);
    // The middle button: the X selection pasted at At.
    void PasteSelection(const QPointF& at);
    // What a press selects while the button is held: characters, words or lines.
    enum class TSelectUnit { Character, Word, Line };
    // The unit (word or line; a one-line editor's line is its whole text) at Position: its
    // start and end.
    std::pair<int, int> UnitAt(TSelectUnit unit, int position) const;
    // Selects the unit at Position; dragging on selects by that unit from it.
    void SelectUnits(TSelectUnit unit, int position);
    void ExtendUnits(int position);
    void MoveCaret(int position, bool select);
    // Where the caret stands: its line, and its distance from that line's left end in Font
    // (with the line measured Span round it, where Span is given).
    struct TCaretSpot {
        int Line = 0;
        double X = 0;
    };
    TCaretSpot CaretSpot(const QStringList& lines, const QFont& font, double span = 0);
    // Where a memo's lines lie as drawn, and how its view moves over them, as a QPlainTextEdit's
    // does: line I from a pixel into the text place plus I pitches; the view below that pixel,
    // View high, shows a whole line at its top wherever the keys and the wheel leave it.
    struct TLineGeometry {
        static constexpr double Inset = 1; // the pixel above the first line
        double Pitch = 1;
        double View = 0;
        int Count = 1;
        // The lines a view holds whole from a line at its top (at least one).
        int Page() const;
        // The line at the top of the last view: the last lines that end a pixel or more above
        // the view's bottom.
        int LastTop() const;
        // The first line whose top shows with the view at Position.
        int TopAt(double position) const;
    };
    // The memo's lines as they stand in Font, in the text place the layout left.
    TLineGeometry LineGeometry(const QFont& font);
    // The distance between lines in Font (measured once for each font).
    double Pitch(const QFont& font);
    // Moves the lines the least that shows Line whole, as a QPlainTextEdit keeps its caret in
    // sight: a line below (or ending at) the view's bottom comes to the bottom, from a whole line
    // at the top; a line above comes to the top.
    void ShowLine(int line, const TLineGeometry& geometry);
    // The line scrolls along to keep the caret in sight; a memo's lines scroll to a moved caret
    // (not while a drag moves it: a press and a release show it).
    void KeepCaretInView(const TSceneNode& root);
    // PageUp and PageDown in a memo.
    void Page(bool down, bool select);
    // The selection dragged on to At (local); a memo's scrolling past its text starts or stops.
    void DragTo(const QPointF& at);
    void StopDragScroll();
    QRectF FTextPlace;
    TEditTextLayout FLayout; // the lines as measured and drawn
    QString FText, FPrompt;
    mutable QString FLinesOf; // the text a memo's lines were split from
    mutable QStringList FLinesCache;
    int FCaret = 0, FAnchor = 0;
    double FScrollX = 0;
    TScroller FLines;           // a memo's lines under its text place
    bool FShowCaret = false;    // the caret moved: the lines scroll to it at the next layout
    bool FCaretByMouse = false; // ... moved by a press or drag of the mouse
    bool FCaretByDrag = false;  // ... moved by a drag: the lines stay where they are
    bool FMouseLost = false;    // the release under way is the mouse lost, not a release
    int FCaretLine = -1;        // the line the view last followed the caret to
    bool FPassword = false;
    bool FPasswordShown = false;
    bool FMultiLine = false;
    bool FReadOnly = false;
    int FMaxLength = 0;
    QString FFilterChar;
    struct TUndoStep {
        QString Text;
        int Caret = 0, Anchor = 0;
    };
    std::vector<TUndoStep> FUndo;
    bool FTyping = false; // the last edit was typing, with the caret where it left it
    TSelectUnit FUnit = TSelectUnit::Character;
    std::pair<int, int> FFirstUnit; // the unit the press selected
    // The x a memo's Up and Down keep from line to line, while the caret stays where they left
    // it (negative: none).
    double FLineX = -1;
    int FLineXCaret = -1;
    // The caret's height in the view that a run of PageUp and PageDown keeps, while the caret
    // stays where they left it and the text as it was (-1: none).
    double FPageY = 0;
    int FPageCaret = -1;
    // A drag held outside the memo's text: where the mouse was last, and the timer of its steps.
    QPointF FDragAt;
    int FDragInterval = -1;
    std::unique_ptr<QTimer> FDragTimer;
    QPointer<QWidget> FContextMenu;
    QFont FPitchFont; // the font FPitch was measured in
    double FPitch = -1;
};

// Whether a memo's held drag steps on its own timer (as it does by default); off, only
// DragScrollStep steps it, so that a test steps it in its own time. Answers the setting before.
bool SetDragScrollTimers(bool run);

// What an edit button does, by its class or its part's name: a clear button empties the
// edit's text, a password button shows the text while it is held.
enum class TEditButtonRole { None, Clear, Password };
TEditButtonRole EditButtonRole(const QString& className, const QString& styleName = {});

// An edit (and the kinds of edit: search box, combo edit, number box, spin box, date and time
// edits, each looking up its own style first, then 'editstyle'), with buttons inside at the
// right: in the style's 'buttons' part, which widens to hold them, else at the right end of
// its text part ('content', else 'Text'), else of the edit. Its buttons act by their role,
// the edit's own and the style's alike ('clearbutton', a TClearEditButton inside the style).
class TEdit : public TEditorControl {
public:
    explicit TEdit(TFmxControl* parent = nullptr, const QString& className = QStringLiteral("TEdit"));
    // A button of the class (TClearEditButton, TPasswordEditButton, TEllipsesEditButton,
    // TSearchEditButton, TDropDownEditButton, TSpinEditButton) at the right end, drawn from
    // its own style ('cleareditbutton', ...), acting by its role.
    TButton* AddButton(const QString& className);
    // Empties the text, with OnChange; an empty text stays as it is.
    void ClearText();
    // The role of the style's own button at Local (the edit's coordinates); None elsewhere.
    TEditButtonRole StyleButtonAt(const QPointF& local);

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, const QPointF& at) override;
    // The arrow over the style's buttons, as over the edit's own; the I-beam over the text.
    Qt::CursorShape CursorAt(const QPointF& at) override;

protected:
    // Whether a press at Local lands on a button of the style (the clear and password buttons
    // here; a drop-down edit's arrow and stepping parts too), not on the text.
    virtual bool IsButtonAt(const QPointF& local) { return StyleButtonAt(local) != TEditButtonRole::None; }
    void ApplyData(TSceneNode& root) override;
    void BeforeAlign() override;
    QRectF ContentRect() const override;
    // Shows the edit's own buttons only for the roles the style has no part for (before the
    // buttons' room is measured, on every layout).
    virtual void ShowOwnButtons(const TSceneNode&) {}

private:
    QRectF FButtonsPlace; // where the buttons go (empty: the whole edit)
    TEditButtonRole FHeld = TEditButtonRole::None; // the style's button pressed
};

// A memo: several lines of text.
class TMemo : public TEditorControl {
public:
    explicit TMemo(TFmxControl* parent = nullptr);

protected:
    void ApplyData(TSceneNode& root) override
    {
        TEditorControl::ApplyData(root);
        HideScrollBars(root, false, true);
    }
};

// A shape of its own (not styled): a rectangle with a fill colour and no stroke.
class TRectangle : public TFmxControl {
public:
    explicit TRectangle(TFmxControl* parent = nullptr);
    void SetFillColor(TAlphaColor color);
    TAlphaColor FillColor() const;
    void Paint(QPainter& painter) override;

private:
    std::unique_ptr<TFmxObject> FShape;
};

class TLayout : public TFmxControl {
public:
    explicit TLayout(TFmxControl* parent = nullptr) : TFmxControl(parent) { SetHitTest(false); }
};

enum class TTabPosition { Top, Bottom, None, Dots, PlatformDefault };

class TTabItem : public TFmxControl {
public:
    explicit TTabItem(TFmxControl* parent = nullptr) : TFmxControl(parent) { SetHitTest(false); }
    void SetText(const QString& text) { FText = text; }
    const QString& Text() const { return FText; }

private:
    QString FText;
};

// Pages of which one shows, chosen by a strip of tabs ('tabitemstyle', selected: IsSelected)
// at the top or bottom, or by dots ('tabdotstyle') under the pages. The control draws its own
// style ('tabcontrolstyle': the page's frame and background) under the pages, and the strip
// lies over both, so the selected tab joins the frame. Tabs wider than the strip scroll: the
// style's scroll bar arrows ('scrollbarleftbutton', 'scrollbarrightbutton') show at the strip's
// right end, the wheel over the strip moves it, and a selected tab scrolls into view (also when
// the strip narrows). Without
// visible tabs (TabPosition None) the control draws nothing, so what lies under it shows through.
class TTabControl : public TStyledControl {
public:
    explicit TTabControl(TFmxControl* parent = nullptr);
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
    // The strip's scroll arrows (nullptr without a strip of tabs; shown while the tabs overflow)
    // and how far the tabs are scrolled (logical pixels).
    TButton* ScrollArrow(bool right) const { return right ? FRightArrow : FLeftArrow; }
    double TabScroll() const { return FScroll; }
    // Scrolls the tabs by whole tabs (positive: on to the right); answers whether they moved.
    bool ScrollTabs(int tabs);
    // Where the pages and the style's frame lie (local).
    QRectF PageRect() const;
    // How far the style's frame reaches into PageRect (logical units): the border of the
    // picture that frames it (its margins as drawn at the control's scale). A page lies
    // inside it, so nothing aligned on a page covers the frame; nothing without visible tabs.
    TBoundsF FrameInset();

    void Paint(QPainter& painter) override;

protected:
    QRectF StyleRect() const override { return PageRect(); }
    void BeforeAlign() override;

private:
    TTextControl* AddButton(int index);
    // The width of all tabs, and of the part of the strip that shows them.
    double RowWidth() const;
    double ViewWidth() const;
    // Keeps the scroll within the tabs' overflow and places the row.
    void PlaceRow();
    void ShowTab(int index);
    std::vector<TTabItem*> FTabs;
    std::vector<TTextControl*> FButtons;
    TLayout* FStrip = nullptr;
    TFmxControl* FRow = nullptr; // the tabs, scrolled within the strip
    TLayout* FDots = nullptr;
    TButton* FLeftArrow = nullptr;
    TButton* FRightArrow = nullptr;
    double FTabHeight = 24;
    double FScroll = 0;
    double FStripWidth = -1; // the width the strip was placed for
    int FTabIndex = -1;
    TTabPosition FTabPosition = TTabPosition::Top;
};

// The width a caption needs in the style's 'text' part at its font, with the room the style
// keeps around the text part; 0 without a text part.
double CaptionWidth(TTextControl& control);

// Widens each control that is narrower than its caption needs (CaptionWidth); every width is
// measured before any is set (a measure places the whole tree).
void FitCaptionWidths(const std::vector<TTextControl*>& controls);
