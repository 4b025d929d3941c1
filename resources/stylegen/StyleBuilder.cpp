/*
 * Builds a complete style document from a Look. Build first sets the document's properties, its
 * font table and its colour tables. It then draws every piece into two atlases, form and controls,
 * each piece keyed by name plus a state suffix such as ".h". Next the Make* methods create the
 * top-level objects, whose bitmap links name a piece key and so need the atlases already filled.
 * Finally the atlases are rendered into bitmaps at 1x and, for scaled styles, at 1.5x, 2x and 3x,
 * the objects are laid out and loaded, and resolution variants are added. SetupFonts must run
 * before any object is made, because every new object takes textFont, which SetupFonts fills.
 */
#include "stylegen/StyleBuilder.h"

#include "stylegen/Atlas.h"
#include "stylegen/Paint.h"
#include "stylegen/RequiredElements.h"
#include "stylegen/Resolution.h"
#include "stylegen/ToolIcons.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleTables.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace stylegen {

namespace {

// Packs red into the low byte, green into the next and blue into the third; alpha is dropped.
// QColor(0x12, 0x34, 0x56) gives 0x563412.
TColor ToTColor(const QColor& c) { return TColor(uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16); }

// States of a piece; each state is a piece of its own.
enum St { N, H, P, F, D };
// Indexed by St, so its order must match N, H, P, F, D. States appends these to a piece key,
// giving "button.h" or "sbbtn.d".
const char* const StKey[] = {".n", ".h", ".p", ".f", ".d"};

using A = TSeAlign;

// The piece that holds a tool icon's states.
QString ToolIconPiece(const QString& icon) { return "ti." + icon; }

// Holds the look (k), its palette (c), the target document and the two atlases. Its members m,
// buttonW and solidSelection are set in Build and shape both the drawing and the objects built
// afterwards.
class Builder {
public:
    Builder(const Look& look, TSeStyleSource& doc) : k(look), c(look.c), doc(doc), form("form", 256), controls("controls", 256) {}
    void Build();

private:
    // --- objects
    template <class T> T* Obj(TSeStyleObject* parent, const QString& name, A align, const TRect& bounds)
    {
        // The parent is handed to the constructor, and no separate add follows; Top, by contrast,
        // adds its parentless objects to doc itself.
        T* o = new T(parent);
        o->SetName(name);
        o->SetAlign(align);
        o->SetBoundsRect(bounds);
        // Non-bitmap objects are cleared to clNone; bitmap objects keep whatever colour their
        // constructor gives, and callers set a colour explicitly where they need one.
        if constexpr (!std::is_base_of_v<TSeBitmapObject, T>)
            o->SetColor(clNone);
        // Passes textFont as it stands at creation time, which is why SetupFonts has to run first.
        o->SetFont(&textFont);
        return o;
    }
    TSeStyleObject* Top(const QString& name, const TRect& bounds, TSeKind kind = TSeKind::skNone)
    {
        // Top-level objects have no parent and go straight into the document, which is where
        // GetObjectByName and the later load loops in Build find them.
        auto* o = new TSeStyleObject(nullptr);
        o->SetName(name);
        o->SetBoundsRect(bounds);
        o->SetKind(kind);
        o->SetColor(clNone);
        o->SetFont(&textFont);
        doc.Add(o);
        return o;
    }
    static void Link(TseBitmapLink* link, const Atlas& atlas, const QString& key)
    {
        // Links always name the atlas's 1x image. Resolution variants are pointed at the scaled
        // images only later, by AddResolutionObjects.
        link->SetName(atlas.ImageName(1));
        link->SetRect(atlas.RectOf(key));
    }
    static void Margins(TSeStyleObject* o, int l, int t, int r, int b)
    {
        o->SetMarginLeft(l);
        o->SetMarginTop(t);
        o->SetMarginRight(r);
        o->SetMarginBottom(b);
    }
    static void Margins(TSeStyleObject* o, int m) { Margins(o, m, m, m, m); }
    // A bitmap object showing one piece.
    template <class T = TSeBitmapObject>
    T* Pic(TSeStyleObject* parent, const QString& name, A align, const TRect& bounds, const Atlas& atlas,
           const QString& key, TscTileStyle tile = TscTileStyle::tsStretch)
    {
        // The object is built and linked to a single piece, Key as given, with the tile style
        // applied to the body.
        T* o = Obj<T>(parent, name, align, bounds);
        Link(o->Bitmap(), atlas, key);
        o->SetTileStyle(tile);
        // A centred body keeps stretched borders, because centring applies to the picture as a
        // whole; any other tile style is used for the borders too.
        o->SetBorderTileStyle(tile == TscTileStyle::tsCenter ? TscTileStyle::tsStretch : tile);
        return o;
    }
    // A button object with the five state pieces Key.n ... Key.d.
    TSeButtonObject* Btn(TSeStyleObject* parent, const QString& name, A align, const TRect& bounds, const Atlas& atlas,
                         const QString& key, TscTileStyle tile = TscTileStyle::tsStretch)
    {
        // The normal link uses Key.n. The four other state links are assigned only where the atlas
        // holds that state, so for "sbbtn", drawn in {N, H, P, D}, the focused link stays empty.
        auto* o = Pic<TSeButtonObject>(parent, name, align, bounds, atlas, key + ".n", tile);
        // The states the piece has; the others stay unassigned.
        const std::pair<TseBitmapLink*, const char*> states[] = {
            {o->BitmapHot(), ".h"}, {o->BitmapPressed(), ".p"}, {o->BitmapFocused(), ".f"}, {o->BitmapDisabled(), ".d"}};
        for (const auto& [link, st] : states)
            if (atlas.Has(key + st))
                Link(link, atlas, key + st);
        return o;
    }
    // An active bitmap: normal piece Key.n, active piece Key.h.
    TSeActiveBitmap* Act(TSeStyleObject* parent, const QString& name, A align, const TRect& bounds, const Atlas& atlas,
                         const QString& key, TscTileStyle tile = TscTileStyle::tsStretch)
    {
        // Every caller passes a key drawn with both .n and .h, such as "title", "left", "listitem"
        // or "row".
        auto* o = Pic<TSeActiveBitmap>(parent, name, align, bounds, atlas, key + ".n", tile);
        Link(o->ActiveBitmap(), atlas, key + ".h");
        return o;
    }
    TSeTextObject* Text(TSeStyleObject* parent, const QString& name, A align, const TRect& bounds, TSeStyleFont normal,
                        TSeStyleFont hot, TSeStyleFont pressed, TSeStyleFont focused, TSeStyleFont disabled)
    {
        // Each of the five states takes its font from the document's font table, so the text
        // follows whatever SetupFonts put there. Text is centred unless the caller changes it
        // afterwards.
        auto* t = Obj<TSeTextObject>(parent, name, align, bounds);
        TSeStyleFonts* f = doc.Fonts();
        t->SetFont(f->GetFont(normal));
        t->SetFontHot(f->GetFont(hot));
        t->SetFontPressed(f->GetFont(pressed));
        t->SetFontFocused(f->GetFont(focused));
        t->SetFontDisabled(f->GetFont(disabled));
        t->SetTextAlign(TSeTextAlign::taCenter);
        return t;
    }

    // --- pieces
    void States(Atlas& atlas, const QString& key, int w, int h, const std::function<void(QPainter&, QRectF, double, St)>& draw,
                std::initializer_list<St> states = {N, H, P, F, D})
    {
        // Each state becomes its own atlas entry of the same w by h. The lambda copies draw and
        // st, because it is called only when the atlas renders, once per scale.
        for (St st : states)
            atlas.Add(key + StKey[st], w, h, [draw, st](QPainter& p, const QRectF& r, double s) { draw(p, r, s, st); });
    }
    // s is the scale the atlas renders the piece at, so a radius of 4 becomes 6 at 1.5x.
    double Rad(double s) const { return k.radius * s; }
    QColor Frame(bool active) const;
    void FaceArt(QPainter& p, QRectF r, double s, St st, bool tool) const;
    void EditArt(QPainter& p, QRectF r, double s, St st) const;
    void BoxArt(QPainter& p, QRectF r, double s, St st) const;
    // Where the edits and the button faces differ, one light and one dark, the value boxes
    // (combo and popup boxes) are drawn as edits, with the edits' text and glyphs.
    bool BoxesAsEdits() const { return (c.edit.lightnessF() > 0.5) != (c.face.lightnessF() > 0.5); }
    // Arrows and marks drawn on edits: the glyph colour where it reads there, else a softened
    // edit text colour.
    QColor EditGlyph() const { return ArrowChips() ? Mix(c.editText, c.edit, 0.15) : c.glyph; }
    // The scroll bar's line buttons serve the spin and time edits too: where their arrows do not
    // read on the edits, the buttons get a face of the track's colour.
    bool ArrowChips() const { return Contrast(c.glyph, c.edit) < 3; }
    // Below are the piece painters. Each takes the rect of one atlas cell, the render scale s and,
    // where it applies, the state being drawn.
    void CheckArt(QPainter& p, QRectF r, double s, St st, bool checked, bool radio) const;
    void SelectionArt(QPainter& p, QRectF r, double s, bool hot) const;
    void ThumbArt(QPainter& p, QRectF r, double s, St st, bool vertical) const;
    void CaptionButtonArt(QPainter& p, QRectF r, double s, CaptionGlyph glyph, St st, bool small) const;

    void DrawPieces();
    void DrawFormPieces();
    void DrawControlPieces();
    void DrawTouchPieces();
    void DrawListPieces();
    void DrawToolIconPieces();

    // --- parts
    void MakeForm();
    void MakeToolWindow();
    void MakeButtons();
    void MakeEdits();
    void MakeChecks();
    void MakeScrollBar();
    void MakeBars();
    void MakeLists();
    void MakeTabs();
    void MakeRanges();
    void MakeMisc();
    void MakeTouch();
    void MakeToolButtons();
    void MakeMultiView();
    void FillTables();
    void SetupFonts();

