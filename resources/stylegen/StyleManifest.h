// The built-in styles of Quorlin: their resource names, descriptive fields and the look each
// one is made for. Shared by the generator that writes them and the tests that read them back.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TSeStyleSource;

namespace builtin {

// The look a style is made for. A VCL style has a "Form" without "[FMX]" in its Params; the
// others follow the platform tags of the document.
enum TargetKind : uint16_t {
    tkVCL = 1u << 0,
    tkWindows = 1u << 1,
    tkMacOS = 1u << 2,
    tkWindowsModern = 1u << 3,
    tkMetropolis = 1u << 4,
    tkIOS = 1u << 5,
    tkAndroid = 1u << 6,
    tkAndroidL = 1u << 7,
    tkAndroidWear = 1u << 8,
};
using TargetKinds = uint16_t;
constexpr TargetKinds tkFmxDesktop = tkWindows | tkMacOS | tkWindowsModern | tkMetropolis;
constexpr TargetKinds tkAnyAndroid = tkAndroid | tkAndroidL | tkAndroidWear;
constexpr TargetKinds tkMobile = tkIOS | tkAnyAndroid;
constexpr TargetKinds tkFmx = tkFmxDesktop | tkMobile;
constexpr TargetKinds tkDesktop = tkVCL | tkFmxDesktop;
constexpr TargetKinds tkAll = tkVCL | tkFmx;

// Whether Tag (brackets included) occurs in the upper-cased PlatformTarget.
bool HasPlatformTag(const TSeStyleSource& style, const char* tag);
// The look of a document, from its "Form" and its platform tags.
TargetKind TargetKindOf(TSeStyleSource& style);

struct BuiltinStyle {
    const char* resourceName;   // the Qt resource under ":/styles", found without regard to case
    const char* styleName;      // the document's Name
    const char* platformTarget; // the document's PlatformTarget
    bool mobile;                // MobilePlatform
    TargetKind kind;
    bool scaled;                // carries 1.5x, 2.0x and 3.0x images and objects
    const char* description;
};

// The fourteen built-in styles in the order of the New menu.
const std::vector<BuiltinStyle>& BuiltinStyles();
const BuiltinStyle* FindBuiltinStyle(const QString& resourceName);

// The object templates: resource name, and the template names in resource order.
inline constexpr const char* TemplatesResourceName = "ObjectsTemplate";
inline constexpr const char* ResourcePrefix = "styles";
std::vector<QString> TemplateObjectNames();

} // namespace builtin
