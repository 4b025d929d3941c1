/*
 * Writes the switch style as one TBitmapSwitchObject whose lines name rectangles inside one
 * looked-up image. AddSwitchStyle opens the object and calls the part writers in a fixed order:
 * track, Android caption, zoom, thumb, then focus glow. Each writer finds its own element of the
 * switch and writes nothing when that element is missing or of another class. The track writer
 * stores the context's LookupName from Frame's picture just before writing SourceLookup, so only a
 * switch whose Frame is a button element gets a SourceLookup line. Rectangles and margins are
 * repeated for each scaled sibling, with the sibling's suffix appended to the property name.
 */
#include "fmx-export/SwitchStyle.h"

#include "fmx-export/ExportContext.h"
#include "fmx-export/Formatters.h"
#include "fmx-export/ImageResources.h"
#include "fmx-export/PictureLines.h"
#include "fmx-export/ScaledLines.h"
#include "graphics/Font.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleSource.h"

namespace {

// A null link counts the same as an unassigned one, so optional pictures can be tested in one
// step.
bool IsAssigned(const TseBitmapLink* link) { return link && link->Assigned(); }

// Property.Rect from the link of the element, then Property s for each scaled sibling of the
// same class, from the same link.
template <class T, class Link>
void WriteStateRects(StyleTextWriter& w, const char* property, const T& element, Link link)
{
    const QString name = QLatin1String(property);
    // link is a member-function pointer, so one template serves Bitmap, BitmapHot and
    // BitmapPressed. For "TrackOnRect", a sibling with suffix s gets a line named TrackOnRect
    // followed by s.
    w.Rect(name, (element.*link)()->Rect());
    ForEachScaledSibling<T>(&element, [&](const T& scaled, const QString& s) { w.Rect(name + s, (scaled.*link)()->Rect()); });
}

void WriteOnAndHotTracks(StyleTextWriter& w, const TSeButtonObject& frame, const TSeButtonObject* frameOn)
{
    // When FrameOn is a button element with an assigned picture, it supplies the on and hot-on
    // tracks and Frame supplies the hot one. Otherwise Frame's pressed picture serves as the on
    // track and no hot track is written.
    if (frameOn && IsAssigned(frameOn->Bitmap())) {
        WriteStateRects(w, "TrackOnRect", *frameOn, &TSeBitmapObject::Bitmap);
        if (IsAssigned(frameOn->BitmapHot()))
            WriteStateRects(w, "TrackHotOnRect", *frameOn, &TSeButtonObject::BitmapHot);
        if (IsAssigned(frame.BitmapHot()))
            WriteStateRects(w, "TrackHotRect", frame, &TSeButtonObject::BitmapHot);
    } else if (IsAssigned(frame.BitmapPressed())) {
        WriteStateRects(w, "TrackOnRect", frame, &TSeButtonObject::BitmapPressed);
    }
}

struct Caption {
    const char* Part;
    const char* Property;
};
// Pairs each caption element name with the property its picture rectangle goes to; the table order
// is the order of the lines.
const Caption Captions[] = {
    {"JpOffLabel", "TextBitmapJpRect"}, {"JpOnLabel", "TextBitmapJpOnRect"}, {"OffLabel", "TextBitmapEnRect"},
    {"OnLabel", "TextBitmapEnOnRect"},  {"OLabel", "TextBitmapRect"},        {"ILabel", "TextBitmapOnRect"},
};

// Caption pictures that are bitmap elements; others have no picture to name.
void WriteCaptionPictures(StyleTextWriter& w, const TSeStyleObject& switchObject)
{
    // Set by any caption found, so TrackText.Kind is written once, after all caption rectangles,
    // and not at all when no caption is a bitmap element.
    bool any = false;
    for (const Caption& caption : Captions)
        if (const auto* part = DynamicCast<TSeBitmapObject>(ExportDriver::Find(&switchObject, caption.Part))) {
            w.Rect(QLatin1String(caption.Property), part->Bitmap()->Rect());
            WriteScaledRectProperty(part, QLatin1String(caption.Property), w.Lines());
            any = true;
        }
    if (any)
        w.Ident("TrackText.Kind", "Bitmap");
}

void WriteTrack(StyleTextWriter& w, ExportContext& c, const TSeStyleObject& switchObject, const TSeButtonObject& frame)
{
    // Must come before the SourceLookup line, which reads the name this call stores in the
    // context.
    SetLookupName(c, *frame.Bitmap());
    WriteFixedSize(c.Lines, frame);
    WriteOpaque(c.Lines, &frame);
    w.Str("SourceLookup", c.LookupName);
    w.Ident("TrackWrapMode", TileStyleToWrapMode(frame));
    w.Ident("TrackCapMode", BorderTileStyleToCapMode(frame));
    w.RectText("TrackMargins", MarginsToStr(&frame));
    w.Rect("TrackRect", frame.Bitmap()->Rect());
    ForEachScaledSibling<TSeBitmapObject>(&frame, [&](const TSeBitmapObject& scaled, const QString& s) {
        w.RectText(QStringLiteral("TrackMargins") + s, MarginsToStr(&scaled));
        w.Rect(QStringLiteral("TrackRect") + s, scaled.Bitmap()->Rect());
    });
    // FrameOn arrives as null when it is absent or not a button element, which makes the on track
    // come from Frame's pressed picture.
    WriteOnAndHotTracks(w, frame, DynamicCast<TSeButtonObject>(ExportDriver::Find(&switchObject, "FrameOn")));
    WriteCaptionPictures(w, switchObject);
}

// Android shows the caption as text on the thumb.
void WriteAndroidCaption(StyleTextWriter& w, const TSeStyleObject& switchObject)
{
    // Here Frame may be any bitmap element, so ThumbLength can be written where no track was. It
    // is half the picture width by integer division: a width of 101 gives 50.
    if (const auto* frame = DynamicCast<TSeBitmapObject>(ExportDriver::Find(&switchObject, "Frame")))
        w.Int("ThumbLength", LinkWidth(*frame->Bitmap()) / 2);
    const auto* text = DynamicCast<TSeTextObject>(ExportDriver::Find(&switchObject, "Text"));
    if (!text)
        return;
    const TFont& font = *text->Font();
    // Written after WriteTrack, so when caption pictures exist the text holds TrackText.Kind
    // Bitmap followed by None.
    w.Ident("TrackText.Kind", "None");
    w.Ident("ThumbText.Kind", "Localized");
    w.Ident("ThumbText.Color", ColorToAlphaIdent(font.Color()));
    w.Int("ThumbText.TextSettings.Font.Size", font.Size());
}

void WriteZoom(StyleTextWriter& w, const TSeStyleObject& switchObject)
{
    // A Zoom bitmap element adds the zoom rectangle and the thumb scale. Without one, a FrameOn
    // button element still sets the kind, but no zoom rectangle is written.
    if (const auto* zoom = DynamicCast<TSeBitmapObject>(ExportDriver::Find(&switchObject, "Zoom"))) {
        w.Ident("Kind", "FadingTracks");
        w.Float("TrackingThumbScale", 1.18);
        w.Rect("TrackZoomRect", zoom->Bitmap()->Rect());
        WriteScaledRectProperty(zoom, QStringLiteral("TrackZoomRect"), w.Lines());
    } else if (DynamicCast<TSeButtonObject>(ExportDriver::Find(&switchObject, "FrameOn"))) {
        // An on track of another class counts as missing.
        w.Ident("Kind", "FadingTracks");
    }
}

void WriteThumbStates(StyleTextWriter& w, const TSeButtonObject& thumb, const TSeStyleObject* thumbOn)
{
    // ThumbOn counts only when it is a bitmap element with an assigned picture. Its hot-on picture
    // also needs it to be a button element.
    const auto* onPicture = DynamicCast<TSeBitmapObject>(thumbOn);
    if (onPicture && IsAssigned(onPicture->Bitmap())) {
        WriteStateRects(w, "ThumbOnRect", *onPicture, &TSeBitmapObject::Bitmap);
        const auto* onButton = DynamicCast<TSeButtonObject>(thumbOn);
        if (onButton && IsAssigned(onButton->BitmapHot()))
            WriteStateRects(w, "ThumbHotOnRect", *onButton, &TSeButtonObject::BitmapHot);
        if (IsAssigned(thumb.BitmapHot()))
            WriteStateRects(w, "ThumbHotRect", thumb, &TSeButtonObject::BitmapHot);
        return;
    }
    // Without a usable ThumbOn, the thumb's own hot picture serves as the on state and its pressed
    // picture adds a pressed state.
    if (IsAssigned(thumb.BitmapHot()))
        WriteStateRects(w, "ThumbOnRect", thumb, &TSeButtonObject::BitmapHot);
    if (IsAssigned(thumb.BitmapPressed()))
        WriteStateRects(w, "ThumbPressedRect", thumb, &TSeButtonObject::BitmapPressed);
}

void WriteThumb(StyleTextWriter& w, const TSeStyleObject& switchObject)
{
    const auto* thumb = DynamicCast<TSeButtonObject>(ExportDriver::Find(&switchObject, "Thumb"));
    if (!thumb)
        return;
    WriteOpaque(w.Lines(), thumb);
    w.Ident("ThumbWrapMode", TileStyleToWrapMode(*thumb));
    w.Ident("ThumbCapMode", BorderTileStyleToCapMode(*thumb));
    w.Rect("ThumbRect", thumb->Bitmap()->Rect());
    // Scaled thumb rectangles come from WriteScaledRectProperty, while the margins below walk
    // siblings of any style element class.
    WriteScaledRectProperty(thumb, QStringLiteral("ThumbRect"), w.Lines());
    w.RectText("ThumbMargins", MarginsToStr(thumb));
    ForEachScaledSibling<TSeStyleObject>(thumb, [&](const TSeStyleObject& scaled, const QString& s) {
        w.RectText(QStringLiteral("ThumbMargins") + s, MarginsToStr(&scaled));
    });
    WriteThumbStates(w, *thumb, ExportDriver::Find(&switchObject, "ThumbOn"));
}

} // namespace

void AddSwitchStyle(ExportContext& context, TSeStyleObject* switchObject, const QString& styleName)
{
    if (!switchObject)
        return;
    ExportContext& c = context;
    StyleTextWriter w(c.Lines);
    // Every line below, including the focus glow, is written inside this object.
    auto style = w.Object("TBitmapSwitchObject");
    w.Str("StyleName", StyleNameOr(styleName, *switchObject));
    if (const auto* frame = DynamicCast<TSeButtonObject>(ExportDriver::Find(switchObject, "Frame")))
        WriteTrack(w, c, *switchObject, *frame);
    if (IsAndroidPlatform(c))
        WriteAndroidCaption(w, *switchObject);
    WriteZoom(w, *switchObject);
    WriteThumb(w, *switchObject);
    WriteFocusEffect(c.StyleSource, c.Lines, c.StyleSource.GetObjectByName(QStringLiteral("Switch")), switchObject);
}