    const Look& k;
    const Palette& c;
    TSeStyleSource& doc;
    Atlas form;
    Atlas controls;
    TFont textFont;
    // Set in Build before any piece is drawn: the face pieces are 2*m+8 wide, and the faces made
    // later use m as their margins.
    int m = 4;        // margin of faces
    int buttonW = 75; // width of sample buttons
    static constexpr int ListCheckSize = 16;
    // Where the group box's frame begins: across its caption on a desktop look; below the caption
    // bar that a touch look's caption stands in (24 high on Android, 20 elsewhere).
    int GroupBoxTop() const { return !k.mobile() ? 7 : k.android() ? 24 : 20; }
    // A check size of 20 on a non-touch look gives true, and list rows then get 16-pixel "lcheck"
    // pieces; at 16 or below the ordinary check pieces serve.
    bool SmallListChecks() const { return k.shape != Shape::Touch && k.checkSize > ListCheckSize; }
    // Set in Build. When true, a selection is filled with the accent and its text is accentText;
    // when false, the selection is a tint and keeps the ordinary text colour.
    bool solidSelection = true;
};

// ---------------------------------------------------------------- art

QColor Builder::Frame(bool active) const
{
    // Classic looks with boxed caption buttons frame the window in the title colours. The other
    // looks frame it in the border colour, with the accent mixed in while active (0.4 on dark
    // looks, 0.5 on light ones).
    if (k.shape == Shape::Classic && k.captionButtons == CaptionButtons::Boxes)
        return active ? c.titleActive : c.titleInactive;
    if (active)
        return k.dark ? Mix(c.border, c.accent, 0.4) : Mix(c.border, c.accent, 0.5);
    return c.border;
}

// Paints one button face for state st. Tool faces skip the normal state, so a speed button is bare
// until it is hovered, pressed or focused.
void Builder::FaceArt(QPainter& p, QRectF r, double s, St st, bool tool) const
{
    const double rad = Rad(s);
    if (tool && st == N)
        return; // tool buttons show their face only when touched
    // Focused faces use the hot fill, and disabled ones override any fill with a mix of face and
    // window.
    QColor fill = st == H ? c.faceHot : st == P ? c.facePressed : st == F ? c.faceHot : c.face;
    if (st == D)
        fill = Mix(c.face, c.window, 0.55);
    switch (k.shape) {
    case Shape::Classic: {
        const QColor border = st == D ? Mix(c.border, c.window, 0.5)
                              : st == H || st == P ? c.borderHot
                              : st == F          ? c.accent
                                                 : c.border;
        // A pressed face reverses the gradient, darker at top and lighter at bottom, so it reads
        // as sunk; it also loses the inner white highlight drawn next.
        const bool sunk = st == P;
        const QColor top = sunk ? fill.darker(104) : fill.lighter(106);
        const QColor bottom = sunk ? fill.lighter(102) : fill.darker(109);
        Box(p, r, rad, VGradient(r, top, bottom), border, s);
        if (!sunk && st != D)
            Box(p, r.adjusted(s, s, -s, -s), std::max(0.0, rad - s), Qt::NoBrush, Fade(Qt::white, 0.6), s);
        if (st == F)
            Box(p, r.adjusted(s, s, -s, -s), std::max(0.0, rad - s), Qt::NoBrush, Fade(c.accent, 0.45), s);
        break;
    }
    case Shape::Flat: {
        QColor border = st == D ? Mix(c.border, c.window, 0.5) : st == H || st == P ? c.borderHot : c.border;
        // Tool faces are borderless on flat looks, but focus still wins and gives them the accent
        // border.
        if (tool)
            border = Qt::transparent;
        if (st == F)
            border = c.accent;
        Box(p, r, rad, fill, border, s);
        if (st == F)
            Box(p, r.adjusted(s, s, -s, -s), std::max(0.0, rad - s), Qt::NoBrush, Fade(c.accent, 0.5), s);
        break;
    }
    case Shape::Touch: {
        const bool ios = k.style->kind == builtin::tkIOS;
        if (ios) {
            // iOS faces are an outline in the accent, inset by one scaled pixel; disabled faces
            // use the plain border colour.
            Box(p, r.adjusted(s, s, -s, -s), rad, st == P ? c.facePressed : c.face, st == D ? c.border : c.accent, s);
        } else {
            // The body is inset 3s at the bottom against 2s elsewhere, which leaves room for the
            // shadow that is drawn s lower.
            QRectF body = r.adjusted(2 * s, 2 * s, -2 * s, -3 * s);
            if (st != D && st != P) // a soft shadow under raised buttons
                Box(p, body.translated(0, s), rad, Fade(Qt::black, k.dark ? 0.45 : 0.18), Qt::transparent, 0);
            Box(p, body, rad, st == P ? Mix(c.face, c.accent, 0.45) : fill, Qt::transparent, 0);
            if (st == F)
                Box(p, body, rad, Qt::NoBrush, c.accent, 2 * s);
        }
        break;
    }
    }
}

void Builder::EditArt(QPainter& p, QRectF r, double s, St st) const
{
    // The radius is capped at 3s, so a look with a large button radius still gets square-ish
    // edits.
    const double rad = std::min(Rad(s), 3 * s);
    if (k.shape == Shape::Touch && k.android()) {
        // Android touch edits are an underline with an upward tick at each end, and no fill. The
        // focused line is 2s thick. With w = 2 and s = 1, the line spans from 5 to 3 pixels above
        // the bottom and the ticks from 7 to 3, which is why MakeEdits gives them a bottom margin
        // of 8.
        const double w = st == F ? 2 * s : s;
        const QColor line = st == F ? c.accent : st == D ? Mix(c.border, c.window, 0.5) : c.border;
        p.fillRect(QRectF(r.left() + 2 * s, r.bottom() - 3 * s - w, r.width() - 4 * s, w), line);
        p.fillRect(QRectF(r.left() + 2 * s, r.bottom() - 3 * s - 4 * s, s, 4 * s), line);
        p.fillRect(QRectF(r.right() - 3 * s, r.bottom() - 3 * s - 4 * s, s, 4 * s), line);
        return;
    }
    const QColor border = st == D ? Mix(c.border, c.window, 0.5) : st == H ? c.borderHot : st == F ? c.accent : c.border;
    const QColor fill = st == D ? c.window : c.edit;
    Box(p, r, rad, fill, border, s);
    if (k.shape == Shape::Classic)
        p.fillRect(QRectF(r.left() + s, r.top() + s, r.width() - 2 * s, s), Fade(Qt::black, 0.07));
    if (k.shape == Shape::Flat && st == F) // a heavier line under the focused edit
        p.fillRect(QRectF(r.left() + rad / 2, r.bottom() - 2 * s, r.width() - rad, 2 * s), c.accent);
}

void Builder::BoxArt(QPainter& p, QRectF r, double s, St st) const
{
    // Hot and pressed boxes are drawn as a normal edit and then tinted with the edit text colour,
    // 0.08 for hot and 0.16 for pressed, so the border does not change on hover.
    EditArt(p, r, s, st == H || st == P ? N : st);
    if (st == H || st == P)
        Box(p, r.adjusted(s, s, -s, -s), 0, Fade(c.editText, st == H ? 0.08 : 0.16), Qt::transparent, 0);
}

void Builder::CheckArt(QPainter& p, QRectF r, double s, St st, bool checked, bool radio) const
{
    // Insets by half a pixel so that the s-wide outline stays inside the piece.
    QRectF b = r.adjusted(s * 0.5, s * 0.5, -s * 0.5, -s * 0.5);
    const QColor border = st == D ? Mix(c.border, c.window, 0.5) : st == H || st == F ? c.borderHot : st == P ? c.accent : c.border;
    // On non-classic looks, a checked box is filled with the accent and its border takes the same
    // colour. Classic boxes keep their gradient and show only the mark.
    const bool filled = checked && k.shape != Shape::Classic;
    QColor fill = k.shape == Shape::Classic ? c.edit : c.edit;
    if (st == P && !checked)
        fill = Mix(c.edit, c.accent, 0.15);
    if (filled)
        fill = st == D ? Mix(c.accent, c.window, 0.6) : st == H ? c.accent.lighter(112) : st == P ? c.accent.darker(110) : c.accent;
    const QColor mark = filled ? c.accentText : st == D ? c.textDisabled : k.shape == Shape::Classic ? c.accent.darker(115) : c.glyph;
    // Radio boxes are circles. Check boxes round by the look's radius, but by at most a fifth of
    // their width.
    const double rad = radio ? b.width() / 2 : std::min(Rad(s), b.width() / 5);
    QBrush brush = k.shape == Shape::Classic ? VGradient(b, Mix(c.edit, c.track, 0.5), c.edit) : QBrush(fill);
    if (k.shape == Shape::Classic && st == H)
        brush = VGradient(b, Mix(c.faceHot, c.edit, 0.3), c.edit);
    Box(p, b, rad, brush, filled ? fill : border, s);
    // Unchecked boxes end here, with no mark.
    if (!checked)
        return;
    if (radio) {
        QRectF dot = b.adjusted(b.width() * 0.3, b.height() * 0.3, -b.width() * 0.3, -b.height() * 0.3);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawEllipse(dot);
        p.restore();
    } else {
        // The stroke is at least 1.5s and grows with the box: a 16-wide piece at s = 1 gives b 15
        // wide and a stroke of 1.95.
        CheckMark(p, b.adjusted(b.width() * 0.18, b.height() * 0.2, -b.width() * 0.18, -b.height() * 0.2), mark,
                  std::max(1.5 * s, b.width() * 0.13));
    }
}

void Builder::SelectionArt(QPainter& p, QRectF r, double s, bool hot) const
{
    // Only the hot selection draws; "listitem.n" is an empty piece drawn elsewhere.
    if (!hot)
        return;
    switch (k.shape) {
    case Shape::Classic:
        Box(p, r, 2 * s, VGradient(r, c.accent.lighter(112), c.accent), c.accent.darker(115), s);
        break;
    case Shape::Flat:
        if (k.style->kind == builtin::tkMetropolis)
            Box(p, r, 0, c.accent, Qt::transparent, 0);
        else
            Box(p, r.adjusted(s, s, -s, -s), std::min(Rad(s), 3 * s), Fade(c.accent, k.dark ? 0.4 : 0.2), Fade(c.accent, 0.6), s);
        break;
    case Shape::Touch:
        Box(p, r, 0, k.style->kind == builtin::tkIOS ? QColor("#d9d9d9") : Fade(c.accent, 0.35), Qt::transparent, 0);
        break;
    }
}

// Paints one track-bar thumb. Classic thumbs are small faces; the other looks use a disc.
void Builder::ThumbArt(QPainter& p, QRectF r, double s, St st, bool vertical) const
{
    if (k.shape == Shape::Classic) {
        QRectF b = r.adjusted(s, s, -s, -s);
        const QColor fill = st == H ? c.faceHot : st == P ? c.facePressed : st == D ? c.window : c.face;
        // Vertical classic thumbs are filled solid, and horizontal ones get a top-to-bottom
        // gradient.
        Box(p, b, 2 * s, vertical ? QBrush(fill) : VGradient(b, fill.lighter(108), fill.darker(110)),
            st == H || st == P ? c.borderHot : st == F ? c.accent : c.border, s);
        return;
    }
    // A disc: white with a ring on flat looks, accent on touch looks.
    QRectF b = r.adjusted(s, s, -s, -s);
    // The disc takes the shorter side of the inset rect and is centred in it, so a non-square
    // piece still gets a round thumb.
    const double d = std::min(b.width(), b.height());
    QRectF disc(0, 0, d, d);
    disc.moveCenter(b.center());
    p.save();
    if (k.shape == Shape::Touch) {
        const bool ios = k.style->kind == builtin::tkIOS;
        p.setPen(Qt::NoPen);
        p.setBrush(Fade(Qt::black, 0.2));
        p.drawEllipse(disc.translated(0, s));
        // On touch looks the disc sits over a shadow drawn s lower. iOS discs are white with a
        // faint ring; others are the accent, or the track colour when disabled.
        p.setBrush(ios ? QColor(Qt::white) : st == D ? c.track : st == P ? c.accent.lighter(115) : c.accent);
        p.setPen(ios ? QPen(Fade(Qt::black, 0.15), s) : QPen(Qt::NoPen));
        p.drawEllipse(disc.adjusted(s / 2, s / 2, -s / 2, -s / 2));
    } else {
        p.setPen(QPen(st == D ? c.border : Mix(c.border, c.window, 0.3), s));
        p.setBrush(k.dark ? c.face : QColor(Qt::white));
        p.drawEllipse(disc.adjusted(s / 2, s / 2, -s / 2, -s / 2));
        // The accent dot grows when hot and shrinks when pressed: with d = 18, it is about 11.2
        // hot, 9.4 normal and 7.6 pressed.
        const double inner = st == H ? 0.62 : st == P ? 0.42 : 0.52;
        QRectF dot(0, 0, d * inner, d * inner);
        dot.moveCenter(disc.center());
        p.setPen(Qt::NoPen);
        p.setBrush(st == D ? c.textDisabled : c.accent);
        p.drawEllipse(dot);
    }
    p.restore();
}

// Paints one caption button in one of three looks. Boxes are gradient squares, with the close
// button in its own fixed colours. Strips fill only when hot or pressed. Dots are coloured circles
// that show their symbol only under the pointer.
void Builder::CaptionButtonArt(QPainter& p, QRectF r, double s, CaptionGlyph glyph, St st, bool small) const
{
    // St: N inactive window, F active window, H hot, P pressed.
    const bool close = glyph == CaptionGlyph::Close;
    switch (k.captionButtons) {
    case CaptionButtons::Boxes: {
        QRectF b = r.adjusted(s, s, -s, -s);
        QColor base = close ? QColor("#c4473a") : Mix(c.titleActive, Qt::white, 0.25);
        // The normal state stands for an inactive window here, so it is paled. The active window
        // is drawn through the F state, which keeps the base colour.
        if (st == N)
            base = Mix(c.titleInactive, Qt::white, 0.3);
        if (st == H)
            base = close ? QColor("#e0503f") : Mix(c.titleActive, Qt::white, 0.45);
        if (st == P)
            base = close ? QColor("#9e3326") : c.titleActive.darker(125);
        Box(p, b, 3 * s, VGradient(b, base.lighter(120), base.darker(108)), Fade(Qt::black, st == N ? 0.25 : 0.45), s);
        Box(p, b.adjusted(s, s, -s, -s), 2 * s, Qt::NoBrush, Fade(Qt::white, 0.35), s);
        CaptionSymbol(p, b, glyph, st == N ? Fade(Qt::white, 0.8) : QColor(Qt::white), (small ? 6 : 8) * s, 1.6 * s);
        break;
    }
    case CaptionButtons::Strips: {
        if (st == H || st == P) {
            const QColor bg = close ? (st == H ? QColor("#e81123") : QColor("#a8101d")) : Fade(c.titleText, st == H ? 0.1 : 0.2);
            p.fillRect(r, bg);
        }
        const QColor fg = (st == H || st == P) && close ? QColor(Qt::white) : st == N ? c.titleTextInactive : c.titleText;
        CaptionSymbol(p, r, glyph, fg, (small ? 8 : 10) * s, s);
        break;
    }
    case CaptionButtons::Dots: {
        QColor dot = glyph == CaptionGlyph::Close ? QColor("#fe5f57") : glyph == CaptionGlyph::Minimize ? QColor("#febc2e") : QColor("#28c840");
        // An inactive window greys all its dots, whatever their glyph.
        if (st == N)
            dot = QColor("#d6d6d6");
        if (st == P)
            dot = dot.darker(115);
        QRectF b = r.adjusted(1.5 * s, 1.5 * s, -1.5 * s, -1.5 * s);
        p.save();
        p.setPen(QPen(Fade(Qt::black, 0.18), s * 0.8));
        p.setBrush(dot);
        p.drawEllipse(b);
        p.restore();
        if (st == H || st == P)
            CaptionSymbol(p, b, glyph, Fade(Qt::black, 0.55), b.width() * 0.45, s);
        break;
    }
    }
}

// ---------------------------------------------------------------- pieces

void Builder::DrawFormPieces()
{
    // With frameWidth 4 and radius 6.5 this is 7+3 = 10. MakeForm and MakeToolWindow use the same
    // value as the title's left and right margins, and the title pieces are 2*tw+8 wide: 8
    // stretchable pixels between two fixed corners.
    const int tw = std::max(k.frameWidth, int(std::ceil(k.radius))) + 3;
    const int th = k.titleHeight;
    auto title = [this](QPainter& p, QRectF r, double s, bool active) {
        const QColor bg = active ? c.titleActive : c.titleInactive;
        const double rad = k.shape == Shape::Classic ? 6 * s : k.radius > 3 ? 5 * s : 0;
        QPainterPath clip;
        // The clip is extended rad+1 below the piece, so only the top corners are rounded and the
        // bottom edge, where the title meets the borders, stays square.
        clip.addRoundedRect(r.adjusted(0, 0, 0, rad + 1), rad, rad);
        p.setClipPath(clip, Qt::IntersectClip);
        if (k.shape == Shape::Classic && k.captionButtons == CaptionButtons::Boxes)
            p.fillRect(r, VGradient(r, bg.lighter(135), bg));
        else if (k.shape == Shape::Classic)
            p.fillRect(r, VGradient(r, bg.lighter(104), bg.darker(104)));
        else
            p.fillRect(r, bg);
        if (k.shape == Shape::Classic)
            p.fillRect(QRectF(r.left(), r.top() + s, r.width(), s), Fade(Qt::white, 0.45));
        const QColor frame = Frame(active);
        p.setPen(QPen(k.shape == Shape::Classic && k.captionButtons == CaptionButtons::Boxes ? frame.darker(140) : frame, s));
        p.setBrush(Qt::NoBrush);
        // The outline is extended below the piece the same way, so its bottom edge falls outside
        // and is never drawn.
        p.drawRoundedRect(r.adjusted(s / 2, s / 2, -s / 2, rad + 1), rad, rad);
        // Non-boxed looks draw a faint line under the title to separate it from the client area.
        if (k.captionButtons != CaptionButtons::Boxes)
            p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), Fade(c.border, 0.35));
    };
    form.Add("title.n", 2 * tw + 8, th, [title](QPainter& p, const QRectF& r, double s) { title(p, r, s, false); });
    form.Add("title.h", 2 * tw + 8, th, [title](QPainter& p, const QRectF& r, double s) { title(p, r, s, true); });
    // Tool window titles are 22 high, the th that MakeToolWindow uses.
    form.Add("tooltitle.n", 2 * tw + 8, 22, [title](QPainter& p, const QRectF& r, double s) { title(p, r, s, false); });
    form.Add("tooltitle.h", 2 * tw + 8, 22, [title](QPainter& p, const QRectF& r, double s) { title(p, r, s, true); });
    // A desktop look with frameWidth 0 still gets one-pixel border pieces; MakeToolWindow makes
    // its borders at least that wide too.
    const int fw = std::max(1, k.frameWidth);
    auto side = [this](QPainter& p, QRectF r, double s, bool active, bool right) {
        const QColor frame = Frame(active);
        if (k.frameWidth <= 1) {
            p.fillRect(r, frame);
            return;
        }
        p.fillRect(r, frame);
        // Thick frames get a darker outer column and a slightly darker inner one; for the right
        // border the outer column is its right edge.
        p.fillRect(QRectF(right ? r.right() - s : r.left(), r.top(), s, r.height()), frame.darker(140));
        p.fillRect(QRectF(right ? r.left() : r.right() - s, r.top(), s, r.height()), frame.darker(112));
    };
    for (int a = 0; a < 2; ++a) {
        const QString st = a ? ".h" : ".n";
        form.Add("left" + st, fw, 8, [side, a](QPainter& p, const QRectF& r, double s) { side(p, r, s, a, false); });
        form.Add("right" + st, fw, 8, [side, a](QPainter& p, const QRectF& r, double s) { side(p, r, s, a, true); });
        form.Add("bottom" + st, 2 * fw + 8, fw, [this, a, fw](QPainter& p, const QRectF& r, double s) {
            const QColor frame = Frame(a);
            p.fillRect(r, frame);
            if (fw > 1) {
                p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), frame.darker(140));
                p.fillRect(QRectF(r.left(), r.top(), s, r.height()), frame.darker(140));
                p.fillRect(QRectF(r.right() - s, r.top(), s, r.height()), frame.darker(140));
                // An inner line along the top, between the side borders. With fw 4 and s 1 on a
                // 16-wide piece it runs from x 3 for 10 pixels, so it meets the side pieces' inner
                // columns.
                p.fillRect(QRectF(r.left() + fw * s - s, r.top(), r.width() - 2 * fw * s + 2 * s, s), frame.darker(112));
            }
        });
    }
    // Needed even when no frame is drawn: MakeForm always makes a Client object linked to
    // "client".
    form.Add("client", 8, 8, [this](QPainter& p, const QRectF& r, double) { p.fillRect(r, c.window); });
    // Caption buttons: N inactive, F active, H hot, P pressed.
    const QSize big = k.captionButtons == CaptionButtons::Boxes ? QSize(25, 19)
                      : k.captionButtons == CaptionButtons::Dots ? QSize(14, 14)
                                                                 : QSize(46, th - 1);
    const QSize small = k.captionButtons == CaptionButtons::Boxes ? QSize(19, 15)
                        : k.captionButtons == CaptionButtons::Dots ? QSize(12, 12)
                                                                   : QSize(30, 21);
    const struct { const char* key; CaptionGlyph glyph; } glyphs[] = {
        {"close", CaptionGlyph::Close}, {"max", CaptionGlyph::Maximize}, {"res", CaptionGlyph::Restore}, {"min", CaptionGlyph::Minimize}};
    for (const auto& g : glyphs) {
        const CaptionGlyph glyph = g.glyph;
        // Caption buttons have no disabled state; F is drawn as the active window, which MakeForm
        // links to the ActiveBitmap.
        States(form, g.key, big.width(), big.height(),
               [this, glyph](QPainter& p, QRectF r, double s, St st) { CaptionButtonArt(p, r, s, glyph, st, false); }, {N, H, P, F});
    }
    States(form, "toolclose", small.width(), small.height(),
           [this](QPainter& p, QRectF r, double s, St st) { CaptionButtonArt(p, r, s, CaptionGlyph::Close, st, true); }, {N, H, P, F});
}

