// The line and memo editor's commands: the system clipboard and the X selection, undo, the
// context menu, selecting by words and lines, a memo's paging and its held drag's scrolling.
#include "fmx/runtime/Controls.h"
#include "fmx/runtime/EditClipboard.h"
#include "fmx/runtime/PopupForm.h"
#include "vcl/ExceptionGuard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The system clipboard through Qt's.
class TSystemClipboard : public IEditClipboard {
public:
    bool HasText(QClipboard::Mode mode) override
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard->mimeData(mode);
        if (!data || !data->hasText())
            return false;
        // Data of this program's own is at hand (another program's comes as the platform's
        // QInternalMimeData, fetched only when read): an empty text there offers nothing.
        const bool own = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
        return (!own && data->inherits("QInternalMimeData")) || !data->text().isEmpty();
    }
    QString Text(QClipboard::Mode mode) override { return QGuiApplication::clipboard()->text(mode); }
    void SetText(const QString& text, QClipboard::Mode mode) override { QGuiApplication::clipboard()->setText(text, mode); }
    bool SupportsSelection() override { return QGuiApplication::clipboard()->supportsSelection(); }
};

IEditClipboard* SetClipboard = nullptr;

} // namespace

IEditClipboard* EditClipboard()
{
    if (SetClipboard)
        return SetClipboard;
    static TSystemClipboard system;
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? &system : nullptr;
}

IEditClipboard* SetEditClipboard(IEditClipboard* clipboard) { return std::exchange(SetClipboard, clipboard); }

namespace {

// What a double click selects a run of: letters and digits (a word), spaces, or anything else;
// both halves of a surrogate pair are of their character's kind.
int CharClass(const QString& text, int i)
{
    const bool secondHalf = text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate();
    const char32_t c = EditSteps::CodePointAt(text, secondHalf ? i - 1 : i);
    if (QChar::isLetterOrNumber(c) || c == '_' || QChar::isMark(c))
        return 0;
    return QChar::isSpace(c) ? 1 : 2;
}

} // namespace

TEditorControl::~TEditorControl()
{
    if (FContextMenu)
        FContextMenu->close();
}

bool TEditorControl::CanDo(TEditAction action) const
{
    switch (action) {
    case TEditAction::Undo: return !FReadOnly && !FUndo.empty();
    case TEditAction::Cut: return !FReadOnly && !FPassword && SelLength() > 0 && EditClipboard();
    case TEditAction::Copy: return !FPassword && SelLength() > 0 && EditClipboard();
    case TEditAction::Paste: {
        IEditClipboard* clipboard = EditClipboard();
        return !FReadOnly && clipboard && clipboard->HasText(QClipboard::Clipboard);
    }
    case TEditAction::Delete: return !FReadOnly && SelLength() > 0;
    case TEditAction::SelectAll: return SelLength() < FText.size();
    }
    return false;
}

void TEditorControl::Do(TEditAction action)
{
    if (!CanDo(action))
        return;
    switch (action) {
    case TEditAction::Undo: {
        const TUndoStep step = FUndo.back();
        FUndo.pop_back();
        FText = step.Text;
        FCaret = step.Caret;
        FAnchor = step.Anchor;
        FPageCaret = -1;
        FTyping = false;
        FShowCaret = true;
        Changed();
        if (OnChange)
            OnChange();
        break;
    }
    case TEditAction::Cut:
    case TEditAction::Copy:
        EditClipboard()->SetText(SelText(), QClipboard::Clipboard);
        if (action == TEditAction::Cut)
            Insert({});
        break;
    case TEditAction::Paste: Insert(EditClipboard()->Text(QClipboard::Clipboard)); break;
    case TEditAction::Delete: Insert({}); break;
    case TEditAction::SelectAll:
        SelectAll();
        OfferSelection();
        break;
    }
}

void TEditorControl::OfferSelection() const
{
    IEditClipboard* clipboard = EditClipboard();
    if (clipboard && clipboard->SupportsSelection() && !FPassword && SelLength() > 0)
        clipboard->SetText(SelText(), QClipboard::Selection);
}

void TEditorControl::PasteSelection(const QPointF& at)
{
    IEditClipboard* clipboard = EditClipboard();
    if (FReadOnly || !clipboard || !clipboard->SupportsSelection())
        return;
    const QString text = clipboard->Text(QClipboard::Selection);
    MoveCaret(PositionAt(at), false);
    Insert(text);
}

