/*
 * Holds loaded styles and finds style objects for controls. A TStyleBook owns the root of one
 * style tree and indexes the root's direct children by their lowercased StyleName. It reads the
 * mobile flag from a TStyleDescription and decodes MultiResBitmap PNG items only when they are
 * asked for, caching them per image object. TStyleManager keeps process-wide state in one
 * function-local static: the active book, a default book read lazily from a file, and a built-in
 * fallback book. FindStyle searches those three in that order, and Generation counts every change
 * of the active or default style.
 */
#include "fmx/runtime/StyleBook.h"

#include "fmx/StyleStreaming.h"
#include "fmx/runtime/FallbackStyle.h"
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cmath>

// --- TStyleBook

TStyleBook::TStyleBook(std::unique_ptr<TFmxObject> root) : FRoot(std::move(root))
{
    // A null root throws, so every constructed book has a root and Root() may dereference it.
    if (!FRoot)
        throw EInvalidOperation("No style to hold");
    // Only the root's direct children are indexed, so Find never reaches nested objects; the
    // stored raw pointers stay valid for as long as FRoot owns the tree.
    for (int i = 0; i < FRoot->ChildCount(); ++i) {
        const TFmxObject& child = FRoot->Child(i);
        const QString key = SysUtils::LowerCase(child.StyleName());
        // Unnamed children are skipped, and a later child whose lowercased name is already present
        // is ignored: of 'ButtonStyle' then 'buttonstyle', the first one wins.
        if (!key.isEmpty() && !FIndex.contains(key))
            FIndex.insert(key, &child);
    }
    // With no description object, FMobilePlatform keeps its false default.
    if (const TFmxObject* description = FRoot->FindByClass("TStyleDescription"))
        FMobilePlatform = description->GetBoolean("MobilePlatform");
}

const TFmxObject* TStyleBook::Find(const QString& name) const
{
    // An empty name returns early; any other name is lowercased to match the keys built in the
    // constructor.
    if (name.isEmpty())
        return nullptr;
    return FIndex.value(SysUtils::LowerCase(name), nullptr);
}

namespace {

// Yields a null image for empty bytes, an unreadable header, a side over MaxStyleBitmapSide or a
// failed read. The size comes from the header before any pixels are read, so an oversized picture
// is never allocated.
QImage DecodePng(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxStyleBitmapSide || size.height() > MaxStyleBitmapSide)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Scales within 0.01 of each other match, so 2.0 and 2.005 match but 2.0 and 2.02 do not.
bool SameScale(double a, double b) { return std::abs(a - b) < 0.01; }

} // namespace

// Builds the item list for an object once and caches it under the object's pointer, nullptr
// included, as an empty list. The returned reference stays valid because std::map never moves its
// elements on later inserts. FPictures is mutable so that const lookups can fill it.
std::vector<TStyleBook::Decoded>& TStyleBook::Pictures(const TFmxObject* image) const
{
    auto it = FPictures.find(image);
    if (it != FPictures.end())
        return it->second;
    std::vector<Decoded> pictures;
    // Objects without a MultiResBitmap property yield an empty list; items with empty PNG data are
    // left out, and the rest are stored undecoded.
    if (image && image->Class().Property("MultiResBitmap"))
        for (const TCollectionItem& item : image->GetItems("MultiResBitmap")) {
            const QByteArray png = item.GetBinary("PNG");
            if (!png.isEmpty())
                pictures.push_back({item.GetFloat("Scale"), png, {}, false});
        }
    return FPictures.emplace(image, std::move(pictures)).first->second;
}

// Decodes each item at most once: Tried is set before decoding, so a failed decode is remembered
// and returns nullptr from then on. The pointer refers into a vector that is never resized after
// it is built.
const QImage* TStyleBook::Picture(Decoded& item)
{
    if (!item.Tried) {
        item.Tried = true;
        item.Image = DecodePng(item.Png);
    }
    return item.Image.isNull() ? nullptr : &item.Image;
}

TStyleBitmap TStyleBook::Bitmap(const QString& name, double scale) const { return BitmapOf(Find(name), scale); }

TStyleBitmap TStyleBook::BitmapOf(const TFmxObject* image, double scale) const
{
    // Example: with items at 1 and 2, a request for 1.5 finds nothing in the first pass and
    // returns the 1x item. A request for 2 whose PNG fails to decode also falls back to the 1x
    // item. A stored scale of 0 or less is reported as 1.
    std::vector<Decoded>& pictures = Pictures(image);
    // The item of the scale, else of 1x, else the first that decodes.
    for (double wanted : {scale, 1.0})
        for (Decoded& d : pictures)
            if (SameScale(d.Scale, wanted))
                if (const QImage* picture = Picture(d))
                    return {picture, d.Scale > 0 ? d.Scale : 1};
    // As a last resort, the first item in collection order that decodes is used, whatever its
    // scale.
    for (Decoded& d : pictures)
        if (const QImage* picture = Picture(d))
            return {picture, d.Scale > 0 ? d.Scale : 1};
    // No decodable item: Image is null and Scale is 1.
    return {};
}

