// Reading and writing a FireMonkey style text of about 20 MB (image resources, pictures,
// shapes with gradients, texts and animations), in MB of text per second.
#include "fmx/StyleText.h"

#include <benchmark/benchmark.h>

namespace {

// Returns block n: a TImage named 'Style<n>.png' holding 64 hex lines in braces, and a TLayout
// 'button<n>' whose background names that image in SourceLookup. Lines end in CRLF and are
// indented under the container.
QString StyleBlock(int n)
{
    const QString i = QString::number(n);
    QString hexLines;
    for (int line = 0; line < 64; ++line) // 2 KB of image data
        hexLines += "          89504E470D0A1A0A0000000D4948445200000001000000010806000000" + QString("%1").arg(line, 6, 16, QChar('0')).toUpper() + "\r\n";
    // The text mixes quoted strings, collections in <...> with item/end, hex in braces, a set in
    // brackets, colors written both as x-prefixed hex and as cla names, dotted property names, and
    // "Margins.Left= 1" with no space before the equals sign.
    return "  object TImage\r\n"
           "    StyleName = 'Style" + i + ".png'\r\n"
           "    Visible = False\r\n"
           "    MultiResBitmap = <\r\n"
           "      item\r\n"
           "        Scale = 1.5\r\n"
           "        PNG = {\r\n" + hexLines + "          }\r\n"
           "      end>\r\n"
           "  end\r\n"
           "  object TLayout\r\n"
           "    StyleName = 'button" + i + "'\r\n"
           "    Align = Contents\r\n"
           "    FixedHeight = 24\r\n"
           "    object TButtonStyleObject\r\n"
           "      StyleName = 'background'\r\n"
           "      HitTest = False\r\n"
           "      Align = Contents\r\n"
           "      WrapMode = Tile\r\n"
           "      MarginWrapMode = Stretch\r\n"
           "      SourceLookup = 'Style" + i + ".png'\r\n"
           "      BitmapMargins.Rect = '(3,3,3,3)'\r\n"
           "      SourceRect.Rect = '(0,0,24,24)'\r\n"
           "      HotRect.Rect = '(24,0,48,24)'\r\n"
           "      FocusedRect.Rect = '(48,0,72,24)'\r\n"
           "      PressedRect.Rect = '(72,0,96,24)'\r\n"
           "      SourceRect15x.Rect = '(0,0,36,36)'\r\n"
           "    end\r\n"
           "    object TButtonStyleTextObject\r\n"
           "      StyleName = 'text'\r\n"
           "      Align = Client\r\n"
           "      Locked = True\r\n"
           "      Margins.Left= 1\r\n"
           "      Margins.Top= 2\r\n"
           "      NormalColor = xFF202020\r\n"
           "      HotColor = claNavy\r\n"
           "      PressedColor = x7F000000\r\n"
           "      Font.Size = 12\r\n"
           "      Font.Style = [fsBold]\r\n"
           "      object TGlowEffect\r\n"
           "        Trigger = 'IsMouseOver=true'\r\n"
           "        Enabled = False\r\n"
           "        Softness = 0.200000002980232200\r\n"
           "        GlowColor = xFF4F4848\r\n"
           "        Opacity = 1\r\n"
           "      end\r\n"
           "    end\r\n"
           "    object TRectangle\r\n"
           "      Fill.Kind = Gradient\r\n"
           "      Fill.Gradient.Points = <\r\n"
           "        item\r\n"
           "          Color = claWhite\r\n"
           "        end\r\n"
           "        item\r\n"
           "          Color = xFFC0C0C0\r\n"
           "          Offset = 0.5\r\n"
           "        end>\r\n"
           "      Stroke.Kind = None\r\n"
           "      XRadius = 3\r\n"
           "      object TColorAnimation\r\n"
           "        Duration = 0.100000001490116100\r\n"
           "        Trigger = 'IsMouseOver=true'\r\n"
           "        TriggerInverse = 'IsMouseOver=false'\r\n"
           "        StartValue = x00808080\r\n"
           "        StopValue = xAF808080\r\n"
           "        PropertyName = 'Fill.Color'\r\n"
           "      end\r\n"
           "    end\r\n"
           "  end\r\n";
}

// Blocks are appended until the text reaches 20,000,000 QString characters, so the last block can
// overshoot. The text is built once, on the first call, and shared.
const QString& StyleText()
{
    static const QString text = [] {
        QString t = "object TStyleContainer\r\n";
        for (int n = 0; t.size() < 20 * 1000 * 1000; ++n)
            t += StyleBlock(n);
        // The closing end balances the opening "object TStyleContainer" line.
        return t + "end\r\n";
    }();
    return text;
}

void BM_ParseStyleText(benchmark::State& state)
{
    const QString& text = StyleText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseStyleText(text, TStyleReadMode::Strict));
    // Bytes processed counts QString characters. The text is all ASCII, so each character matches
    // one byte of an 8-bit file.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
// Iterations(3) fixes the run count, because each pass covers the whole 20 MB text.
BENCHMARK(BM_ParseStyleText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteStyleText(benchmark::State& state)
{
    // The tree is parsed once before timing, with ParseStyleText's default read mode.
    const auto style = ParseStyleText(StyleText());
    int64_t bytes = 0;
    for (auto _ : state) {
        const QString text = WriteStyleText(*style);
        // Accumulates the written length of each iteration, so throughput follows the output size,
        // which can differ from the input text's size.
        bytes += text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteStyleText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