bool TEditorControl::ShortcutKey(int key, Qt::KeyboardModifiers mods)
{
    const Qt::KeyboardModifiers held = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && held == Qt::ShiftModifier)) {
        OpenContextMenu(BelowCaret());
        return true;
    }
    struct TShortcut {
        int Key;
        Qt::KeyboardModifiers Held;
        TEditAction Action;
    };
    static const TShortcut shortcuts[] = {
        {Qt::Key_Z, Qt::ControlModifier, TEditAction::Undo},      {Qt::Key_X, Qt::ControlModifier, TEditAction::Cut},
        {Qt::Key_Delete, Qt::ShiftModifier, TEditAction::Cut},    {Qt::Key_C, Qt::ControlModifier, TEditAction::Copy},
        {Qt::Key_Insert, Qt::ControlModifier, TEditAction::Copy}, {Qt::Key_V, Qt::ControlModifier, TEditAction::Paste},
        {Qt::Key_Insert, Qt::ShiftModifier, TEditAction::Paste},  {Qt::Key_A, Qt::ControlModifier, TEditAction::SelectAll},
    };
    for (const TShortcut& s : shortcuts)
        if (s.Key == key && s.Held == held) {
            Do(s.Action);
            return true;
        }
    return false;
}

QPointF TEditorControl::BelowCaret()
{
    const TEditLook look = Look();
    const double pitch = Pitch(look.Font);
    const TCaretSpot caret = CaretSpot(Lines(), look.Font);
    const double top = FMultiLine ? look.Place.top() + TLineGeometry::Inset - FLines.Position() : look.Place.center().y() - pitch / 2;
    const QPointF at(look.Place.left() - FScrollX + caret.X, top + (caret.Line + 1) * pitch);
    // Within the control where the caret lies out of sight.
    return {std::clamp(at.x(), 0.0, BoundsRect().width()), std::clamp(at.y(), 0.0, BoundsRect().height())};
}

TMenuPopup* TEditorControl::OpenContextMenu(const QPointF& local)
{
    if (FContextMenu)
        FContextMenu->close();
    static constexpr std::pair<TEditAction, const char*> rows[] = {
        {TEditAction::Undo, "Undo"},     {TEditAction::Cut, "Cut"},       {TEditAction::Copy, "Copy"},
        {TEditAction::Paste, "Paste"},   {TEditAction::Delete, "Delete"}, {TEditAction::SelectAll, "Select All"},
    };
    std::vector<TMenuPopup::TEntry> entries;
    for (const auto& [action, text] : rows)
        entries.push_back({QString::fromLatin1(text), false, CanDo(action), nullptr});
    TMenuPopup* menu = ::OpenContextMenu(*this, std::move(entries), local, [this](int index) { Do(rows[index].first); });
    FContextMenu = menu;
    return menu;
}

std::pair<int, int> TEditorControl::UnitAt(TSelectUnit unit, int position) const
{
    const int size = int(FText.size());
    position = std::clamp(position, 0, size);
    if (unit == TSelectUnit::Character)
        return {position, position};
    // One line, or a password (whose words would tell what it holds): the whole text.
    if ((unit == TSelectUnit::Line && !FMultiLine) || FPassword)
        return {0, size};
    if (unit == TSelectUnit::Line) {
        const int start = position > 0 ? int(FText.lastIndexOf('\n', position - 1)) + 1 : 0;
        const int end = int(FText.indexOf('\n', position));
        return {start, end < 0 ? size : end};
    }
    // The character at the position, or the one before it at a line's end; none in an empty
    // text or line.
    const auto breaks = [&](int i) { return i < 0 || i >= size || FText[i] == '\n'; };
    int at = position;
    if (breaks(at))
        --at;
    if (breaks(at))
        return {position, position};
    const int kind = CharClass(FText, at);
    int start = at, end = at + 1;
    while (!breaks(start - 1) && CharClass(FText, start - 1) == kind)
        --start;
    while (!breaks(end) && CharClass(FText, end) == kind)
        ++end;
    // Whole characters: a mark or a joiner goes with what it is on.
    start = EditSteps::CharacterStart(FText, start);
    if (const int inside = EditSteps::CharacterStart(FText, end); inside != end)
        end = EditSteps::NextCharacter(FText, inside);
    return {start, end};
}

