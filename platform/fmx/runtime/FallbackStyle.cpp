/*
 * Builds, on first use, one style text in the object ... end notation that gives each listed
 * control style, keyed by StyleName, a look made only of rectangles, circles, lines, texts and
 * layouts. State changes are carried by TColorAnimation and TFloatAnimation triggers such as
 * IsMouseOver, IsSelected or IsChecked. The text is a concatenation of fixed raw-string pieces and
 * of blocks made by the helpers in the anonymous namespace, which fill %N placeholders through
 * QString::arg for parts that recur with small differences. Object/end pairs may open in one piece
 * and close in a later one, so the order of the pieces is the structure of the text.
 */
#include "fmx/runtime/FallbackStyle.h"

namespace {

// A track bar's track: a thin rounded bar across the control (Size is 4 across it) with the
// highlight growing from HighlightAlign.
QString TrackBarTrack(const char* styleName, const char* align, const char* size, const char* margins,
                      const char* highlightAlign)
{
    // Fills the five placeholders in one arg call: %1 the track's StyleName, %2 its Align, %3 the
    // name of the property set to 4 (Height or Width, whichever runs across the track), %4 its
    // margins and %5 the highlight's Align. The horizontal call ("htrack", "VertCenter", "Height",
    // "(2,0,2,0)", "Left") gives a bar 4 high, centred vertically, inset 2 at each end, its
    // 'highlight' aligned Left; the vertical call uses HorzCenter, Width, '(0,2,0,2)' and Top
    // instead. The four-space indent nests the block in the TLayout left open before it, and the
    // highlight gets no size here.
    return QStringLiteral(R"(    object TRectangle
      StyleName = '%1'
      Align = %2
      %3 = 4
      Margins.Rect = '%4'
      HitTest = False
      Fill.Color = xFFC8C8C8
      Stroke.Kind = None
      XRadius = 2
      YRadius = 2
      object TRectangle
        StyleName = 'highlight'
        Align = %5
        HitTest = False
        Fill.Color = xFF0078D7
        Stroke.Kind = None
        XRadius = 2
        YRadius = 2
      end
    end
)").arg(QLatin1String(styleName), QLatin1String(align), QLatin1String(size), QLatin1String(margins),
        QLatin1String(highlightAlign));
}

// A progress bar's track: a framed box with the indicator growing from IndicatorAlign.
QString ProgressTrack(const char* styleName, const char* indicator, const char* indicatorAlign)
{
    // %1 names the track, %2 the indicator and %3 the indicator's Align; the two calls give
    // 'htrack' with 'hindicator' growing from Left and 'vtrack' with 'vindicator' growing from
    // Bottom. The indicator sits 1 inside the framed track on every side through Margins.Rect
    // '(1,1,1,1)' and has no width or height in this text. Both tracks use Align = Contents, so
    // each covers the whole 'progressbarstyle' layout that the piece before them opens and the
    // piece after them closes.
    return QStringLiteral(R"(    object TRectangle
      StyleName = '%1'
      Align = Contents
      HitTest = False
      Fill.Color = xFFE6E6E6
      Stroke.Color = xFFBCBCBC
      object TRectangle
        StyleName = '%2'
        Align = %3
        Margins.Rect = '(1,1,1,1)'
        HitTest = False
        Fill.Color = xFF06B025
        Stroke.Kind = None
      end
    end
)").arg(QLatin1String(styleName), QLatin1String(indicator), QLatin1String(indicatorAlign));
}

