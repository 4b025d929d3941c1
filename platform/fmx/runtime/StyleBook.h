// The style layer of the FireMonkey runtime: a loaded style (a tree of style objects) indexed
// by StyleName, with its image resources decoded on demand, and the style manager that holds
// the application's style, the default look and the fallback look.
#pragma once

#include "fmx/StyleObject.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <map>
#include <memory>

// One picture of an image resource at one scale.
struct TStyleBitmap {
    const QImage* Image = nullptr; // nullptr when the resource has no usable picture
    double Scale = 1;              // the scale the picture was made for (1, 1.5, 2, 3)
};

class TStyleBook {
public:
    // Takes the root of a loaded style (usually a TStyleContainer).
    explicit TStyleBook(std::unique_ptr<TFmxObject> root);
    TStyleBook(const TStyleBook&) = delete;
    TStyleBook& operator=(const TStyleBook&) = delete;

    const TFmxObject& Root() const { return *FRoot; }
    // Whether the style's description says it is made for a mobile platform.
    bool MobilePlatform() const { return FMobilePlatform; }

    // The resource (a child of the root) whose StyleName is Name, case ignored; where two
    // share a name the first wins. nullptr for none or an empty name.
    const TFmxObject* Find(const QString& name) const;

    // The picture of the image resource Name (a TImage with a MultiResBitmap) for Scale: the
    // item of exactly that scale when it holds a picture, else the item of scale 1, else
    // any item with a picture.
    TStyleBitmap Bitmap(const QString& name, double scale) const;
    // Whether the resource has an item of exactly Scale with a picture.
    bool HasBitmapScale(const QString& name, double scale) const;
    // The same for an image object of any place (a TImage that shows its own pictures).
    TStyleBitmap BitmapOf(const TFmxObject* image, double scale) const;

private:
    // One item of a resource; its picture is decoded the first time it is asked for.
    struct Decoded {
        double Scale;
        QByteArray Png;
        QImage Image;
        bool Tried = false;
    };
    std::vector<Decoded>& Pictures(const TFmxObject* image) const;
    static const QImage* Picture(Decoded& item);

    std::unique_ptr<TFmxObject> FRoot;
    bool FMobilePlatform = false;
    QHash<QString, const TFmxObject*> FIndex;
    mutable std::map<const TFmxObject*, std::vector<Decoded>> FPictures;
};

// The largest picture a style may hold, in pixels a side; larger ones are not decoded.
constexpr int MaxStyleBitmapSide = 8192;

// Where a style object came from: the object and the style it lives in (for its images).
struct TStyleResource {
    const TFmxObject* Object = nullptr;
    const TStyleBook* Book = nullptr;
    explicit operator bool() const { return Object != nullptr; }
};

class TStyleManager {
public:
    // Reads a FireMonkey style from the file (any format the style streaming reads) and makes
    // it the application's style: the text form or the binary component form. False when the
    // file holds no style it recognises (the active style is then unchanged). Raises
    // EFOpenError when the file cannot be opened, EReadError when it is empty or its binary
    // form is damaged, EFilerError when the platform test refuses it and EParserError when it
    // cannot be parsed.
    static bool SetStyleFromFile(const QString& fileName);
    // Makes Root the application's style (nullptr: none, the default look shows).
    static void SetStyle(std::unique_ptr<TFmxObject> root);
    static const TStyleBook* ActiveStyle();

    // The file of the default look (a .style file or a Qt resource path); read on first use.
    // An unreadable default leaves the fallback look alone.
    static void SetDefaultStyleFile(const QString& fileName);
    static const TStyleBook* DefaultStyle();
    // The small look drawn with shapes that every control has, built in.
    static const TStyleBook& FallbackStyle();

    // The style a control of ClassName asks for: StyleLookup when not empty, else the class
    // name without its leading T followed by "style"; looked up in the active style, then the
    // default look, then the fallback look. Within each the StyleLookup is tried before the
    // class's own name.
    static TStyleResource FindStyle(const QString& styleLookup, const QString& className);
    // The same with the control's own names given, best first ("numberboxstyle", "editstyle"):
    // a control that is a kind of another takes the other's style where its own is missing.
    // Last of all the fallback look's 'controlstyle' stands in for any control.
    static TStyleResource FindStyle(const QString& styleLookup, const QStringList& ownNames);
    // "buttonstyle" for TButton.
    static QString DefaultStyleName(const QString& className);

    // Every change of style counts up (controls rebuild their scene when it moved).
    static int Generation();
};