void TEditorControl::SelectUnits(TSelectUnit unit, int position)
{
    FUnit = unit;
    FFirstUnit = UnitAt(unit, position);
    FAnchor = FFirstUnit.first;
    MoveCaret(FFirstUnit.second, true);
}

void TEditorControl::ExtendUnits(int position)
{
    const auto [start, end] = UnitAt(FUnit, position);
    if (FUnit == TSelectUnit::Character) {
        MoveCaret(start, true);
        return;
    }
    // From the first unit to the one under the mouse, either way.
    if (start < FFirstUnit.first) {
        FAnchor = FFirstUnit.second;
        MoveCaret(start, true);
    } else {
        FAnchor = FFirstUnit.first;
        MoveCaret(std::max(end, FFirstUnit.second), true);
    }
}

// --- The lines' geometry, paging and a held drag's scrolling

namespace {

constexpr double Epsilon = 1e-6;

} // namespace

double TEditorControl::Pitch(const QFont& font)
{
    // A line as a QPlainTextEdit stacks them: its height with the font's leading.
    if (FPitch < 0 || font != FPitchFont) {
        QTextLayout layout(QStringLiteral(" "), font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        layout.endLayout();
        FPitchFont = font;
        FPitch = std::max(1.0, line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0.0));
    }
    return FPitch;
}

double TEditorControl::LinePitch()
{
    PrepareScene();
    return FLines.LineSize();
}

TEditorControl::TLineGeometry TEditorControl::LineGeometry(const QFont& font)
{
    return {Pitch(font), FTextPlace.height() - TLineGeometry::Inset, int(Lines().size())};
}

int TEditorControl::TLineGeometry::Page() const { return std::max(1, int(std::floor(View / Pitch + Epsilon))); }

int TEditorControl::TLineGeometry::LastTop() const
{
    return std::max(0, Count - std::max(0, int(std::floor((View - 1) / Pitch + Epsilon))));
}

int TEditorControl::TLineGeometry::TopAt(double position) const
{
    return std::clamp(int(std::ceil(position / Pitch - Epsilon)), 0, std::max(0, Count - 1));
}

void TEditorControl::ShowLine(int line, const TLineGeometry& geometry)
{
    const double top = line * geometry.Pitch, position = FLines.Position();
    if (top + geometry.Pitch > position + geometry.View - Epsilon)
        FLines.SetPosition((line + 1 - geometry.Page()) * geometry.Pitch);
    else if (top < position - Epsilon)
        FLines.SetPosition(top);
}

void TEditorControl::Page(bool down, bool select)
{
    // The lines' range and view as the layout leaves them.
    TSceneNode* root = PrepareScene();
    if (!root)
        return;
    const QStringList lines = Lines();
    const int last = int(lines.size()) - 1;
    int line = 0, start = 0;
    while (line < last && FCaret > start + lines[line].size())
        start += int(lines[line++].size()) + 1;
    const QFont font = TextLook(*root).Font;
    const TLineGeometry geometry = LineGeometry(font);
    const double h = geometry.Pitch;
    // The caret's line in sight first. Its height in the view (from the top of the view's first
    // line) stays from page to page while the caret stays where the last page left it.
    ShowLine(line, geometry);
    int top = geometry.TopAt(FLines.Position());
    const double y = FPageCaret == FCaret ? FPageY : (line - top) * h;
    const int page = geometry.Page();
    int to = line;
    if (down) {
        if (last - top < page) {
            to = last; // the last line shows whole: the caret goes to it
        } else {
            // The first line not shown whole comes to the top (as far as the last view); the
            // caret moves down a line at least, on to the first line at its height or below.
            top = std::min(top + page, geometry.LastTop());
            FLines.SetPosition(top * h);
            while (to < last) {
                ++to;
                if ((to - top) * h >= y - Epsilon)
                    break;
            }
        }
    } else {
        // The line a page above the top comes to the top; the caret moves up a line at least,
        // on to the first line at its height or above (at the top already: to the first line).
        const double want = top == 0 ? 0 : y;
        top = std::max(0, top - page);
        FLines.SetPosition(top * h);
        while (to > 0) {
            --to;
            if ((to - top) * h <= want + Epsilon)
                break;
        }
    }
    // Without a line to go to the caret and the selection stay; else the caret keeps its x,
    // as with Up and Down.
    if (to != line) {
        const double x = FLineX >= 0 && FLineXCaret == FCaret ? FLineX : FLayout.Line(line, lines[line], font).X(FCaret - start);
        int at = 0;
        for (int i = 0; i < to; ++i)
            at += int(lines[i].size()) + 1;
        MoveCaret(at + FLayout.Line(to, lines[to], font).PositionAt(x), select);
        FLineX = x;
        FLineXCaret = FCaret;
    }
    Changed();
    FPageY = y;
    FPageCaret = FCaret;
}

