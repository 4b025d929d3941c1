#include "fmx/runtime/Controls.h"

#include "fmx/runtime/ScenePainter.h"
#include "rtl/SysUtils.h"
#include "vcl/ExceptionGuard.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QRect Scaled(const QRectF& r, double s)
{
    const int left = int(std::lround(r.left() * s)), top = int(std::lround(r.top() * s));
    return QRect(left, top, int(std::lround(r.right() * s)) - left, int(std::lround(r.bottom() * s)) - top);
}

// The node's place in the control's coordinates.
QRectF AbsoluteRect(const TSceneNode& node)
{
    QRectF r = node.BoundsRect;
    for (const TSceneNode* p = node.Parent(); p; p = p->Parent())
        r.translate(p->BoundsRect.topLeft());
    return r;
}

} // namespace

// --- TFmxControl

TFmxControl::TFmxControl(QWidget* parent) : QWidget(parent) {}

void TFmxControl::SetAlign(TAlignLayout align)
{
    FAlign.Align = align;
    RealignParent();
}

void TFmxControl::SetMargins(double left, double top, double right, double bottom)
{
    FAlign.Margins = {left, top, right, bottom};
    RealignParent();
}

void TFmxControl::SetPadding(double left, double top, double right, double bottom)
{
    FPadding = {left, top, right, bottom};
    Realign();
}

void TFmxControl::SetPosition(double x, double y)
{
    FAlign.Bounds.moveTo(x, y);
    RealignParent();
}

void TFmxControl::SetSize(double width, double height)
{
    FAlign.Bounds.setSize(QSizeF(std::max(0.0, width), std::max(0.0, height)));
    RealignParent();
}

void TFmxControl::SetVisible(bool visible)
{
    FAlign.Visible = visible;
    setVisible(visible);
    RealignParent();
}

double TFmxControl::Scale() const
{
    for (const QWidget* w = this; w; w = w->parentWidget())
        if (auto* form = dynamic_cast<const TFmxForm*>(w))
            return form->FormScale();
    return 1;
}

void TFmxControl::RealignParent()
{
    if (auto* parent = dynamic_cast<TFmxControl*>(parentWidget()))
        parent->Realign();
    else if (FAlign.Align == TAlignLayout::None)
        setGeometry(Scaled(FAlign.Bounds, Scale()));
}

QRectF TFmxControl::ContentRect() const
{
    const double s = Scale();
    return QRectF(0, 0, width() / s, height() / s);
}

void TFmxControl::Realign()
{
    std::vector<TAlignItem> items;
    std::vector<TFmxControl*> controls;
    for (QObject* o : children())
        if (auto* c = dynamic_cast<TFmxControl*>(o)) {
            controls.push_back(c);
            items.push_back(c->FAlign);
        }
    std::vector<TAlignItem*> pointers;
    for (TAlignItem& i : items)
        pointers.push_back(&i);
    AlignItems(ContentRect(), FPadding, pointers);
    const double s = Scale();
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect g = Scaled(items[i].Bounds, s);
        if (controls[i]->geometry() != g)
            controls[i]->setGeometry(g);
        else
            controls[i]->Realign();
    }
}

void TFmxControl::resizeEvent(QResizeEvent*)
{
    Guarded([&] { Realign(); });
}

// --- TFmxForm

TFmxForm::TFmxForm(QWidget* parent) : TFmxControl(parent) {}

void TFmxForm::SetClientSize(double width, double height)
{
    FClientWidth = width;
    FClientHeight = height;
    resize(int(std::lround(width * FScale)), int(std::lround(height * FScale)));
}

void TFmxForm::SetForcedScale(double scale)
{
    FScale = scale > 1 ? scale : 1;
    SetClientSize(FClientWidth, FClientHeight);
    Realign();
}

// --- TStyledControl

TStyledControl::TStyledControl(const QString& className, QWidget* parent)
    : TStyledControl(className, {TStyleManager::DefaultStyleName(className)}, parent)
{
}

TStyledControl::TStyledControl(const QString& className, QStringList ownStyleNames, QWidget* parent)
    : TFmxControl(parent), FClassName(className), FOwnStyleNames(std::move(ownStyleNames))
{
    setAttribute(Qt::WA_Hover);
}

