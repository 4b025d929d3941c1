// The parts of every exported built-in style as Brannoc and Pellith draw them, on control
// trees without a window: the drop-down button's icon, the edits' stepping buttons and arrows,
// the combo box's text colour, the tab control's page frame, grouped lists, tool bar icons,
// item heights and captions, nine-slice parts meeting without seams.
#include "RuntimeTestStyles.h"
#include "ViewerTestSupport.h"
#include "fmx/runtime/ScenePainter.h"
#include "fmx/runtime/StepEdit.h"
#include "viewers/fmx/Brannoc.h"
#include "viewers/fmx/Pellith.h"
#include "viewers/fmx/ViewerStartup.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <functional>

using testing_styles::Placed;

namespace {

// A tree of Width x Height logical pixels with a host, painted into an image at a scale.
struct Canvas {
    explicit Canvas(double scale = 1, double width = 300, double height = 200) : host(root)
    {
        host.SetScale(scale);
        host.SetClientSize(QSizeF(width, height));
    }
    QImage Paint(QRgb fill = qRgb(255, 0, 255))
    {
        QImage image((host.ClientSize() * host.Scale()).toSize(), QImage::Format_RGB32);
        image.fill(fill);
        QPainter p(&image);
        host.Paint(p);
        return image;
    }
    TLayout root;
    TControlHost host;
};

// The bounding box of the pixels where two pictures differ.
QRect Difference(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

template <class T> std::vector<T*> All(TFmxControl& root)
{
    std::vector<T*> found;
    ForEachControl(root, [&](TFmxControl& c) {
        if (auto* t = dynamic_cast<T*>(&c))
            found.push_back(t);
    });
    return found;
}

// A form's whole tree painted at a scale, as its window shows it.
QImage PaintForm(TBrannocFrm& form, double scale)
{
    form.FormCreate(scale);
    form.Realign();
    TControlHost& host = form.ControlHost();
    QImage image((host.ClientSize() * host.Scale()).toSize(), QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter p(&image);
    host.Paint(p);
    return image;
}

// The face that text or a glyph lies on within a rectangle of device pixels: its pixel of
// median luminance (the marks on it are the fewer pixels; a face may be a gradient).
QRgb Face(const QImage& image, const QRect& rect)
{
    std::vector<std::pair<double, QRgb>> pixels;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            pixels.emplace_back(Luminance(image.pixel(x, y)), image.pixel(x, y));
    if (pixels.empty())
        return 0;
    std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end());
    return pixels[pixels.size() / 2].second;
}

// A rectangle of a control (local logical units) in device pixels, cut to where the control's
// clipping ancestors show it; empty where less than half of it shows.
QRect Shown(TFmxControl& control, const QRectF& local, double scale)
{
    QRectF r(control.LocalToAbsolute(local.topLeft()), local.size());
    const double whole = r.width() * r.height();
    for (TFmxControl* a = control.Parent(); a; a = a->Parent())
        if (a->ClipChildren())
            r &= QRectF(a->LocalToAbsolute(a->ClipRect().topLeft()), a->ClipRect().size());
    if (r.isEmpty() || r.width() * r.height() < whole / 2)
        return {};
    return QRectF(r.topLeft() * scale, r.size() * scale).toAlignedRect().adjusted(1, 1, -1, -1);
}

struct TTextOnFace {
    QString What;
    QColor Text;
    QRect Place; // device pixels
};

// Every text a page shows, with the colour it is drawn in and where: editors' texts, choice
// boxes' items and the 'text' parts of the other styled controls.
std::vector<TTextOnFace> PageTexts(TFmxControl& page, double scale)
{
    std::vector<TTextOnFace> texts;
    ForEachControl(page, [&](TFmxControl& c) {
        auto* styled = dynamic_cast<TStyledControl*>(&c);
        if (!styled || !c.IsShowing() || !c.Enabled())
            return;
        const QString what = styled->ClassName() + " " + styled->StyleLookup();
        if (auto* editor = dynamic_cast<TEditorControl*>(&c)) {
            const TEditorControl::TEditLook look = editor->Look();
            texts.push_back({what, look.Text, Shown(c, look.Place, scale)});
            return;
        }
        TSceneNode* scene = styled->PrepareScene();
        if (!scene)
            return;
        if (auto* choice = dynamic_cast<TChoiceBox*>(&c); choice && !choice->ItemLook().Place.isEmpty()) {
            texts.push_back({what, choice->ItemLook().Color, Shown(c, choice->ItemLook().Place, scale)});
            return;
        }
        TSceneNode* text = scene->FindStyleResource("text");
        if (!text || !text->Boolean("Visible") || text->String("Text").isEmpty())
            return;
        texts.push_back({what + " '" + text->String("Text") + "'", ToQColor(TextColor(*text, styled->State())),
                         Shown(c, SceneRect(*text), scale)});
    });
    return texts;
}

// Check in the default look and in every export; what fails names the look.
void InEveryLook(const std::function<void(const QString&)>& check)
{
    StyleScope scope;
    for (const QString& look : Looks()) {
        SCOPED_TRACE(look.toStdString());
        Use(look);
        check(look);
    }
}

// The same at 1x and 2x; what fails names the scale too.
void InEveryLookAtBothScales(const std::function<void(double)>& check)
{
    InEveryLook([&](const QString&) {
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE("at " + std::to_string(scale));
            check(scale);
        }
    });
}

// The same with a new Brannoc form for each check.
void WithBrannocInEveryLook(const std::function<void(TBrannocFrm&, double)>& check)
{
    InEveryLookAtBothScales([&](double scale) {
        TBrannocFrm form;
        check(form, scale);
    });
}

} // namespace

