/*
 * Writes search box styles into the context's lines. The mobile, search edit and modern variants
 * share WriteFramedSearchBox and differ only through Member: FormOf picks the frame path and style
 * name, WriteContentMargins the content margins, and WriteButtonAreas the buttons. The desktop
 * variant has its own writer with an optional search glyph and no tool bar. Each variant looks up
 * its pictures first and writes nothing when a required one is missing. Object nesting follows C++
 * scope, as in the other style writers. Every variant ends with the edit text resources and the
 * selection points, written while the style layout is still open.
 */
#include "fmx-export/SearchBoxStyles.h"

#include "fmx-export/EditStyles.h"
#include "fmx-export/ExportContext.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "fmx-export/SelectionPointStyles.h"
#include "fmx-export/StandardStyleLines.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleTables.h"

namespace {

// Chooses which of the three framed variants WriteFramedSearchBox writes.
enum class Member { Mobile, SearchEdit, Modern };

struct FramedForm {
    const char* FramePath;
    const char* StyleName;
};

FramedForm FormOf(Member member)
{
    switch (member) {
    case Member::Mobile:
        return {"RoundedEdit\\Frame", "searchboxstyle"};
    case Member::SearchEdit:
        return {"SearchEdit\\Frame", "searcheditbox"};
    case Member::Modern:
        break;
    }
    // Modern falls through to here: the search edit frame, but named "searchboxstyle".
    return {"SearchEdit\\Frame", "searchboxstyle"};
}

// The frame whose margins place the content, and its "bitmap", the edit picture. Both are
// needed; a picture that is not a bitmap element has no picture to write.
struct EditFrame {
    TSeStyleObject* Frame = nullptr;
    TSeBitmapObject* Picture = nullptr;
};

EditFrame FindEditFrame(const ExportContext& c, const char* firstPath)
{
    EditFrame f;
    // With a first path, the first element found among that path and "Edit\Frame" is used; with
    // null, only "Edit\Frame" is tried.
    f.Frame = firstPath ? GetFirstStyleObject(c, {firstPath, "Edit\\Frame"}) : GetStyleObject(c, "Edit\\Frame");
    // Picture stays null when the frame has no "bitmap" child or that child is not a bitmap
    // element. Callers test only Picture before going on.
    f.Picture = DynamicCast<TSeBitmapObject>(ExportDriver::Find(f.Frame, "bitmap"));
    return f;
}

void WritePrompt(StyleTextWriter& w)
{
    auto prompt = w.Object("TLabel");
    w.Str("StyleName", "prompt");
    w.Float("Opacity", 0.5);
    w.Bool("Locked", true);
}

// size is written as the height and width as the width; the callers pass 46 by 22 or 28 by 28.
void WriteClearEditButton(StyleTextWriter& w, int size, int width)
{
    auto button = w.Object("TClearEditButton");
    w.Str("StyleName", "clearbutton");
    w.Bool("CanFocus", false);
    w.Bool("DisableFocusEffect", false);
    w.Int("Height", size);
    w.Str("StyleLookup", "cleareditbutton");
    w.Int("TabOrder", 0);
    w.Int("Width", width);
}

// A button area of the outline; its child follows.
StyleTextWriter::ObjectScope OpenButtonArea(StyleTextWriter& w, const char* name, const char* align,
                                            const char* margins)
{
    // The area has width 0 and height 16. The scope is returned open, so the next object the
    // caller writes becomes the area's child.
    auto area = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(name));
    w.Ident("Align", align);
    w.Bool("Locked", true);
    w.Int("Width", 0);
    w.Int("Height", 16);
    w.RectText("Margins", QLatin1String(margins));
    w.Bool("HitTest", false);
    return area;
}