void TStyledControl::SetStyleLookup(const QString& lookup)
{
    FStyleLookup = lookup;
    FScene.reset();
    update();
}

TSceneNode* TStyledControl::PrepareScene()
{
    if (!FScene || FGeneration != TStyleManager::Generation()) {
        FGeneration = TStyleManager::Generation();
        FApplied = TStyleManager::FindStyle(FStyleLookup, FOwnStyleNames);
        FScene = InstantiateStyle(FApplied);
    }
    if (!FScene)
        return nullptr;
    ApplyData(*FScene);
    ApplyState(*FScene, FState);
    // The style fills the control, but for the fixed sizes it gives itself, centred.
    TAlignItem root;
    root.Align = TAlignLayout::Client;
    root.FixedWidth = FScene->Float("FixedWidth");
    root.FixedHeight = FScene->Float("FixedHeight");
    if (SwapsFixedSize())
        std::swap(root.FixedWidth, root.FixedHeight);
    AlignItems(ContentRect(), {}, {&root});
    Layout(*FScene, root.Bounds);
    if (AdjustLayout(*FScene))
        Layout(*FScene, root.Bounds);
    return FScene.get();
}

void TStyledControl::Changed() { update(); }

void TStyledControl::SetStateFlag(bool TControlState::*flag, bool value)
{
    if (FState.*flag == value)
        return;
    FState.*flag = value;
    update();
}

void TStyledControl::Click()
{
    if (OnClick)
        OnClick();
}

void TStyledControl::paintEvent(QPaintEvent*)
{
    Guarded([&] {
        TSceneNode* scene = PrepareScene();
        if (!scene)
            return;
        QPainter p(this);
        const double s = Scale();
        p.scale(s, s);
        if (!isEnabled())
            p.setOpacity(0.5);
        PaintScene(p, *scene, FState, s);
    });
}

void TStyledControl::enterEvent(QEnterEvent*)
{
    Guarded([&] { SetStateFlag(&TControlState::IsMouseOver, true); });
}

void TStyledControl::leaveEvent(QEvent*)
{
    Guarded([&] { SetStateFlag(&TControlState::IsMouseOver, false); });
}

void TStyledControl::mousePressEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (event->button() == Qt::LeftButton)
            SetStateFlag(&TControlState::IsPressed, true);
    });
}

void TStyledControl::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (event->button() != Qt::LeftButton || !FState.IsPressed)
            return;
        SetStateFlag(&TControlState::IsPressed, false);
        if (rect().contains(event->position().toPoint()))
            Click();
    });
}

void TStyledControl::focusInEvent(QFocusEvent*)
{
    Guarded([&] { SetStateFlag(&TControlState::IsFocused, true); });
}

void TStyledControl::focusOutEvent(QFocusEvent*)
{
    Guarded([&] { SetStateFlag(&TControlState::IsFocused, false); });
}

namespace {

// Every node named Name below Node, not inside the styles of controls within.
void ForEachPart(TSceneNode& node, const QString& name, const std::function<void(TSceneNode&)>& f)
{
    for (int i = 0; i < node.ChildCount(); ++i) {
        TSceneNode& c = node.Child(i);
        if (SysUtils::SameText(c.StyleName(), name))
            f(c);
        else if (c.Kind() != TNodeKind::Control)
            ForEachPart(c, name, f);
    }
}

} // namespace

void SetSceneText(TSceneNode& root, const QString& text)
{
    // A style may hold one text per arrangement (a tab's 'top' and 'bottom'): each gets it.
    ForEachPart(root, "text", [&](TSceneNode& t) { t.SetString("Text", text); });
}

void SetPartsVisible(TSceneNode& root, std::initializer_list<const char*> parts, bool visible)
{
    for (const char* name : parts)
        if (TSceneNode* part = root.FindStyleResource(QLatin1String(name)))
            part->SetBoolean("Visible", visible);
}