bool TStyleBook::HasBitmapScale(const QString& name, double scale) const
{
    // Only the exact scale counts here, with no fallback; checking an item decodes it.
    for (Decoded& d : Pictures(Find(name)))
        if (SameScale(d.Scale, scale) && Picture(d))
            return true;
    return false;
}

// --- TStyleManager

namespace {

// Shared by every TStyleManager call. Default is read from DefaultFile at most once per
// DefaultTried reset, and Generation rises on each style change.
struct ManagerState {
    std::unique_ptr<TStyleBook> Active;
    QString DefaultFile;
    std::unique_ptr<TStyleBook> Default;
    bool DefaultTried = false;
    int Generation = 0;
};

ManagerState& State()
{
    // Created on first use and kept until the program ends.
    static ManagerState state;
    return state;
}

} // namespace

bool TStyleManager::SetStyleFromFile(const QString& fileName)
{
    // An empty name raises before any file is opened.
    if (fileName.isEmpty())
        throw EFOpenError("The style file name is empty");
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    std::unique_ptr<TFmxObject> root = TStyleStreaming::LoadFromStream(stream);
    // An unrecognised file leaves both the active style and Generation unchanged.
    if (!root)
        return false;
    SetStyle(std::move(root));
    return true;
}

void TStyleManager::SetStyle(std::unique_ptr<TFmxObject> root)
{
    // Replacing Active destroys the previous book, so TStyleResource values taken from it must be
    // looked up again once Generation has moved.
    State().Active = root ? std::make_unique<TStyleBook>(std::move(root)) : nullptr;
    ++State().Generation;
}

const TStyleBook* TStyleManager::ActiveStyle() { return State().Active.get(); }

void TStyleManager::SetDefaultStyleFile(const QString& fileName)
{
    ManagerState& s = State();
    s.DefaultFile = fileName;
    // Drops the loaded default so that the next DefaultStyle call reads the new file; an empty
    // name means there is no default.
    s.Default.reset();
    s.DefaultTried = false;
    ++s.Generation;
}

const TStyleBook* TStyleManager::DefaultStyle()
{
    ManagerState& s = State();
    if (!s.DefaultTried && !s.DefaultFile.isEmpty()) {
        // The flag is set before reading, so a file that fails to open or load is not tried again
        // until SetDefaultStyleFile is called.
        s.DefaultTried = true;
        QFile file(s.DefaultFile);
        // QFile also opens Qt resource paths, so the default may be compiled into the application.
        if (file.open(QIODevice::ReadOnly)) {
            try {
                TMemoryStream stream(file.readAll());
                if (std::unique_ptr<TFmxObject> root = TStyleStreaming::LoadFromStream(stream))
                    s.Default = std::make_unique<TStyleBook>(std::move(root));
            } catch (const Exception&) {
                // A default look that does not read leaves the fallback look.
            }
        }
    }
    // nullptr while no default has loaded.
    return s.Default.get();
}

const TStyleBook& TStyleManager::FallbackStyle()
{
    // Parsed once, on the first call. Its address never changes, which lets callers compare
    // TStyleResource::Book against it.
    static const TStyleBook book(ParseStyleText(FallbackStyleText(), TStyleReadMode::Strict));
    return book;
}

QString TStyleManager::DefaultStyleName(const QString& className)
{
    QString name = className;
    // Strips one leading T or t before lowercasing: "TButton" gives "buttonstyle", and "Panel"
    // gives "panelstyle".
    if (name.startsWith('T') || name.startsWith('t'))
        name.remove(0, 1);
    return SysUtils::LowerCase(name) + "style";
}

TStyleResource TStyleManager::FindStyle(const QString& styleLookup, const QString& className)
{
    const QString own = DefaultStyleName(className);
    // Each book is searched completely, lookup then own name, before the next one, so the active
    // style's own name beats the default look's StyleLookup. An empty StyleLookup finds nothing
    // and goes straight to the own name.
    for (const TStyleBook* book : {ActiveStyle(), DefaultStyle(), &FallbackStyle()}) {
        if (!book)
            continue;
        if (const TFmxObject* o = book->Find(styleLookup))
            return {o, book};
        if (const TFmxObject* o = book->Find(own))
            return {o, book};
    }
    return {};
}

TStyleResource TStyleManager::FindStyle(const QString& styleLookup, const QStringList& ownNames)
{
    for (const TStyleBook* book : {ActiveStyle(), DefaultStyle(), &FallbackStyle()}) {
        if (!book)
            continue;
        if (const TFmxObject* o = book->Find(styleLookup))
            return {o, book};
        // Own names are tried in the order given, best first, inside each book.
        for (const QString& own : ownNames)
            if (const TFmxObject* o = book->Find(own))
                return {o, book};
    }
    // Reached only when no book has the lookup or any own name; the result is empty only if the
    // fallback look itself lacks 'controlstyle'.
    if (const TFmxObject* o = FallbackStyle().Find("controlstyle"))
        return {o, &FallbackStyle()};
    return {};
}

int TStyleManager::Generation() { return State().Generation; }