// Every text of Brannoc's pages reads on the face it lies on, in every look at 1x and 2x: the
// edits' texts on their frames, the choice boxes' items, the captions of pressed and plain
// buttons, list and tree rows on their (alternate) backgrounds, and the grid's cells. 3:1 at
// least (iOS's accent blue on its light bars is the least, 3.3:1).
TEST(StyledParts, TextsReadOnTheirFaces)
{
    WithBrannocInEveryLook([](TBrannocFrm& form, double scale) {
        size_t checked = 0;
        for (int page = 0; page < BrannocPageCount; ++page) {
            form.TabControl1->SetTabIndex(page);
            const QImage image = PaintForm(form, scale);
            std::vector<TTextOnFace> texts = PageTexts(*form.TabControl1->Tab(page), scale);
            if (page == 4) { // the grid's text on a plain and on an alternate row
                const TGrid::TGridLook grid = form.Grid1->Look();
                for (int row = 0; row < 2; ++row) {
                    const QRectF cell(grid.Rows.left() + 100, grid.Rows.top() + row * 30 + 4, 50, 22);
                    texts.push_back({"TGrid row " + QString::number(row), grid.Text, Shown(*form.Grid1, cell, scale)});
                }
            }
            for (const TTextOnFace& t : texts) {
                if (t.Place.isEmpty())
                    continue;
                ++checked;
                const QRgb face = Face(image, t.Place);
                EXPECT_GE(Contrast(t.Text.rgb(), face), 3.0) << "page " << page << ": " << t.What.toStdString() << ", "
                                                             << t.Text.name().toStdString() << " on "
                                                             << QColor(face).name().toStdString();
            }
        }
        EXPECT_GT(checked, 80u);
    });
}

// The arrows and steppers of the edits and value boxes read on the faces they lie on: the
// strongest mark within each button stands at least 3:1 from its face, in every look at 1x and
// 2x (a light arrow on a white edit does not).
TEST(StyledParts, EditButtonGlyphsReadOnTheirFaces)
{
    WithBrannocInEveryLook([](TBrannocFrm& form, double scale) {
        form.TabControl1->SetTabIndex(1);
        const QImage image = PaintForm(form, scale);
        std::vector<std::pair<QString, QRect>> buttons;
        auto add = [&](TFmxControl& c, const QString& what, const QRectF& local) {
            buttons.emplace_back(what, Shown(c, local.adjusted(2, 2, -2, -2), scale));
        };
        ForEachControl(*form.TabControl1->Tab(1), [&](TFmxControl& c) {
            if (auto* choice = dynamic_cast<TChoiceBox*>(&c)) { // the arrows at its right
                const QSizeF size = c.BoundsRect().size();
                add(c, choice->ClassName(), QRectF(size.width() - 22, 2, 20, size.height() - 4));
            }
            auto* edit = dynamic_cast<TDropDownEdit*>(&c);
            if (!edit)
                return;
            const TSceneNode* scene = edit->PrepareScene();
            ASSERT_NE(scene, nullptr);
            for (const char* part : {"arrow", "upbutton", "downbutton", "plusbutton", "minusbutton"})
                if (const TSceneNode* n = scene->FindStyleResource(QLatin1String(part)); n && n->Boolean("Visible"))
                    add(c, edit->ClassName() + " " + part, SceneRect(*n));
            auto* stepped = dynamic_cast<TSteppedEdit*>(edit);
            for (TButton* own : {edit->DropDownButton(), stepped ? stepped->SpinButton() : nullptr})
                if (own && own->IsVisible())
                    add(*own, edit->ClassName() + " " + own->ClassName(), QRectF(QPointF(), own->BoundsRect().size()));
        });
        // Two choice boxes, the combo edit's arrow and the spin box's steppers at least (a touch
        // look's date and time edits have no buttons).
        ASSERT_GE(buttons.size(), 5u);
        for (const auto& [what, place] : buttons) {
            ASSERT_FALSE(place.isEmpty()) << what.toStdString();
            const QRgb face = Face(image, place);
            double strongest = 1;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    strongest = std::max(strongest, Contrast(image.pixel(x, y), face));
            EXPECT_GE(strongest, 3.0) << what.toStdString() << " on " << QColor(face).name().toStdString();
        }
    });
}

