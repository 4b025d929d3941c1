/*
 * Builds the sorted lists for the style-colour, system-colour and font panels, draws each list row
 * into a bitmap of the row's size, and writes style colours back. Each list item carries its table
 * index, which the drawing routines use to read the colour or font from a style source. A font row
 * shows "Sample Text" in the style's font on a background picked from a table built once: a system
 * colour, a gradient of two style colours, or a bitmap region. That region is found from an
 * "Object|Part|Link|Unit.Class" string through the style's objects and the class registry.
 */
#include "designer/TablePanels.h"

#include "graphics/Canvas.h"
#include "rtl/StringList.h"
#include "style-engine/StyleAPI.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "style-engine/StyleUtils.h"

#include <QListWidget>
#include <algorithm>

namespace {

// DrawFontItem compares C1 and C2 against this marker to tell which kind of background an entry
// asks for.
constexpr TColor NoColor = TColor(0x1FFFFFFF);
const char* const SampleText = "Sample Text";

// Sys entries set system colour c; the style-colour fields hold ktcBorder, which DrawFontItem
// never reads once C1 is set.
TFontSampleInfo Sys(TColor c) { return {c, NoColor, TSeStyleColor::ktcBorder, TSeStyleColor::ktcBorder, {}}; }
// With C1 at NoColor and no part, DrawFontItem paints a vertical gradient from c1 to c2; Col(c)
// passes one colour twice, which gives a solid fill.
TFontSampleInfo Col(TSeStyleColor c1, TSeStyleColor c2) { return {NoColor, NoColor, c1, c2, {}}; }
TFontSampleInfo Col(TSeStyleColor c) { return Col(c, c); }
TFontSampleInfo Part(const char* path, const char* part, const char* link, const char* cls)
{
    // Example: header("Bitmap") yields "Header|Section|Bitmap|StyleAPI.TSeButtonObject", four '|'
    // fields that ResolveSamplePart splits back apart.
    return {NoColor, NoColor, TSeStyleColor::ktcBorder, TSeStyleColor::ktcBorder,
            QStringLiteral("%1|%2|%3|StyleAPI.%4").arg(QLatin1String(path), QLatin1String(part), QLatin1String(link),
                                                       QLatin1String(cls))};
}
TFontSampleInfo Button(const char* path, const char* link) { return Part(path, "Face", link, "TSeButtonObject"); }

std::array<TFontSampleInfo, StyleFontCount> BuildFontSamples()
{
    using C = TSeStyleColor;
    // add appends count copies, so the trailing index comments give each entry's position;
    // DrawFontItem indexes the table by font number, so entries must stay in font order.
    std::vector<TFontSampleInfo> t;
    auto add = [&t](int count, const TFontSampleInfo& info) { t.insert(t.end(), size_t(count), info); };
    const auto title = [](const char* link) { return Part("Form\\Image", "Title", link, "TSeActiveBitmap"); };
    const auto menu = [](const char* path, const char* link) { return Part(path, "Item", link, "TSeActiveBitmap"); };
    const auto header = [](const char* link) { return Part("Header", "Section", link, "TSeButtonObject"); };
    const auto tab = [](const char* link) { return Part("Tabs", "Tab", link, "TSeButtonObject"); };
    add(1, title("ActiveBitmap"));                                                  // 0
    add(1, title("Bitmap"));                                                        // 1
    add(1, title("ActiveBitmap"));                                                  // 2
    add(1, title("Bitmap"));                                                        // 3
    add(4, Sys(clBtnFace));                                                         // 4-7
    add(1, Col(C::ktcPanel));                                                       // 8
    add(1, Col(C::ktcPanelDisabled));                                               // 9
    for (const char* link : {"Bitmap", "BitmapPressed", "BitmapHot", "BitmapFocused", "BitmapDisabled"})
        add(1, Button("Button", link));                                             // 10-14
    add(10, Sys(clBtnFace));                                                        // 15-24
    add(2, Part("GroupBox", "Frame", "Bitmap", "TSeBitmapObject"));                 // 25-26
    add(2, Part("Form\\Image", "Client", "Bitmap", "TSeBitmapObject"));             // 27-28
    add(3, Col(C::ktcEdit));                                                        // 29-31
    add(1, Col(C::ktcEditDisabled));                                                // 32
    add(1, Col(C::ktcEdit));                                                        // 33
    add(1, menu("MenuBar", "Bitmap"));                                              // 34
    add(2, menu("MenuBar", "ActiveBitmap"));                                        // 35-36
    add(1, menu("MenuBar", "Bitmap"));                                              // 37
    add(1, Button("SpeedButton", "Bitmap"));                                        // 38
    add(2, Button("SpeedButton", "BitmapHot"));                                     // 39-40
    add(1, Button("SpeedButton", "Bitmap"));                                        // 41
    add(1, header("Bitmap"));                                                       // 42
    add(3, header("BitmapPressed"));                                                // 43-45
    add(1, header("BitmapHot"));                                                    // 46
    add(1, header("BitmapPressed"));                                                // 47
    add(1, header("Bitmap"));                                                       // 48
    add(2, Part("StatusBar", "Panel", "Bitmap", "TSeBitmapObject"));                // 49-50
    add(1, tab("Bitmap"));                                                          // 51
    add(1, tab("BitmapHot"));                                                       // 52
    add(1, tab("Bitmap"));                                                          // 53
    add(3, tab("BitmapFocused"));                                                   // 54-56
    add(4, Col(C::ktcListBox));                                                     // 57-60
    add(1, Col(C::ktcListBoxDisabled));                                             // 61
    add(1, menu("PopupMenu", "Bitmap"));                                            // 62
    add(2, menu("PopupMenu", "ActiveBitmap"));                                      // 63-64
    add(1, menu("PopupMenu", "Bitmap"));                                            // 65
    for (const char* link : {"Bitmap", "BitmapHot", "BitmapPressed"})
        add(1, Button("CategoryButtons", link));                                    // 66-68
    add(1, Col(C::ktcCategoryButtonsGradientBase, C::ktcCategoryButtonsGradientEnd)); // 69
    add(1, Col(C::ktcGenericGradientBase, C::ktcGenericGradientEnd));               // 70
    add(2, Col(C::ktcGenericGradientEnd, C::ktcGenericGradientBase));               // 71-72
    add(3, Col(C::ktcComboBox));                                                    // 73-75
    add(1, Col(C::ktcComboBoxDisabled));                                            // 76
    add(1, Col(C::ktcComboBox));                                                    // 77
    add(1, Col(C::ktcGrid));                                                        // 78
    add(1, menu("PopupMenu", "ActiveBitmap"));                                      // 79
    add(1, header("Bitmap"));                                                       // 80
    add(1, header("BitmapHot"));                                                    // 81
    add(1, header("BitmapPressed"));                                                // 82
    add(5, Col(C::ktcTreeView));                                                    // 83-87
    for (const char* link : {"Bitmap", "BitmapPressed", "BitmapHot", "BitmapFocused", "BitmapDisabled"})
        add(1, Button("FMBox", link));                                              // 88-92
    std::array<TFontSampleInfo, StyleFontCount> result;
    // The vector holds 93 entries, indices 0 to 92, and copy_n takes the first StyleFontCount of
    // them, so StyleFontCount must not exceed 93.
    std::copy_n(t.begin(), StyleFontCount, result.begin());
    return result;
}

std::vector<TTableItem> Sorted(std::vector<TTableItem> items)
{
    // stable_sort keeps table order among names that CompareText finds equal.
    std::stable_sort(items.begin(), items.end(),
                     [](const TTableItem& a, const TTableItem& b) { return SysUtils::CompareText(a.Text, b.Text) < 0; });
    return items;
}

QString SysColorName(TColor c)
{
    QString name;
    // A colour with no identifier is listed under ColorToString's text instead.
    return ColorToIdent(c, name) ? name : ColorToString(c);
}

void VerticalGradient(TCanvas& canvas, const TRect& r, TColor from, TColor to)
{
    // Both ends go through ColorToRGB before their red, green and blue channels are taken apart
    // below.
    from = ColorToRGB(from);
    to = ColorToRGB(to);
    // h is at least 1, so mix never divides by zero; a zero-height rectangle draws no rows at all.
    const int h = std::max(1, r.Height());
    for (int y = 0; y < r.Height(); ++y) {
        // Example: height 4 from red 0 to 255 gives 0, 63, 127 and 191; the last row stops one
        // step short of to.
        auto mix = [&](int a, int b) { return uint8_t(a + (b - a) * y / h); };
        const TColor c = RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                             mix(GetBValue(from), GetBValue(to)));
        FillRectColor(canvas, TRect(r.Left, r.Top + y, r.Right, r.Top + y + 1), c);
    }
}