// A list box item: the selection under its text, a separator line at its bottom and a hidden
// accessory; the plain item leaves the row to its text, the detail item keeps the right end
// for its detail text.
QString ListItemStyle(const char* styleName, bool detail)
{
    // %2 is filled with either the 'detail' TText block or an empty QString. The block carries its
    // own leading spaces and trailing newline, and %2 sits at the start of the line before '
    // object TText', so with detail false that line reads as an ordinary indented line, and with
    // detail true the 70-wide Right-aligned detail comes first, beside the 18-wide 'accessory'.
    // The selection rectangle starts at Opacity 0 and its animation takes it to 1 on
    // IsSelected=true and back on IsSelected=false. TListBoxItem::SceneCreated and ApplyData look
    // the 'accessory' part up by that name.
    return QStringLiteral(R"(  object TLayout
    StyleName = '%1'
    object TRectangle
      Align = Contents
      Opacity = 0
      HitTest = False
      Fill.Color = xFFCCE4F7
      Stroke.Kind = None
      object TFloatAnimation
        Trigger = 'IsSelected=true'
        TriggerInverse = 'IsSelected=false'
        PropertyName = 'Opacity'
        StopValue = 1
      end
    end
    object TLine
      Align = Bottom
      Height = 1
      HitTest = False
      LineType = Bottom
      Stroke.Color = xFFE6E6E6
    end
    object TText
      StyleName = 'accessory'
      Align = Right
      Width = 18
      HitTest = False
      Font.Family = 'Segoe UI'
      FontColor = xFF8C8C8C
    end
%2    object TText
      StyleName = 'text'
      Align = Client
      Margins.Left = 6
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Trimming = Character
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
)").arg(QLatin1String(styleName), detail ? QStringLiteral(R"(    object TText
      StyleName = 'detail'
      Align = Right
      Width = 70
      HitTest = False
      HorzTextAlign = Trailing
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF8C8C8C
    end
)") : QString());
}

// A check box or radio button look: a box of Shape (a shape class) with a mark that fades in
// when checked, and the caption beside it.
QString CheckStyle(const char* styleName, const char* shape)
{
    // %2 is used twice, so the 'background' box and the 'checkmark' inside it are the same shape
    // class: TRectangle for 'checkboxstyle', TCircle for 'radiobuttonstyle'. The box is 14 by 14,
    // centred in a 20-wide column on the Left; the mark fills it less 3 on each side, leaving 8 by
    // 8. The mark starts at Opacity 0 and its animation raises it to 1 on IsChecked=true and
    // lowers it on IsChecked=false. The caption is the 'text' part in the rest of the row, 3 in
    // from that column.
    return QStringLiteral(R"(  object TLayout
    StyleName = '%1'
    object TLayout
      Align = Left
      Width = 20
      object %2
        StyleName = 'background'
        Align = Center
        Width = 14
        Height = 14
        HitTest = False
        Fill.Color = xFFFFFFFF
        Stroke.Color = xFF333333
        object %2
          StyleName = 'checkmark'
          Align = Client
          Margins.Rect = '(3,3,3,3)'
          Opacity = 0
          HitTest = False
          Fill.Color = xFF0078D7
          Stroke.Kind = None
          object TFloatAnimation
            Trigger = 'IsChecked=true'
            TriggerInverse = 'IsChecked=false'
            PropertyName = 'Opacity'
            StopValue = 1
          end
        end
      end
    end
    object TText
      StyleName = 'text'
      Align = Client
      Margins.Left = 3
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
)").arg(QLatin1String(styleName), QLatin1String(shape));
}

// A scroll bar look: a track (with its Fill line) and a rounded thumb inset by Margin.
QString ScrollBarStyle(const char* styleName, const char* trackFill, int margin, const char* thumbColor, int radius)
{
    // %2 takes a whole property line as written, so the track either gets a fill colour or no fill
    // at all; %3 is repeated for all four margins and %5 for both radii, the numbers converted
    // with QString::number. The two calls give 'scrollbarstyle' with a filled track, Margins.Rect
    // '(2,2,2,2)' and radius 3, and 'smallscrollbarstyle' with Fill.Kind = None, '(1,1,1,1)' and
    // radius 2. The 'thumb' has no Align, position or size in this text.
    return QStringLiteral(R"(  object TLayout
    StyleName = '%1'
    object TRectangle
      StyleName = 'track'
      Align = Contents
      HitTest = False
      %2
      Stroke.Kind = None
      object TRectangle
        StyleName = 'thumb'
        Margins.Rect = '(%3,%3,%3,%3)'
        HitTest = False
        Fill.Color = %4
        Stroke.Kind = None
        XRadius = %5
        YRadius = %5
      end
    end
  end
)").arg(QLatin1String(styleName), QLatin1String(trackFill), QString::number(margin), QLatin1String(thumbColor),
        QString::number(radius));
}

} // namespace