// The drop-down edit button's icon ('icon', centred without a size in the style) is drawn by
// that part, centred, at its picture's size, in every look at 1x and 2x.
TEST(StyledParts, DropDownButtonDrawsItsIconCentred)
{
    InEveryLookAtBothScales([](double scale) {
        Canvas c(scale, 100, 40);
        auto* edit = Placed(new TEdit(&c.root), 0, 0, 100, 28);
        TButton* button = edit->AddButton("TDropDownEditButton");
        TSceneNode* scene = button->PrepareScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(button->AppliedStyle().Object->StyleName(), "dropdowneditbutton");
        TSceneNode* icon = scene->FindStyleResource("icon");
        ASSERT_NE(icon, nullptr);
        const QRectF place = SceneRect(*icon);
        const QSizeF picture = PictureSize(*icon, scale);
        EXPECT_GT(picture.width(), 0);
        EXPECT_EQ(place.size(), picture);
        const QPointF centre = QRectF(QPointF(), button->BoundsRect().size()).center();
        EXPECT_LE(std::abs(place.center().x() - centre.x()), 1.0);
        EXPECT_LE(std::abs(place.center().y() - centre.y()), 1.0);
        // What the icon paints: the difference of the button with and without it.
        const QImage with = c.Paint();
        icon->SetBoolean("Visible", false);
        const QImage without = c.Paint();
        const QRect drawn = Difference(with, without);
        EXPECT_FALSE(drawn.isEmpty());
        const QRectF onCanvas(button->LocalToAbsolute(place.topLeft()) * scale, place.size() * scale);
        EXPECT_TRUE(onCanvas.adjusted(-1, -1, 1, 1).contains(QRectF(drawn))) << drawn.x() << "," << drawn.y();
    });
}

// Brannoc's edits in every look: one arrow on the combo edit, an arrow on a date or time edit
// just where its style has one, one set of stepping buttons on the spin box and none added
// over the time edit's own; a press on each stepping part steps.
TEST(StyledParts, EditsShowOneArrowAndOneSetOfSteppingButtons)
{
    InEveryLook([](const QString&) {
        TBrannocFrm form;
        form.TabControl1->SetTabIndex(1);
        form.Realign();
        for (TDropDownEdit* e : All<TDropDownEdit>(form)) {
            SCOPED_TRACE(e->ClassName().toStdString());
            const TSceneNode* scene = e->PrepareScene();
            ASSERT_NE(scene, nullptr);
            const TSceneNode* arrow = scene->FindStyleResource("arrow");
            const bool styleArrow = arrow && arrow->Boolean("Visible");
            const int arrows = styleArrow + (e->DropDownButton() && e->DropDownButton()->IsVisible());
            EXPECT_EQ(arrows, e->ClassName() == "TComboEdit" ? 1 : int(e->HasPicker() && styleArrow));
            auto* stepped = dynamic_cast<TSteppedEdit*>(e);
            if (!stepped)
                continue;
            int sets = stepped->SpinButton() && stepped->SpinButton()->IsVisible();
            QStringList parts;
            for (const char* part : {"upbutton", "downbutton", "plusbutton", "minusbutton"})
                if (const TSceneNode* n = scene->FindStyleResource(QLatin1String(part)); n && n->Boolean("Visible"))
                    parts << QLatin1String(part);
            sets += !parts.isEmpty();
            EXPECT_LE(sets, 1);
            if (e->ClassName() == "TSpinBox") {
                EXPECT_EQ(sets, 1);
            }
            // Each of the style's stepping parts steps by one from 5 (a time by a minute).
            for (const QString& part : parts) {
                const bool up = part == "upbutton" || part == "plusbutton";
                stepped->SetValue(stepped->Kind() == TStepKind::Time ? 600 : 5);
                const double before = stepped->Value();
                const QPointF at = e->LocalToAbsolute(SceneRect(*scene->FindStyleResource(part)).center());
                form.ControlHost().MouseDown(Qt::LeftButton, {}, at);
                form.ControlHost().MouseUp(Qt::LeftButton, {}, at);
                EXPECT_EQ(stepped->Value(), before + (up ? 1 : -1) * stepped->Increment()) << part.toStdString();
            }
        }
    });
}

