/*
 * Keeps the registry of loaded styles and the active one in a single function-local state, and
 * installs a style into the running application. The registry begins with a source-less entry
 * named SystemStyleName. LoadFromFile checks a file and appends its style, and SetStyle finds a
 * style by handle or by name and passes it to Apply. Apply builds the painter, sets Qt's style and
 * palette, and sets the class fonts before and after. The application's font before the first
 * styled font change is kept so that the system style can put it back.
 */
#include "styles/StyleManager.h"

#include "styles/StyleColors.h"
#include "styles/StyledPainter.h"
#include "rtl/Classes.h"
#include "vcl/Dialogs.h"

#include "style-engine/StyleSource.h"
#include "stylegen/RequiredElements.h"

#include <QApplication>
#include <QFileInfo>
#include <vector>

// Name of the source-less entry at the front of the registry; Find matches it case-insensitively.
const QString TStyleManager::SystemStyleName = "Windows";

namespace {

struct TManagerState {
    // Owns every loaded style. A handle is a raw pointer to one of these entries and lives only as
    // long as that entry does.
    std::vector<std::unique_ptr<TCustomStyleServices>> Styles;
    TCustomStyleServices* Active = nullptr;
    bool AnimationOnControls = false;
    // The application's fonts before the first style was applied, restored by the system style.
    bool DefaultsSaved = false;
    QFont DefaultFont;

    TManagerState()
    {
        Styles.push_back(std::make_unique<TCustomStyleServices>(nullptr, QString()));
        Active = Styles.front().get();
    }
};

// Created on the first call, which also creates the system entry and makes it active.
TManagerState& State()
{
    static TManagerState state;
    return state;
}

void ApplyFonts(const TSeStyleSource* style)
{
    TManagerState& s = State();
    // The font is saved only on the first call, before any style font has been set, so later calls
    // never capture a styled font.
    if (!s.DefaultsSaved) {
        s.DefaultFont = QApplication::font();
        s.DefaultsSaved = true;
    }
    for (const TStyleClassFont& f : StyleClassFonts()) {
        // With no source, meaning the system style, every class gets the saved default font back.
        const QFont font = style ? StyleQFont(*style, f.Font) : s.DefaultFont;
        // The empty class name stands for the application font; every other row sets a font for
        // its widget class.
        if (*f.ClassName)
            QApplication::setFont(font, f.ClassName);
        else
            QApplication::setFont(font);
    }
}

void Apply(TCustomStyleServices& services)
{
    // Checked before anything is built or changed, so on failure the current style stays.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EStyleEngineException("Styles need a running application");
    // QApplication takes ownership of the style passed to setStyle.
    QStyle* style = services.IsSystemStyle() ? new TSystemPainter
                                             : static_cast<QStyle*>(new TStyledPainter(*services.Source()));
    // The fonts before the style, so that every widget measures itself again in the new style
    // with its new font (a combo box keeps the least size it measured across a change of font);
    // and again after it, as a change of style drops the fonts given to classes of widgets.
    ApplyFonts(services.Source());
    QApplication::setStyle(style);
    // The palette comes from the new painter's standardPalette.
    QApplication::setPalette(style->standardPalette());
    ApplyFonts(services.Source());
}

} // namespace

TCustomStyleServices::TCustomStyleServices(std::unique_ptr<TSeStyleSource> source, QString fileName)
    : FSource(std::move(source)), FFileName(std::move(fileName))
{
    if (!FSource) {
        // The system style's info holds only its name; the other fields stay default.
        FInfo.Name = TStyleManager::SystemStyleName;
        return;
    }
    FInfo = {FSource->Name(), FSource->Author(), FSource->AuthorEMail(), FSource->AuthorURL(), FSource->Version()};
}

TCustomStyleServices::~TCustomStyleServices() = default;