void HideScrollBars(TSceneNode& root, bool vertical, bool horizontal)
{
    if (vertical)
        SetPartsVisible(root, {"vscrollbar", "vsmallscrollbar"}, false);
    if (horizontal)
        SetPartsVisible(root, {"hscrollbar", "hsmallscrollbar"}, false);
}

// --- TTextControl

void TTextControl::SetText(const QString& text)
{
    FText = text;
    Changed();
}

void TTextControl::SetPartText(const QString& part, const QString& text)
{
    for (auto& [name, value] : FPartTexts)
        if (name == part) {
            value = text;
            Changed();
            return;
        }
    FPartTexts.emplace_back(part, text);
    Changed();
}

QString TTextControl::PartText(const QString& part) const
{
    for (const auto& [name, value] : FPartTexts)
        if (name == part)
            return value;
    return {};
}

void TTextControl::SetPartVisible(const QString& part, bool visible)
{
    for (auto& [name, value] : FPartVisible)
        if (name == part) {
            value = visible;
            Changed();
            return;
        }
    FPartVisible.emplace_back(part, visible);
    Changed();
}

void TTextControl::SetPartState(const QString& part, bool TControlState::*flag, bool value)
{
    for (PartState& p : FPartStates)
        if (p.Part == part && p.Flag == flag) {
            p.Value = value;
            Changed();
            return;
        }
    FPartStates.push_back({part, flag, value});
    Changed();
}

void TTextControl::ApplyData(TSceneNode& root)
{
    if (FLeadingText)
        if (TSceneNode* text = root.FindStyleResource("text"); text && text->Has("HorzTextAlign") && !text->IsSet("HorzTextAlign"))
            text->SetValue("HorzTextAlign", TStyleValue::Integer(1)); // Leading
    for (const PartState& p : FPartStates)
        if (TSceneNode* part = root.FindStyleResource(p.Part); part && part->OwnState())
            part->OwnState()->*p.Flag = p.Value;
    SetSceneText(root, FText);
    for (const auto& [name, value] : FPartTexts)
        if (TSceneNode* part = root.FindStyleResource(name))
            part->SetString("Text", value);
    for (const auto& [name, visible] : FPartVisible)
        if (TSceneNode* part = root.FindStyleResource(name))
            part->SetBoolean("Visible", visible);
}

// --- TButton

TButton::TButton(QWidget* parent, const QString& className)
    : TTextControl(className,
                   className == "TButton" ? QStringList{"buttonstyle"}
                                          : QStringList{TStyleManager::DefaultStyleName(className), "buttonstyle"},
                   parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TButton::SetIsPressed(bool pressed)
{
    SetStateFlag(&TControlState::IsPressed, pressed);
    if (!pressed || FGroupName.isEmpty() || !parentWidget())
        return;
    for (QObject* o : parentWidget()->children())
        if (auto* b = dynamic_cast<TButton*>(o); b && b != this && b->FGroupName == FGroupName)
            b->SetStateFlag(&TControlState::IsPressed, false);
}

void TButton::ApplyData(TSceneNode& root)
{
    TTextControl::ApplyData(root);
    // A button without an image keeps no room for one.
    if (TSceneNode* glyph = root.FindStyleResource("glyphstyle"))
        glyph->SetBoolean("Visible", false);
}

void TButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!FStaysPressed) {
        TStyledControl::mouseReleaseEvent(event);
        return;
    }
    // A button that stays pressed keeps IsPressed for its toggled state.
    Guarded([&] {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Click();
    });
}

void TButton::mousePressEvent(QMouseEvent* event)
{
    if (!FStaysPressed)
        TStyledControl::mousePressEvent(event);
}

void TButton::Click()
{
    if (FStaysPressed)
        SetIsPressed(FGroupName.isEmpty() ? !FState.IsPressed : true);
    TStyledControl::Click();
}

// --- TCheckBox, TRadioButton

TCheckBox::TCheckBox(QWidget* parent, const QString& className) : TTextControl(className, parent)
{
    SetLeadingText(true);
    setFocusPolicy(Qt::StrongFocus);
}

void TCheckBox::SetIsChecked(bool checked) { SetStateFlag(&TControlState::IsChecked, checked); }