// Draws every control piece into the controls atlas: faces, edits, checks, scroll bar, bars and
// menus, lists, tabs, ranges, switch and odd glyphs. Several piece sizes drawn here are read back
// by MakeRanges.
void Builder::DrawControlPieces()
{
    const int h = k.controlHeight;
    // A face piece is its two margins plus 8 stretchable pixels: m = 4 gives 16.
    const int fw = 2 * m + 8;
    States(controls, "button", fw, h, [this](QPainter& p, QRectF r, double s, St st) { FaceArt(p, r, s, st, false); });
    States(controls, "tool", fw, h, [this](QPainter& p, QRectF r, double s, St st) { FaceArt(p, r, s, st, true); });
    States(controls, "edit", 16, h, [this](QPainter& p, QRectF r, double s, St st) { EditArt(p, r, s, st); });
    // The "box" pieces exist only when the boxes are drawn as edits, which is the same test
    // MakeEdits uses to choose "box" over "button".
    if (BoxesAsEdits())
        States(controls, "box", fw, h, [this](QPainter& p, QRectF r, double s, St st) { BoxArt(p, r, s, st); });
    // The combo box button: a small face inside the edit's border.
    States(controls, "combobtn", 18, h, [this](QPainter& p, QRectF r, double s, St st) {
        // Inset 2s at the top, bottom and right, so the button sits inside the edit's border,
        // since it is placed on the edit's own bitmap.
        QRectF b = r.adjusted(0, 2 * s, -2 * s, -2 * s);
        if (k.shape == Shape::Classic)
            FaceArt(p, b, s, st == N ? N : st, false);
        else if (st == H || st == P)
            Box(p, b, Rad(s), st == H ? c.faceHot : c.facePressed, Qt::transparent, 0);
    });
    States(controls, "arrowdown", 8, 5, [this](QPainter& p, QRectF r, double s, St st) {
        Chevron(p, r, Dir::Down, st == D ? c.textDisabled : st == H || st == P ? c.accent : EditGlyph(), 1.4 * s);
    });
    controls.Add("updown", 7, 11, [this](QPainter& p, const QRectF& r, double) {
        // Two small triangles, each 40% of the piece's height, pinned to the top and bottom edges
        // so that a gap is left between them.
        Triangle(p, QRectF(r.left(), r.top(), r.width(), r.height() * 0.4), Dir::Up, EditGlyph());
        Triangle(p, QRectF(r.left(), r.bottom() - r.height() * 0.4, r.width(), r.height() * 0.4), Dir::Down, EditGlyph());
    });
    const int cs = k.checkSize;
    for (int radio = 0; radio < 2; ++radio)
        for (int checked = 0; checked < 2; ++checked) {
            // Makes four keys, "checkoff", "checkon", "radiooff" and "radioon", each in all five
            // states, as in "radioon.p".
            const QString key = QString(radio ? "radio" : "check") + (checked ? "on" : "off");
            States(controls, key, cs, cs, [this, radio, checked](QPainter& p, QRectF r, double s, St st) {
                CheckArt(p, r, s, st, checked, radio);
            });
        }
    // The check boxes of list and tree rows stand in a column 20 wide: a larger desktop check box
    // gets a smaller copy there, so that the row's text keeps its distance.
    if (SmallListChecks())
        for (int checked = 0; checked < 2; ++checked)
            States(controls, checked ? "lcheckon" : "lcheckoff", ListCheckSize, ListCheckSize, [this, checked](QPainter& p, QRectF r, double s, St st) {
                CheckArt(p, r, s, st, checked, false);
            });
    // Scroll bar.
    const int ss = std::max(k.scrollSize, 8);
    States(controls, "sbbtn", ss, ss, [this](QPainter& p, QRectF r, double s, St st) {
        // Classic buttons are full faces. When ArrowChips holds, the buttons take a track-coloured
        // chip that turns accent when pressed. Otherwise the buttons show only a tint while hot or
        // pressed.
        if (k.shape == Shape::Classic)
            FaceArt(p, r, s, st, false);
        else if (ArrowChips())
            p.fillRect(r, st == H ? Mix(c.track, c.text, 0.15) : st == P ? c.accent : c.track);
        else if (st == H || st == P)
            p.fillRect(r, st == H ? Fade(c.text, 0.08) : Fade(c.text, 0.16));
    }, {N, H, P, D});
    const struct { const char* key; Dir dir; int w, hh; } arrows[] = {
        {"arrowl", Dir::Left, 4, 7}, {"arrowr", Dir::Right, 4, 7}, {"arrowu", Dir::Up, 7, 4}, {"arrowd", Dir::Down, 7, 4}};
    for (const auto& a : arrows) {
        const Dir dir = a.dir;
        States(controls, a.key, a.w, a.hh, [this, dir](QPainter& p, QRectF r, double, St st) {
            // On an ArrowChips look the pressed button is filled with the accent, so the arrow
            // switches to accentText to stay readable on it.
            const QColor pressed = ArrowChips() ? c.accentText : c.accent;
            Triangle(p, r, dir, st == D ? c.textDisabled : st == P ? pressed : st == H ? c.text : c.glyph);
        }, {N, H, P, D});
    }
    auto track = [this](QPainter& p, QRectF r, double s, bool vertical) {
        // Touch looks leave the track transparent; only the slider shows.
        if (k.shape == Shape::Touch)
            return;
        if (k.shape == Shape::Classic) {
            const QColor a = c.track.darker(104), b = c.track.lighter(104);
            // For a vertical bar the gradient runs across the bar's width, from left to right; for
            // a horizontal bar it runs from top to bottom.
            QLinearGradient g(vertical ? r.topLeft() : r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
            g.setColorAt(0, a);
            g.setColorAt(1, b);
            p.fillRect(r, g);
        } else {
            p.fillRect(r, c.track);
        }
        (void)s;
    };
    controls.Add("sbtrackh", 8, ss, [track](QPainter& p, const QRectF& r, double s) { track(p, r, s, false); });
    controls.Add("sbtrackv", ss, 8, [track](QPainter& p, const QRectF& r, double s) { track(p, r, s, true); });
    auto slider = [this](QPainter& p, QRectF r, double s, St st, bool vertical) {
        if (k.shape == Shape::Classic) {
            // Classic sliders are faces inset by s on their two long sides only, so they meet the
            // buttons end to end.
            FaceArt(p, r.adjusted(vertical ? s : 0, vertical ? 0 : s, vertical ? -s : 0, vertical ? 0 : -s), s, st, false);
            return;
        }
        const double inset = k.shape == Shape::Touch ? 1 * s : 4 * s;
        // The other looks use a pill inset from the track's edges, 4s across (1s on touch looks),
        // with a radius of half its shorter side.
        QRectF b = vertical ? r.adjusted(inset, s, -inset, -s) : r.adjusted(s, inset, -s, -inset);
        const QColor fill = st == H ? c.thumb.darker(115) : st == P ? c.thumb.darker(135) : st == D ? Mix(c.thumb, c.track, 0.6) : c.thumb;
        Box(p, b, std::min(b.width(), b.height()) / 2, k.dark ? fill.lighter(110) : fill, Qt::transparent, 0);
    };
    States(controls, "sliderh", 18, ss, [slider](QPainter& p, QRectF r, double s, St st) { slider(p, r, s, st, false); });
    States(controls, "sliderv", ss, 18, [slider](QPainter& p, QRectF r, double s, St st) { slider(p, r, s, st, true); });
    controls.Add("griph", 8, 7, [this](QPainter& p, const QRectF& r, double s) {
        // Three one-pixel lines, 3s apart, starting 1s in.
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(r.left() + (1 + 3 * i) * s, r.top() + s, s, r.height() - 2 * s), Fade(c.glyph, 0.55));
    });
    controls.Add("gripv", 7, 8, [this](QPainter& p, const QRectF& r, double s) {
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(r.left() + s, r.top() + (1 + 3 * i) * s, r.width() - 2 * s, s), Fade(c.glyph, 0.55));
    });
    // Bars.
    controls.Add("statusframe", 16, 22, [this](QPainter& p, const QRectF& r, double s) {
        p.fillRect(r, k.shape == Shape::Classic ? VGradient(r, c.panel.lighter(103), c.panel.darker(103)) : QBrush(c.panel));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), s), Fade(c.border, 0.6));
    });
    controls.Add("statuspanel", 12, 20, [this](QPainter& p, const QRectF& r, double s) {
        // Classic panels get an inset outline; the other looks draw only a divider along the
        // panel's right edge.
        if (k.shape == Shape::Classic)
            Box(p, r.adjusted(s, 2 * s, -s, -s), s, Qt::NoBrush, Fade(c.border, 0.5), s);
        else
            p.fillRect(QRectF(r.right() - s, r.top() + 4 * s, s, r.height() - 8 * s), Fade(c.border, 0.6));
    });
    controls.Add("gripper", 12, 12, [this](QPainter& p, const QRectF& r, double s) {
        p.setPen(Qt::NoPen);
        // A triangle of dots: the first row has one dot and the third has three, set in the bottom
        // right corner. Each dot sits over a light copy offset by s, which gives it an embossed
        // look.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col <= row; ++col) {
                const QRectF d(r.right() - (3 + 4 * col) * s, r.bottom() - (3 + 4 * (2 - row)) * s - 0.0, 2 * s, 2 * s);
                p.fillRect(d.translated(s, s), Fade(Qt::white, k.dark ? 0.1 : 0.8));
                p.fillRect(d, Fade(c.glyph, 0.55));
            }
    });
    controls.Add("toolbar", 16, 28, [this](QPainter& p, const QRectF& r, double s) {
        p.fillRect(r, k.shape == Shape::Classic ? VGradient(r, c.panel.lighter(106), c.panel.darker(104)) : QBrush(c.panel));
        p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), Fade(c.border, 0.45));
    });
    controls.Add("menubar", 16, 22, [this](QPainter& p, const QRectF& r, double s) {
        p.fillRect(r, k.shape == Shape::Classic ? VGradient(r, c.panel.lighter(106), c.panel) : QBrush(k.dark ? c.window : c.panel));
        p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), Fade(c.border, 0.3));
    });
    // An empty normal piece: menu bar items are transparent until they are hot.
    controls.Add("menuitem.n", 12, 20, [](QPainter&, const QRectF&, double) {});
    controls.Add("menuitem.h", 12, 20, [this](QPainter& p, const QRectF& r, double s) {
        if (k.shape == Shape::Classic)
            Box(p, r.adjusted(0, s, 0, -s), 2 * s, VGradient(r, Mix(c.faceHot, Qt::white, 0.3), c.facePressed), c.borderHot, s);
        else
            Box(p, r.adjusted(0, s, 0, -s), std::min(Rad(s), 3 * s), Fade(c.text, 0.09), Qt::transparent, 0);
    });
    controls.Add("popup", 24, 24, [this](QPainter& p, const QRectF& r, double s) {
        Box(p, r, k.shape == Shape::Classic ? 0 : std::min(Rad(s) * 2, 4 * s), c.menu, Mix(c.border, c.menu, 0.25), s);
        // The classic popup gets a tinted strip down its left edge.
        if (k.shape == Shape::Classic) // the gutter of glyphs
            p.fillRect(QRectF(r.left() + s, r.top() + s, 3 * s, r.height() - 2 * s), Mix(c.menu, c.panel, 0.6));
    });
    controls.Add("popupitem.n", 12, 22, [](QPainter&, const QRectF&, double) {});
    controls.Add("popupitem.h", 12, 22, [this](QPainter& p, const QRectF& r, double s) {
        if (k.shape == Shape::Classic)
            Box(p, r.adjusted(s, s, -s, -s), 2 * s, VGradient(r, Mix(c.faceHot, Qt::white, 0.3), c.facePressed), c.borderHot, s);
        else
            Box(p, r.adjusted(2 * s, s, -2 * s, -s), std::min(Rad(s), 3 * s), k.style->kind == builtin::tkMetropolis ? c.accent : Fade(c.accent, k.dark ? 0.45 : 0.18), Qt::transparent, 0);
    });
    controls.Add("separator", 12, 7, [this](QPainter& p, const QRectF& r, double s) {
        // Rounded, so that at s = 1 the one-pixel line lands on a whole pixel row instead of
        // blurring across two.
        const double y = std::round(r.center().y() - s / 2);
        p.fillRect(QRectF(r.left() + 2 * s, y, r.width() - 4 * s, s), Fade(c.border, 0.55));
        if (k.shape == Shape::Classic)
            p.fillRect(QRectF(r.left() + 2 * s, y + s, r.width() - 4 * s, s), Fade(Qt::white, 0.7));
    });
    // Group box, lists, header.
    controls.Add("groupbox", 24, GroupBoxTop() + 17, [this](QPainter& p, const QRectF& r, double s) {
        const QRectF b = r.adjusted(0, GroupBoxTop() * s, 0, 0);
        Box(p, b, std::clamp(Rad(s), 2 * s, 4 * s), Qt::NoBrush, Mix(c.border, c.window, 0.35), s);
        if (k.shape == Shape::Classic)
            Box(p, b.adjusted(s, s, -s, -s), std::clamp(Rad(s), 2 * s, 4 * s), Qt::NoBrush, Fade(Qt::white, 0.7), s);
    });
    controls.Add("listframe", 12, 12, [this](QPainter& p, const QRectF& r, double s) {
        // Touch lists have no edge and no rounding, only the list fill.
        Box(p, r, k.shape == Shape::Touch ? 0 : std::min(Rad(s), 2 * s), c.list,
            k.shape == Shape::Touch ? Qt::transparent : c.border, s);
    });
    controls.Add("listitem.n", 12, 20, [](QPainter&, const QRectF&, double) {});
    controls.Add("listitem.h", 12, 20, [this](QPainter& p, const QRectF& r, double s) { SelectionArt(p, r, s, true); });
    // Headers have no focused or disabled piece; MakeLists links those two states to "header.h"
    // and "header.n".
    States(controls, "header", 16, 22, [this](QPainter& p, QRectF r, double s, St st) {
        const QColor fill = st == H ? c.faceHot : st == P ? c.facePressed : k.shape == Shape::Classic ? c.face : c.panel;
        p.fillRect(r, k.shape == Shape::Classic ? VGradient(r, fill.lighter(106), fill.darker(104)) : QBrush(fill));
        p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), Fade(c.border, 0.7));
        p.fillRect(QRectF(r.right() - s, r.top() + 3 * s, s, r.height() - 6 * s), Fade(c.border, 0.6));
    }, {N, H, P});
    // Tabs: N normal, H hot, F selected, P selected with focus.
    controls.Add("tabpane", 24, 24, [this](QPainter& p, const QRectF& r, double s) {
        Box(p, r, k.shape == Shape::Classic ? 2 * s : 0, k.shape == Shape::Classic ? c.window : c.window,
            k.shape == Shape::Touch ? Qt::transparent : Mix(c.border, c.window, 0.3), s);
    });
    States(controls, "tab", 24, 24, [this](QPainter& p, QRectF r, double s, St st) {
        // Selected tabs are F and P, so the one test covers both whether or not the tab control
        // has focus.
        const bool selected = st == F || st == P;
        if (k.shape == Shape::Classic) {
            // A selected classic tab reaches s further down, over the pane's top border, which
            // MakeTabs overlaps by one row. Unselected tabs start 2s lower, so they look set back.
            QRectF b = selected ? r.adjusted(0, 0, 0, s) : r.adjusted(0, 2 * s, 0, 0);
            QPainterPath path;
            const double rad = 3 * s;
            path.addRoundedRect(b.adjusted(s / 2, s / 2, -s / 2, rad), rad, rad);
            p.save();
            p.setClipRect(b);
            const QColor fill = selected ? c.window : st == H ? c.faceHot : c.face;
            p.setBrush(selected ? QBrush(fill) : VGradient(b, fill.lighter(106), fill.darker(106)));
            p.setPen(QPen(Mix(c.border, c.window, 0.3), s));
            p.drawPath(path);
            p.restore();
            if (selected)
                p.fillRect(QRectF(b.left() + s, b.top() + s, b.width() - 2 * s, 2 * s), c.accent);
            return;
        }
        if (st == H)
            p.fillRect(r, Fade(c.text, 0.06));
        // Non-classic tabs show selection only as an accent underline: 2s high, 3s on touch looks.
        if (selected)
            p.fillRect(QRectF(r.left(), r.bottom() - (k.shape == Shape::Touch ? 3 : 2) * s, r.width(), (k.shape == Shape::Touch ? 3 : 2) * s), c.accent);
    }, {N, H, P, F});
    // Progress, track bar, switch.
    const int ph = k.shape == Shape::Touch ? 6 : k.shape == Shape::Classic ? 16 : 8;
    auto progressFrame = [this](QPainter& p, QRectF r, double s) {
        if (k.shape == Shape::Classic)
            Box(p, r, 2 * s, VGradient(r, c.track.darker(106), c.track.lighter(104)), c.border, s);
        else
            Box(p, r, std::min(r.width(), r.height()) / 2, c.track, Qt::transparent, 0);
    };
    auto progressBar = [this](QPainter& p, QRectF r, double s) {
        if (k.shape == Shape::Classic) {
            Box(p, r, s, VGradient(r, c.accent.lighter(140), c.accent), c.accent.darker(110), s);
            p.fillRect(QRectF(r.left() + s, r.top() + s, r.width() - 2 * s, r.height() * 0.4), Fade(Qt::white, 0.3));
        } else {
            Box(p, r, std::min(r.width(), r.height()) / 2, c.accent, Qt::transparent, 0);
        }
    };
    controls.Add("progress", 12, ph, [progressFrame](QPainter& p, const QRectF& r, double s) { progressFrame(p, r, s); });
    controls.Add("progressv", ph, 12, [progressFrame](QPainter& p, const QRectF& r, double s) { progressFrame(p, r, s); });
    controls.Add("bar", 12, ph - 2, [progressBar](QPainter& p, const QRectF& r, double s) { progressBar(p, r, s); });
    controls.Add("barv", ph - 2, 12, [progressBar](QPainter& p, const QRectF& r, double s) { progressBar(p, r, s); });
    const int tt = k.shape == Shape::Classic ? 4 : k.shape == Shape::Touch ? 3 : 4;
    auto trackArt = [this](QPainter& p, QRectF r, double s, bool hot) {
        const QColor fill = hot ? c.accent : k.shape == Shape::Classic ? c.track.darker(110) : c.track.darker(k.dark ? 80 : 115);
        // Classic tracks that are not hot get a border; the accent-filled hot part never has one.
        Box(p, r, std::min(r.width(), r.height()) / 2, fill, k.shape == Shape::Classic && !hot ? c.border : Qt::transparent, s);
    };
    controls.Add("trackh", 12, tt, [trackArt](QPainter& p, const QRectF& r, double s) { trackArt(p, r, s, false); });
    controls.Add("trackhoth", 12, tt, [trackArt](QPainter& p, const QRectF& r, double s) { trackArt(p, r, s, true); });
    controls.Add("trackv", tt, 12, [trackArt](QPainter& p, const QRectF& r, double s) { trackArt(p, r, s, false); });
    controls.Add("trackhotv", tt, 12, [trackArt](QPainter& p, const QRectF& r, double s) { trackArt(p, r, s, true); });
    // Classic thumbs are 11 by 20. The other looks use a square of thumbSize. Vertical pieces swap
    // width and height.
    const QSize thumb = k.shape == Shape::Classic ? QSize(11, 20) : QSize(k.thumbSize, k.thumbSize);
    States(controls, "thumbh", thumb.width(), thumb.height(), [this](QPainter& p, QRectF r, double s, St st) { ThumbArt(p, r, s, st, false); });
    States(controls, "thumbv", thumb.height(), thumb.width(), [this](QPainter& p, QRectF r, double s, St st) { ThumbArt(p, r, s, st, true); });
    const QSize sw = k.shape == Shape::Touch ? QSize(50, 30) : QSize(40, 20);
    auto switchTrack = [this](QPainter& p, QRectF r, double s, bool on) {
        QRectF b = r.adjusted(s, s, -s, -s);
        // Android draws a slim bar, 60% of the track's height, which turns a translucent accent
        // when on. The other looks draw a full pill that is edit-coloured when off and accent when
        // on.
        if (k.android() && !on)
            Box(p, b.adjusted(0, b.height() * 0.2, 0, -b.height() * 0.2), b.height() * 0.3, c.track, Qt::transparent, 0);
        else if (k.android())
            Box(p, b.adjusted(0, b.height() * 0.2, 0, -b.height() * 0.2), b.height() * 0.3, Fade(c.accent, 0.5), Qt::transparent, 0);
        else
            Box(p, b, b.height() / 2, on ? c.accent : c.edit, on ? c.accent : c.border, s);
    };
    controls.Add("switch.n", sw.width(), sw.height(), [switchTrack](QPainter& p, const QRectF& r, double s) { switchTrack(p, r, s, false); });
    controls.Add("switch.p", sw.width(), sw.height(), [switchTrack](QPainter& p, const QRectF& r, double s) { switchTrack(p, r, s, true); });
    auto switchThumb = [this](QPainter& p, QRectF r, double s, St st) {
        // The thumb's H state stands for the on position, not for hover, because there are no
        // separate on and off thumb pieces.
        const bool on = st == H;
        const double inset = k.shape == Shape::Touch ? s : 4 * s;
        QRectF b = r.adjusted(inset, inset, -inset, -inset);
        p.save();
        p.setPen(Qt::NoPen);
        if (k.shape == Shape::Touch) {
            p.setBrush(Fade(Qt::black, 0.18));
            p.drawEllipse(b.translated(0, s));
        }
        // Touch thumbs are white, or on Android accent-coloured when on, and carry a shadow. The
        // other looks draw a glyph-coloured dot that turns accentText when on, so it stays
        // readable on the accent track.
        QColor fill = k.shape == Shape::Touch ? (k.android() ? (on ? c.accent : QColor("#f1f1f1")) : QColor(Qt::white))
                                              : (on ? c.accentText : c.glyph);
        if (st == P)
            fill = fill.darker(110);
        p.setBrush(fill);
        p.drawEllipse(b);
        p.restore();
    };
    States(controls, "switchthumb", sw.height(), sw.height(), switchThumb, {N, H, P});
    // Odds and ends.
    States(controls, "chevron", 16, 16, [this](QPainter& p, QRectF r, double s, St st) {
        // Hot and pressed chevrons get a round tint behind the glyph.
        if (st == H || st == P)
            Box(p, r, r.width() / 2, Fade(c.text, st == H ? 0.08 : 0.16), Qt::transparent, 0);
        Chevron(p, r.adjusted(5 * s, 6 * s, -5 * s, -6 * s), Dir::Down, c.glyph, 1.4 * s);
    }, {N, H, P});
    States(controls, "chevronup", 16, 16, [this](QPainter& p, QRectF r, double s, St st) {
        if (st == H || st == P)
            Box(p, r, r.width() / 2, Fade(c.text, st == H ? 0.08 : 0.16), Qt::transparent, 0);
        Chevron(p, r.adjusted(5 * s, 6 * s, -5 * s, -6 * s), Dir::Up, c.glyph, 1.4 * s);
    }, {N, H, P});
    controls.Add("panel", 16, 16, [this](QPainter& p, const QRectF& r, double s) {
        Box(p, r, std::min(Rad(s), 3 * s), c.panel, Mix(c.border, c.panel, 0.45), s);
    });
    controls.Add("hint", 16, 16, [this](QPainter& p, const QRectF& r, double s) {
        Box(p, r, 3 * s, k.shape == Shape::Classic ? VGradient(r, QColor("#ffffff"), QColor("#e4ecf7")) : QBrush(c.menu),
            Mix(c.border, c.menu, 0.2), s);
    });
    controls.Add("category", 16, 22, [this](QPainter& p, const QRectF& r, double s) {
        p.fillRect(r, k.shape == Shape::Classic ? VGradient(r, c.panel.lighter(108), c.panel.darker(106)) : QBrush(c.panel));
        p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), Fade(c.border, 0.5));
    });
    controls.Add("magnifier", 14, 14, [this](QPainter& p, const QRectF& r, double s) {
        p.save();
        p.setPen(QPen(c.glyph, 1.5 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF lens(r.left() + 1.5 * s, r.top() + 1.5 * s, r.width() * 0.55, r.height() * 0.55);
        p.drawEllipse(lens);
        p.drawLine(lens.center() + QPointF(lens.width() * 0.36, lens.height() * 0.36), r.bottomRight() - QPointF(2 * s, 2 * s));
        p.restore();
    });
    // A plus glyph for glyph buttons (used by the object templates).
    States(controls, "glyph", 16, 16, [this](QPainter& p, QRectF r, double s, St st) {
        const QColor col = st == D ? c.textDisabled : st == H || st == P ? c.accent : c.glyph;
        // Two 2s-wide bars crossing at the centre, each inset 3s from the ends.
        p.fillRect(QRectF(r.center().x() - s, r.top() + 3 * s, 2 * s, r.height() - 6 * s), col);
        p.fillRect(QRectF(r.left() + 3 * s, r.center().y() - s, r.width() - 6 * s, 2 * s), col);
    }, {N, H, P, D});
    (void)h;
}

// Draws pieces that only touch looks use: selection handles, the loupe, the popover with its
// arrows, grouped list rows and the tab bar's icon mask and dots.
void Builder::DrawTouchPieces()
{
    const QColor dot = k.style->kind == builtin::tkIOS ? c.accent : c.accent;
    controls.Add("seldot", 12, 12, [dot](QPainter& p, const QRectF& r, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(r.adjusted(s, s, -s, -s));
    });
    // Each handle is a ball at the bottom of its cell. Side -1 squares the ball's upper right
    // quarter and 1 its upper left quarter, which turns the ball toward the text. Side 0 adds a 2s
    // stem from the cell's top instead.
    auto handle = [dot](QPainter& p, QRectF r, double s, int side) {
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        const double d = r.width() - 2 * s;
        QRectF ball(r.left() + s, r.bottom() - d - s, d, d);
        p.drawEllipse(ball);
        QRectF corner = side < 0 ? QRectF(ball.center().x(), ball.top(), d / 2, d / 2) : side > 0 ? QRectF(ball.left(), ball.top(), d / 2, d / 2)
                                                                                               : QRectF(ball.center().x() - s, r.top(), 2 * s, d);
        p.drawRect(corner);
    };
    controls.Add("seldotl", 14, 16, [handle](QPainter& p, const QRectF& r, double s) { handle(p, r, s, -1); });
    controls.Add("seldotr", 14, 16, [handle](QPainter& p, const QRectF& r, double s) { handle(p, r, s, 1); });
    controls.Add("seldotc", 14, 20, [handle](QPainter& p, const QRectF& r, double s) { handle(p, r, s, 0); });
    controls.Add("loupe", 80, 80, [this](QPainter& p, const QRectF& r, double s) {
        p.setPen(QPen(Fade(Qt::black, 0.25), 3 * s));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(2 * s, 2 * s, -2 * s, -2 * s));
        p.setPen(QPen(c.edit, 1.5 * s));
        p.drawEllipse(r.adjusted(3.5 * s, 3.5 * s, -3.5 * s, -3.5 * s));
    });
    controls.Add("louperect", 40, 30, [this](QPainter& p, const QRectF& r, double s) {
        Box(p, r.adjusted(s, s, -s, -s), 8 * s, Qt::NoBrush, Fade(Qt::black, 0.25), 2 * s);
        Box(p, r.adjusted(2.5 * s, 2.5 * s, -2.5 * s, -2.5 * s), 7 * s, Qt::NoBrush, c.edit, s);
    });
    controls.Add("popover", 32, 32, [this](QPainter& p, const QRectF& r, double s) {
        Box(p, r.adjusted(s, s, -s, -s), 10 * s, c.menu, Mix(c.border, c.menu, 0.4), s);
    });
    const struct { const char* key; Dir dir; int w, h; } arrows[] = {
        {"poparrowt", Dir::Up, 24, 12}, {"poparrowb", Dir::Down, 24, 12}, {"poparrowl", Dir::Left, 12, 24}, {"poparrowr", Dir::Right, 12, 24}};
    for (const auto& a : arrows) {
        const Dir dir = a.dir;
        // The arrows are filled in the menu colour, the same fill as "popover", so that arrow and
        // card read as one shape.
        controls.Add(a.key, a.w, a.h, [this, dir](QPainter& p, const QRectF& r, double) { Triangle(p, r, dir, c.menu); });
    }
    auto row = [this](QPainter& p, QRectF r, double s, bool active, int round) {
        // round: 0 none, 1 top, 2 bottom, 3 both
        const double rad = (k.style->kind == builtin::tkIOS ? 10 : 4) * s;
        QPainterPath path;
        QRectF b = r;
        if (round == 0)
            path.addRect(b);
        else {
            // Round 1 grows the rect downward and round 2 upward before rounding, and the clip to
            // b then cuts off the extra corners, so only the top corners or only the bottom
            // corners stay round.
            const QRectF ext = round == 1 ? b.adjusted(0, 0, 0, rad) : round == 2 ? b.adjusted(0, -rad, 0, 0) : b;
            path.addRoundedRect(ext, rad, rad);
        }
        p.save();
        p.setClipRect(b);
        p.setPen(Qt::NoPen);
        p.setBrush(active ? (k.style->kind == builtin::tkIOS ? QColor("#d9d9d9") : Mix(c.edit, c.accent, 0.3)) : c.edit);
        p.drawPath(path);
        p.restore();
    };
    for (int a = 0; a < 2; ++a) {
        const QString st = a ? ".h" : ".n";
        controls.Add("row" + st, 12, 44, [row, a](QPainter& p, const QRectF& r, double s) { row(p, r, s, a, 0); });
        controls.Add("rowtop" + st, 24, 44, [row, a](QPainter& p, const QRectF& r, double s) { row(p, r, s, a, 1); });
        controls.Add("rowbottom" + st, 24, 44, [row, a](QPainter& p, const QRectF& r, double s) { row(p, r, s, a, 2); });
        controls.Add("rowsingle" + st, 24, 44, [row, a](QPainter& p, const QRectF& r, double s) { row(p, r, s, a, 3); });
    }
    controls.Add("rowline", 12, 1, [this](QPainter& p, const QRectF& r, double) { p.fillRect(r, Mix(c.border, c.edit, 0.35)); });
    for (int a = 0; a < 2; ++a)
        controls.Add(QString("tabglyph") + (a ? ".h" : ".n"), 30, 30, [this, a](QPainter& p, const QRectF& r, double s) {
            // A star: the mask a tab icon is drawn through.
            QPainterPath star;
            const QPointF ctr = r.center();
            // Ten points that alternate between radius 13s and 5.5s, starting straight up and
            // stepping 36 degrees. The outer radius of 13 fits within the 30-wide piece at any
            // scale.
            for (int i = 0; i < 10; ++i) {
                const double ang = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                const double rad = (i % 2 ? 5.5 : 13) * s;
                const QPointF pt(ctr.x() + rad * std::cos(ang), ctr.y() + rad * std::sin(ang));
                i ? star.lineTo(pt) : star.moveTo(pt);
            }
            star.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(a ? c.accent : Mix(c.glyph, c.window, 0.35));
            p.drawPath(star);
        });
    for (int a = 0; a < 2; ++a)
        controls.Add(QString("tabdot") + (a ? ".h" : ".n"), 8, 8, [this, a](QPainter& p, const QRectF& r, double s) {
            p.setPen(Qt::NoPen);
            p.setBrush(a ? c.accent : Fade(c.glyph, 0.35));
            p.drawEllipse(r.adjusted(s, s, -s, -s));
        });
}