void WriteButtonAreas(StyleTextWriter& w, Member member)
{
    switch (member) {
    case Member::Mobile: {
        {
            // This block closes the right-hand area before the left one opens, so the two areas
            // are siblings inside the outline.
            auto buttons = OpenButtonArea(w, "buttons", "Right", "(0,8,8,8)");
            WriteClearEditButton(w, 46, 22);
        }
        auto leftButtons = OpenButtonArea(w, "leftbuttons", "Left", "(8,8,0,8)");
        auto glass = w.Object("TSearchEditButton");
        w.Str("StyleName", "magglass");
        w.Bool("CanFocus", false);
        w.Bool("DisableFocusEffect", false);
        w.Int("Height", 46);
        w.Bool("Visible", true);
        w.Str("StyleLookup", "searcheditbutton");
        w.Int("TabOrder", 0);
        w.Int("Width", 22);
        break;
    }
    case Member::SearchEdit: {
        // The area is opened and closed at once, so the search edit box gets an empty "buttons"
        // layout.
        auto buttons = OpenButtonArea(w, "buttons", "Right", "(0,8,8,8)");
        break;
    }
    case Member::Modern: {
        auto rightButtons = w.Object("TLayout");
        w.Str("StyleName", "rightbuttons");
        w.Bool("Visible", true);
        w.Ident("Align", "Right");
        w.Bool("Locked", true);
        // A fixed 28 by 28 area. Its width plus its margins of 2 and 8 makes the 38 that
        // WriteContentMargins reserves on the right for this variant.
        w.Int("Width", 28);
        w.Int("Height", 28);
        w.RectText("Margins", QStringLiteral("(2,2,8,2)"));
        w.Bool("HitTest", false);
        WriteClearEditButton(w, 28, 28);
        break;
    }
    }
}

void WriteContentMargins(StyleTextWriter& w, Member member, const TSeStyleObject& frame)
{
    const int64_t top = frame.MarginTop();
    const int64_t bottom = frame.MarginBottom();
    // Mobile and search edit add 6 to the frame's top and bottom margins; for example, a top
    // margin of 4 gives 10. Modern takes them unchanged and adds 8 only on the left.
    switch (member) {
    case Member::Mobile:
        w.Int("Margins.Left", 8);
        w.Int("Margins.Top", top + 6);
        w.Int("Margins.Right", 8);
        w.Int("Margins.Bottom", bottom + 6);
        break;
    case Member::SearchEdit:
        w.Int("Margins.Left", 30);
        w.Int("Margins.Top", top + 6);
        w.Int("Margins.Right", 10);
        w.Int("Margins.Bottom", bottom + 6);
        break;
    case Member::Modern:
        w.Int("Margins.Left", int64_t(frame.MarginLeft()) + 8);
        w.Int("Margins.Top", top);
        w.Int("Margins.Right", 38);
        w.Int("Margins.Bottom", bottom);
        break;
    }
}

// The closing children of every search box: the edit resources and the selection points.
void WriteClosingResources(StyleTextWriter& w, ExportContext& c)
{
    // The normal edit text font is passed for both font arguments.
    StandardLines::WriteEditTextBlock(w, c, TSeStyleFont::ktfEditBoxTextNormal, TSeStyleFont::ktfEditBoxTextNormal);
    WriteSelectionPoints(c);
}

void WriteFramedSearchBox(ExportContext& c, Member member)
{
    const FramedForm form = FormOf(member);
    const EditFrame edit = FindEditFrame(c, form.FramePath);
    auto* toolBar = DynamicCast<TSeBitmapObject>(GetStyleObject(c, "ScopeToolBar\\Frame"));
    // Both the edit picture and a bitmap "ScopeToolBar\Frame" are required; otherwise nothing is
    // written.
    if (!edit.Picture || !toolBar)
        return;
    const TSeBitmapObject& picture = *edit.Picture;
    // The tool bar's lookup name is in force for the background below.
    SetLookupName(c, *toolBar->Bitmap());
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TLayout");
    w.Str("StyleName", QLatin1String(form.StyleName));
    WriteFixedSize(c.Lines, *toolBar);
    {
        auto background = w.Object("TStyleObject");
        w.Str("StyleName", "background");
        w.Bool("HitTest", false);
        w.Ident("Align", "Contents");
        WritePictureLines(w, c, *toolBar);
        WriteScaledMargins(toolBar, c.Lines);
    }
    // The lookup name switches to the edit picture before the edge is written, so the edge's lines
    // refer to the edit picture rather than the tool bar.
    SetLookupName(c, *picture.Bitmap());
    const bool focused = HasFocusedPicture(picture);
    {
        // A picture with a focused state gets an active object, so the focus lines written below
        // have an object to switch.
        auto edge = w.Object(focused ? "TActiveStyleObject" : "TStyleObject");
        w.Bool("HitTest", false);
        w.Ident("Align", "VertCenter");
        w.Int("Margins.Left", 6);
        w.Int("Margins.Right", 6);
        // The edge keeps the edit picture's height and is centred vertically, inset by 6 on each
        // side of the tool bar background.
        w.Int("Height", LinkHeight(*picture.Bitmap()));
        WritePictureLines(w, c, picture);
        WriteFocusLines(w, picture);
    }
    {
        // The outline holds, in this order, the content area, the button areas and the prompt.
        auto outline = w.Object("TLayout");
        w.Str("StyleName", "outline");
        w.Ident("Align", "Client");
        {
            auto content = w.Object("TLayout");
            w.Str("StyleName", "content");
            w.Ident("Align", "Client");
            w.Bool("Locked", true);
            w.Int("Width", 83);
            w.Int("Height", 16);
            WriteContentMargins(w, member, *edit.Frame);
        }
        WriteButtonAreas(w, member);
        WritePrompt(w);
    }
    // This runs after the outline has closed, so the resources become children of the search box
    // layout.
    WriteClosingResources(w, c);
}

} // namespace

