// Style files for the tests of Veskel and its styles: built-in styles read from the resources
// and written to files under names and authors of the test's choosing.
#pragma once

#include "resources/BuiltinResources.h"
#include "rtl/Classes.h"
#include "style-engine/StyleRegistry.h"
#include "style-engine/StyleSource.h"
#include "styles/StyleManager.h"
#include "stylegen/StyleManifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

inline std::unique_ptr<TSeStyleSource> LoadBuiltinStyle(const char* resourceName)
{
    InitStyleEngine();
    InitBuiltinResources();
    TResourceStream stream(builtin::ResourcePrefix, resourceName);
    auto style = std::make_unique<TSeStyleSource>();
    style->LoadFromStream(stream);
    return style;
}

// Writes the built-in style under Name and Author to Path (folders made as needed); answers
// the path.
inline QString WriteStyleFile(const QString& path, const QString& name, const QString& author = "Quorlin",
                              const char* resourceName = "DefaultStyle")
{
    static std::unique_ptr<TSeStyleSource> cached;
    static QString cachedName;
    if (!cached || cachedName != resourceName) {
        cached = LoadBuiltinStyle(resourceName);
        cachedName = resourceName;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    cached->SetName(name);
    cached->SetAuthor(author);
    cached->SaveToFile(path);
    return path;
}

inline QString WriteTextFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Puts the application back to the system look with no style registered when a test ends.
struct TStyleManagerReset {
    TStyleManagerReset() { InitStyleEngine(); }
    ~TStyleManagerReset() { TStyleManager::ResetForTesting(); }
};