// Draws the FireMonkey list accessories in normal (.n) and selected (.h) form, plus the group
// header band and the scope bar.
void Builder::DrawListPieces()
{
    for (int a = 0; a < 2; ++a) {
        const QString st = a ? ".h" : ".n";
        // A selected row shows the accessory on the accent when solidSelection holds, so it uses
        // accentText; on a tinted selection it uses the ordinary text. Unselected accessories use
        // the glyph colour, or a fixed grey on iOS.
        const QColor col = a && !solidSelection ? c.text : a ? c.accentText : k.style->kind == builtin::tkIOS ? QColor("#c7c7cc") : c.glyph;
        controls.Add("accmore" + st, 8, 13, [col](QPainter& p, const QRectF& r, double s) { Chevron(p, r, Dir::Right, col, 2 * s); });
        controls.Add("acccheck" + st, 14, 11, [this, col, a](QPainter& p, const QRectF& r, double s) {
            // An unselected check mark is drawn in the accent; a selected one uses the row's
            // selected colour.
            CheckMark(p, r, a ? col : c.accent, 2 * s);
        });
        controls.Add("accdetail" + st, 22, 22, [this, a](QPainter& p, const QRectF& r, double s) {
            const QColor ring = a ? c.accentText : c.accent;
            p.setPen(QPen(ring, 1.5 * s));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(2 * s, 2 * s, -2 * s, -2 * s));
            // Draws a ring with a short bar and, above it, a dot: an "i" centred in the circle.
            p.fillRect(QRectF(r.center().x() - s, r.top() + 9.5 * s, 2 * s, 7 * s), ring);
            p.fillRect(QRectF(r.center().x() - s, r.top() + 6 * s, 2 * s, 2 * s), ring);
        });
    }
    // List group headers: a band with a line under it.
    controls.Add("listheader", 12, k.mobile() ? 28 : 22, [this](QPainter& p, const QRectF& r, double s) {
        if (k.shape == Shape::Classic)
            p.fillRect(r, VGradient(r, c.face.lighter(106), c.face.darker(104)));
        else
            p.fillRect(r, k.dark ? c.panel : Mix(c.window, c.panel, 0.5));
        p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), Fade(c.border, 0.5));
    });
    controls.Add("scopebar", 16, 44, [this](QPainter& p, const QRectF& r, double s) {
        p.fillRect(r, c.panel);
        p.fillRect(QRectF(r.left(), r.bottom() - s, r.width(), s), Fade(c.border, 0.7));
    });
}