namespace {

bool DragScrollTimers = true;

// How far At lies beyond Place, across and along (logical pixels; 0 on the first pixel outside,
// as a QPlainTextEdit counts from its view's edges; negative within).
std::pair<double, double> Beyond(const QRectF& place, const QPointF& at)
{
    return {std::max(at.x() - place.right(), place.left() - at.x() - 1),
            std::max(at.y() - place.bottom(), place.top() - at.y() - 1)};
}

// The time to a held drag's next step: sooner the farther the mouse is, at most a tenth of a
// second, at least a millisecond.
int StepInterval(double beyond)
{
    const int d = std::max(7, int(std::min(beyond, 1000.0)));
    return std::max(1, 4900 / (d * d));
}

} // namespace

bool SetDragScrollTimers(bool run) { return std::exchange(DragScrollTimers, run); }

void TEditorControl::DragTo(const QPointF& at)
{
    ExtendUnits(PositionAt(at, FUnit != TSelectUnit::Character));
    FCaretByDrag = true;
    FDragAt = at;
    if (!FMultiLine)
        return;
    // Outside the text a step follows a tenth of a second later; back inside none.
    const auto [across, along] = Beyond(FTextPlace, at);
    if (std::max(across, along) < 0) {
        StopDragScroll();
    } else if (FDragInterval < 0) {
        FDragInterval = 100;
        if (DragScrollTimers) {
            if (!FDragTimer) {
                FDragTimer = std::make_unique<QTimer>();
                FDragTimer->setSingleShot(true);
                QObject::connect(FDragTimer.get(), &QTimer::timeout, [this] { Guarded([&] { DragScrollStep(); }); });
            }
            FDragTimer->start(FDragInterval);
        }
    }
}

void TEditorControl::StopDragScroll()
{
    FDragInterval = -1;
    if (FDragTimer)
        FDragTimer->stop();
}

bool TEditorControl::DragScrollTimerActive() const { return FDragTimer && FDragTimer->isActive(); }

void TEditorControl::DragScrollStep()
{
    if (FDragInterval < 0)
        return;
    // Only while the button holds the mouse on a control in sight. The form stops it as its
    // window hides, is unmapped or goes inactive, or another window takes the mouse (its
    // visibility and Qt's idea of the buttons stay as they were after an unmap); a step that
    // finds the window out of sight or the button up stops it too.
    const TFmxForm* form = Form();
    const QWindow* window = form ? form->window()->windowHandle() : nullptr;
    if (!FState.IsPressed) {
        StopDragScroll();
        return;
    }
    if (!IsShowing() ||
        (form && (!form->isVisible() || (window && !window->isExposed()) || !(QGuiApplication::mouseButtons() & Qt::LeftButton)))) {
        StopDragScroll();
        // Nothing moves or selects on without a new press.
        if (TControlHost* host = Host(); host && host->Captured() == this)
            host->LoseMouse();
        return;
    }
    PrepareScene();
    // The selection follows the mouse where it is, then the lines move a line towards it
    // (sideways twenty pixels, as far as the text reaches).
    const QPointF at = FDragAt;
    DragTo(at);
    const auto [across, along] = Beyond(FTextPlace, at);
    if (std::max(across, along) < 0 || FDragInterval < 0)
        return;
    if (along > 0)
        FLines.SetPosition(FLines.Position() + (at.y() < FTextPlace.center().y() ? -1 : 1) * FLines.LineSize());
    if (across > 0)
        FScrollX = std::max(0.0, FScrollX + (at.x() < FTextPlace.center().x() ? -20 : 20));
    Changed();
    FDragInterval = StepInterval(std::max(across, along));
    if (DragScrollTimers && FDragTimer)
        FDragTimer->start(FDragInterval);
}