void TCheckBox::Click()
{
    SetIsChecked(!IsChecked());
    TStyledControl::Click();
}

void TRadioButton::Click()
{
    SetIsChecked(true);
    if (parentWidget())
        for (QObject* o : parentWidget()->children())
            if (auto* r = dynamic_cast<TRadioButton*>(o); r && r != this && r->FGroupName == FGroupName)
                r->SetIsChecked(false);
    TStyledControl::Click();
}

// --- TSwitch

TSwitch::TSwitch(QWidget* parent) : TStyledControl(QStringLiteral("TSwitch"), parent) { setFocusPolicy(Qt::StrongFocus); }

void TSwitch::SetIsChecked(bool checked) { SetStateFlag(&TControlState::IsChecked, checked); }

bool TSwitch::AdjustLayout(TSceneNode& root)
{
    // A look drawn with shapes has a 'thumb' that goes to the right when on; a picture
    // switch (TBitmapSwitchObject) places its thumb itself.
    TSceneNode* thumb = root.FindStyleResource("thumb");
    if (!thumb)
        return false;
    thumb->SetAlign(IsChecked() ? TAlignLayout::Right : TAlignLayout::Left);
    if (thumb->Float("Width") <= 0 && thumb->Parent())
        thumb->SetFloat("Width", thumb->Parent()->BoundsRect.height());
    return true;
}

void TSwitch::Click()
{
    SetIsChecked(!IsChecked());
    TStyledControl::Click();
}

// --- TRangeControl

TRangeControl::TRangeControl(const QString& className, QWidget* parent) : TStyledControl(className, parent) {}

void TRangeControl::SetRange(double min, double max)
{
    FMin = min;
    FMax = std::max(min, max);
    SetValue(FValue);
}

void TRangeControl::SetValue(double value)
{
    value = std::clamp(std::isfinite(value) ? value : FMin, FMin, FMax);
    if (value == FValue)
        return;
    FValue = value;
    Changed();
    if (OnChange)
        OnChange();
}

void TRangeControl::SetOrientation(TOrientation o)
{
    FOrientation = o;
    Changed();
}

double TRangeControl::Fraction() const { return FMax > FMin ? (FValue - FMin) / (FMax - FMin) : 0; }

TSceneNode* TRangeControl::OrientedPart(TSceneNode& root, const QString& horizontal, const QString& vertical,
                                        const QString& plain)
{
    const bool h = FOrientation == TOrientation::Horizontal;
    TSceneNode* wanted = root.FindStyleResource(h ? horizontal : vertical);
    return wanted ? wanted : root.FindStyleResource(plain);
}

void TRangeControl::ApplyData(TSceneNode& root)
{
    ShowOrientation(root, FOrientation == TOrientation::Horizontal, ClassName());
}

// --- TProgressBar

bool TProgressBar::AdjustLayout(TSceneNode& root)
{
    OrientedPart(root, "htrack", "vtrack", "track");
    TSceneNode* indicator = OrientedPart(root, "hindicator", "vindicator", "indicator");
    if (!indicator || !indicator->Parent())
        return true;
    const QRectF space = indicator->Parent()->BoundsRect;
    const TBoundsF m = indicator->Bounds("Margins");
    if (Orientation() == TOrientation::Horizontal)
        indicator->SetFloat("Width", std::max(0.0, (space.width() - m.Left - m.Right) * Fraction()));
    else
        indicator->SetFloat("Height", std::max(0.0, (space.height() - m.Top - m.Bottom) * Fraction()));
    return true;
}

// --- TTrackBar

