// The style's images as hidden TImage resources of the FireMonkey style: one per base image,
// its 1.5x, 2.0x and 3.0x variants as further scales, every image a PNG in hexadecimal text.
#pragma once

#include "rtl/StringList.h"

#include <QByteArray>
#include <QString>

class TBitmap;
class TSeStyleSource;
class TSeStyleObject;

// "15x", "20x" or "30x" when it stands right in front of the name's extension (or ends a name
// without one), compared without regard to case; empty for a base image. "a15x.png" is a
// 1.5x image; "box30x30.png" and "15x.png" are base images.
QString ImageScaleTag(const QString& imageName);
// The lower-cased name without its scale tag: a base image and its variants share it.
QString ImageVariantKey(const QString& imageName);

// The image as a PNG file with 8-bit colour and alpha: the pixels of StraightAlphaImage (the
// colour divided back when the image holds premultiplied pixels), the alpha of each pixel its
// fourth byte, rows from the top. An empty image gives one transparent pixel, since a PNG
// cannot be empty.
QByteArray BitmapToPng(const TBitmap& image);
// Bytes in upper-case hexadecimal after Prefix; after every 32nd byte CR LF and Prefix again.
QString BytesToHexLines(const QString& linePrefix, const QByteArray& bytes);
// BytesToHexLines of BitmapToPng.
QString BitmapToPngHex(const QString& linePrefix, const TBitmap& image);

// One "object TImage" resource per base image of the document, in list order, named
// GetSourceLookupName of the image; its scaled variants come first (in list order, each with
// its scale), the base image last.
void WriteImageResources(const TSeStyleSource& styleSource, TStringList& lines);

// "    Opaque = True" when the element is a bitmap element whose links hold no transparent
// pixels: its image link, the active link of an active bitmap, the hot, focused and pressed
// links of a button element (these must also have non-empty rectangles).
void WriteOpaque(TStringList& lines, const TSeStyleObject* element);
