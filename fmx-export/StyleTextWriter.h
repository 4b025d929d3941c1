// Writes FireMonkey style text into an export's lines so that a line of code reads like the
// line it writes:
//
//   StyleTextWriter w(c.Lines);
//   auto layout = w.Object("TLayout");       //   object TLayout
//   w.Str("StyleName", name);                //     StyleName = 'checkboxstyle'
//   w.Ident("Align", "Contents");            //     Align = Contents
//   w.Rect("Margins", margins);              //     Margins.Rect = '(1,2,1,2)'
//   {
//       auto glow = w.Object("TGlowEffect"); //     object TGlowEffect
//       w.Bool("Enabled", false);            //       Enabled = False
//   }                                        //     end
//                                            //   end (when layout goes out of scope)
//
// Objects close by scope; strings are quoted with QuoteStyleText, numbers are written in the
// C locale; indentation follows the nesting. Lines written by the older line helpers (which
// take a TStringList) may be mixed in: the parser does not read indentation.
#pragma once

#include "rtl/StringList.h"
#include "rtl/Types.h"

#include <QString>
#include <cstdint>

class StyleTextWriter {
public:
    // Depth is the nesting of the first object written; 1 for a style of the style container.
    explicit StyleTextWriter(TStringList& lines, int depth = 1);

    // An open object; its "end" is written when it goes out of scope (or on Close).
    class [[nodiscard]] ObjectScope {
    public:
        ObjectScope(ObjectScope&& other) noexcept;
        ObjectScope& operator=(ObjectScope&&) = delete;
        ObjectScope(const ObjectScope&) = delete;
        ObjectScope& operator=(const ObjectScope&) = delete;
        ~ObjectScope();
        // Writes the "end" now; nothing more happens at the end of the scope.
        void Close();

    private:
        friend class StyleTextWriter;
        explicit ObjectScope(StyleTextWriter* writer) : Writer(writer) { }
        StyleTextWriter* Writer;
    };

    // "object ClassName", or "object Name: ClassName" with a name.
    ObjectScope Object(const QString& className);
    ObjectScope Object(const char* className) { return Object(QLatin1String(className)); }
    ObjectScope NamedObject(const QString& name, const QString& className);

    // Property lines. Property is the dotted path ("Shadow.Offset.Y").
    void Str(const QString& property, const QString& text);       // quoted text
    void Ident(const QString& property, const QString& value);    // identifier, number text, set: as given
    void Int(const QString& property, int64_t value);             // held to the 32-bit range
    void Float(const QString& property, double value);            // as FloatToStr writes it (C locale)
    void Bool(const QString& property, bool value);               // True / False
    void Rect(const QString& property, const TRect& rect);        // Property.Rect = '(l,t,r,b)'
    void RectText(const QString& property, const QString& rect);  // Property.Rect = 'rect text as given'
    // The text exactly as given, at the current indentation.
    void Line(const QString& text);

    void Str(const char* property, const QString& text) { Str(QLatin1String(property), text); }
    void Ident(const char* property, const QString& value) { Ident(QLatin1String(property), value); }
    void Ident(const char* property, const char* value) { Ident(QLatin1String(property), QLatin1String(value)); }
    void Int(const char* property, int64_t value) { Int(QLatin1String(property), value); }
    void Float(const char* property, double value) { Float(QLatin1String(property), value); }
    void Bool(const char* property, bool value) { Bool(QLatin1String(property), value); }
    void Rect(const char* property, const TRect& rect) { Rect(QLatin1String(property), rect); }
    void RectText(const char* property, const QString& rect) { RectText(QLatin1String(property), rect); }

    // Blanks for the current depth (two per level), for line helpers that take an indent.
    QString Indent() const;
    int Depth() const { return CurrentDepth; }
    TStringList& Lines() { return Out; }

private:
    void Property(const QString& property, const QString& value);
    void End();

    TStringList& Out;
    int CurrentDepth;
};