// Draws one icon piece in three states for each tool button element. Its key is "ti." plus the
// icon name, which MakeToolButtons links as each button's face.
void Builder::DrawToolIconPieces()
{
    // In the look's glyph colour (a touch look of iOS: its accent), lighter when hot, the accent
    // when pressed; the item buttons keep their red and green.
    const bool ios = k.style->kind == builtin::tkIOS;
    for (const builtin::ToolButtonElement& b : builtin::ToolButtonElements()) {
        const QString icon = QLatin1String(b.icon);
        // These two icons keep their own colours in every state; only their lightness shifts.
        const bool fixed = icon == "deleteitem" || icon == "additem";
        const QColor base = !fixed ? (ios ? c.accent : c.glyph) : icon == "deleteitem" ? QColor("#e0443e") : QColor("#2eaa55");
        States(controls, ToolIconPiece(icon), ToolIconSize, ToolIconSize, [this, icon, base, ios, fixed](QPainter& p, QRectF r, double, St st) {
            QColor colour = base;
            if (st == H)
                colour = fixed || ios ? base.lighter(115) : c.text;
            else if (st == P)
                colour = fixed ? base.darker(120) : ios ? Fade(c.accent, 0.45) : c.accent;
            DrawToolIcon(p, r, icon, colour);
        }, {N, H, P});
    }
    // Touch looks get a 44-square tool face, which MakeToolButtons attaches to the SpeedButton as
    // its bordered face.
    if (k.mobile()) // the face of a touch look's icon buttons
        States(controls, "toolicon", 44, 44, [this](QPainter& p, QRectF r, double s, St st) { FaceArt(p, r, s, st, true); },
               {N, H, P});
}

// Fills both atlases for the look, and must run before any Make* method, because those link to
// pieces by key and test for them with Has.
void Builder::DrawPieces()
{
    // A frameless touch look needs no frame pieces, but still needs "client", because MakeForm
    // makes a Client object in every case.
    if (k.frameWidth > 0 || !k.mobile())
        DrawFormPieces();
    else
        form.Add("client", 8, 8, [this](QPainter& p, const QRectF& r, double) { p.fillRect(r, c.window); });
    DrawControlPieces();
    // The accessory and tool icon pieces are drawn only for FireMonkey looks, and MakeLists and
    // MakeToolButtons use them only under that same condition.
    if (k.fmx()) {
        DrawListPieces();
        DrawToolIconPieces();
    }
    if (k.mobile())
        DrawTouchPieces();
}

// ---------------------------------------------------------------- objects

void Builder::MakeForm()
{
    // Creates the Form object: on desktop looks a title with the system menu, caption buttons and
    // caption text, plus the three borders; on every look a client filled in the window colour.
    const int W = 320, Hh = 240;
    TSeStyleObject* formObj = Top("Form", TRect(0, 0, W, Hh), TSeKind::skForm);
    // The "[FMX]" tag is what CanTestVCLStyle refuses when it decides whether to offer the VCL
    // test.
    if (k.fmx())
        formObj->SetParams("[FMX]");
    auto* image = Obj<TSeStyleObject>(formObj, "Image", A::saClient, TRect(0, 0, W, Hh));
    if (!k.mobile()) {
        const int tw = std::max(k.frameWidth, int(std::ceil(k.radius))) + 3;
        auto* title = Act(image, "Title", A::saMostTop, TRect(0, 0, W, k.titleHeight), form, "title");
        title->SetKind(TSeKind::skCaption);
        Margins(title, tw, 5, tw, 3);
        // The caption strip on the left is 26 wide when the title is left-aligned, which leaves
        // room for the system menu icon, and 6 wide when the title is centred.
        auto* caption = Obj<TSeStyleObject>(title, "Caption", A::saLeft, TRect(0, 0, k.centerTitle ? 6 : 26, k.titleHeight));
        auto* sysMenu = Obj<TSeSystemButton>(caption, "btnSysMenu", A::saClient, caption->BoundsRect());
        sysMenu->SetAction(TSeAction::sbaSysMenu);
        // Centres a 16-high icon: a title height of 30 gives top and bottom margins of 7.
        Margins(sysMenu, 6, (k.titleHeight - 16) / 2, 4, (k.titleHeight - 16) / 2);
        auto* buttons = Obj<TSeStyleObject>(title, "sysButtons", A::saClient, TRect(26, 0, W, k.titleHeight));
        // The objects are a little wider than their pieces, 27 against 25 for boxes. The pieces
        // are centred (tsCenter), so the extra width becomes spacing.
        const QSize bs = k.captionButtons == CaptionButtons::Boxes ? QSize(27, k.titleHeight)
                         : k.captionButtons == CaptionButtons::Dots ? QSize(20, k.titleHeight)
                                                                    : QSize(46, k.titleHeight - 1);
        const A side = k.captionButtons == CaptionButtons::Dots ? A::saLeft : A::saRight;
        const struct { const char* name; const char* key; TSeAction action; } defs[] = {
            {"btnClose", "close", TSeAction::sbaClose}, {"btnMax", "max", TSeAction::sbaMaximize},
            {"btnRes", "res", TSeAction::sbaRestore}, {"btnMin", "min", TSeAction::sbaMinimize}};
        const char* const order[] = {"btnClose", "btnMin", "btnMax", "btnRes"};
        // Dots are left-aligned and made in the order close, minimize, maximize, restore. The
        // other looks are right-aligned and made in the order close, maximize, restore, minimize.
        // The inner loop only looks up each name's key and action in defs.
        for (const char* name : k.captionButtons == CaptionButtons::Dots ? std::vector<const char*>(order, order + 4)
                                                                         : std::vector<const char*>{"btnClose", "btnMax", "btnRes", "btnMin"}) {
            for (const auto& d : defs) {
                if (QString(d.name) != name)
                    continue;
                auto* b = Pic<TSeSystemButton>(buttons, d.name, side, TRect(0, 0, bs.width(), bs.height()), form,
                                               QString(d.key) + ".n", TscTileStyle::tsCenter);
                b->SetAction(d.action);
                // The active-window picture is the F piece; N is drawn for an inactive window and
                // goes in the normal link.
                Link(b->ActiveBitmap(), form, QString(d.key) + ".f");
                Link(b->BitmapHot(), form, QString(d.key) + ".h");
                Link(b->BitmapPressed(), form, QString(d.key) + ".p");
            }
        }
        auto* captionTitle = Obj<TSeActiveObject>(buttons, "CaptionTitle", A::saClient, TRect(0, 0, 100, k.titleHeight));
        // The skTitle object is the title that CanTestVCLStyle looks for. It takes the inactive
        // caption font normally and the active one when its window is active.
        captionTitle->SetKind(TSeKind::skTitle);
        captionTitle->SetFont(doc.Fonts()->GetFont(TSeStyleFont::ktfCaptionTextInactive));
        captionTitle->SetActiveFont(doc.Fonts()->GetFont(TSeStyleFont::ktfCaptionTextNormal));
        captionTitle->SetActiveColor(clNone);
        captionTitle->SetTextAlign(k.centerTitle ? TSeTextAlign::taCenter : TSeTextAlign::taLeft);
        captionTitle->SetTextMarginLeft(k.centerTitle ? 0 : 2);
        captionTitle->SetTextMarginTop(0);
        // Uses the look's frameWidth unchanged; DrawFormPieces draws these pieces at least one
        // pixel wide.
        const int fw = k.frameWidth;
        auto* left = Act(image, "LeftBorder", A::saLeft, TRect(0, 0, fw, 100), form, "left");
        left->SetKind(TSeKind::skLeft);
        auto* right = Act(image, "RightBorder", A::saRight, TRect(0, 0, fw, 100), form, "right");
        right->SetKind(TSeKind::skRight);
        auto* bottom = Act(image, "BottomBorder", A::saBottom, TRect(0, 0, W, fw), form, "bottom");
        bottom->SetKind(TSeKind::skBottom);
        // The bottom border's side margins match the frame width, so its corners, where the darker
        // side lines run, are not stretched.
        Margins(bottom, fw, 0, fw, 0);
    }
    auto* client = Pic(image, "Client", A::saClient, TRect(0, 0, W, Hh), form, "client");
    client->SetKind(TSeKind::skClient);
    client->SetColor(ToTColor(c.window));
    // The client is not masked, so it paints its full rectangle in the window colour.
    client->SetMasked(false);
}

// Creates the ToolWindow object: a 22-high title with a single close button and small caption
// text, the borders and a client. FireMonkey looks also get a MacTitle object that reuses the tool
// title pieces.
void Builder::MakeToolWindow()
{
    const int W = 200, Hh = 140, th = 22, fw = k.frameWidth;
    TSeStyleObject* tool = Top("ToolWindow", TRect(0, 0, W, Hh), TSeKind::skForm);
    if (k.fmx())
        tool->SetParams("[FMX]");
    auto* image = Obj<TSeStyleObject>(tool, "Image", A::saClient, TRect(0, 0, W, Hh));
    const int tw = std::max(fw, int(std::ceil(k.radius))) + 3;
    auto* title = Act(image, "Title", A::saMostTop, TRect(0, 0, W, th), form, "tooltitle");
    title->SetKind(TSeKind::skCaption);
    Margins(title, tw, 5, tw, 3);
    Obj<TSeStyleObject>(title, "Caption", A::saLeft, TRect(0, 0, 4, th));
    auto* titleCaption = Obj<TSeStyleObject>(title, "TitleCaption", A::saClient, TRect(4, 0, W, th));
    auto* buttons = Obj<TSeStyleObject>(titleCaption, "sysButtons", A::saClient, TRect(4, 0, W, th));
    // The object sizes differ from the "toolclose" piece sizes; the pieces are centred in them.
    const QSize bs = k.captionButtons == CaptionButtons::Boxes ? QSize(21, th) : k.captionButtons == CaptionButtons::Dots ? QSize(18, th) : QSize(30, th - 1);
    auto* close = Pic<TSeSystemButton>(buttons, "btnClose", k.captionButtons == CaptionButtons::Dots ? A::saLeft : A::saRight,
                                       TRect(0, 0, bs.width(), bs.height()), form, "toolclose.n", TscTileStyle::tsCenter);
    close->SetAction(TSeAction::sbaClose);
    Link(close->ActiveBitmap(), form, "toolclose.f");
    Link(close->BitmapHot(), form, "toolclose.h");
    Link(close->BitmapPressed(), form, "toolclose.p");
    auto* text = Obj<TSeActiveObject>(buttons, "Caption", A::saClient, TRect(0, 0, 100, th));
    // Takes a local copy of the small inactive caption font and passes its address. The active
    // font is passed straight from the table.
    TFont small(*doc.Fonts()->GetFont(TSeStyleFont::ktfSmCaptionTextInactive));
    text->SetFont(&small);
    text->SetActiveFont(doc.Fonts()->GetFont(TSeStyleFont::ktfSmCaptionTextNormal));
    text->SetActiveColor(clNone);
    text->SetTextAlign(k.centerTitle ? TSeTextAlign::taCenter : TSeTextAlign::taLeft);
    text->SetTextMarginLeft(2);
    // Unlike MakeForm, the border widths here are raised to at least 1.
    const int w = std::max(1, fw);
    Act(image, "LeftBorder", A::saLeft, TRect(0, 0, w, 50), form, "left")->SetKind(TSeKind::skLeft);
    Act(image, "RightBorder", A::saRight, TRect(0, 0, w, 50), form, "right")->SetKind(TSeKind::skRight);
    auto* bottom = Act(image, "BottomBorder", A::saBottom, TRect(0, 0, W, w), form, "bottom");
    bottom->SetKind(TSeKind::skBottom);
    Margins(bottom, w, 0, w, 0);
    auto* client = Pic(image, "Client", A::saClient, TRect(0, 0, W, Hh), form, "client");
    client->SetKind(TSeKind::skClient);
    client->SetColor(ToTColor(c.window));
    client->SetMasked(false);

    if (k.fmx()) {
        TSeStyleObject* mac = Top("MacTitle", TRect(0, 0, 200, 22));
        auto* macImage = Act(mac, "Image", A::saClient, TRect(0, 0, 200, 22), form, "tooltitle");
        Margins(macImage, tw, 5, tw, 3);
    }
}

// Creates Button and SpeedButton with the same structure, a face plus text. SpeedButton differs in
// its tool pieces, its tool item fonts and a glyph object. CategoryButtons gets a face that mixes
// the category band with the tool states.
void Builder::MakeButtons()
{
    const int h = k.controlHeight;
    for (const char* name : {"Button", "SpeedButton"}) {
        const bool tool = QString(name) == "SpeedButton";
        TSeStyleObject* top = Top(name, TRect(0, 0, buttonW, h));
        // SpeedButton faces use "tool", whose normal piece is left empty, so the button is flat
        // until it is hovered.
        auto* face = Btn(top, "Face", A::saClient, TRect(0, 0, buttonW, h), controls, tool ? "tool" : "button");
        Margins(face, m);
        face->SetColor(ToTColor(c.face));
        auto* text = Text(top, "Text", A::saClient, TRect(0, 0, buttonW, h), tool ? TSeStyleFont::ktfToolItemTextNormal : TSeStyleFont::ktfButtonTextNormal,
                          tool ? TSeStyleFont::ktfToolItemTextHot : TSeStyleFont::ktfButtonTextHot,
                          tool ? TSeStyleFont::ktfToolItemTextSelected : TSeStyleFont::ktfButtonTextPressed,
                          tool ? TSeStyleFont::ktfToolItemTextHot : TSeStyleFont::ktfButtonTextFocused,
                          tool ? TSeStyleFont::ktfToolItemTextDisabled : TSeStyleFont::ktfButtonTextDisabled);
        (void)text;
        if (!tool)
            top->SetFocusEffect(k.fmx() && !k.mobile() && k.shape == Shape::Classic);
        else // the icon of glyph buttons, offered by the object templates
            Btn(top, "Glyph", A::saNone, TRect(0, 0, 0, 0), controls, "glyph", TscTileStyle::tsCenter);
    }
    TSeStyleObject* cat = Top("CategoryButtons", TRect(0, 0, 120, 24));
    auto* catFace = Obj<TSeButtonObject>(cat, "Face", A::saClient, TRect(0, 0, 120, 24));
    Link(catFace->Bitmap(), controls, "category");
    Link(catFace->BitmapHot(), controls, "tool.h");
    Link(catFace->BitmapPressed(), controls, "tool.p");
    Link(catFace->BitmapFocused(), controls, "tool.f");
    // Normal and disabled share the category band, while hot, pressed and focused borrow the tool
    // faces.
    Link(catFace->BitmapDisabled(), controls, "category");
    catFace->SetTileStyle(TscTileStyle::tsStretch);
    catFace->SetBorderTileStyle(TscTileStyle::tsStretch);
    Margins(catFace, 4);
}