bool LoadVclStyleFile(const QString& fileName, TSeStyleSource& style, QString* error)
{
    // The message is written only when the caller passed somewhere to put it; the result is always
    // false.
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // Never opened unless a regular file: a FIFO's open would wait for a writer.
    if (const QString problem = FileKindProblem(fileName, QStringLiteral("Style file")); !problem.isEmpty())
        return fail(QString("%1: %2").arg(problem, fileName));
    // Exceptions from the loader become messages: the engine's Exception and std::exception both
    // do, while any other type still propagates.
    try {
        // A file that cannot be read whole is named in the error as damaged.
        if (!style.LoadFromFile(fileName))
            return fail(QString("Invalid style file: %1").arg(fileName));
    } catch (const Exception& e) {
        return fail(e.Message());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    // A file that loads but fails this check is rejected with the same message as one that cannot
    // be read.
    if (!builtin::CanTestVCLStyle(style))
        return fail(QString("Invalid style file: %1").arg(fileName));
    return true;
}

TStyleServicesHandle TStyleManager::LoadFromFile(const QString& fileName, bool allowSameName)
{
    // On any throw below the unique_ptr frees the source, and the registry stays unchanged.
    auto source = std::make_unique<TSeStyleSource>();
    QString error;
    if (!LoadVclStyleFile(fileName, *source, &error))
        throw EStyleEngineException(error);
    // With allowSameName, two styles may share a name, and Find and SetStyle by name then reach
    // only the earlier one.
    if (!allowSameName && Find(source->Name()))
        throw EStyleEngineException(QString("Style '%1' already registered").arg(source->Name()));
    State().Styles.push_back(std::make_unique<TCustomStyleServices>(std::move(source), QFileInfo(fileName).absoluteFilePath()));
    return State().Styles.back().get();
}

void TStyleManager::SetStyle(TStyleServicesHandle handle)
{
    TManagerState& s = State();
    // The handle must belong to the registry; a null or foreign pointer throws. Apply runs before
    // Active is set, so if Apply throws, Active keeps its old value.
    const bool known = std::any_of(s.Styles.begin(), s.Styles.end(), [handle](const auto& p) { return p.get() == handle; });
    if (!handle || !known)
        throw EStyleEngineException("Invalid style handle");
    Apply(*handle);
    s.Active = handle;
}

void TStyleManager::SetStyle(const QString& name)
{
    TStyleServicesHandle handle = Find(name);
    if (!handle)
        throw EStyleEngineException(QString("Style '%1' not found").arg(name));
    SetStyle(handle);
}

bool TStyleManager::TrySetStyle(const QString& name, bool showErrorDialog)
{
    // Testing the name first means SetStyle cannot throw for a missing name, though an exception
    // from Apply can still propagate.
    if (!Find(name)) {
        if (showErrorDialog)
            MessageDlg(QString("Style '%1' not found").arg(name), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        return false;
    }
    SetStyle(name);
    return true;
}

bool TStyleManager::IsValidStyle(const QString& fileName)
{
    TStyleInfo info;
    return IsValidStyle(fileName, info);
}

bool TStyleManager::IsValidStyle(const QString& fileName, TStyleInfo& info)
{
    // A local source used only to check the file and read its info; nothing is registered.
    TSeStyleSource style;
    if (!LoadVclStyleFile(fileName, style))
        return false;
    info = {style.Name(), style.Author(), style.AuthorEMail(), style.AuthorURL(), style.Version()};
    return true;
}

TCustomStyleServices* TStyleManager::ActiveStyle() { return State().Active; }

QStringList TStyleManager::StyleNames()
{
    QStringList names;
    for (const auto& s : State().Styles)
        names << s->Name();
    return names;
}

TStyleServicesHandle TStyleManager::Find(const QString& name)
{
    // Returns the first match in registration order.
    for (const auto& s : State().Styles)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

bool TStyleManager::AnimationOnControls() { return State().AnimationOnControls; }
void TStyleManager::SetAnimationOnControls(bool value) { State().AnimationOnControls = value; }

void TStyleManager::ResetForTesting()
{
    TManagerState& s = State();
    // The system style is activated first, so Active never points at an entry that resize then
    // destroys. Handles to the dropped styles stop being valid.
    SetStyle(s.Styles.front().get());
    s.Styles.resize(1);
    s.AnimationOnControls = false;
}