// Shapes only, so the look needs no pictures; states switch through triggered animations.
const QString& FallbackStyleText()
{
    // A function-local static, so the concatenation runs once, on the first call, and C++ makes
    // that initialisation happen once even if several threads call together; later calls get the
    // same string. The pieces must keep this order: the literal ending with 'trackbarstyle' opens
    // a TLayout that the two TrackBarTrack blocks and the two TThumb entries fill and the next
    // piece's 'end' closes, the lone '  end' literal closes 'progressbarstyle' after both
    // ProgressTrack blocks, and each helper's output ends with a newline so the next piece starts
    // on its own line. A new style goes before the final 'end' that closes the TStyleContainer.
    static const QString text = QStringLiteral(R"(object TStyleContainer
  object TRectangle
    StyleName = 'backgroundstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFF0F0F0
    Stroke.Kind = None
  end
  object TRectangle
    StyleName = 'panelstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFF7F7F7
    Stroke.Color = xFFB4B4B4
  end
  object TLayout
    StyleName = 'labelstyle'
    object TText
      StyleName = 'text'
      Align = Client
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TLayout
    StyleName = 'buttonstyle'
    Align = Contents
    object TRectangle
      StyleName = 'background'
      Align = Contents
      HitTest = False
      Fill.Color = xFFE1E1E1
      Stroke.Color = xFFADADAD
      XRadius = 2
      YRadius = 2
      object TColorAnimation
        Trigger = 'IsMouseOver=true'
        TriggerInverse = 'IsMouseOver=false'
        PropertyName = 'Fill.Color'
        StartValue = xFFE1E1E1
        StopValue = xFFE5F1FB
      end
      object TColorAnimation
        Trigger = 'IsPressed=true'
        PropertyName = 'Fill.Color'
        StartValue = xFFE1E1E1
        StopValue = xFFCCE4F7
      end
      object TColorAnimation
        Trigger = 'IsFocused=true'
        TriggerInverse = 'IsFocused=false'
        PropertyName = 'Stroke.Color'
        StartValue = xFFADADAD
        StopValue = xFF0078D7
      end
    end
    object TButtonStyleTextObject
      StyleName = 'text'
      Align = Client
      Margins.Rect = '(2,2,2,2)'
      HitTest = False
      Font.Family = 'Segoe UI'
      NormalColor = xFF1B1B1B
      HotColor = xFF1B1B1B
      PressedColor = xFF000000
      FocusedColor = xFF1B1B1B
    end
  end
  object TLayout
    StyleName = 'switchstyle'
    Align = Contents
    object TRectangle
      StyleName = 'track'
      Align = Contents
      HitTest = False
      Fill.Color = xFFC8C8C8
      Stroke.Kind = None
      XRadius = 10
      YRadius = 10
      object TColorAnimation
        Trigger = 'IsChecked=true'
        TriggerInverse = 'IsChecked=false'
        PropertyName = 'Fill.Color'
        StartValue = xFFC8C8C8
        StopValue = xFF0078D7
      end
      object TCircle
        StyleName = 'thumb'
        Align = Left
        Width = 20
        Margins.Rect = '(3,3,3,3)'
        HitTest = False
        Stroke.Kind = None
      end
    end
  end
  object TLayout
    StyleName = 'trackbarstyle'
)")
                                + TrackBarTrack("htrack", "VertCenter", "Height", "(2,0,2,0)", "Left")
                                + TrackBarTrack("vtrack", "HorzCenter", "Width", "(0,2,0,2)", "Top")
                                + QStringLiteral(R"(    object TThumb
      StyleName = 'hthumb'
    end
    object TThumb
      StyleName = 'vthumb'
    end
  end
  object TLayout
    StyleName = 'thumbstyle'
    object TCircle
      StyleName = 'background'
      Align = Client
      HitTest = False
      Fill.Color = xFF0078D7
      Stroke.Color = xFFFFFFFF
      Stroke.Thickness = 2
      object TColorAnimation
        Trigger = 'IsPressed=true'
        TriggerInverse = 'IsPressed=false'
        PropertyName = 'Fill.Color'
        StartValue = xFF0078D7
        StopValue = xFF005A9E
      end
    end
  end
  object TLayout
    StyleName = 'progressbarstyle'
)")
                                + ProgressTrack("htrack", "hindicator", "Left")
                                + ProgressTrack("vtrack", "vindicator", "Bottom")
                                + QStringLiteral(R"(  end
)") + CheckStyle("checkboxstyle", "TRectangle") + CheckStyle("radiobuttonstyle", "TCircle")
                                + QStringLiteral(R"(  object TLayout
    StyleName = 'controlstyle'
    object TRectangle
      StyleName = 'background'
      Align = Contents
      HitTest = False
      Fill.Color = xFFFAFAFA
      Stroke.Color = xFFC8C8C8
    end
    object TText
      StyleName = 'text'
      Align = Client
      Margins.Rect = '(4,0,4,0)'
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TLayout
    StyleName = 'tabitemstyle'
    object TRectangle
      StyleName = 'background'
      Align = Contents
      HitTest = False
      Fill.Color = xFFF0F0F0
      Stroke.Kind = None
      object TColorAnimation
        Trigger = 'IsSelected=true'
        TriggerInverse = 'IsSelected=false'
        PropertyName = 'Fill.Color'
        StartValue = xFFF0F0F0
        StopValue = xFFFFFFFF
      end
    end
    object TRectangle
      StyleName = 'selection'
      Align = Bottom
      Height = 3
      Opacity = 0
      HitTest = False
      Fill.Color = xFF0078D7
      Stroke.Kind = None
      object TFloatAnimation
        Trigger = 'IsSelected=true'
        TriggerInverse = 'IsSelected=false'
        PropertyName = 'Opacity'
        StopValue = 1
      end
    end
    object TTabStyleTextObject
      StyleName = 'text'
      Align = Client
      HitTest = False
      Font.Family = 'Segoe UI'
      Color = xFF5A5A5A
      ActiveTrigger = Selected
      ActiveColor = xFF000000
      HotColor = xFF0078D7
    end
  end
  object TLayout
    StyleName = 'tabdotstyle'
    object TCircle
      Align = Client
      HitTest = False
      Fill.Color = xFFC8C8C8
      Stroke.Kind = None
      object TColorAnimation
        Trigger = 'IsSelected=true'
        TriggerInverse = 'IsSelected=false'
        PropertyName = 'Fill.Color'
        StartValue = xFFC8C8C8
        StopValue = xFF0078D7
      end
    end
  end
  object TRectangle
    StyleName = 'toolbarstyle'
    Align = Contents
    HitTest = False
    Fill.Kind = Gradient
    Fill.Gradient.Points = <
      item
        Color = xFFFCFCFC
      end
      item
        Color = xFFE4E4E4
        Offset = 1
      end>
    Stroke.Color = xFFC8C8C8
    Sides = [Bottom]
  end
  object TRectangle
    StyleName = 'statusbarstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFE8E8E8
    Stroke.Color = xFFC8C8C8
    Sides = [Top]
  end
  object TRectangle
    StyleName = 'listboxstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFFFFFFF
    Stroke.Color = xFFADADAD
  end
)") + ListItemStyle("listboxitemstyle", false) + ListItemStyle("listboxitemrightdetail", true)
                                + QStringLiteral(R"(  object TLayout
    StyleName = 'listboxgroupheaderstyle'
    object TRectangle
      Align = Contents
      HitTest = False
      Fill.Color = xFFEBEBEB
      Stroke.Kind = None
    end
    object TText
      StyleName = 'text'
      Align = Client
      Margins.Left = 6
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      Font.Style = [fsBold]
      FontColor = xFF505050
    end
  end
  object TRectangle
    StyleName = 'treeviewstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFFFFFFF
    Stroke.Color = xFFADADAD
  end
  object TLayout
    StyleName = 'treeviewitemstyle'
    object TRectangle
      StyleName = 'alternate'
      Align = Contents
      Visible = False
      HitTest = False
      Fill.Color = xFFF2F6FA
      Stroke.Kind = None
    end
    object TText
      StyleName = 'button'
      Align = Left
      Width = 14
      HitTest = False
      Font.Family = 'Segoe UI'
      FontColor = xFF5A5A5A
    end
    object TText
      StyleName = 'text'
      Align = Contents
      Margins.Left = 16
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TRectangle
    StyleName = 'gridstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFFFFFFF
    Stroke.Color = xFFADADAD
  end
)") + ScrollBarStyle("scrollbarstyle", "Fill.Color = xFFE4E4E4", 2, "xFFC2C2C2", 3)
                                + ScrollBarStyle("smallscrollbarstyle", "Fill.Kind = None", 1, "x99808080", 2)
                                + QStringLiteral(R"(  object TLayout
    StyleName = 'arcdialstyle'
    object TCircle
      Align = Client
      HitTest = False
      Fill.Color = xFFF5F5F5
      Stroke.Color = xFF8C8C8C
      Stroke.Thickness = 2
    end
    object TLayout
      StyleName = 'indicator'
      Align = Client
      HitTest = False
      object TCircle
        Align = Top
        Height = 8
        Margins.Rect = '(0,4,0,0)'
        HitTest = False
        Fill.Color = xFF0078D7
        Stroke.Kind = None
      end
    end
  end
  object TLayout
    StyleName = 'aniindicatorstyle'
    object TCircle
      Align = Client
      HitTest = False
      Fill.Kind = None
      Stroke.Color = xFFD0D0D0
      Stroke.Thickness = 3
    end
    object TCircle
      Align = Top
      Height = 7
      HitTest = False
      Fill.Color = xFF0078D7
      Stroke.Kind = None
    end
  end
  object TLayout
    StyleName = 'groupboxstyle'
    object TRectangle
      Align = Contents
      Margins.Top = 8
      HitTest = False
      Fill.Kind = None
      Stroke.Color = xFFC8C8C8
      XRadius = 3
      YRadius = 3
    end
    object TText
      StyleName = 'text'
      Align = None
      Position.X = 8
      Width = 160
      Height = 16
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TLayout
    StyleName = 'expanderstyle'
    object TRectangle
      Align = Contents
      HitTest = False
      Fill.Color = xFFFAFAFA
      Stroke.Color = xFFC8C8C8
    end
    object TLayout
      StyleName = 'header'
      Align = Top
      Height = 24
      object TText
        StyleName = 'button'
        Align = Left
        Width = 20
        HitTest = False
        Text = '-'
        Font.Family = 'Segoe UI'
        FontColor = xFF5A5A5A
      end
      object TText
        StyleName = 'text'
        Align = Client
        HitTest = False
        HorzTextAlign = Leading
        WordWrap = False
        Font.Family = 'Segoe UI'
        FontColor = xFF1B1B1B
      end
    end
  end
  object TRectangle
    StyleName = 'menubarstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFF5F5F5
    Stroke.Color = xFFDCDCDC
    Sides = [Bottom]
  end
  object TLayout
    StyleName = 'menubaritemstyle'
    object TRectangle
      Align = Contents
      Opacity = 0
      HitTest = False
      Fill.Color = xFFCCE4F7
      Stroke.Kind = None
      object TFloatAnimation
        Trigger = 'IsMouseOver=true'
        TriggerInverse = 'IsMouseOver=false'
        PropertyName = 'Opacity'
        StopValue = 1
      end
    end
    object TText
      StyleName = 'text'
      Align = Client
      HitTest = False
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TRectangle
    StyleName = 'menuviewstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFF2F2F2
    Stroke.Color = xFFCCCCCC
    object TLayout
      StyleName = 'content'
      Align = Client
      Margins.Left = 2
      Margins.Top = 2
      Margins.Right = 2
      Margins.Bottom = 2
    end
  end
  object TLayout
    StyleName = 'menuitemstyle'
    Height = 22
    object TRectangle
      Align = Contents
      Opacity = 0
      HitTest = False
      Fill.Color = xFF91C9F7
      Stroke.Kind = None
      object TFloatAnimation
        Trigger = 'IsSelected=true'
        TriggerInverse = 'IsSelected=false'
        PropertyName = 'Opacity'
        StopValue = 1
      end
    end
    object TLayout
      StyleName = 'glyph'
      Align = Left
      Width = 24
      object TText
        StyleName = 'checkmark'
        Align = Client
        Opacity = 0
        HitTest = False
        Text = 'v'
        Font.Family = 'Segoe UI'
        FontColor = xFF1B1B1B
        object TFloatAnimation
          Trigger = 'IsChecked=true'
          TriggerInverse = 'IsChecked=false'
          PropertyName = 'Opacity'
          StopValue = 1
        end
      end
    end
    object TText
      StyleName = 'submark'
      Align = Right
      Width = 18
      HitTest = False
      Text = '>'
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
    object TText
      StyleName = 'text'
      Align = Client
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TRectangle
    StyleName = 'combopopupstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFFFFFFF
    Stroke.Color = xFF7A7A7A
  end
  object TRectangle
    StyleName = 'multiviewstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFE6E6E6
    Stroke.Color = xFFC8C8C8
    Sides = [Right]
  end
  object TLayout
    StyleName = 'splitterstyle'
    object TRectangle
      Align = Contents
      HitTest = False
      Fill.Color = xFFE0E0E0
      Stroke.Kind = None
    end
    object TEllipse
      StyleName = 'grip'
      Align = Center
      Width = 4
      Height = 4
      HitTest = False
      Fill.Color = xFF8C8C8C
      Stroke.Kind = None
    end
  end
  object TLayout
    StyleName = 'droptargetstyle'
    object TRectangle
      Align = Contents
      HitTest = False
      Fill.Color = xFFFAFAFA
      Stroke.Color = xFF8C8C8C
      Stroke.Dash = Dash
    end
    object TText
      StyleName = 'text'
      Align = Client
      HitTest = False
      Text = 'Drop files here'
      Font.Family = 'Segoe UI'
      FontColor = xFF8C8C8C
    end
  end
  object TRectangle
    StyleName = 'imagecontrolstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFFFFFFF
    Stroke.Color = xFFADADAD
    Stroke.Dash = Dot
  end
  object TLayout
    StyleName = 'sizegripstyle'
    object TPath
      Align = Contents
      HitTest = False
      Fill.Color = xFF8C8C8C
      Stroke.Kind = None
      Data.Path = {
        04000000000000000000204100000000010000000000204100002041010000000000000000002041030000000000000000000000}
    end
  end
  object TCalloutRectangle
    StyleName = 'calloutpanelstyle'
    Align = Contents
    HitTest = False
    Fill.Color = xFFFFFFE1
    Stroke.Color = xFF8C8C8C
    XRadius = 3
    YRadius = 3
  end
  object TLayout
    StyleName = 'cleareditbutton'
    Width = 20
    object TLayout
      Align = Center
      Width = 8
      Height = 8
      HitTest = False
      object TLine
        Align = Contents
        HitTest = False
        LineType = Diagonal
        Stroke.Color = xFF8C8C8C
        Stroke.Thickness = 1.5
      end
      object TLine
        Align = Contents
        HitTest = False
        LineType = Diagonal
        RotationAngle = 90
        Stroke.Color = xFF8C8C8C
        Stroke.Thickness = 1.5
      end
    end
  end
  object TLayout
    StyleName = 'passwordeditbutton'
    Width = 20
    object TEllipse
      Align = Center
      Width = 12
      Height = 8
      HitTest = False
      Fill.Kind = None
      Stroke.Color = xFF8C8C8C
      object TCircle
        Align = Center
        Width = 4
        Height = 4
        HitTest = False
        Fill.Color = xFF8C8C8C
        Stroke.Kind = None
      end
    end
  end
  object TLayout
    StyleName = 'ellipseseditbutton'
    Width = 20
    object TLayout
      Align = Center
      Width = 14
      Height = 3
      HitTest = False
      object TCircle
        Align = Left
        Width = 3
        HitTest = False
        Fill.Color = xFF8C8C8C
        Stroke.Kind = None
      end
      object TCircle
        Align = Right
        Width = 3
        HitTest = False
        Fill.Color = xFF8C8C8C
        Stroke.Kind = None
      end
      object TCircle
        Align = Center
        Width = 3
        Height = 3
        HitTest = False
        Fill.Color = xFF8C8C8C
        Stroke.Kind = None
      end
    end
  end
  object TLayout
    StyleName = 'searcheditbutton'
    Width = 20
    object TLayout
      Align = Center
      Width = 11
      Height = 11
      HitTest = False
      object TCircle
        Position.Point = '(0,0)'
        Width = 8
        Height = 8
        HitTest = False
        Fill.Kind = None
        Stroke.Color = xFF8C8C8C
        Stroke.Thickness = 1.5
      end
      object TLine
        Position.Point = '(7,7)'
        Width = 4
        Height = 4
        HitTest = False
        LineType = Diagonal
        Stroke.Color = xFF8C8C8C
        Stroke.Thickness = 1.5
      end
    end
  end
  object TLayout
    StyleName = 'comboboxstyle'
    object TRectangle
      StyleName = 'background'
      Align = Contents
      HitTest = False
      Fill.Color = xFFFFFFFF
      Stroke.Color = xFF7A7A7A
    end
    object TText
      Align = Right
      Width = 20
      HitTest = False
      Text = 'v'
      Font.Family = 'Segoe UI'
      FontColor = xFF5A5A5A
    end
    object TText
      StyleName = 'text'
      Align = Client
      Margins.Left = 4
      HitTest = False
      HorzTextAlign = Leading
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TLayout
    StyleName = 'popupboxstyle'
    object TRectangle
      StyleName = 'background'
      Align = Contents
      HitTest = False
      Fill.Color = xFFE1E1E1
      Stroke.Color = xFFADADAD
      XRadius = 2
      YRadius = 2
    end
    object TText
      StyleName = 'text'
      Align = Client
      HitTest = False
      WordWrap = False
      Font.Family = 'Segoe UI'
      FontColor = xFF1B1B1B
    end
  end
  object TLayout
    StyleName = 'editstyle'
    object TRectangle
      StyleName = 'background'
      Align = Contents
      HitTest = False
      Fill.Color = xFFFFFFFF
      Stroke.Color = xFF7A7A7A
      object TColorAnimation
        Trigger = 'IsFocused=true'
        TriggerInverse = 'IsFocused=false'
        PropertyName = 'Stroke.Color'
        StartValue = xFF7A7A7A
        StopValue = xFF0078D7
      end
    end
    object TLayout
      StyleName = 'content'
      Align = Client
      Margins.Rect = '(3,2,3,2)'
      HitTest = False
    end
    object TLayout
      StyleName = 'buttons'
      Align = Right
      Margins.Rect = '(0,2,2,2)'
      HitTest = False
    end
    object TBrushObject
      StyleName = 'foreground'
      Brush.Color = xFF1B1B1B
    end
    object TBrushObject
      StyleName = 'selection'
      Brush.Color = x7F3399FF
    end
    object TFontObject
      StyleName = 'font'
      Font.Family = 'Segoe UI'
    end
  end
end
)");
    // The reference names the static, so it stays valid for the rest of the program, and callers
    // need not copy the text to keep it.
    return text;
}