void Builder::MakeEdits()
{
    const int h = k.controlHeight, W = 120;
    // The horizontal text margin is 8 on touch looks and 4 elsewhere. It serves as the frame's
    // side margins and the text's left margin.
    const int cm = k.shape == Shape::Touch ? 8 : 4;
    // Centres a line of text about fontSize*4/3+4 high: control height 24 with font size 9 gives
    // 12+4 = 16 and (24-16)/2 = 4. The margin is never below 2.
    const int vm = std::max(2, (h - (k.fontSize * 4 / 3 + 4)) / 2);
    TSeStyleObject* edit = Top("Edit", TRect(0, 0, W, h));
    edit->SetFocusEffect(k.fmx() && !k.mobile() && k.shape == Shape::Classic);
    auto* frame = Obj<TSeStyleObject>(edit, "Frame", A::saClient, TRect(0, 0, W, h));
    Margins(frame, cm, vm, cm, vm);
    auto* bitmap = Btn(frame, "bitmap", A::saClient, TRect(0, 0, W, h), controls, "edit");
    // An underlined edit keeps its line and end ticks whole in its bottom margin, so that a
    // memo stretches only the empty middle.
    const int editBottom = k.shape == Shape::Touch && k.android() ? 8 : 3;
    Margins(bitmap, 3, 3, 3, editBottom);
    bitmap->SetColor(ToTColor(c.edit));
    auto* text = Text(edit, "Text", A::saClient, TRect(0, 0, W, h), TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextHot,
                      TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextFocused, TSeStyleFont::ktfEditBoxTextDisabled);
    // Edits override Text's centring: their text starts cm in from the left.
    text->SetTextAlign(TSeTextAlign::taLeft);
    text->SetTextMarginLeft(cm);

    TSeStyleObject* combo = Top("ComboBox", TRect(0, 0, W, h));
    combo->SetColor(clNone);
    auto* cframe = Obj<TSeStyleObject>(combo, "Frame", A::saClient, TRect(0, 0, W, h));
    // The combo frame keeps 20 on the right for its 18-wide button.
    Margins(cframe, cm, vm, 20, vm);
    auto* cbitmap = Btn(cframe, "bitmap", A::saClient, TRect(0, 0, W, h), controls, "edit");
    Margins(cbitmap, 3, 3, 3, editBottom);
    cbitmap->SetColor(ToTColor(c.edit));
    // The button sits on the combo's bitmap, so "combobtn" is drawn inset to stay inside the edit
    // border.
    auto* button = Btn(cbitmap, "Button", A::saRight, TRect(W - 18, 0, W, h), controls, "combobtn");
    Margins(button, 3);
    // Its 8 by 5 bounds match the "arrowdown" piece, which is centred.
    auto* arrow = Btn(button, "Arrow", A::saCenter, TRect(0, 0, 8, 5), controls, "arrowdown", TscTileStyle::tsCenter);
    arrow->SetColor(clWhite);
    // A zero-sized object: it carries only the combo item fonts.
    auto* ctext = Text(combo, "Text", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfComboBoxItemNormal, TSeStyleFont::ktfComboBoxItemHot,
                       TSeStyleFont::ktfComboBoxItemSelected, TSeStyleFont::ktfComboBoxItemFocused, TSeStyleFont::ktfComboBoxItemDisabled);
    (void)ctext;

    TSeStyleObject* box = Top("FMBox", TRect(0, 0, W, h));
    // The value box face is the edit-like "box" piece only where BoxesAsEdits holds; otherwise it
    // is an ordinary button face.
    auto* face = Btn(box, "Face", A::saClient, TRect(0, 0, W, h), controls, BoxesAsEdits() ? "box" : "button");
    Margins(face, m);
    auto* comboArrow = Btn(face, "ComboArrow", A::saRight, TRect(W - 18, 0, W, h), controls, "arrowdown", TscTileStyle::tsCenter);
    (void)comboArrow;
    Pic(box, "PopupArrow", A::saNone, TRect(0, 0, 0, 0), controls, "updown", TscTileStyle::tsCenter);
}

void Builder::MakeChecks()
{
    // Each row is at least 20 high and at least 4 more than the check size.
    const int cs = k.checkSize, h = std::max(cs + 4, 20), W = 120;
    for (const char* name : {"Checkbox", "Radiobutton", "ListCheckbox"}) {
        const bool radio = QString(name) == "Radiobutton";
        TSeStyleObject* top = Top(name, TRect(0, 0, W, h));
        const bool list = QString(name) == "ListCheckbox";
        const bool small = list && SmallListChecks();
        const QString key = radio ? "radio" : small ? "lcheck" : "check";
        // Unchecked and Checked stand side by side in columns of the check size plus 4. A size of
        // 13 gives 17-wide columns, and the text starts at 34.
        const int colW = (small ? ListCheckSize : cs) + 4;
        Btn(top, "Unchecked", A::saLeft, TRect(0, 0, colW, h), controls, key + "off", TscTileStyle::tsCenter);
        Btn(top, "Checked", A::saLeft, TRect(colW, 0, 2 * colW, h), controls, key + "on", TscTileStyle::tsCenter);
        // ListCheckbox supplies only the two pictures; it has no text.
        if (list)
            continue;
        const bool cb = !radio;
        auto* text = Text(top, "Text", A::saClient, TRect(2 * colW, 0, W, h),
                          cb ? TSeStyleFont::ktfCheckBoxTextNormal : TSeStyleFont::ktfRadioButtonTextNormal,
                          cb ? TSeStyleFont::ktfCheckBoxTextHot : TSeStyleFont::ktfRadioButtonTextHot,
                          cb ? TSeStyleFont::ktfCheckBoxTextPressed : TSeStyleFont::ktfRadioButtonTextPressed,
                          cb ? TSeStyleFont::ktfCheckBoxTextFocused : TSeStyleFont::ktfRadioButtonTextFocused,
                          cb ? TSeStyleFont::ktfCheckBoxTextDisabled : TSeStyleFont::ktfRadioButtonTextDisabled);
        text->SetTextAlign(TSeTextAlign::taLeft);
        text->SetTextMarginLeft(4);
        // Of the check controls, only the check box gets the focus effect.
        if (cb)
            top->SetFocusEffect(k.fmx() && !k.mobile() && k.shape == Shape::Classic);
    }
}

// Creates the Scrollbar sample: a square with the vertical bar down the right and the horizontal
// one along the bottom, their end buttons with arrows, and a slider on each.
void Builder::MakeScrollBar()
{
    const int ss = std::max(k.scrollSize, 8), L = 120;
    TSeStyleObject* bar = Top("Scrollbar", TRect(0, 0, L + ss, L + ss));
    if (k.mobile())
        bar->SetParams("[SMALLSTYLE]");
    // The vertical bar on the right, the horizontal one at the bottom.
    Pic(bar, "VertFrame", A::saNone, TRect(L, 0, L + ss, L), controls, "sbtrackv");
    Pic(bar, "HorzFrame", A::saNone, TRect(0, L, L, L + ss), controls, "sbtrackh");
    const struct { const char* name; const char* arrow; TRect r; int aw, ah; } buttons[] = {
        {"TopButton", "arrowu", TRect(L, 0, L + ss, ss), 7, 4},
        {"BottomButton", "arrowd", TRect(L, L - ss, L + ss, L), 7, 4},
        {"LeftButton", "arrowl", TRect(0, L, ss, L + ss), 4, 7},
        {"RightButton", "arrowr", TRect(L - ss, L, L, L + ss), 4, 7}};
    for (const auto& b : buttons) {
        auto* button = Obj<TSeButtonObject>(bar, b.name, A::saNone, b.r);
        // The buttons link the four states drawn for "sbbtn"; focused has no piece and is not
        // linked.
        Link(button->Bitmap(), controls, "sbbtn.n");
        Link(button->BitmapHot(), controls, "sbbtn.h");
        Link(button->BitmapPressed(), controls, "sbbtn.p");
        Link(button->BitmapDisabled(), controls, "sbbtn.d");
        button->SetTileStyle(TscTileStyle::tsStretch);
        button->SetBorderTileStyle(TscTileStyle::tsStretch);
        Margins(button, 3);
        auto* arrow = Obj<TSeButtonObject>(button, "Arrow", A::saCenter, TRect(0, 0, b.aw, b.ah));
        Link(arrow->Bitmap(), controls, QString(b.arrow) + ".n");
        Link(arrow->BitmapHot(), controls, QString(b.arrow) + ".h");
        Link(arrow->BitmapPressed(), controls, QString(b.arrow) + ".p");
        Link(arrow->BitmapDisabled(), controls, QString(b.arrow) + ".d");
        arrow->SetTileStyle(TscTileStyle::tsCenter);
    }
    // The slider positions along the tracks are sample places only.
    auto* vslider = Obj<TSeButtonObject>(bar, "VertSlider", A::saNone, TRect(L, ss + 10, L + ss, ss + 50));
    auto* hslider = Obj<TSeButtonObject>(bar, "HorzSlider", A::saNone, TRect(ss + 10, L, ss + 60, L + ss));
    for (auto [slider, key] : {std::pair{vslider, QString("sliderv")}, std::pair{hslider, QString("sliderh")}}) {
        Link(slider->Bitmap(), controls, key + ".n");
        Link(slider->BitmapHot(), controls, key + ".h");
        Link(slider->BitmapPressed(), controls, key + ".p");
        Link(slider->BitmapFocused(), controls, key + ".f");
        Link(slider->BitmapDisabled(), controls, key + ".d");
        slider->SetTileStyle(TscTileStyle::tsStretch);
        slider->SetBorderTileStyle(TscTileStyle::tsStretch);
        // Touch sliders are thin pills and take a margin of 2 instead of 4.
        Margins(slider, k.shape == Shape::Touch ? 2 : 4);
        slider->SetColor(ToTColor(c.thumb));
    }
    // Grips appear on desktop looks only.
    if (!k.mobile()) {
        Pic(vslider, "Grip", A::saCenter, TRect(0, 0, 7, 8), controls, "gripv", TscTileStyle::tsCenter);
        Pic(hslider, "Grip", A::saCenter, TRect(0, 0, 8, 7), controls, "griph", TscTileStyle::tsCenter);
    }
}

// Creates the status bar, tool bar, menu bar, popup menu and group box objects.
void Builder::MakeBars()
{
    const int W = 240;
    TSeStyleObject* status = Top("Statusbar", TRect(0, 0, W, 22));
    auto* frame = Pic(status, "Frame", A::saClient, TRect(0, 0, W, 22), controls, "statusframe");
    Margins(frame, 2, 3, 2, 2);
    auto* panel = Pic(frame, "Panel", A::saLeft, TRect(0, 0, 100, 22), controls, "statuspanel");
    Margins(panel, 3);
    Pic(frame, "Gripper", A::saRight, TRect(W - 16, 0, W, 22), controls, "gripper", TscTileStyle::tsCenter);
    // A zero-sized object that carries only the status panel fonts.
    Text(status, "Text", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfStatusPanelTextNormal, TSeStyleFont::ktfStatusPanelTextNormal,
         TSeStyleFont::ktfStatusPanelTextNormal, TSeStyleFont::ktfStatusPanelTextNormal, TSeStyleFont::ktfStatusPanelTextDisabled);

    TSeStyleObject* toolbar = Top("Toolbar", TRect(0, 0, W, 28));
    Margins(Pic(toolbar, "Frame", A::saClient, TRect(0, 0, W, 28), controls, "toolbar"), 2);

    TSeStyleObject* menubar = Top("Menubar", TRect(0, 0, W, 22));
    // The menu bar frame is a button object, but only its normal link is set; the other states
    // stay unassigned.
    auto* mframe = Obj<TSeButtonObject>(menubar, "Frame", A::saClient, TRect(0, 0, W, 22));
    Link(mframe->Bitmap(), controls, "menubar");
    mframe->SetTileStyle(TscTileStyle::tsStretch);
    mframe->SetBorderTileStyle(TscTileStyle::tsStretch);
    Margins(mframe, 2);
    mframe->SetColor(ToTColor(c.panel));
    // Menu bar items are active bitmaps: an empty normal piece and a hot piece, with the selected
    // item font while active.
    auto* item = Act(mframe, "Item", A::saLeft, TRect(0, 0, 48, 22), controls, "menuitem");
    Margins(item, 3);
    item->SetFont(doc.Fonts()->GetFont(TSeStyleFont::ktfMenuItemTextNormal));
    item->SetActiveFont(doc.Fonts()->GetFont(TSeStyleFont::ktfMenuItemTextSelected));
    item->SetTextAlign(TSeTextAlign::taCenter);
    Margins(Pic(menubar, "NCFrame", A::saNone, TRect(0, 0, 0, 0), controls, "menubar"), 2);
    auto* toolItem = Text(menubar, "ToolbarItem", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfToolItemTextNormal, TSeStyleFont::ktfToolItemTextHot,
                          TSeStyleFont::ktfToolItemTextSelected, TSeStyleFont::ktfToolItemTextSelected, TSeStyleFont::ktfToolItemTextDisabled);
    (void)toolItem;

    TSeStyleObject* popup = Top("PopupMenu", TRect(0, 0, 140, 60));
    auto* pframe = Pic(popup, "Frame", A::saClient, TRect(0, 0, 140, 60), controls, "popup");
    Margins(pframe, 4);
    auto* content = Obj<TSeStyleObject>(pframe, "Content", A::saNone, TRect(0, 0, 0, 0));
    Margins(content, 3);
    auto* pitem = Act(pframe, "Item", A::saNone, TRect(3, 3, 137, 25), controls, "popupitem");
    Margins(pitem, 3);
    pitem->SetFont(doc.Fonts()->GetFont(TSeStyleFont::ktfPopupMenuItemTextNormal));
    pitem->SetActiveFont(doc.Fonts()->GetFont(TSeStyleFont::ktfPopupMenuItemTextSelected));
    // Item text starts 28 in, leaving room for an item's glyph.
    pitem->SetTextMarginLeft(28);
    // Side margins only, so the separator stretches in width but keeps its line's height as drawn.
    Margins(Pic(pframe, "Separator", A::saNone, TRect(3, 27, 137, 34), controls, "separator"), 3, 0, 3, 0);

    TSeStyleObject* group = Top("Groupbox", TRect(0, 0, 160, 90));
    // The top margin is the frame's start plus 4, so the stretched part begins below the caption.
    Margins(Pic(group, "Frame", A::saClient, TRect(0, 0, 160, 90), controls, "groupbox"), 5, GroupBoxTop() + 4, 5, 5);
    auto* gcaption = Text(group, "Caption", A::saNone, TRect(10, 0, 70, 14), TSeStyleFont::ktfGroupBoxTextNormal, TSeStyleFont::ktfGroupBoxTextNormal,
                          TSeStyleFont::ktfGroupBoxTextNormal, TSeStyleFont::ktfGroupBoxTextNormal, TSeStyleFont::ktfGroupBoxTextDisabled);
    // The caption is filled with the window colour, which hides the frame line where the caption
    // crosses it.
    gcaption->SetColor(ToTColor(c.window));
    gcaption->SetTextAlign(TSeTextAlign::taCenter);
}

