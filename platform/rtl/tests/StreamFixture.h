// A component with one published property of each kind, a font, a component reference and
// three defined properties, shared by the streaming tests and the fuzz target.
#pragma once

#include "graphics/Font.h"
#include "rtl/Streaming.h"

#include <memory>

// The enumerators are listed in the same order as the names given to MakeEnumType, so value n is
// written as the nth name.
enum class TFixtureKind { fkNone, fkButton, fkFrame };
enum class TFixtureOption { foA, foB, foC };

inline PTypeInfo FixtureKindType()
{
    static const auto t = MakeEnumType("TFixtureKind", {"fkNone", "fkButton", "fkFrame"});
    return t.get();
}

// The static locals are built once and outlive every caller. Bit i of a set value stands for the
// ith option name.
inline PTypeInfo FixtureOptionsType()
{
    static const auto option = MakeEnumType("TFixtureOption", {"foA", "foB", "foC"});
    static const auto t = MakeSetType("TFixtureOptions", option.get());
    return t.get();
}

class TFixture : public TComponent {
    RTL_CLASS_INFO
public:
    // The font is allocated here, so Font() never returns null.
    explicit TFixture(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {}

    int32_t Count() const { return FCount; }
    void SetCount(int32_t v) { FCount = v; }
    int64_t Big() const { return FBig; }
    void SetBig(int64_t v) { FBig = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    TFixtureKind Kind() const { return FKind; }
    void SetKind(TFixtureKind v) { FKind = v; }
    uint32_t Options() const { return FOptions; }
    void SetOptions(uint32_t v) { FOptions = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    float Scale() const { return FScale; }
    void SetScale(float v) { FScale = v; }
    char16_t Letter() const { return FLetter; }
    void SetLetter(char16_t v) { FLetter = v; }
    TFont* Font() const { return FFont.get(); }
    // Assign copies the values into the owned font, and the caller keeps f.
    void SetFont(TFont* f) { FFont->Assign(f); }
    TFixture* Link() const { return FLink; }
    void SetLink(TFixture* l) { FLink = l; }

    // Defined properties: "Blob" (binary), "Items" (a list of strings) and "Kids" (binary:
    // Int32 count, then one component stream per child fixture, read recursively).
    QByteArray Blob;
    QStringList Items;
    // Worked out anew on each call from the owned components. DynamicCast skips owned components
    // that are not fixtures.
    std::vector<TFixture*> Kids() const
    {
        std::vector<TFixture*> kids;
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* f = DynamicCast<TFixture>(Components(i)))
                kids.push_back(f);
        return kids;
    }
    // Counts Loaded calls so tests can see how often loading finished.
    int LoadedCalls = 0;

    // The last argument of each definition says whether to write the property, so an empty Blob,
    // empty Items or no kids leave nothing in the stream.
    void DefineProperties(TFiler& filer) override
    {
        filer.DefineBinaryProperty(
            "Blob", [this](TStream& s) { Blob = s.ReadBytes(s.Remaining()); }, [this](TStream& s) { s.WriteBytes(Blob); },
            !Blob.isEmpty());
        filer.DefineProperty(
            "Items",
            [this](TReader& r) {
                // Cleared first so that reading replaces the list rather than appending to it.
                Items.clear();
                r.ReadListBegin();
                while (!r.EndOfList())
                    Items << r.ReadString();
                r.ReadListEnd();
            },
            [this](TWriter& w) {
                w.WriteListBegin();
                for (const QString& s : Items)
                    w.WriteString(s);
                w.WriteListEnd();
            },
            !Items.isEmpty());
        filer.DefineBinaryProperty("Kids", [this](TStream& s) { ReadKids(s); }, [this](TStream& s) { WriteKids(s); },
                                   !Kids().empty());
    }

    void Loaded() override
    {
        TComponent::Loaded();
        ++LoadedCalls;
    }

private:
    // Reads an Int32 count, then that many component streams, each into a new child owned by this
    // fixture.
    void ReadKids(TStream& s)
    {
        const int32_t count = s.ReadInt32();
        // A count larger than the remaining bytes divided by 8 is refused before any child is
        // made. With 20 bytes left, at most 2 children pass.
        if (count < 0 || count > s.Remaining() / 8)
            throw EReadError("Invalid child count");
        for (int32_t i = 0; i < count; ++i) {
            auto* kid = new TFixture(this);
            try {
                TReader reader(s);
                reader.ReadComponent(*kid);
            } catch (...) {
                // A child whose reading failed is deleted before the error goes on, so no
                // half-read child is kept.
                delete kid;
                throw;
            }
        }
    }

    // Writes the count, then each child through its own TWriter, in the order of Kids(). ReadKids
    // expects the same layout.
    void WriteKids(TStream& s)
    {
        const auto kids = Kids();
        s.WriteInt32(int32_t(kids.size()));
        for (TFixture* kid : kids) {
            TWriter writer(s);
            writer.WriteComponent(*kid);
        }
    }

    // These initial values agree with the Default values given in StaticClassInfo: clBtnFace,
    // fkNone as 0, and Visible as 1.
    int32_t FCount = 0;
    int64_t FBig = 0;
    TColor FColor = clBtnFace;
    TFixtureKind FKind = TFixtureKind::fkNone;
    uint32_t FOptions = 0;
    bool FVisible = true;
    QString FCaption;
    double FRatio = 0;
    float FScale = 0;
    char16_t FLetter = 0;
    std::unique_ptr<TFont> FFont;
    TFixture* FLink = nullptr;
};

// Properties are written in the order they are registered here, which is the order of the golden
// text. A value equal to its Default is left out, which is why Big and Letter at 0 do not appear
// there.
inline const TClassInfo* TFixture::StaticClassInfo()
{
    static const TClassInfo* info =
        TClassInfoBuilder<TFixture>("TFixture", TComponent::StaticClassInfo())
            .Prop("Count", TypeInfoInteger(), &TFixture::Count, &TFixture::SetCount)
            .Default(0)
            .Prop("Big", TypeInfoInt64(), &TFixture::Big, &TFixture::SetBig)
            .Default(0)
            .Prop("Color", TypeInfoTColor(), &TFixture::Color, &TFixture::SetColor)
            .Default(clBtnFace)
            .Prop("Kind", FixtureKindType(), &TFixture::Kind, &TFixture::SetKind)
            .Default(0)
            .Prop("Options", FixtureOptionsType(), &TFixture::Options, &TFixture::SetOptions)
            .Default(0)
            .Prop("Visible", TypeInfoBoolean(), &TFixture::Visible, &TFixture::SetVisible)
            .Default(1)
            .Prop("Caption", TypeInfoString(), &TFixture::Caption, &TFixture::SetCaption)
            .Prop("Ratio", TypeInfoDouble(), &TFixture::Ratio, &TFixture::SetRatio)
            .Prop("Scale", TypeInfoSingle(), &TFixture::Scale, &TFixture::SetScale)
            .Prop("Letter", TypeInfoChar(), &TFixture::Letter, &TFixture::SetLetter)
            .Default(0)
            .Prop("Font", TFont::StaticClassInfo()->TypeInfo(), &TFixture::Font, &TFixture::SetFont)
            .Prop("Link", TComponent::StaticClassInfo()->TypeInfo(), &TFixture::Link, &TFixture::SetLink)
            .Build();
    return info;
}

// A short string of the binary form: length byte and characters.
inline QByteArray S(const QByteArray& text) { return char(text.size()) + text; }

// The binary form of F as the writer writes it.
inline QByteArray Write(TFixture& f)
{
    // The writer writes into the memory stream, and Data returns every byte written.
    TMemoryStream s;
    TWriter w(s);
    w.WriteComponent(f);
    return s.Data();
}