// The time edit shows its style's buttons and adds none: no drop-down where its style has no
// 'arrow' (a press anywhere at its right end opens nothing, unless the style has no stepping
// buttons either: a touch look's edit opens its picker when pressed), and its text reaches the
// style's stepping buttons, in every look.
TEST(StyledParts, TimeEditAddsNoButtonItsStyleLacks)
{
    int withoutArrow = 0, tapToPick = 0;
    InEveryLook([&](const QString&) {
        TBrannocFrm form;
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
        form.TabControl1->SetTabIndex(1);
        TSteppedEdit* time = nullptr;
        for (TSteppedEdit* e : All<TSteppedEdit>(form))
            if (e->ClassName() == "TTimeEdit")
                time = e;
        ASSERT_NE(time, nullptr);
        const TSceneNode* scene = time->PrepareScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(time->ControlCount(), 0); // no button of its own
        const TSceneNode* arrow = scene->FindStyleResource("arrow");
        const QRectF text = time->Look().Place;
        const QSizeF size = time->BoundsRect().size();
        for (const char* part : {"upbutton", "downbutton"})
            if (const TSceneNode* n = scene->FindStyleResource(QLatin1String(part)); PartShows(n)) {
                EXPECT_LE(text.right(), SceneRect(*n).left() + 0.5) << part;
                EXPECT_GE(text.right(), SceneRect(*n).left() - 8) << part; // nothing between
            }
        if (PartShows(arrow))
            return;
        // Without stepping buttons either (a touch look's), the edit itself opens the picker.
        const bool tap = time->PicksOnTap();
        (tap ? tapToPick : withoutArrow) += 1;
        for (double x = text.right(); x < size.width(); x += 3) {
            const QPointF at = time->LocalToAbsolute(QPointF(x, size.height() / 2));
            form.ControlHost().MouseDown(Qt::LeftButton, {}, at);
            form.ControlHost().MouseUp(Qt::LeftButton, {}, at);
            EXPECT_EQ(time->Popup() != nullptr, tap) << x;
            if (TPopupForm* popup = time->Popup())
                popup->close();
        }
    });
    EXPECT_GT(withoutArrow, 0);
    EXPECT_GT(tapToPick, 0);
}

// The combo box draws its item in its own style's 'foreground' and 'font', readable on its face.
TEST(StyledParts, ComboBoxTextTakesItsOwnColourInEveryLook)
{
    InEveryLook([](const QString&) {
        Canvas c;
        auto* combo = Placed(new TChoiceBox("TComboBox", &c.root), 10, 10, 200, 28);
        combo->SetItems({QString(6, QChar(0x2588))}); // full blocks: solid text pixels
        const TChoiceBox::TItemLook itemLook = combo->ItemLook();
        const TSceneNode* foreground = combo->PrepareScene()->FindStyleResource("foreground");
        ASSERT_NE(foreground, nullptr);
        EXPECT_EQ(itemLook.Color, ToQColor(foreground->Color("Brush.Color")));
        const QImage face = c.Paint();
        combo->SetItemIndex(0);
        const QImage text = c.Paint();
        // Within the first block: the text colour over the face.
        const QPoint at = (combo->LocalToAbsolute(itemLook.Place.topLeft()) + QPointF(2 + 3, itemLook.Place.height() / 2)).toPoint();
        EXPECT_EQ(QColor(text.pixel(at)).name(), itemLook.Color.name());
        EXPECT_GE(Contrast(text.pixel(at), face.pixel(at)), 3.0) << QColor(face.pixel(at)).name().toStdString();
    });
}

// The tab control draws its style's page frame under the pages, and its tab strip lies over
// whatever a page holds.
TEST(StyledParts, TabControlDrawsItsPageFrameUnderItsTabs)
{
    InEveryLook([](const QString&) {
        Canvas c;
        auto* tabs = Placed(new TTabControl(&c.root), 0, 0, 300, 200);
        tabs->SetTabPosition(TTabPosition::Top);
        TTabItem* first = tabs->AddTab("One");
        tabs->AddTab("Two");
        auto* over = Placed(new TRectangle(first), 0, -20, 100, 30); // reaching up into the strip
        over->SetFillColor(0xFF00FF00);
        TSceneNode* scene = tabs->PrepareScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(tabs->AppliedStyle().Object->StyleName(), "tabcontrolstyle");
        EXPECT_EQ(scene->BoundsRect, tabs->PageRect());
        EXPECT_EQ(tabs->PageRect().top(), 24);
        const QImage image = c.Paint();
        EXPECT_NE(image.pixel(150, 150), qRgb(255, 0, 255)); // the page's frame and background
        EXPECT_EQ(image.pixel(290, 4), qRgb(255, 0, 255));   // nothing of it beside the tabs
        const QPoint tab = tabs->TabButton(0)->AbsoluteRect().center().toPoint();
        EXPECT_EQ(c.host.ObjectAtPoint(tab), tabs->TabButton(0));
        // The selected tab shows over what the page draws up into the strip.
        int tabPixels = 0;
        for (int y = 4; y < 34; ++y)
            tabPixels += image.pixel(tab.x(), y) != qRgb(0, 255, 0);
        EXPECT_GT(tabPixels, 0);
    });
}