void Fill(TBitmap& image, TColor color)
{
    FillRectColor(*image.Canvas(), TRect(0, 0, image.Width(), image.Height()), color);
}

} // namespace

const std::array<TFontSampleInfo, StyleFontCount>& FontSampleInfos()
{
    // Built on the first call only; the language initialises a function-local static once.
    static const std::array<TFontSampleInfo, StyleFontCount> table = BuildFontSamples();
    return table;
}

std::vector<TTableItem> StyleColorItems()
{
    std::vector<TTableItem> items;
    for (int i = 0; i < StyleColorCount; ++i)
        items.push_back({StyleColorDisplayName(TSeStyleColor(i)), i});
    return Sorted(items);
}

std::vector<TTableItem> SysColorItems()
{
    std::vector<TTableItem> items;
    for (int i = 0; i < StyleSysColorCount; ++i)
        items.push_back({SysColorName(StyleSysColorConst(i)), i});
    return Sorted(items);
}

std::vector<TTableItem> StyleFontItems()
{
    std::vector<TTableItem> items;
    // Indices 44, 45 and 47 get no entry, so the font list has three rows fewer than
    // StyleFontCount.
    for (int i = 0; i < StyleFontCount; ++i)
        if (i != 44 && i != 45 && i != 47)
            items.push_back({StyleFontDisplayName(TSeStyleFont(i)), i});
    return Sorted(items);
}

