// stylepreview OUTDIR [NAME...]: draws each built-in style (or the named ones) with the style
// engine, as read back from the resources: a form holding a few controls, and the controls
// that do not fit beside it; writes OUTDIR/NAME.png.
#include "resources/BuiltinResources.h"
#include "stylegen/StyleManifest.h"

#include "graphics/Canvas.h"
#include "graphics/Bitmap.h"
#include "rtl/Classes.h"
#include "rtl/ToolCommandLine.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "rtl/ProcessStart.h"

#include <QGuiApplication>
#include <algorithm>
#include <exception>
#include <functional>

namespace {

// A single bitmap page that top-level objects of one style are drawn onto in turn, then saved as
// one image. The style must outlive the page.
class Page {
public:
    Page(TSeStyleSource& style, int width, int height) : FStyle(style), FBitmap(width, height)
    {
        TCanvas& canvas = *FBitmap.Canvas();
        // Fills the whole page before anything is drawn, so transparent parts of the objects show
        // this colour.
        canvas.Brush().SetColor(0xD8D8D8);
        canvas.FillRect(TRect(0, 0, width, height));
    }

    // Draws the top-level object Name sized Width x Height with its top-left corner at (X, Y);
    // Prepare adjusts it first (texts, states).
    TSize Draw(const QString& name, int x, int y, int width, int height,
               const std::function<void(TSeStyleObject&)>& prepare = {})
    {
        TSeStyleObject* object = FStyle.GetObjectByName(name);
        // A style without this object draws nothing and reports an empty size. Flow still advances
        // past it by its 12-pixel gap.
        if (!object)
            return TSize();
        const TRect old = object->BoundsRect();
        // A width or height of zero or less keeps that side of the current bounds. For example,
        // Draw("Menubar", x, y, cw, 0) stretches the menubar to cw but keeps its own height. The
        // object is moved to the origin so it draws at the layer's top-left.
        if (width > 0 || height > 0)
            object->SetBoundsRect(TRect(0, 0, width > 0 ? width : old.Right - old.Left, height > 0 ? height : old.Bottom - old.Top));
        // Children are laid out at the new size before Prepare looks them up by name. Bounds are
        // then read again, after Prepare.
        object->AligningAll();
        if (prepare)
            prepare(*object);
        const TRect b = object->BoundsRect();
        TBitmap layer(b.Right - b.Left, b.Bottom - b.Top);
        // The layer is premultiplied and blended rather than copied, so anti-aliased and
        // transparent edges mix with the page background.
        layer.SetAlphaFormat(TAlphaFormat::afPremultiplied);
        object->Draw(*layer.Canvas(), TRect(), 96);
        AlphaBlend(FBitmap, TRect(x, y, x + layer.Width(), y + layer.Height()), layer, TRect(0, 0, layer.Width(), layer.Height()));
        // Resetting the top object and restoring its bounds lets the same object be drawn again in
        // another state, as Button is three times.
        object->SetState(TSeState::ssNormal);
        object->SetActive(false);
        object->SetBoundsRect(old);
        // The drawn size is returned so callers can stack objects vertically or advance a Flow.
        return TSize{layer.Width(), layer.Height()};
    }

