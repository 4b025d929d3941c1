/*
 * Writes every image of the style as a hidden TImage whose MultiResBitmap holds the scaled
 * variants and then the base image, each as PNG bytes in hexadecimal lines. A scale tag sits right
 * before a name's extension; ImageScaleTag and ImageVariantKey pair each variant with its base by
 * lower-cased name. WriteOpaque marks bitmap elements whose links carry no masks.
 */
#include "fmx-export/ImageResources.h"

#include "fmx-export/Formatters.h"
#include "graphics/Bitmap.h"
#include "rtl/SysUtils.h"
#include "style-engine/StyleBitmap.h"
#include "style-engine/StyleObjects.h"
#include "style-engine/StyleSource.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstring>

namespace {

// The three recognised tags; ScaleLine maps them to scales 3, 2 and 1.5.
const char* const ScaleTags[] = {"30x", "20x", "15x"};

// The part of the name before its extension (the text from the last ".").
qsizetype StemLength(const QString& name)
{
    // The last dot counts, so "a.b.png" has a stem of 3, "a.b".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? dot : name.size();
}

QString ScaleLine(const QString& tag)
{
    if (tag == QLatin1String("30x"))
        return QStringLiteral("            Scale = 3");
    if (tag == QLatin1String("20x"))
        return QStringLiteral("            Scale = 2");
    // Any tag other than "30x" and "20x" means 1.5; only tags from ImageScaleTag reach here.
    return QStringLiteral("            Scale = 1.5");
}

void WriteItem(TStringList& lines, const TseBitmap& image, const QString& scaleLine, bool last)
{
    lines.Add(QStringLiteral("          item"));
    if (!scaleLine.isEmpty())
        lines.Add(scaleLine);
    lines.Add(QStringLiteral("            PNG = {"));
    lines.Add(BitmapToPngHex(QStringLiteral("      "), image));
    lines.Add(QStringLiteral("                  }"));
    // The last item closes the collection with "end>"; WriteImageResources writes the base image
    // last with it.
    lines.Add(last ? QStringLiteral("          end>") : QStringLiteral("          end"));
}

bool IsUnmasked(const TseBitmapLink& link) { return !link.Masked() && !link.MaskedBorder() && !link.MaskedAngles(); }

// A state counts only when its link exists, has a non-empty rectangle and carries no masks.
bool IsOpaqueState(const TseBitmapLink* link) { return link && !link->Rect().IsEmpty() && IsUnmasked(*link); }

} // namespace

QString ImageScaleTag(const QString& imageName)
{
    const qsizetype stem = StemLength(imageName);
    // A stem of three or fewer characters is at most the tag itself, so "15x.png" stays a base
    // image.
    if (stem <= 3)
        return QString();
    // Example: "Btn20X.PNG" has stem "Btn20X"; its last three characters "20X" lower-case to
    // "20x", a tag.
    const QString tag = SysUtils::LowerCase(imageName.mid(stem - 3, 3));
    for (const char* t : ScaleTags)
        if (tag == QLatin1String(t))
            return tag;
    return QString();
}

QString ImageVariantKey(const QString& imageName)
{
    QString key = SysUtils::LowerCase(imageName);
    if (!ImageScaleTag(imageName).isEmpty())
        key.remove(StemLength(imageName) - 3, 3);
    return key;
}

QByteArray BitmapToPng(const TBitmap& image)
{
    QImage png = StraightAlphaImage(image);
    if (png.isNull()) {
        // A null image becomes one fully transparent 1x1 pixel so the writer always has something
        // to encode.
        png = QImage(1, 1, QImage::Format_ARGB32);
        png.fill(0);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed encode throws EInvalidGraphic with the writer's message instead of returning
    // partial bytes.
    if (!writer.write(png))
        throw EInvalidGraphic(QStringLiteral("Cannot encode the image as PNG: ") + writer.errorString());
    return bytes;
}

QString BytesToHexLines(const QString& linePrefix, const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    const qsizetype n = bytes.size();
    const qsizetype breaks = n / 32;
    // The size is exact: the first prefix, two digits per byte, and for each full 32 bytes a CR LF
    // and another prefix. Example: 64 bytes with a six-character prefix give 6 + 128 + 2 * 8 = 150
    // characters, ending in CR LF and the prefix.
    QString text(linePrefix.size() + 2 * n + breaks * (2 + linePrefix.size()), Qt::Uninitialized);
    QChar* out = text.data();
    const auto putPrefix = [&] {
        std::memcpy(static_cast<void*>(out), linePrefix.constData(), size_t(linePrefix.size()) * sizeof(QChar));
        out += linePrefix.size();
    };
    putPrefix();
    // Read as unsigned so that bytes of 0x80 and above index the digit table correctly.
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (qsizetype i = 0; i < n; ++i) {
        *out++ = QLatin1Char(digits[p[i] >> 4]);
        *out++ = QLatin1Char(digits[p[i] & 15]);
        if ((i + 1) % 32 == 0) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
            putPrefix();
        }
    }
    return text;
}

QString BitmapToPngHex(const QString& linePrefix, const TBitmap& image)
{
    return BytesToHexLines(linePrefix, BitmapToPng(image));
}

void WriteImageResources(const TSeStyleSource& styleSource, TStringList& lines)
{
    const TseBitmapList& images = *styleSource.Bitmaps();
    for (int b = 0; b < images.Count(); ++b) {
        const TseBitmap& base = *images.GetImage(b);
        // Variants are skipped here; they are written inside their base image's resource.
        if (!ImageScaleTag(base.Name()).isEmpty())
            continue;
        const QString key = SysUtils::LowerCase(base.Name());
        lines.Add(QStringLiteral("  object TImage"));
        lines.Add(QStringLiteral("    StyleName = ") + QuoteStyleText(GetSourceLookupName(styleSource, base.Name())));
        lines.Add(QStringLiteral("    Visible = False"));
        lines.Add(QStringLiteral("        MultiResBitmap = <"));
        // Every image is checked against this base, so a variant whose base is missing is never
        // written.
        for (int r = 0; r < images.Count(); ++r) {
            const TseBitmap& variant = *images.GetImage(r);
            const QString tag = ImageScaleTag(variant.Name());
            if (!tag.isEmpty() && ImageVariantKey(variant.Name()) == key)
                WriteItem(lines, variant, ScaleLine(tag), false);
        }
        WriteItem(lines, base, QString(), true);
        lines.Add(QStringLiteral("  end"));
    }
}

void WriteOpaque(TStringList& lines, const TSeStyleObject* element)
{
    const auto* bitmap = DynamicCast<TSeBitmapObject>(element);
    // A non-bitmap element, or one with a masked main link, gets no line.
    if (!bitmap || !IsUnmasked(*bitmap->Bitmap()))
        return;
    // The checks stack: an active bitmap must also pass the active-link test, and a button all
    // three state tests.
    if (const auto* active = DynamicCast<TSeActiveBitmap>(element))
        if (!IsOpaqueState(active->ActiveBitmap()))
            return;
    if (const auto* button = DynamicCast<TSeButtonObject>(element))
        if (!IsOpaqueState(button->BitmapHot()) || !IsOpaqueState(button->BitmapFocused())
            || !IsOpaqueState(button->BitmapPressed()))
            return;
    lines.Add(QStringLiteral("    Opaque = True"));
}