TTrackBar::TTrackBar(QWidget* parent) : TRangeControl(QStringLiteral("TTrackBar"), parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool TTrackBar::AdjustLayout(TSceneNode& root)
{
    const bool h = Orientation() == TOrientation::Horizontal;
    TSceneNode* track = OrientedPart(root, "htrack", "vtrack", "track");
    FThumb = OrientedPart(root, "hthumb", "vthumb", "thumb");
    const QRectF local = root.BoundsRect;
    FTrackRect = track ? AbsoluteRect(*track) : local;
    // The thumb's length along the track: the style's ThumbSize tag, else the thumb's own
    // style size, else as long as the control is thick.
    const double thick = h ? local.height() : local.width();
    double length = 0;
    if (TSceneNode* tag = root.FindStyleResource("ThumbSize"))
        length = tag->Value("Tag").Int;
    if (length <= 0 && FThumb && FThumb->ChildCount() > 0) {
        const TSceneNode& style = FThumb->Child(0);
        length = h ? style.Float("Width") : style.Float("Height");
        if (length <= 0)
            length = h ? style.Float("FixedWidth") : style.Float("FixedHeight");
    }
    if (length <= 0 || length > (h ? local.width() : local.height()))
        length = std::min(thick, h ? local.width() : local.height());
    FThumbLength = length;
    const double start = h ? FTrackRect.left() : FTrackRect.top();
    const double extent = std::max(0.0, (h ? FTrackRect.width() : FTrackRect.height()) - length);
    const double at = start + extent * Fraction();
    FThumbRect = h ? QRectF(at, local.top(), length, local.height()) : QRectF(local.left(), at, local.width(), length);
    if (FThumb) {
        FThumb->SetAlign(TAlignLayout::None);
        const QPointF origin = FThumb->Parent() ? AbsoluteRect(*FThumb->Parent()).topLeft() : QPointF();
        FThumb->SetValue("Position", TStyleValue::Position(FThumbRect.left() - origin.x(), FThumbRect.top() - origin.y()));
        FThumb->SetFloat("Width", FThumbRect.width());
        FThumb->SetFloat("Height", FThumbRect.height());
        if (TControlState* thumbState = FThumb->OwnState()) {
            *thumbState = TControlState{};
            thumbState->IsPressed = FState.IsPressed;
            thumbState->IsMouseOver = FState.IsMouseOver;
            thumbState->IsFocused = FState.IsFocused;
        }
        ApplyState(*FThumb, FState);
    }
    if (track)
        if (TSceneNode* highlight = track->FindStyleResource("highlight")) {
            const double centre = (h ? FThumbRect.center().x() - FTrackRect.left() : FThumbRect.center().y() - FTrackRect.top());
            highlight->SetFloat(h ? "Width" : "Height", std::max(0.0, centre));
        }
    return true;
}

void TTrackBar::TrackTo(const QPointF& pos)
{
    const double s = Scale();
    const bool h = Orientation() == TOrientation::Horizontal;
    const double at = (h ? pos.x() : pos.y()) / s - FThumbLength / 2;
    const double start = h ? FTrackRect.left() : FTrackRect.top();
    const double extent = (h ? FTrackRect.width() : FTrackRect.height()) - FThumbLength;
    if (extent > 0)
        SetValue(Min() + std::clamp((at - start) / extent, 0.0, 1.0) * (Max() - Min()));
}

void TTrackBar::mousePressEvent(QMouseEvent* event)
{
    TStyledControl::mousePressEvent(event);
    Guarded([&] {
        if (event->button() == Qt::LeftButton)
            TrackTo(event->position());
    });
}

void TTrackBar::mouseMoveEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (FState.IsPressed)
            TrackTo(event->position());
    });
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) { TStyledControl::mouseReleaseEvent(event); }

// --- TEdit

namespace {

QStringList EditStyleNames(const QString& className)
{
    QStringList names{TStyleManager::DefaultStyleName(className)};
    if (className != "TEdit")
        names << "editstyle";
    return names;
}

} // namespace

TEditorControl::TEditorControl(const QString& className, QStringList ownStyleNames, QWidget* editor, QWidget* parent)
    : TStyledControl(className, std::move(ownStyleNames), parent), FEditorWidget(editor)
{
    editor->setParent(this);
    editor->setAttribute(Qt::WA_TranslucentBackground);
    editor->setStyleSheet("background: transparent; border: none;");
    editor->installEventFilter(this);
    setFocusProxy(editor);
}