// Brannoc's grouped list shows each run of items in its item style's group backgrounds.
TEST(StyledParts, GroupedListDrawsItsGroups)
{
    StyleScope scope;
    struct Case {
        const char* Look;
        bool RoundedFrames; // the style gives group frames of its own
    } cases[] = {{"DefaultFMXIOS7Style", true}, {"DefaultFMXAndroidLStyle", true}, {"DefaultFMXWinStyle", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Look);
        Use(k.Look);
        TBrannocFrm form;
        form.TabControl1->SetTabIndex(2);
        form.Realign();
        const std::vector<TListBox*> lists = All<TListBox>(*form.TabControl1->Tab(2));
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[0]->GroupingKind(), TListGroupingKind::Plain);
        ASSERT_EQ(lists[1]->GroupingKind(), TListGroupingKind::Grouped);
        std::vector<TListGroupPlace> places;
        for (TListBoxItem* item : All<TListBoxItem>(*lists[1]))
            if (item->ClassName() == "TListBoxItem")
                places.push_back(item->GroupPlace());
        using P = TListGroupPlace;
        // Group A: two items; group B: four items; after the footer: one.
        EXPECT_EQ(places, (std::vector<P>{P::Top, P::Bottom, P::Top, P::Middle, P::Middle, P::Bottom, P::Single}));
        TListBoxItem* top = All<TListBoxItem>(*lists[1])[2];
        TSceneNode* scene = top->PrepareScene();
        const TSceneNode* round = scene->FindStyleResource("background_roundtop");
        EXPECT_EQ(round && round->Boolean("Visible"), k.RoundedFrames);
        if (const TSceneNode* plain = scene->FindStyleResource("background_separatorbottom"); plain && k.RoundedFrames) {
            EXPECT_FALSE(plain->Boolean("Visible"));
        }
        // The first list stays plain.
        for (TListBoxItem* item : All<TListBoxItem>(*lists[0]))
            EXPECT_EQ(item->GroupPlace(), P::Plain);
    }
}

// Every icon button of Brannoc's tool bars and multiview shows its icon or a caption; a style
// without the icon's style shows the speed button with a caption standing in.
TEST(StyledParts, NoToolBarButtonIsAnEmptyBox)
{
    StyleScope scope;
    QTemporaryDir dir;
    QFile bare(dir.filePath("bare.style"));
    ASSERT_TRUE(bare.open(QIODevice::WriteOnly));
    bare.write("object TStyleContainer\r\n  object TLayout\r\n    StyleName = 'speedbuttonstyle'\r\n  end\r\nend\r\n");
    bare.close();
    const QStringList looks = Looks() << QStringLiteral("bare");
    for (const QString& look : looks) {
        SCOPED_TRACE(look.toStdString());
        if (look == "bare") {
            TStyleManager::SetStyle(nullptr);
            ASSERT_EQ(LoadViewerStyle(bare.fileName()), "");
        } else {
            Use(look);
        }
        TBrannocFrm form;
        form.Realign();
        std::vector<TSpeedButton*> buttons = All<TSpeedButton>(*form.TabControl1->Tab(0));
        for (TSpeedButton* b : All<TSpeedButton>(*form.TabControl1->Tab(7)))
            buttons.push_back(b);
        int icons = 0;
        for (TSpeedButton* b : buttons) {
            SCOPED_TRACE(b->StyleLookup().toStdString());
            const TSceneNode* scene = b->PrepareScene();
            ASSERT_NE(scene, nullptr);
            const TSceneNode* icon = scene->FindStyleResource("icon");
            const bool showsIcon = icon && icon->Boolean("Visible") && !SceneRect(*icon).isEmpty() &&
                                   !PictureSize(*icon, 1).isEmpty();
            icons += showsIcon;
            EXPECT_TRUE(showsIcon || !b->Text().isEmpty());
        }
        // The built-in looks hold every icon of the two icon bars; the bare one none.
        EXPECT_EQ(icons >= 26, look != "bare") << icons;
        for (TSpeedButton* b : buttons)
            if (b->StyleLookup() == "stoptoolbutton") {
                EXPECT_EQ(b->Text(), look == "bare" ? "Stop" : "");
            }
    }
}