void FillTableList(QListWidget& List, const std::vector<TTableItem>& Items, int ItemHeight)
{
    // Earlier entries are removed first, so a second call rebuilds the list rather than appending
    // to it.
    List.clear();
    for (const TTableItem& item : Items) {
        // Constructing the item with the list as parent inserts it into that list, and the list
        // owns it.
        auto* w = new QListWidgetItem(item.Text, &List);
        w->setData(Qt::UserRole, item.Index);
        w->setSizeHint(QSize(0, ItemHeight));
    }
}

void DrawColorItem(TBitmap& Image, TColor Color, const QString& Name, bool Highlighted, bool FrameHighlight,
                   const TItemColors& Colors)
{
    TCanvas& canvas = *Image.Canvas();
    TColor text = Colors.WindowText;
    // A highlighted row is filled with the highlight colour and its name switches to the
    // highlight-text colour; FrameHighlight adds a frame in the same colour around the whole
    // image.
    if (Highlighted) {
        Fill(Image, Colors.Highlight);
        text = Colors.HighlightText;
        if (FrameHighlight)
            FrameRectColor(canvas, TRect(0, 0, Image.Width(), Image.Height()), Colors.Highlight);
    }
    // The swatch spans x 3 to 37 with a 3-pixel margin above and below; in a 28-pixel row that is
    // y 3 to 25, framed in black whatever its colour.
    const TRect swatch(3, 3, 37, Image.Height() - 3);
    FillRectColor(canvas, swatch, Color);
    FrameRectColor(canvas, swatch, clBlack);
    canvas.Font().SetColor(text);
    DrawTextAt(canvas, Name, 40, 7);
}

const TClassInfo* FindQualifiedClass(const QString& Name)
{
    // The text after the last '.' is the bare class name; with no '.', lastIndexOf gives -1 and
    // the whole string is used.
    const QString bare = Name.mid(Name.lastIndexOf(u'.') + 1);
    // Style object classes are searched first, and the general class registry only when that
    // fails.
    if (const TClassInfo* c = FindStyleObjectClass(bare))
        return c;
    return GetClass(bare);
}

std::optional<TSamplePart> ResolveSamplePart(const TSeStyleSource& Style, const QString& Part)
{
    // The fields are object name, part name, link property name and qualified class name, in that
    // order.
    const QStringList fields = Part.split(u'|');
    if (fields.size() != 4)
        return std::nullopt;
    TSeStyleObject* object = Style.GetObjectByName(fields[0]);
    TSeStyleObject* part = object ? object->FindObjectByName(fields[1]) : nullptr;
    if (!part || !part->Is<TSeBitmapObject>())
        return std::nullopt;
    const TClassInfo* cls = FindQualifiedClass(fields[3]);
    const PPropInfo prop = cls ? cls->FindProperty(fields[2]) : nullptr;
    // The property must return an object, and the part must derive from the class that declares
    // it, before it is read from the part.
    if (!prop || !prop->GetObj || !part->InheritsFrom(cls))
        return std::nullopt;
    // The property's value must be a TseBitmapLink that has an image; any other object, or none,
    // yields nothing.
    const auto* link = DynamicCast<TseBitmapLink>(GetObjectProp(part, prop));
    if (!link || !link->Image())
        return std::nullopt;
    const TRect r = link->Rect();
    // The link's rectangle shrinks by the part's four margins: link (0,0,60,20) with every margin
    // 2 gives (2,2,58,18).
    return TSamplePart{link->Image(), TRect(r.Left + part->MarginLeft(), r.Top + part->MarginTop(),
                                            r.Right - part->MarginRight(), r.Bottom - part->MarginBottom())};
}

