#include "fmx/runtime/FallbackStyle.h"

// Shapes only, so the look needs no pictures; states switch through triggered animations.
const QString& FallbackStyleText()
{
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
    object TRectangle
      StyleName = 'htrack'
      Align = VertCenter
      Height = 4
      Margins.Rect = '(2,0,2,0)'
      HitTest = False
      Fill.Color = xFFC8C8C8
      Stroke.Kind = None
      XRadius = 2
      YRadius = 2
      object TRectangle
        StyleName = 'highlight'
        Align = Left
        HitTest = False
        Fill.Color = xFF0078D7
        Stroke.Kind = None
        XRadius = 2
        YRadius = 2
      end
    end
    object TRectangle
      StyleName = 'vtrack'
      Align = HorzCenter
      Width = 4
      Margins.Rect = '(0,2,0,2)'
      HitTest = False
      Fill.Color = xFFC8C8C8
      Stroke.Kind = None
      XRadius = 2
      YRadius = 2
      object TRectangle
        StyleName = 'highlight'
        Align = Top
        HitTest = False
        Fill.Color = xFF0078D7
        Stroke.Kind = None
        XRadius = 2
        YRadius = 2
      end
    end
    object TThumb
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
    object TRectangle
      StyleName = 'htrack'
      Align = Contents
      HitTest = False
      Fill.Color = xFFE6E6E6
      Stroke.Color = xFFBCBCBC
      object TRectangle
        StyleName = 'hindicator'
        Align = Left
        Margins.Rect = '(1,1,1,1)'
        HitTest = False
        Fill.Color = xFF06B025
        Stroke.Kind = None
      end
    end
    object TRectangle
      StyleName = 'vtrack'
      Align = Contents
      HitTest = False
      Fill.Color = xFFE6E6E6
      Stroke.Color = xFFBCBCBC
      object TRectangle
        StyleName = 'vindicator'
        Align = Bottom
        Margins.Rect = '(1,1,1,1)'
        HitTest = False
        Fill.Color = xFF06B025
        Stroke.Kind = None
      end
    end
  end
  object TLayout
    StyleName = 'checkboxstyle'
    object TLayout
      Align = Left
      Width = 20
      object TRectangle
        StyleName = 'background'
        Align = Center
        Width = 14
        Height = 14
        HitTest = False
        Fill.Color = xFFFFFFFF
        Stroke.Color = xFF333333
        object TRectangle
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
  object TLayout
    StyleName = 'radiobuttonstyle'
    object TLayout
      Align = Left
      Width = 20
      object TCircle
        StyleName = 'background'
        Align = Center
        Width = 14
        Height = 14
        HitTest = False
        Fill.Color = xFFFFFFFF
        Stroke.Color = xFF333333
        object TCircle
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
    return text;
}