// Captions are not cut: Pellith's check boxes and radio buttons, Brannoc's menu bar and edits
// in their height, and desktop list items are not as high as touch ones.
TEST(StyledParts, CaptionsAndHeightsFitTheirLook)
{
    InEveryLook([](const QString&) {
        for (int page : {4, 5}) {
            TPellithFrm pellith;
            PellithOptions options;
            options.TabIndexText = QString::number(page);
            options.ControlStyleName = page == 4 ? "checkboxstyle" : "radiobuttonstyle";
            pellith.FormCreate(options);
            for (TStyledControl* c : pellith.PageControls(page)) {
                auto* check = static_cast<TCheckBox*>(c);
                TSceneNode* text = check->PrepareScene()->FindStyleResource("text");
                ASSERT_NE(text, nullptr);
                EXPECT_GE(text->BoundsRect.width(), QFontMetricsF(FontOf(*text)).horizontalAdvance(check->Text()))
                    << check->Text().toStdString();
                EXPECT_LE(check->AbsoluteRect().right(), 200);
            }
        }
        TBrannocFrm form;
        form.TabControl1->SetTabIndex(6);
        form.Realign();
        // The menu bar's captions, whole in their style's font.
        for (TMenuItem* menu : All<TMenuItem>(*form.MenuBar1)) {
            if (menu->Parent() != form.MenuBar1)
                continue; // a sub-menu's item
            TSceneNode* text = menu->PrepareScene()->FindStyleResource("text");
            ASSERT_NE(text, nullptr);
            EXPECT_GE(text->BoundsRect.width(), QFontMetricsF(FontOf(*text)).horizontalAdvance(menu->Text())) << menu->Text().toStdString();
        }
        form.TabControl1->SetTabIndex(0);
        form.Realign();
        bool mobile = TStyleManager::ActiveStyle() && TStyleManager::ActiveStyle()->MobilePlatform();
        // The search edit is as high as its style draws it.
        for (TEdit* e : All<TEdit>(*form.TabControl1->Tab(1)))
            if (e->StyleLookup() == "searcheditbox") {
                EXPECT_GE(e->BoundsRect().height(), e->StyleSize().height());
            }
        // A list item with an accessory: a touch row, or as high as its text on a desktop.
        TListBoxItem* item = All<TListBoxItem>(*All<TListBox>(*form.TabControl1->Tab(2))[0])[2];
        ASSERT_EQ(item->Text(), "No detail");
        if (mobile) {
            EXPECT_GE(item->BoundsRect().height(), 44);
        } else {
            EXPECT_LT(item->BoundsRect().height(), 36);
        }
    });
}