void DrawFontItem(TBitmap& Image, const TSeStyleSource& Style, int Index, bool Highlighted, int ListWidth,
                  const TItemColors& Colors)
{
    TCanvas& canvas = *Image.Canvas();
    TColor text = Colors.WindowText;
    if (Highlighted) {
        Fill(Image, Colors.Highlight);
        text = Colors.HighlightText;
    }
    // The default font, in bold italic, only measures the sample width; the sample itself is later
    // drawn in the style's font, which may be wider or narrower.
    const TFont windowFont;
    canvas.SetFont(windowFont);
    canvas.Font().SetStyle(fsBold | fsItalic);
    const int w = canvas.TextWidth(QString::fromUtf8(SampleText));
    // Example: a measured width of 70 gives a background rectangle of (3, 3, 86, Height - 3).
    TRect s(3, 3, w + 16, Image.Height() - 3);

    const TFontSampleInfo& info = FontSampleInfos()[size_t(Index)];
    // A set C1 picks a system colour, or a system gradient when C2 is also set; otherwise a
    // non-empty Part picks a bitmap, and every other entry gets a gradient of style colours.
    if (info.C1 != NoColor) {
        if (info.C2 == NoColor)
            FillRectColor(canvas, s, Style.SysColors()->GetColor(info.C1));
        else
            VerticalGradient(canvas, s, Style.SysColors()->GetColor(info.C1), Style.SysColors()->GetColor(info.C2));
    } else if (!info.Part.isEmpty()) {
        // A part stands on the style's button face, as on the style's own forms, so its transparent
        // pixels show the style, never the list or its highlight; a part the style lacks leaves
        // the face plain.
        const std::optional<TSamplePart> part = ResolveSamplePart(Style, info.Part);
        // A resolved part is drawn one pixel larger on each side than the other backgrounds.
        if (part)
            s.Inflate(1, 1);
        FillRectColor(canvas, s, Style.SysColors()->GetColor(clBtnFace));
        if (part)
            AlphaBlend(canvas, s, *part->Image, part->Source);
    } else {
        VerticalGradient(canvas, s, Style.Colors()->GetColor(info.SC1), Style.Colors()->GetColor(info.SC2));
    }

    // The sample uses the style's font Index, with that font's own colour, centred in the
    // background.
    canvas.SetFont(*Style.Fonts()->GetFont(TSeStyleFont(Index)));
    TRect textRect = s;
    DrawTransparentText(canvas, QString::fromUtf8(SampleText), textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    canvas.SetFont(windowFont);
    canvas.Font().SetColor(text);
    // The frame lies one pixel outside the background and is omitted on highlighted rows.
    s.Inflate(1, 1);
    if (!Highlighted)
        FrameRectColor(canvas, s, Colors.ButtonShadow);
    const int left = s.Right + 8;
    // The name starts 8 pixels right of the frame and ends 8 before ListWidth: frame right 87 and
    // ListWidth 300 give x 95 to 292, and a list too narrow gives zero width.
    TRect nameRect(left, s.Top, left + std::max(0, ListWidth - left - 8), s.Bottom);
    DrawTransparentText(canvas, StyleFontDisplayName(TSeStyleFont(Index)), nameRect,
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void SetStyleColor(TSeStyleSource& Style, TSeStyleColor Index, TColor Color)
{
    Style.Colors()->SetColor(Index, Color);
    if (Index != TSeStyleColor::ktcWindow)
        return;
    // The client part takes the value read back from the table rather than Color; a style without
    // a "form" object or client part only has its table changed.
    if (TSeStyleObject* form = Style.GetObjectByName(QStringLiteral("form")))
        if (TSeStyleObject* client = form->FindObjectByKind(TSeKind::skClient))
            client->SetColor(Style.Colors()->GetColor(Index));
}