// Creates the ListBox object with its frame and item, and the FireMonkey extras: accessories, the
// grid line colour, group headers and, on touch looks, grouped rows, headers, footers and detail
// text. It also creates the Header object.
void Builder::MakeLists()
{
    // Touch rows are 44 high, desktop rows 20.
    const int W = 140, Hh = 100, ih = k.mobile() ? 44 : 20;
    TSeStyleObject* list = Top("ListBox", TRect(0, 0, W, Hh));
    list->SetColor(ToTColor(c.list));
    list->SetFocusEffect(k.fmx() && !k.mobile() && k.shape == Shape::Classic);
    auto* frame = Pic(list, "Frame", A::saClient, TRect(0, 0, W, Hh), controls, "listframe");
    Margins(frame, 3);
    frame->SetColor(ToTColor(c.list));
    auto* item = Act(frame, "Item", A::saNone, TRect(2, 2, W - 2, 2 + ih), controls, "listitem");
    Margins(item, 3);
    item->SetFont(doc.Fonts()->GetFont(TSeStyleFont::ktfListItemTextNormal));
    item->SetActiveFont(doc.Fonts()->GetFont(TSeStyleFont::ktfListItemTextSelected));
    item->SetTextMarginLeft(4);
    if (k.fmx()) {
        for (const auto& [name, key] : {std::pair{"AccessoryMore", "accmore"}, std::pair{"AccessoryCheckMark", "acccheck"},
                                        std::pair{"AccessoryDetail", "accdetail"}}) {
            // Skips an accessory whose piece was not drawn, so a look without the list pieces just
            // lacks those objects.
            if (!controls.Has(QString(key) + ".n"))
                continue;
            Act(list, name, A::saNone, TRect(0, 0, 0, 0), controls, key, TscTileStyle::tsCenter);
        }
    }
    // Grid lines: where lists are as dark as the page, the export draws them in the border colour,
    // which glares when it is far brighter than the list; a softer line of their own.
    if (k.fmx() && k.dark && c.list == c.window && Contrast(c.border, c.list) > 7) {
        auto* line = Obj<TSeStyleObject>(list, "LineColor", A::saNone, TRect(0, 0, 0, 0));
        // Writes the line colour into Params as "x" and uppercase ARGB hex without the "#": a
        // colour whose name(HexArgb) is "#ff404040" gives "xFF404040".
        line->SetParams(QStringLiteral("x") + Mix(c.border, c.list, 0.75).name(QColor::HexArgb).mid(1).toUpper());
    }
    if (k.fmx() && !k.mobile()) // group headers of their own, without the column divider of 'Header'
        for (const char* name : {"PlainHeader", "GroupHeader"}) {
            auto* header = Pic(list, name, A::saNone, TRect(0, 0, 0, 0), controls, "listheader");
            Margins(header, 2);
            Text(header, "Text", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfHeaderSectionTextNormal, TSeStyleFont::ktfHeaderSectionTextHot,
                 TSeStyleFont::ktfHeaderSectionTextPressed, TSeStyleFont::ktfHeaderSectionTextNormal, TSeStyleFont::ktfHeaderSectionTextDisabled);
        }
    if (k.mobile()) // a touch look's list has no edge: its drop-down lists get the menus' framed card
        Margins(Pic(list, "PopupFrame", A::saNone, TRect(0, 0, 0, 0), controls, "popup"), 4);
    if (k.mobile()) {
        Margins(Act(list, "PlainItem", A::saNone, TRect(0, 0, 0, 0), controls, "row"), 2);
        for (const auto& [name, key] : {std::pair{"GroupItemTop", "rowtop"}, std::pair{"GroupItemMiddle", "row"},
                                        std::pair{"GroupItemBottom", "rowbottom"}, std::pair{"GroupItemSingle", "rowsingle"}})
            Margins(Act(list, name, A::saNone, TRect(0, 0, 0, 0), controls, key), QString(key) == "row" ? 2 : 11);
        Pic(list, "Separator", A::saNone, TRect(0, 0, 0, 0), controls, "rowline");
        for (const char* name : {"PlainHeader", "GroupHeader", "Header", "Footer"}) {
            auto* header = Pic(list, name, A::saNone, TRect(0, 0, 0, 0), controls, "listheader");
            Margins(header, 2);
            auto* t = Text(header, "Text", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfHeaderSectionTextNormal, TSeStyleFont::ktfHeaderSectionTextHot,
                           TSeStyleFont::ktfHeaderSectionTextPressed, TSeStyleFont::ktfHeaderSectionTextNormal, TSeStyleFont::ktfHeaderSectionTextDisabled);
            (void)t;
        }
        Text(list, "BasicText", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfListItemTextNormal, TSeStyleFont::ktfListItemTextHot,
             TSeStyleFont::ktfListItemTextSelected, TSeStyleFont::ktfListItemTextFocused, TSeStyleFont::ktfListItemTextDisabled);
        auto* detail = Text(list, "DetailText", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfListItemTextNormal, TSeStyleFont::ktfListItemTextHot,
                            TSeStyleFont::ktfListItemTextSelected, TSeStyleFont::ktfListItemTextFocused, TSeStyleFont::ktfListItemTextDisabled);
        TFont f(*detail->Font());
        // The detail text is two points smaller, but not below 8, and coloured between text and
        // window.
        f.SetSize(std::max(8, k.fontSize - 2));
        f.SetColor(ToTColor(Mix(c.text, c.window, 0.45)));
        detail->SetFont(&f);
    }

    TSeStyleObject* header = Top("Header", TRect(0, 0, 160, 22));
    auto* section = Btn(header, "Section", A::saLeft, TRect(0, 0, 80, 22), controls, "header");
    // "header" has no focused or disabled piece, so focused reuses the hot piece and disabled the
    // normal one.
    Link(section->BitmapFocused(), controls, "header.h");
    Link(section->BitmapDisabled(), controls, "header.n");
    Margins(section, 2);
}

void Builder::MakeTabs()
{
    // Tabs are 40 high on touch looks and 24 on desktop looks.
    const int W = 200, Hh = 100, th = k.mobile() ? 40 : 24;
    TSeStyleObject* tabs = Top("Tabs", TRect(0, 0, W, Hh));
    // The pane starts one row above the tabs' bottom, so a selected classic tab, drawn s lower,
    // covers the pane's top border.
    auto* frame = Obj<TSeStyleObject>(tabs, "Frame", A::saNone, TRect(0, th - 1, W, Hh));
    frame->SetColor(ToTColor(c.window));
    Margins(Pic(frame, "bitmap", A::saClient, TRect(0, th - 1, W, Hh), controls, "tabpane"), 4);
    auto* tab = Btn(tabs, "Tab", A::saNone, TRect(2, 0, 72, th), controls, "tab");
    // "tab" has no disabled piece, so disabled tabs show the normal one.
    Link(tab->BitmapDisabled(), controls, "tab.n");
    tab->SetTextAlign(TSeTextAlign::taCenter);
    tab->SetFont(doc.Fonts()->GetFont(TSeStyleFont::ktfTabTextActiveNormal));
    Margins(tab, 4, 4, 4, 3);
    if (k.mobile()) {
        // The mask and dot pieces exist only on touch looks, drawn by DrawTouchPieces.
        auto* mask = Act(tabs, "GlyphMask", A::saNone, TRect(0, 0, 0, 0), controls, "tabglyph", TscTileStyle::tsCenter);
        (void)mask;
        Text(tabs, "ImageText", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfTabTextInactiveNormal, TSeStyleFont::ktfTabTextInactiveHot,
             TSeStyleFont::ktfTabTextActiveNormal, TSeStyleFont::ktfTabTextActiveNormal, TSeStyleFont::ktfTabTextInactiveDisabled);
        Act(tabs, "Dot", A::saNone, TRect(0, 0, 0, 0), controls, "tabdot", TscTileStyle::tsCenter);
    }
}

// Creates the progress bar, track bar and switch. Their sizes are read back from the atlas rects
// of pieces drawn by DrawControlPieces, so this must run after DrawPieces.
void Builder::MakeRanges()
{
    const int W = 150;
    const TRect pr = controls.RectOf("progress");
    const int ph = pr.Bottom - pr.Top;
    TSeStyleObject* progress = Top("ProgressBar", TRect(0, 0, W, 60));
    auto* frame = Pic(progress, "Frame", A::saNone, TRect(0, 0, W - ph - 10, ph), controls, "progress");
    // The frame margin is half the height less 1, at most 3 and at least 1: ph 16 and ph 8 give 3,
    // and ph 6 gives 2.
    Margins(frame, std::min(3, ph / 2 - 1 > 0 ? ph / 2 - 1 : 1));
    auto* bar = Pic(frame, "BarHorz", A::saNone, TRect(1, 1, 90, ph - 1), controls, "bar");
    // The bar margin follows the same rule on the bar's height, ph-2: ph 16 gives 3, ph 8 gives 2
    // and ph 6 gives 1.
    Margins(bar, std::min(3, std::max(1, (ph - 2) / 2 - 1)));
    auto* vframe = Pic(progress, "FrameVert", A::saNone, TRect(W - ph, 0, W, 60), controls, "progressv");
    Margins(vframe, frame->MarginLeft());
    auto* vbar = Pic(vframe, "BarVert", A::saNone, TRect(W - ph + 1, 25, W - 1, 59), controls, "barv");
    // The vertical frame and bar reuse the horizontal margins.
    Margins(vbar, bar->MarginLeft());

    const TRect tr = controls.RectOf("trackh");
    const int tt = tr.Bottom - tr.Top;
    const TRect thr = controls.RectOf("thumbh.n");
    const int tw = thr.Right - thr.Left, thh = thr.Bottom - thr.Top;
    TSeStyleObject* track = Top("Trackbar", TRect(0, 0, W, 80));
    // Centres the track on the thumb: a thumb 20 high and a track 4 high give y = 8.
    const int y = (thh - tt) / 2;
    Margins(Pic(track, "TrackHorz", A::saNone, TRect(0, y, W - 30, y + tt), controls, "trackh"), 2, 0, 2, 0);
    // The hot part ends at x 70, where the horizontal thumb is centred.
    Margins(Pic(track, "TrackHotHorz", A::saNone, TRect(0, y, 70, y + tt), controls, "trackhoth"), 2, 0, 2, 0);
    Btn(track, "ThumbHorz", A::saNone, TRect(70 - tw / 2, 0, 70 - tw / 2 + tw, thh), controls, "thumbh", TscTileStyle::tsCenter);
    // The vertical track sits 15 in from the right edge, and its thumb is centred on it at y 40,
    // above which the hot part begins.
    const int x = W - 15 - tt / 2;
    Margins(Pic(track, "TrackVert", A::saNone, TRect(x, 0, x + tt, 80), controls, "trackv"), 0, 2, 0, 2);
    Margins(Pic(track, "TrackHotVert", A::saNone, TRect(x, 40, x + tt, 80), controls, "trackhotv"), 0, 2, 0, 2);
    Btn(track, "ThumbVert", A::saNone, TRect(x + tt / 2 - thh / 2, 40 - tw / 2, x + tt / 2 - thh / 2 + thh, 40 - tw / 2 + tw), controls, "thumbv",
        TscTileStyle::tsCenter);

    const TRect sr = controls.RectOf("switch.n");
    const int sw = sr.Right - sr.Left, sh = sr.Bottom - sr.Top;
    TSeStyleObject* sw1 = Top("Switch", TRect(0, 0, sw, sh));
    auto* sframe = Obj<TSeButtonObject>(sw1, "Frame", A::saClient, TRect(0, 0, sw, sh));
    Link(sframe->Bitmap(), controls, "switch.n");
    Link(sframe->BitmapPressed(), controls, "switch.p");
    sframe->SetTileStyle(TscTileStyle::tsStretch);
    sframe->SetBorderTileStyle(TscTileStyle::tsStretch);
    // Side margins of half the height keep the rounded ends whole: a 40 by 20 switch gets 10 on
    // each side.
    Margins(sframe, sh / 2, 0, sh / 2, 0);
    Btn(sw1, "Thumb", A::saNone, TRect(0, 0, sh, sh), controls, "switchthumb", TscTileStyle::tsCenter);
}

// Creates the panel, the category panel group with its chevrons and text, the hint (for
// non-FireMonkey looks only) and, for some kinds, the search edit button.
void Builder::MakeMisc()
{
    TSeStyleObject* panel = Top("Panel", TRect(0, 0, 120, 60));
    // The panel's corner radius is the look's radius, rounded to whole pixels.
    panel->SetCornerRadius(int(std::round(k.radius)));
    Margins(Pic(panel, "Frame", A::saClient, TRect(0, 0, 120, 60), controls, "panel"), 3);
    auto* ptext = Text(panel, "Text", A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfPanelTextNormal, TSeStyleFont::ktfPanelTextNormal,
                       TSeStyleFont::ktfPanelTextNormal, TSeStyleFont::ktfPanelTextNormal, TSeStyleFont::ktfPanelTextDisabled);
    (void)ptext;

    TSeStyleObject* group = Top("CategoryPanelGroup", TRect(0, 0, 160, 24));
    auto* header = Pic(group, "Header", A::saClient, TRect(0, 0, 160, 24), controls, "category");
    Margins(header, 2);
    Btn(header, "ChevronClosed", A::saRight, TRect(140, 0, 160, 24), controls, "chevron", TscTileStyle::tsCenter);
    Btn(group, "ChevronOpened", A::saNone, TRect(0, 0, 0, 0), controls, "chevronup", TscTileStyle::tsCenter);
    auto* gtext = Text(group, "Text", A::saNone, TRect(6, 0, 130, 24), TSeStyleFont::ktfCategoryPanelGroupHeaderNormal,
                       TSeStyleFont::ktfCategoryPanelGroupHeaderHot, TSeStyleFont::ktfCategoryPanelGroupHeaderNormal,
                       TSeStyleFont::ktfCategoryPanelGroupHeaderNormal, TSeStyleFont::ktfCategoryPanelGroupHeaderNormal);
    gtext->SetTextAlign(TSeTextAlign::taLeft);

    if (!k.fmx()) {
        TSeStyleObject* hint = Top("Hint", TRect(0, 0, 120, 24));
        hint->SetColor(ToTColor(c.menu));
        Margins(Pic(hint, "Frame", A::saClient, TRect(0, 0, 120, 24), controls, "hint"), 4);
    }
    // Tests the kind against a set of kind flags; only those kinds get the search button's
    // magnifier glyph.
    if (k.style->kind & (builtin::tkWindows | builtin::tkMacOS | builtin::tkMetropolis | builtin::tkVCL)) {
        TSeStyleObject* search = Top("SearchEditButton", TRect(0, 0, 20, 20));
        Pic(search, "Glyph", A::saClient, TRect(0, 0, 20, 20), controls, "magnifier", TscTileStyle::tsCenter);
    }
}

// Creates the touch-only objects: the selection dots, the loupe and the popover with its arrows.
void Builder::MakeTouch()
{
    TSeStyleObject* sel = Top("Selection", TRect(0, 0, 80, 24));
    // Only the normal picture of a selection dot is read.
    for (const auto& [name, key, w] : {std::tuple{"Dot", "seldot", 12}, std::tuple{"LeftDot", "seldotl", 14},
                                       std::tuple{"RightDot", "seldotr", 14}, std::tuple{"CursorDot", "seldotc", 14}})
        Pic<TSeButtonObject>(sel, name, A::saLeft, TRect(0, 0, w + 4, 24), controls, key, TscTileStyle::tsCenter);
    TSeStyleObject* loupe = Top("Loupe", TRect(0, 0, 140, 80));
    Pic(loupe, "Circle", A::saLeft, TRect(0, 0, 80, 80), controls, "loupe", TscTileStyle::tsCenter);
    auto* rect = Pic(loupe, "Rectangle", A::saClient, TRect(80, 0, 140, 80), controls, "louperect");
    Margins(rect, 10);
    auto* content = Obj<TSeStyleObject>(rect, "Content", A::saNone, TRect(0, 0, 0, 0));
    Margins(content, 3);
    content->SetCornerRadius(7);

    TSeStyleObject* pop = Top("Popover", TRect(0, 0, 160, 100));
    // The popover frame starts 12 down, the height of the top arrow, which is placed at 68 to 92
    // so that it is centred on the 160-wide card.
    Margins(Pic(pop, "Frame", A::saNone, TRect(0, 12, 160, 100), controls, "popover"), 12);
    auto* pcontent = Obj<TSeStyleObject>(pop, "Content", A::saNone, TRect(0, 0, 0, 0));
    Margins(pcontent, 6);
    Pic(pop, "TopArrow", A::saNone, TRect(68, 1, 92, 13), controls, "poparrowt", TscTileStyle::tsCenter);
    Pic(pop, "BottomArrow", A::saNone, TRect(0, 0, 0, 0), controls, "poparrowb", TscTileStyle::tsCenter);
    Pic(pop, "LeftArrow", A::saNone, TRect(0, 0, 0, 0), controls, "poparrowl", TscTileStyle::tsCenter);
    Pic(pop, "RightArrow", A::saNone, TRect(0, 0, 0, 0), controls, "poparrowr", TscTileStyle::tsCenter);
    auto* arrowMargins = Obj<TSeStyleObject>(pop, "ArrowMargins", A::saNone, TRect(0, 0, 0, 0));
    Margins(arrowMargins, 1);

}