// Stretched parts show their style whole, in every look at 1x and 2x: a memo's frame stretches
// only its empty middle (no band of its underline above the bottom); the search edit's field and
// bar lie within the edit; a group header has no column divider; the grid's progress cells
// show their track across the cell, the indicator over it.
TEST(StyledParts, StretchedPartsShowTheirStyleWhole)
{
    WithBrannocInEveryLook([](TBrannocFrm& form, double scale) {
        form.TabControl1->SetTabIndex(1);
        QImage image = PaintForm(form, scale);
        // The memo, empty: one colour down its middle, from below its text to above its
        // frame's bottom margin.
        TMemo* memo = All<TMemo>(form)[0];
        memo->SetText({});
        image = PaintForm(form, scale);
        const TSceneNode* frame = memo->PrepareScene()->FindStyleResource("background");
        ASSERT_NE(frame, nullptr);
        const QRectF m = memo->AbsoluteRect();
        const double bottom = m.bottom() - frame->Bounds("BitmapMargins").Bottom / scale - 2;
        const int x = int(m.center().x() * scale);
        const QRgb middle = image.pixel(x, int((m.top() + 40) * scale));
        for (double y = m.top() + 40; y < bottom; y += 1 / scale)
            ASSERT_EQ(image.pixel(x, int(y * scale)), middle) << "at " << y - m.top() << " of " << m.height();
        // The search edit: every part of its style within it.
        for (TEdit* e : All<TEdit>(*form.TabControl1->Tab(1)))
            if (e->StyleLookup() == "searcheditbox") {
                const QRectF bounds(QPointF(), e->BoundsRect().size());
                TSceneNode* scene = e->PrepareScene();
                for (int i = 0; i < scene->ChildCount(); ++i)
                    if (const TSceneNode& part = scene->Child(i); part.IsVisual() && part.Boolean("Visible")) {
                        EXPECT_TRUE(bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(SceneRect(part))) << part.StyleName().toStdString();
                    }
            }
        // The group header, empty: the same colour at its right end as in its middle.
        form.TabControl1->SetTabIndex(2);
        for (TListBoxItem* header : All<TListBoxItem>(*form.TabControl1->Tab(2)))
            if (header->ClassName() == "TListBoxGroupHeader") {
                header->SetText({});
                image = PaintForm(form, scale);
                const QRectF h = header->AbsoluteRect();
                const int y = int(h.center().y() * scale);
                EXPECT_EQ(QColor(image.pixel(int((h.right() - 1.5) * scale), y)).name(),
                          QColor(image.pixel(int(h.center().x() * scale), y)).name());
                break;
            }
        // The group box's caption is not crossed by its frame: the caption cuts the frame under
        // it, or the frame's picture begins below the caption.
        form.TabControl1->SetTabIndex(5);
        int groups = 0;
        for (TTextControl* group : All<TTextControl>(*form.TabControl1->Tab(5)))
            if (group->ClassName() == "TGroupBox") {
                ++groups;
                TSceneNode* scene = group->PrepareScene();
                const TSceneNode* caption = scene->FindStyleResource("text");
                const TSceneNode* frame = scene->FindStyleResource("background");
                ASSERT_TRUE(caption && frame);
                if (caption->Boolean("ClipParent"))
                    continue;
                const TStyleBitmap picture = frame->Book()->Bitmap(frame->String("SourceLookup"), 1);
                ASSERT_NE(picture.Image, nullptr);
                const TBoundsF source = frame->Bounds("SourceRect");
                int line = int(source.Top);
                while (line < int(source.Bottom) && [&] {
                    for (int x = int(source.Left); x < int(source.Right); ++x)
                        if (qAlpha(picture.Image->pixel(x, line)) > 0)
                            return false;
                    return true;
                }())
                    ++line;
                EXPECT_GE(SceneRect(*frame).top() + (line - source.Top) / picture.Scale, SceneRect(*caption).bottom());
            }
        EXPECT_EQ(groups, 1);
        // The grid's progress cells: the track of row 0 (0 %) stands apart from the row, the
        // indicator of row 11 (11 %) from the track.
        form.TabControl1->SetTabIndex(4);
        image = PaintForm(form, scale);
        const TGrid::TGridLook grid = form.Grid1->Look();
        const QPointF origin = form.Grid1->LocalToAbsolute(grid.Rows.topLeft());
        auto pixel = [&](double x, double y) { return image.pixel(((origin + QPointF(x, y)) * scale).toPoint()); };
        const QRgb row = pixel(150, 15), track = pixel(240 + 120, 15), indicator = pixel(240 + 6, 11 * 30 + 15);
        EXPECT_NE(track, row);
        EXPECT_NE(indicator, track);
        EXPECT_EQ(pixel(240 + 120, 11 * 30 + 15), track);
    });
}