const TSceneNode* TEditorControl::EditResource(const TSceneNode& root, const QString& name)
{
    if (const TSceneNode* own = root.FindStyleResource(name))
        return own;
    if (FEditLookGeneration != TStyleManager::Generation()) {
        FEditLookGeneration = TStyleManager::Generation();
        FEditLook = InstantiateStyle(TStyleManager::FindStyle({}, QStringList{"editstyle"}));
    }
    return FEditLook ? FEditLook->FindStyleResource(name) : nullptr;
}

bool TEditorControl::AdjustLayout(TSceneNode& root)
{
    const double s = Scale();
    const TSceneNode* content = root.FindStyleResource("content");
    QRectF place = content ? AbsoluteRect(*content) : root.BoundsRect;
    // The control's own buttons take the right end.
    for (QObject* o : children())
        if (auto* b = dynamic_cast<TFmxControl*>(o); b && b->IsVisible())
            place.setRight(std::min(place.right(), b->geometry().left() / s));
    const QRect g = Scaled(place, s);
    if (FEditorWidget->geometry() != g)
        FEditorWidget->setGeometry(g);
    QPalette palette = FEditorWidget->palette();
    if (const TSceneNode* fg = EditResource(root, "foreground"))
        palette.setColor(QPalette::Text, ToQColor(fg->Color("Brush.Color")));
    if (const TSceneNode* sel = EditResource(root, "selection")) {
        palette.setColor(QPalette::Highlight, ToQColor(sel->Color("Brush.Color")));
        palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    }
    FEditorWidget->setPalette(palette);
    QFont font;
    double size = 12;
    if (const TSceneNode* f = EditResource(root, "font")) {
        if (!f->String("Font.Family").isEmpty())
            font.setFamily(f->String("Font.Family"));
        size = std::clamp(f->Float("Font.Size"), 1.0, 200.0);
        const int64_t style = f->Value("Font.Style").Int;
        font.setBold(style & 1);
        font.setItalic(style & 2);
    }
    font.setPixelSize(std::max(1, int(std::lround(size * s))));
    if (FEditorWidget->font() != font)
        FEditorWidget->setFont(font);
    return false;
}

bool TEditorControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEditorWidget) {
        if (event->type() == QEvent::FocusIn)
            Guarded([&] { SetStateFlag(&TControlState::IsFocused, true); });
        else if (event->type() == QEvent::FocusOut)
            Guarded([&] { SetStateFlag(&TControlState::IsFocused, false); });
    }
    return TStyledControl::eventFilter(watched, event);
}

TEdit::TEdit(QWidget* parent, const QString& className)
    : TEditorControl(className, EditStyleNames(className), new QLineEdit, parent),
      FEditor(static_cast<QLineEdit*>(EditorWidget()))
{
    FEditor->setFrame(false);
    connect(FEditor, &QLineEdit::textChanged, this, [this] { Guarded([&] { update(); }); });
}

QString TEdit::Text() const { return FEditor->text(); }

void TEdit::SetText(const QString& text) { FEditor->setText(text); }

void TEdit::SetTextPrompt(const QString& prompt) { FEditor->setPlaceholderText(prompt); }

void TEdit::SetPassword(bool password) { FEditor->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal); }

TButton* TEdit::AddButton(const QString& className, const QString& text)
{
    auto* button = new TButton(this, className);
    button->setFocusPolicy(Qt::NoFocus);
    button->SetText(text);
    button->SetSize(20, 20);
    button->SetMargins(0, 2, 2, 2);
    button->SetAlign(TAlignLayout::Right);
    button->show();
    update();
    return button;
}

TMemo::TMemo(QWidget* parent)
    : TEditorControl(QStringLiteral("TMemo"), EditStyleNames("TMemo"), new QPlainTextEdit, parent)
{
    auto* editor = static_cast<QPlainTextEdit*>(EditorWidget());
    editor->setFrameShape(QFrame::NoFrame);
    editor->viewport()->setAutoFillBackground(false);
}

QString TMemo::Text() const { return static_cast<QPlainTextEdit*>(EditorWidget())->toPlainText(); }

void TMemo::SetText(const QString& text) { static_cast<QPlainTextEdit*>(EditorWidget())->setPlainText(text); }

// --- TRectangle