// Creates one top-level speed-button object per tool button element, each with its icon piece as
// the face.
void Builder::MakeToolButtons()
{
    // A touch look's icon buttons are as large as their bordered face: one of a tool button's
    // size, so that the icon fits.
    if (k.mobile())
        Margins(Btn(doc.GetObjectByName("SpeedButton"), "BorderedFace", A::saNone, TRect(0, 0, 44, 44), controls, "toolicon"), m);
    // A speed-button object per icon, the icon as its face: the export writes its tool button
    // styles from it (on the look's tool face, the icon centred).
    for (const builtin::ToolButtonElement& b : builtin::ToolButtonElements()) {
        // Each object is a FireMonkey speed button whose Params come from the element, and whose
        // face is the icon piece centred on its own.
        TSeStyleObject* top = Top(QLatin1String(b.name), TRect(0, 0, 44, 44), TSeKind::skFMXSpeedButton);
        top->SetParams(QLatin1String(b.params));
        Btn(top, "Face", A::saClient, TRect(0, 0, 44, 44), controls, ToolIconPiece(QLatin1String(b.icon)), TscTileStyle::tsCenter);
    }
}

// Creates the MultiView object with its two buttons and their texts. Build calls it only for
// tkWindowsModern.
void Builder::MakeMultiView()
{
    // The buttons of a multiview's pane: flat tool faces, the master one's caption in the
    // tool item font.
    const int h = 44, W = 200;
    TSeStyleObject* view = Top("MultiView", TRect(0, 0, W, 3 * h));
    for (const char* name : {"MasterButton", "Button"}) {
        // Both buttons stack at the top and use the "tool" faces, which are bare until hovered.
        auto* face = Btn(view, name, A::saTop, TRect(0, 0, W, h), controls, "tool");
        Margins(face, m);
    }
    for (const char* name : {"MasterText", "Text"})
        Text(view, name, A::saNone, TRect(0, 0, 0, 0), TSeStyleFont::ktfToolItemTextNormal, TSeStyleFont::ktfToolItemTextHot,
             TSeStyleFont::ktfToolItemTextSelected, TSeStyleFont::ktfToolItemTextHot, TSeStyleFont::ktfToolItemTextDisabled);
}

// ---------------------------------------------------------------- tables

void Builder::SetupFonts()
{
    TSeStyleFonts* fonts = doc.Fonts();
    TFont base;
    base.SetName(k.fontName);
    base.SetSize(k.fontSize);
    base.SetColor(ToTColor(c.text));
    base.SetStyle(0);
    textFont.Assign(&base);
    // Every entry starts as the base font, so any font not set below follows the look's face, size
    // and text colour.
    for (int i = 0; i < StyleFontCount; ++i)
        fonts->SetFont(TSeStyleFont(i), &base);
    // A size of 0 keeps the base size. Later calls override earlier ones, so the Metropolis and
    // iOS blocks below win over the general settings.
    auto set = [&](TSeStyleFont f, const QColor& color, TFontStyles style = 0, int size = 0) {
        TFont* font = fonts->GetFont(f);
        font->SetColor(ToTColor(color));
        font->SetStyle(style);
        if (size)
            font->SetSize(size);
    };
    using F = TSeStyleFont;
    const QColor dis = c.textDisabled;
    // Only classic looks with left-aligned titles use bold captions.
    const TFontStyles capStyle = k.shape == Shape::Classic && !k.centerTitle ? fsBold : 0;
    set(F::ktfCaptionTextNormal, c.titleText, capStyle);
    set(F::ktfCaptionTextInactive, c.titleTextInactive, capStyle);
    set(F::ktfSmCaptionTextNormal, c.titleText, 0, std::max(7, k.fontSize - 1));
    set(F::ktfSmCaptionTextInactive, c.titleTextInactive, 0, std::max(7, k.fontSize - 1));
    for (F f : {F::ktfStaticTextDisabled, F::ktfPanelTextDisabled, F::ktfButtonTextDisabled, F::ktfCheckBoxTextDisabled,
                F::ktfRadioButtonTextDisabled, F::ktfGroupBoxTextDisabled, F::ktfWindowTextDisabled, F::ktfEditBoxTextDisabled,
                F::ktfMenuItemTextDisabled, F::ktfToolItemTextDisabled, F::ktfHeaderSectionTextDisabled, F::ktfStatusPanelTextDisabled,
                F::ktfTabTextInactiveDisabled, F::ktfTabTextActiveDisabled, F::ktfListItemTextDisabled, F::ktfPopupMenuItemTextDisabled,
                F::ktfComboBoxItemDisabled, F::ktfTreeItemTextDisabled, F::ktFMBoxTextDisabled})
        set(f, dis);
    const QColor sel = solidSelection ? c.accentText : c.text;
    for (F f : {F::ktfListItemTextSelected, F::ktfComboBoxItemSelected, F::ktfGridItemSelected, F::ktfTreeItemTextSelected,
                F::ktfEditBoxTextSelected})
        set(f, sel);
    // The popup's selected and hot text is the accent text only for non-classic Metropolis looks,
    // whose popup selection is a solid accent. Menu bar items keep the ordinary text.
    const QColor menuSel = k.shape == Shape::Classic || k.style->kind != builtin::tkMetropolis ? c.text : c.accentText;
    set(F::ktfMenuItemTextSelected, c.text);
    set(F::ktfMenuItemTextHot, c.text);
    set(F::ktfPopupMenuItemTextSelected, menuSel);
    set(F::ktfPopupMenuItemTextHot, menuSel);
    if (k.style->kind == builtin::tkMetropolis) {
        // White menus, and white pressed faces under dark text; lists keep the light text.
        set(F::ktfPopupMenuItemTextNormal, c.editText);
        set(F::ktfPopupMenuItemTextSelected, c.accentText);
        set(F::ktfPopupMenuItemTextHot, c.accentText);
        set(F::ktfButtonTextPressed, c.editText);
        set(F::ktfToolItemTextSelected, c.editText);
    }
    for (F f : {F::ktfEditBoxTextNormal, F::ktfEditBoxTextFocused, F::ktfEditBoxTextHot, F::ktfComboBoxItemNormal,
                F::ktfComboBoxItemFocused, F::ktfComboBoxItemHot})
        set(f, c.editText);
    // The value boxes' text: on edits where the boxes are drawn as edits, else on button faces.
    for (F f : {F::ktFMBoxTextNormal, F::ktFMBoxTextHot, F::ktFMBoxTextFocused, F::ktFMBoxTextPressed})
        set(f, BoxesAsEdits() ? c.editText : c.text);
    set(F::ktfTabTextActiveNormal, k.shape == Shape::Touch ? c.accent : c.text);
    set(F::ktfTabTextActiveHot, k.shape == Shape::Touch ? c.accent : c.text);
    set(F::ktfTabTextInactiveNormal, k.shape == Shape::Classic ? c.text : Mix(c.text, c.window, 0.3));
    set(F::ktfTabTextInactiveHot, c.text);
    set(F::ktfGroupBoxTextNormal, k.shape == Shape::Classic ? c.accent.darker(130) : c.text);
    set(F::ktfHeaderSectionTextNormal, c.text);
    set(F::ktfCategoryPanelGroupHeaderNormal, c.text, fsBold);
    set(F::ktfCategoryPanelGroupHeaderHot, c.accent, fsBold);
    set(F::ktfCatgeoryButtonsCategoryNormal, c.text, fsBold);
    set(F::ktfCatgeoryButtonsCategorySelected, c.text, fsBold);
    // iOS touch buttons and tool items show accent-coloured text, pressed a little darker.
    if (k.shape == Shape::Touch && k.style->kind == builtin::tkIOS) {
        for (F f : {F::ktfButtonTextNormal, F::ktfButtonTextHot, F::ktfButtonTextFocused, F::ktfToolItemTextNormal,
                    F::ktfToolItemTextHot, F::ktfToolItemTextSelected})
            set(f, c.accent);
        set(F::ktfButtonTextPressed, c.accent.darker(120));
    }
    // Fonts that no longer follow the look are the window text fonts (fixed by the format).
    TFont window;
    window.SetName("Tahoma");
    window.SetSize(8);
    window.SetColor(clBlack);
    // The window text fonts are set in full, overriding the look's font, so they do not follow the
    // look.
    fonts->SetFont(F::ktfWindowTextNormal, &window);
    window.SetColor(ToTColor(c.textDisabled));
    fonts->SetFont(F::ktfWindowTextDisabled, &window);
    // Objects made after this take the static text font, which so far equals the base font.
    textFont.Assign(fonts->GetFont(F::ktfStaticTextNormal));
}

// Fills the document's named colour table and the system colour table from the palette.
void Builder::FillTables()
{
    TSeStyleColors* colors = doc.Colors();
    using SC = TSeStyleColor;
    auto set = [colors](SC i, const QColor& q) { colors->SetColor(i, ToTColor(q)); };
    set(SC::ktcBorder, c.border);
    set(SC::ktcCategoryButtons, c.panel);
    set(SC::ktcCategoryPanelGroup, c.panel);
    set(SC::ktcComboBox, c.edit);
    set(SC::ktcComboBoxDisabled, c.window);
    set(SC::ktcButton, c.face);
    set(SC::ktcButtonHot, c.faceHot);
    set(SC::ktcButtonPressed, c.facePressed);
    set(SC::ktcButtonFocused, c.faceHot);
    set(SC::ktcButtonDisabled, Mix(c.face, c.window, 0.55));
    set(SC::ktcEdit, c.edit);
    set(SC::ktcEditDisabled, c.window);
    set(SC::ktcGrid, c.list);
    set(SC::ktcGenericGradientBase, c.panel.lighter(104));
    set(SC::ktcGenericGradientEnd, c.panel.darker(104));
    set(SC::ktcHintGradientBase, c.menu);
    set(SC::ktcListBox, c.list);
    set(SC::ktcListBoxDisabled, c.window);
    set(SC::ktcListView, c.list);
    set(SC::ktcPanel, c.panel);
    set(SC::ktcPanelDisabled, c.panel);
    set(SC::ktcTreeView, c.list);
    set(SC::ktcWindow, c.window);
    set(SC::ktcSplitter, c.faceHot);
    set(SC::ktcCategoryButtonsGradientBase, c.panel.lighter(105));
    set(SC::ktcCategoryButtonsGradientEnd, c.panel.darker(105));
    set(SC::ktcToolBarGradientBase, c.panel.lighter(105));
    set(SC::ktcToolBarGradientEnd, c.panel.darker(105));
    set(SC::ktcGenericBackground, c.window);
    set(SC::ktcHintGradientEnd, Mix(c.menu, c.panel, 0.5));
    set(SC::ktcFocusEffect, c.accent);
    set(SC::ktsAlternatingRowBackground, c.alternate);

    TSeStyleSysColors* sys = doc.SysColors();
    // A solid selection uses the accent. Otherwise it is a mix of edit and accent, with more
    // accent on dark looks. Menus use the same highlight.
    const QColor highlight = solidSelection ? c.accent : Mix(c.edit, c.accent, k.dark ? 0.4 : 0.25);
    const struct { TColor key; QColor value; } table[] = {
        {clScrollBar, c.track}, {clBackground, c.window}, {clActiveCaption, c.titleActive}, {clInactiveCaption, c.titleInactive},
        {clMenu, c.menu}, {clWindow, c.list}, {clWindowFrame, c.border}, {clMenuText, c.text}, {clWindowText, c.text},
        {clCaptionText, c.titleText}, {clActiveBorder, Frame(true)}, {clInactiveBorder, Frame(false)}, {clAppWorkSpace, c.window},
        {clHighlight, highlight}, {clHighlightText, solidSelection ? c.accentText : c.text}, {clBtnFace, c.window},
        {clBtnShadow, k.dark ? c.border : c.window.darker(140)}, {clGrayText, c.textDisabled}, {clBtnText, c.text},
        {clInactiveCaptionText, c.titleTextInactive}, {clBtnHighlight, k.dark ? c.face.lighter(130) : QColor(Qt::white)},
        {cl3DDkShadow, k.dark ? QColor(Qt::black) : c.window.darker(200)}, {cl3DLight, k.dark ? c.faceHot : c.window.lighter(104)},
        {clInfoText, c.text}, {clInfoBk, c.menu}, {clHotLight, c.accent}, {clGradientActiveCaption, c.titleActive},
        {clGradientInactiveCaption, c.titleInactive}, {clMenuHighlight, highlight}, {clMenuBar, c.panel}};
    for (const auto& e : table)
        sys->SetColor(e.key, ToTColor(e.value));
}

// ---------------------------------------------------------------- all

void Builder::Build()
{
    const builtin::BuiltinStyle& s = *k.style;
    doc.SetName(s.styleName);
    doc.SetVersion("1.0");
    doc.SetAuthor("Quorlin");
    doc.SetPlatformTarget(s.platformTarget);
    doc.SetMobilePlatform(s.mobile);
    // Face margin: touch looks use the radius plus 3, at least 5 (a radius of 8 gives 11); classic
    // looks use 4 and flat looks 3.
    m = k.shape == Shape::Touch ? std::max(5, int(std::ceil(k.radius)) + 3) : k.shape == Shape::Classic ? 4 : 3;
    buttonW = k.mobile() ? 90 : 75;
    solidSelection = k.shape == Shape::Classic || k.style->kind == builtin::tkMetropolis;
    SetupFonts();
    FillTables();
    DrawPieces();

    // Desktop looks also get the tool window; touch looks get only the form.
    if (!k.mobile()) {
        MakeForm();
        MakeToolWindow();
    } else {
        MakeForm();
    }
    MakeButtons();
    MakeEdits();
    MakeChecks();
    MakeScrollBar();
    MakeBars();
    MakeLists();
    MakeTabs();
    MakeRanges();
    MakeMisc();
    if (k.mobile())
        MakeTouch();
    if (k.fmx())
        MakeToolButtons();
    if (k.style->kind == builtin::tkWindowsModern)
        MakeMultiView();
    // The scope bar goes only to touch looks and tkWindowsModern, for which "scopebar" is drawn.
    if (k.mobile() || k.style->kind == builtin::tkWindowsModern) {
        TSeStyleObject* scope = Top("ScopeToolBar", TRect(0, 0, 160, 44));
        Margins(Pic(scope, "Frame", A::saClient, TRect(0, 0, 160, 44), controls, "scopebar"), 2);
    }

    // The 1x images are added first, and the scaled ones after. Links set during the build name
    // the 1x image.
    doc.Bitmaps()->Add(form.RenderBitmap(1));
    doc.Bitmaps()->Add(controls.RenderBitmap(1));
    if (s.scaled) {
        for (double scale : {1.5, 2.0, 3.0}) {
            doc.Bitmaps()->Add(form.RenderBitmap(scale));
            doc.Bitmaps()->Add(controls.RenderBitmap(scale));
        }
    }
    // The first pass attaches the bitmaps and lays out the base objects, so the copies that
    // AddResolutionObjects makes from them carry the laid-out bounds.
    for (int i = 0; i < doc.Count(); ++i) {
        TSeStyleObject* top = doc.GetObject(i);
        top->SetBitmaps(doc.Bitmaps());
        top->AligningAll();
        top->AfterLoad();
    }
    // The scaled images are already in the bitmap list, and AddResolutionObjects needs them there
    // to relink the variants.
    if (s.scaled)
        for (double scale : {1.5, 2.0, 3.0})
            AddResolutionObjects(doc, scale);
    // The second pass attaches the bitmaps and loads again, this time including the new variants.
    // It does not align again, so the variants keep the bounds they were copied with.
    for (int i = 0; i < doc.Count(); ++i) {
        TSeStyleObject* top = doc.GetObject(i);
        top->SetBitmaps(doc.Bitmaps());
        top->AfterLoad();
    }
}

} // namespace

// The build's entry point: one Builder per call, writing into doc, which is expected to be empty,
// since the builder only adds objects.
void BuildStyle(const Look& look, TSeStyleSource& doc)
{
    Builder builder(look, doc);
    builder.Build();
}

} // namespace stylegen