namespace {

// Where the parts of a control's nine-slice pictures meet, as its style paints at the control's
// place and scale (on clear pixels, so that only what the style covers counts): where the
// picture is opaque on both sides of a meeting of parts (across the middle of the picture), a
// column (or row) there less opaque than both its neighbours is a seam; each found is named in
// Seams.
void FindSeams(TStyledControl& c, QStringList& seams)
{
    const TSceneNode* scene = c.PrepareScene();
    if (!scene)
        return;
    const double scale = c.Scale();
    const QPointF at = c.AbsoluteRect().topLeft() * scale;
    // The control's own device pixels: the painting keeps its place between whole pixels.
    const QPoint origin(int(std::floor(at.x())) - 8, int(std::floor(at.y())) - 8);
    const QSize size = (c.BoundsRect().size() * scale).toSize() + QSize(16, 16);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(-QPointF(origin));
        p.scale(scale, scale);
        p.translate(c.AbsoluteRect().topLeft());
        PaintScene(p, *scene, c.State(), scale);
    }
    // The mean opacity of column (or row) I of an image between From and To (inclusive).
    auto opacity = [](const QImage& of, bool column, int i, int from, int to) {
        double sum = 0;
        for (int j = from; j <= to; ++j)
            sum += qAlpha(column ? of.pixel(i, j) : of.pixel(j, i));
        return sum / std::max(1, to - from + 1);
    };
    const std::function<void(const TSceneNode&)> visit = [&](const TSceneNode& n) {
        if (!PartShows(&n))
            return;
        for (int i = 0; i < n.ChildCount(); ++i)
            visit(n.Child(i));
        if (n.Kind() != TNodeKind::Picture)
            return;
        const TPictureChoice picture = ChoosePicture(n, c.State(), scale);
        const TBoundsF& m = picture.Margins;
        if (!picture.Bitmap.Image || picture.Bitmap.Scale <= 0 || m.Left + m.Top + m.Right + m.Bottom == 0)
            return;
        const QImage& bitmap = *picture.Bitmap.Image;
        const QRect source = picture.Source.toAlignedRect() & bitmap.rect();
        const double k = scale / picture.Bitmap.Scale; // device pixels of an image pixel
        const QRectF place(SceneRect(n).topLeft() * scale + at - QPointF(origin), SceneRect(n).size() * scale);
        if (source.isEmpty() || (m.Left + m.Right) * k > place.width() || (m.Top + m.Bottom) * k > place.height())
            return; // margins shrunk to fit
        const QRect pixels = QRect(QPoint(int(std::round(place.left())), int(std::round(place.top()))),
                                   QPoint(int(std::round(place.right())) - 1, int(std::round(place.bottom())) - 1)) &
                             image.rect();
        // A meeting of parts across (column: at x Meeting, between source columns Before and
        // Before + 1), checked over the middle of the picture, between the margins across.
        auto check = [&](bool column, double meeting, int before) {
            const double low = column ? m.Top : m.Left, high = column ? m.Bottom : m.Right;
            const int sourceFrom = (column ? source.top() : source.left()) + int(low);
            const int sourceTo = (column ? source.bottom() : source.right()) - int(high);
            const double start = column ? place.top() : place.left(), end = column ? place.bottom() : place.right();
            const int from = std::max(int(std::round(start + low * k)), column ? pixels.top() : pixels.left());
            const int to = std::min(int(std::round(end - high * k)) - 1, column ? pixels.bottom() : pixels.right());
            if (sourceTo < sourceFrom || to < from || std::min(opacity(bitmap, column, before, sourceFrom, sourceTo),
                                                               opacity(bitmap, column, before + 1, sourceFrom, sourceTo)) < 254)
                return; // no middle, or the picture itself clear there
            const int first = column ? pixels.left() : pixels.top(), last = column ? pixels.right() : pixels.bottom();
            for (int i = int(std::floor(meeting)) - 1; i <= int(std::ceil(meeting)); ++i)
                if (i - 1 >= first && i + 1 <= last &&
                    opacity(image, column, i, from, to) <
                        std::min(opacity(image, column, i - 1, from, to), opacity(image, column, i + 1, from, to)) - 2)
                    seams << QString("%1 %2 '%3': %4 %5 of %6 x %7")
                                 .arg(c.ClassName(), c.StyleLookup(), n.StyleName(), column ? "column" : "row")
                                 .arg(i - first)
                                 .arg(pixels.width())
                                 .arg(pixels.height());
        };
        if (m.Left > 0)
            check(true, place.left() + m.Left * k, source.left() + int(m.Left) - 1);
        if (m.Right > 0)
            check(true, place.right() - m.Right * k, source.right() - int(m.Right));
        if (m.Top > 0)
            check(false, place.top() + m.Top * k, source.top() + int(m.Top) - 1);
        if (m.Bottom > 0)
            check(false, place.bottom() - m.Bottom * k, source.bottom() - int(m.Bottom));
    };
    visit(*scene);
}

// The seams of every styled control that shows in a form.
QStringList SeamsOf(TFmxControl& form)
{
    QStringList seams;
    ForEachControl(form, [&](TFmxControl& c) {
        if (auto* styled = dynamic_cast<TStyledControl*>(&c); styled && c.IsShowing())
            FindSeams(*styled, seams);
    });
    return seams;
}

} // namespace

// The parts of a nine-slice picture meet without a seam on every control of Brannoc's pages and
// Pellith's, in every look at "@@15" (where a margin of a 1x picture ends between two pixels)
// and at 1x, 2x and 3x: no column or row where two parts meet is clearer than both beside it
// (the progress bars' track and indicator, frames, buttons, tabs, ...).
TEST(StyledParts, NineSlicePartsMeetWithoutSeams)
{
    InEveryLook([](const QString&) {
        for (const double scale : {1.5, 1.0, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "at " << scale);
            TBrannocFrm brannoc;
            brannoc.FormCreate(scale);
            for (int page = 0; page < BrannocPageCount; ++page) {
                brannoc.TabControl1->SetTabIndex(page);
                brannoc.Realign();
                const QStringList seams = SeamsOf(brannoc);
                EXPECT_TRUE(seams.isEmpty()) << "Brannoc page " << page << ": " << seams.join("; ").toStdString();
            }
            for (int page = 0; page < PellithPageCount; ++page) {
                TPellithFrm pellith;
                PellithOptions options;
                options.TabIndexText = QString::number(page);
                options.ViewerScale = scale;
                pellith.FormCreate(options);
                pellith.Realign();
                const QStringList seams = SeamsOf(pellith);
                EXPECT_TRUE(seams.isEmpty()) << "Pellith page " << page << ": " << seams.join("; ").toStdString();
            }
        }
    });
}
