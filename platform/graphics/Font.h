// The class library's font value: name, height (size at 96 dots per inch), character set,
// colour and style, published for streaming as "Font.Height" and the like.
#pragma once

#include "graphics/Colors.h"
#include "rtl/Component.h"

#include <QFont>
#include <functional>

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset RUSSIAN_CHARSET = 204;
constexpr TFontCharset OEM_CHARSET = 255;

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// Set of TFontStyle, bit n for member n.
using TFontStyles = uint32_t;
constexpr TFontStyles fsBold = 1u << 0;
constexpr TFontStyles fsItalic = 1u << 1;
constexpr TFontStyles fsUnderline = 1u << 2;
constexpr TFontStyles fsStrikeOut = 1u << 3;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };
enum class TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };

template <> PTypeInfo TypeInfoOf<TFontPitch>();
template <> PTypeInfo TypeInfoOf<TFontQuality>();
PTypeInfo TypeInfoTFontName();     // a string type of its own
PTypeInfo TypeInfoTFontCharset();  // 0..255 with identifiers such as DEFAULT_CHARSET
// Every character set identifier, by value.
void GetCharsetValues(const std::function<void(const QString&)>& proc);
PTypeInfo TypeInfoTFontStyle();
PTypeInfo TypeInfoTFontStyles();

class TFont : public TPersistent {
    RTL_CLASS_INFO
public:
    static constexpr int PixelsPerInch = 96;

    TFont() = default;
    void Assign(const TPersistent* source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& name);
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t height);
    // Points at 96 dots per inch: Height = -MulDiv(Size, 96, 72).
    int32_t Size() const;
    void SetSize(int32_t size);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch);
    int32_t Orientation() const { return FOrientation; }
    void SetOrientation(int32_t o);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality q);

    bool operator==(const TFont& other) const;
    // The Qt font that draws this font at 96 dots per inch (pixel size = -Height).
    QFont ToQFont() const;

    std::function<void()> OnChange;

private:
    void Changed();

    QString FName = "Tahoma";
    int32_t FHeight = -11; // 8 points
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
    TFontPitch FPitch = TFontPitch::fpDefault;
    int32_t FOrientation = 0;
    TFontQuality FQuality = TFontQuality::fqDefault;
};

// The class library's MulDiv: A * B / C rounded half away from zero; -1 when C is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