TRectangle::TRectangle(QWidget* parent) : TFmxControl(parent), FShape(std::make_unique<TFmxObject>("TRectangle"))
{
    FShape->SetValue("Stroke.Kind", TStyleValue::Integer(0));
}

void TRectangle::SetFillColor(TAlphaColor color)
{
    FShape->SetValue("Fill.Color", TStyleValue::Color(color));
    update();
}

TAlphaColor TRectangle::FillColor() const { return FShape->GetColor("Fill.Color"); }

void TRectangle::paintEvent(QPaintEvent*)
{
    Guarded([&] {
        TSceneNode node(*FShape, nullptr);
        const QRectF local = ContentRect();
        Layout(node, local);
        QPainter p(this);
        const double s = Scale();
        p.scale(s, s);
        PaintScene(p, node, TControlState{}, s);
    });
}

// --- TTabControl

TTabItem* TTabControl::AddTab(const QString& text)
{
    auto* tab = new TTabItem(this);
    tab->SetText(text);
    tab->SetAlign(TAlignLayout::Client);
    FTabs.push_back(tab);
    if (FStrip)
        AddButton(TabCount() - 1);
    if (FTabIndex < 0)
        SetTabIndex(0);
    else
        tab->SetVisible(false);
    return tab;
}

TTabItem* TTabControl::Tab(int index) const
{
    return index >= 0 && index < TabCount() ? FTabs[size_t(index)] : nullptr;
}

TTextControl* TTabControl::TabButton(int index) const
{
    return index >= 0 && index < int(FButtons.size()) ? FButtons[size_t(index)] : nullptr;
}

TTextControl* TTabControl::AddButton(int index)
{
    const bool dots = FTabPosition == TTabPosition::Dots;
    auto* button = new TTextControl(QStringLiteral("TTabItem"), dots ? FDots : FStrip);
    if (dots) {
        button->SetStyleLookup("tabdotstyle");
        button->SetSize(12, 12);
        button->SetMargins(4, 4, 4, 4);
        FDots->SetSize(20.0 * (index + 1), 20);
    } else {
        // A tab style holds a 'top' and a 'bottom' arrangement: the strip's side shows.
        const bool bottom = FTabPosition == TTabPosition::Bottom;
        button->SetPartVisible("top", !bottom);
        button->SetPartVisible("bottom", bottom);
        button->SetText(FTabs[size_t(index)]->Text());
        button->SetSize(std::max(60.0, FTabs[size_t(index)]->Text().size() * 8.0 + 24), 0);
    }
    button->SetAlign(TAlignLayout::Left);
    button->SetState(&TControlState::IsSelected, index == FTabIndex);
    button->OnClick = [this, index] { SetTabIndex(index); };
    button->show();
    FButtons.push_back(button);
    return button;
}

void TTabControl::SetTabPosition(TTabPosition position)
{
    FTabPosition = position;
    if (position == TTabPosition::None || FStrip)
        return;
    FStrip = new TLayout(this);
    const bool dots = position == TTabPosition::Dots;
    FStrip->SetSize(0, dots ? 20 : FTabHeight);
    FStrip->SetAlign(position == TTabPosition::Top || position == TTabPosition::PlatformDefault ? TAlignLayout::Top
                                                                                               : TAlignLayout::Bottom);
    if (dots) {
        FDots = new TLayout(FStrip);
        FDots->SetAlign(TAlignLayout::Center);
    }
    for (int i = 0; i < TabCount(); ++i)
        AddButton(i);
    FStrip->show();
    Realign();
}

void TTabControl::SetTabHeight(double height)
{
    FTabHeight = height;
    if (FStrip && FTabPosition != TTabPosition::Dots)
        FStrip->SetSize(0, height);
}

void TTabControl::SetTabIndex(int index)
{
    FTabIndex = index >= 0 && index < TabCount() ? index : -1;
    for (int i = 0; i < TabCount(); ++i)
        FTabs[size_t(i)]->SetVisible(i == FTabIndex);
    for (size_t i = 0; i < FButtons.size(); ++i)
        FButtons[i]->SetState(&TControlState::IsSelected, int(i) == FTabIndex);
}