    void Save(const QString& fileName) const
    {
        // Converting to RGB32 drops the alpha channel, so the PNG is opaque.
        SaveImageFile(FBitmap.ToQImage().convertToFormat(QImage::Format_RGB32), fileName, "PNG");
    }

private:
    TSeStyleSource& FStyle;
    TBitmap FBitmap;
};

void SetText(TSeStyleObject& top, const QString& path, const QString& text)
{
    TSeStyleObject* o = top.FindObjectByName(path);
    // A missing part is skipped, so styles lacking a named child still draw.
    if (o)
        o->SetText(text);
}

void StateOf(TSeStyleObject& top, const QString& name, TSeState state)
{
    if (TSeStyleObject* o = top.FindObjectByName(name))
        o->SetState(state);
}

// Places pictures left to right in rows.
class Flow {
public:
    // FRow holds the tallest picture in the current row. It sets how far NewRow moves down.
    Flow(Page& page, int left, int top) : FPage(page), FLeft(left), FX(left), FY(top) {}
    void Draw(const QString& name, int width = 0, int height = 0, const std::function<void(TSeStyleObject&)>& prepare = {})
    {
        const TSize size = FPage.Draw(name, FX, FY, width, height, prepare);
        // Pictures sit 12 pixels apart horizontally.
        FX += size.cx + 12;
        FRow = std::max(FRow, int(size.cy));
    }
    void NewRow()
    {
        FX = FLeft;
        // Rows sit 10 pixels apart. For example, a row at FY 100 whose tallest picture is 30 high
        // starts the next row at 140.
        FY += FRow + 10;
        FRow = 0;
    }
    int Y() const { return FY; }

private:
    Page& FPage;
    int FLeft, FX, FY, FRow = 0;
};

void DrawStyle(TSeStyleSource& style, const QString& fileName)
{
    const bool mobile = style.MobilePlatform();
    // Mobile pages are taller and their form narrower but taller, so the controls fit a
    // phone-shaped window.
    Page page(style, 900, mobile ? 560 : 470);
    const int fw = mobile ? 380 : 470, fh = mobile ? 540 : 450;
    page.Draw("Form", 10, 10, fw, fh, [](TSeStyleObject& form) {
        form.SetSysButtons(WindowButton(TSeWindowButtonClass::kwbClose) | WindowButton(TSeWindowButtonClass::kwbMin) |
                           WindowButton(TSeWindowButtonClass::kwbMax) | WindowButton(TSeWindowButtonClass::kwbMinRestore));
        form.SetState(TSeState::ssNormal);
        form.SetActive(true);
        if (TSeStyleObject* title = form.FindObjectByKind(TSeKind::skTitle))
            title->SetText("Quorlin");
    });
    // The client area of the form as laid out at that size.
    TSeStyleObject* form = style.GetObjectByName("Form");
    // Page::Draw restored the form's bounds, so it is laid out again at fw × fh just to read its
    // client rectangle, then restored.
    const TRect formOld = form->BoundsRect();
    form->SetBoundsRect(TRect(0, 0, fw, fh));
    form->AligningAll();
    TSeStyleObject* client = form->FindObjectByKind(TSeKind::skClient);
    const TRect cr = client ? client->BoundsRect() : TRect(0, 0, fw, fh);
    form->SetBoundsRect(formOld);
    // Client coordinates are relative to the form. The form sits at (10, 10) on the page, so 10 is
    // added.
    const int cx = 10 + cr.Left, cy = 10 + cr.Top, cw = cr.Right - cr.Left;
    int y = cy;
    // Desktop styles stack a menubar and a toolbar, each advancing y by its drawn height. Mobile
    // styles get only a 44-pixel toolbar.
    if (!mobile) {
        y += page.Draw("Menubar", cx, y, cw, 0, [](TSeStyleObject& m) { SetText(m, "Item", "File"); }).cy;
        y += page.Draw("Toolbar", cx, y, cw, 0).cy;
    } else {
        y += page.Draw("Toolbar", cx, y, cw, 44).cy;
    }
    // Controls start 12 pixels inside the client area, below the bars.
    Flow flow(page, cx + 12, y + 12);
    flow.Draw("Button", 0, 0, [](TSeStyleObject& b) { SetText(b, "Text", "Button"); });
    flow.Draw("Button", 0, 0, [](TSeStyleObject& b) {
        SetText(b, "Text", "Hot");
        StateOf(b, "Face", TSeState::ssHot);
        StateOf(b, "Text", TSeState::ssHot);
    });
    flow.Draw("Button", 0, 0, [](TSeStyleObject& b) {
        SetText(b, "Text", "Pressed");
        StateOf(b, "Face", TSeState::ssPressed);
    });
    flow.NewRow();
    flow.Draw("Edit", 170, 0, [](TSeStyleObject& e) { SetText(e, "Text", "Edit text"); });
    flow.Draw("Edit", 110, 0, [](TSeStyleObject& e) {
        SetText(e, "Text", "Focused");
        StateOf(e, "bitmap", TSeState::ssFocused);
    });
    flow.NewRow();
    flow.Draw("ComboBox", 140, 0);
    flow.Draw("FMBox", 120, 0);
    flow.NewRow();
    flow.Draw("Checkbox", 160, 0, [](TSeStyleObject& c) { SetText(c, "Text", "Check box"); });
    flow.Draw("Radiobutton", 160, 0, [](TSeStyleObject& c) { SetText(c, "Text", "Radio button"); });
    flow.NewRow();
    flow.Draw("ProgressBar");
    flow.Draw("Trackbar");
    flow.NewRow();
    flow.Draw("Switch");
    flow.Draw("Header", 0, 0, [](TSeStyleObject& h) { SetText(h, "Section", "Header"); });
    flow.Draw("SpeedButton", 0, 0, [](TSeStyleObject& b) {
        SetText(b, "Text", "Tool");
        StateOf(b, "Face", TSeState::ssHot);
    });
    // The statusbar is placed so its top is 22 pixels above the client area's bottom edge on the
    // page.
    if (!mobile)
        page.Draw("Statusbar", cx, 10 + cr.Bottom - 22, cw, 0, [](TSeStyleObject& s) { SetText(s, "Panel", "Ready"); });

    // Beside the form.
    Flow side(page, fw + 30, 10);
    side.Draw("Tabs", 200, 110, [](TSeStyleObject& t) {
        SetText(t, "Tab", "Tab");
        StateOf(t, "Tab", TSeState::ssFocused);
    });
    side.Draw("ListBox", 170, 110, [](TSeStyleObject& l) {
        SetText(l, "Item", "Selected item");
        // Marking the item active draws it as the selected one.
        if (TSeStyleObject* item = l.FindObjectByName("Item"))
            item->SetActive(true);
    });
    side.NewRow();
    side.Draw("Scrollbar");
    side.Draw("PopupMenu", 0, 0, [](TSeStyleObject& p) {
        SetText(p, "Item", "Open");
        if (TSeStyleObject* item = p.FindObjectByName("Item"))
            item->SetActive(true);
    });
    side.NewRow();
    side.Draw("Groupbox", 0, 0, [](TSeStyleObject& g) { SetText(g, "Caption", "Group"); });
    side.Draw("Panel");
    side.NewRow();
    side.Draw("CategoryPanelGroup", 0, 0, [](TSeStyleObject& g) { SetText(g, "Text", "Category"); });
    side.Draw("Hint");
    side.NewRow();
    side.Draw("ToolWindow", 200, 80, [](TSeStyleObject& w) {
        w.SetActive(true);
        // The caption is nested one level deeper, inside TitleCaption, and each level may be
        // missing.
        if (TSeStyleObject* text = w.FindObjectByName("TitleCaption"))
            if (TSeStyleObject* caption = text->FindObjectByName("Caption"))
                caption->SetText("Tool window");
    });
    side.Draw("Popover");
    // The page is saved once, after every picture has been blended onto it.
    page.Save(fileName);
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QStringList known;
    // Known holds the resource names in BuiltinStyles order. It serves both the help text and the
    // check of NAME arguments.
    for (const builtin::BuiltinStyle& s : builtin::BuiltinStyles())
        known << s.resourceName;
    TToolCommandLine commandLine("stylepreview", "OUTDIR [NAME...]",
                                 "Draws each built-in style (or the named ones) with the style engine into OUTDIR/NAME.png.\n"
                                 "NAME is one of:\n  " + known.join(", ") + ".",
                                 1, -1);
    // A returned value means the program stops at once with that exit code.
    if (const std::optional<int> exit = commandLine.Read(argc, argv))
        return *exit;
    const QString outDir = commandLine.Arguments()[0];
    QStringList names;
    // Matching ignores case, but the stored name comes from Known. For example, "defaultstyle"
    // loads and is written as "DefaultStyle.png".
    for (const QString& name : commandLine.Arguments().mid(1)) {
        // Resource names are found without regard to case.
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const QString& k) { return k.compare(name, Qt::CaseInsensitive) == 0; });
        // One unknown name refuses the whole run before anything is drawn.
        if (it == known.end())
            return commandLine.Refuse(QString("unknown style \"%1\"; the styles are %2").arg(name, known.join(", ")));
        names << *it;
    }
    // Giving no names draws every built-in style.
    if (names.isEmpty())
        names = known;
    if (const std::optional<int> exit = commandLine.PrepareOutputFolder(outDir))
        return *exit;
    // The Qt GUI application is created before the style engine and resources are set up, and it
    // lives through the whole drawing loop.
    QGuiApplication app(argc, argv);
    try {
        InitStyleEngine();
        InitBuiltinResources();
        for (const QString& name : names) {
            // Each style is read back from its resource into a new document, so no state carries
            // over from one style to the next.
            TResourceStream stream(builtin::ResourcePrefix, name);
            TSeStyleSource style;
            style.LoadFromStream(stream);
            DrawStyle(style, outDir + "/" + name + ".png");
        }
    } catch (const std::exception& e) {
        return commandLine.Fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