void AddMobileSearchBoxStyle(ExportContext& context)
{
    WriteFramedSearchBox(context, Member::Mobile);
}

void AddSearchEditBoxStyle(ExportContext& context)
{
    WriteFramedSearchBox(context, Member::SearchEdit);
}

void AddModernSearchBoxStyle(ExportContext& context)
{
    WriteFramedSearchBox(context, Member::Modern);
}

void AddDesktopSearchBoxStyle(ExportContext& context)
{
    // Only "Edit\Frame" is searched. Without its "bitmap" picture, nothing is written.
    const EditFrame edit = FindEditFrame(context, nullptr);
    if (!edit.Picture)
        return;
    ExportContext& c = context;
    const TSeBitmapObject& picture = *edit.Picture;
    StyleTextWriter w(c.Lines);
    auto style = w.Object("TLayout");
    w.Str("StyleName", "searchboxstyle");
    WriteFixedSize(c.Lines, picture);
    SetLookupName(c, *picture.Bitmap());
    // The search glyph; an element without a picture of its own is left out.
    const auto* glyph
        = DynamicCast<TSeBitmapObject>(GetFirstStyleObject(c, {"SearchEditButton\\Glyph", "SearchEditButton\\Face"}));
    {
        const bool focused = HasFocusedPicture(picture);
        auto background = w.Object(focused ? "TActiveStyleObject" : "TStyleObject");
        w.Bool("HitTest", false);
        w.Str("StyleName", "background");
        w.Ident("Align", "Contents");
        WritePictureLines(w, c, picture);
        WriteFocusLines(w, picture);
        // The glyph image is written inside the background object and uses its own lookup name.
        if (glyph) {
            SetLookupName(c, *glyph->Bitmap());
            auto image = w.Object("TStyleObject");
            w.Ident("Align", "Left");
            w.RectText("Margins", QStringLiteral("(2,2,0,2)"));
            w.Int("Width", 20);
            w.Bool("HitTest", false);
            WritePictureLines(w, c, *glyph);
            WriteScaledMargins(glyph, c.Lines);
        }
    }
    {
        const TSeStyleObject& frame = *edit.Frame;
        auto outline = w.Object("TLayout");
        w.Str("StyleName", "outline");
        w.Ident("Align", "Client");
        {
            auto content = w.Object("TLayout");
            w.Str("StyleName", "content");
            w.Ident("Align", "Client");
            w.Bool("Locked", true);
            // The glyph is 20 wide, so the text moves right by 20 when it is present; for example,
            // a frame left margin of 3 becomes 23.
            w.Int("Margins.Left", int64_t(frame.MarginLeft()) + (glyph ? 20 : 0));
            w.Int("Margins.Top", frame.MarginTop());
            w.Int("Margins.Right", frame.MarginRight());
            w.Int("Margins.Bottom", frame.MarginBottom());
        }
        {
            auto buttons = OpenButtonArea(w, "buttons", "Right", "(2,2,2,2)");
            WriteClearEditButton(w, 46, 22);
        }
        WritePrompt(w);
    }
    WriteClosingResources(w, c);
}
