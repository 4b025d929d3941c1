/*
 * Tests the style manager's registry and switching. Loading a style file registers the style by
 * name without applying it. Setting a style installs a styled painter and moves the application
 * palette and each widget class's font to the style's tables. Going back to the system style
 * removes the painter again. Style files are written from a built-in style into a temporary folder
 * per test, and the reset member returns the manager to the system style when each test ends,
 * which is the state the first test checks. Bad files, duplicate names and unknown names are
 * refused with exceptions whose messages begin with set texts.
 */
#include "VclStyleFixtures.h"
#include "styles/StyleColors.h"
#include "styles/StyledPainter.h"
#include "style-engine/StyleTables.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StyleManager : public ::testing::Test {
protected:
    // Members are built in declaration order, so the reset's constructor starts the style engine
    // before the folder and the test body exist; on destruction the folder goes first, then the
    // reset.
    TStyleManagerReset reset;
    QTemporaryDir dir;
    // Joins a name onto the temporary folder; a name with a folder part, such as b/a.vsf, gives a
    // path whose folders the write helpers make.
    QString Path(const QString& name) const { return dir.filePath(name); }
};

// Checks the state the reset leaves behind: one registered style, the system one, active, and no
// styled painter installed.
TEST_F(StyleManager, StartsWithTheSystemStyleOnly)
{
    ASSERT_NE(TStyleManager::ActiveStyle(), nullptr);
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");
    EXPECT_TRUE(TStyleManager::ActiveStyle()->IsSystemStyle());
    EXPECT_EQ(TStyleManager::StyleNames(), QStringList{"Windows"});
    EXPECT_EQ(TStyledPainter::Current(), nullptr);
}

TEST_F(StyleManager, LoadsRegistersAndApplies)
{
    const QString file = WriteStyleFile(Path("a.vsf"), "Ash", "Alder");
    TStyleServicesHandle handle = TStyleManager::LoadFromFile(file);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Name(), "Ash");
    EXPECT_EQ(handle->Info().Author, "Alder");
    // Registered, not yet active.
    EXPECT_EQ(TStyleManager::StyleNames(), (QStringList{"Windows", "Ash"}));
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");

    // The painter's style is the very source object of the handle, compared by address, not a copy
    // with equal content.
    TStyleManager::SetStyle(handle);
    EXPECT_EQ(TStyleManager::ActiveStyle(), handle);
    ASSERT_NE(TStyledPainter::Current(), nullptr);
    EXPECT_EQ(&TStyledPainter::Current()->Style(), handle->Source());
    // The palette and the fonts come from the style's tables.
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), StyleQColor(*handle->Source(), clHighlight));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), StyleQColor(*handle->Source(), clBtnFace));
    EXPECT_EQ(QApplication::font("QMenu").family(),
              StyleQFont(*handle->Source(), TSeStyleFont::ktfPopupMenuItemTextNormal).family());

    // Names are matched without regard to case: the lower-case system name and the upper-case
    // style name both succeed. The second argument, false, asks for no message when the name is
    // unknown.
    EXPECT_TRUE(TStyleManager::TrySetStyle("windows", false));
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");
    // On the system style the painter is gone again.
    EXPECT_EQ(TStyledPainter::Current(), nullptr);
    EXPECT_TRUE(TStyleManager::TrySetStyle("ASH", false));
    EXPECT_EQ(TStyleManager::ActiveStyle(), handle);
}

// Each class of widget takes its own font of the style, and a widget made before the change
// measures itself as one made after it: a style with a font of its own size for each class,
// then the system look again.
TEST_F(StyleManager, EachClassOfWidgetTakesItsFontAndMeasuresWithIt)
{
    std::unique_ptr<TSeStyleSource> source = LoadBuiltinStyle("DefaultStyle");
    // Each class font gets its own size, 13, 14, 15 and so on in the order StyleClassFonts lists
    // them, so a class that took another class's font would fail the comparison below.
    int size = 13;
    for (const TStyleClassFont& f : StyleClassFonts())
        source->Fonts()->GetFont(f.Font)->SetSize(size++);
    source->SetName("Sizes");
    // The changed source reaches the application only through a saved file loaded by the manager.
    source->SaveToFile(Path("sizes.vsf"));
    TStyleServicesHandle sizes = TStyleManager::LoadFromFile(Path("sizes.vsf"));

    // The application font before any style; in the system pass every class font is expected to
    // equal it.
    const QFont system = QApplication::font();
    QWidget window;
    // made exists and has measured itself under the earlier font before any switch, so the later
    // comparisons show it took the new font and measured again.
    auto* made = new QComboBox(&window);
    made->addItems({"Item1", "Item2"});
    window.show();
    (void)made->minimumSizeHint();
    // Two passes: the sizes style, then the system style found by name, whose handle has no
    // source, so the expected font falls back to the saved one.
    for (TStyleServicesHandle handle : {sizes, TStyleManager::Find("Windows")}) {
        SCOPED_TRACE(handle->Name().toStdString());
        TStyleManager::SetStyle(handle);
        for (const TStyleClassFont& f : StyleClassFonts()) {
            const QFont expected = handle->Source() ? StyleQFont(*handle->Source(), f.Font) : system;
            // An entry whose class name is empty is checked against the application-wide font
            // instead of a class font.
            EXPECT_EQ(*f.ClassName ? QApplication::font(f.ClassName) : QApplication::font(), expected) << f.ClassName;
        }
        // other is made after the switch; made must match it in font and in both size hints.
        QWidget other;
        auto* fresh = new QComboBox(&other);
        fresh->addItems({"Item1", "Item2"});
        other.show();
        EXPECT_EQ(made->font(), fresh->font());
        EXPECT_EQ(made->minimumSizeHint(), fresh->minimumSizeHint());
        EXPECT_EQ(made->sizeHint(), fresh->sizeHint());
    }
}

TEST_F(StyleManager, RefusesWhatIsNotAValidNewStyle)
{
    const QString file = WriteStyleFile(Path("a.vsf"), "Ash");
    TStyleManager::LoadFromFile(file);
    const QString other = WriteStyleFile(Path("b/a.vsf"), "Ash");
    // Builds only the fixed start of the damaged-file message; the text after the parenthesis is
    // not checked.
    const auto damaged = [this](const char* name) {
        return QString("Error reading \"%1\": the style file is damaged (").arg(Path(name));
    };
    // Each case pairs a file with the start of the message LoadFromFile must throw. The mid(4) in
    // the zeros case drops the four-byte length that qCompress puts before its zlib stream.
    const struct {
        QString file;
        QString message;
    } cases[] = {
        {other, "Style 'Ash' already registered"},
        {WriteTextFile(Path("text.vsf"), "not a style at all"), "Invalid style file: " + Path("text.vsf")},
        {WriteTextFile(Path("cut.vsf"), QByteArray("VCL_STYLE 2.0") + QByteArray(5, 'x')), damaged("cut.vsf")},
        // The signature, then zlib of zeros: a colour table entry of no colour.
        {WriteTextFile(Path("zeros.vsf"), QByteArray("VCL_STYLE 2.0") + qCompress(QByteArray(256, '\0')).mid(4)),
         damaged("zeros.vsf")},
        {Path("missing.vsf"), "Style file not found: " + Path("missing.vsf")},
    };
    // Every case must throw; reaching ADD_FAILURE means the file was accepted.
    for (const auto& c : cases) {
        try {
            TStyleManager::LoadFromFile(c.file);
            ADD_FAILURE() << c.file.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(c.message)) << e.Message().toStdString();
        }
        // IsValidStyle must refuse every file except the second file of a registered name, for
        // which either answer passes, since that file is a sound style refused only for its name.
        EXPECT_FALSE(TStyleManager::IsValidStyle(c.file) && c.file != other);
    }
    // Still the system style and the first load only: no failed load registered anything.
    EXPECT_EQ(TStyleManager::StyleNames().size(), 2);
    // The same name from another file when the caller allows it.
    TStyleServicesHandle second = TStyleManager::LoadFromFile(other, true);
    EXPECT_EQ(second->Name(), "Ash");
    // The file name is kept as an absolute path.
    EXPECT_EQ(second->FileName(), QFileInfo(other).absoluteFilePath());
    // Three entries now, two of them with the same name.
    EXPECT_EQ(TStyleManager::StyleNames().size(), 3);
}

// The out-parameter form reads the saved header fields back, and the registry still holds only the
// system style afterwards.
TEST_F(StyleManager, IsValidStyleReadsTheFieldsWithoutRegistering)
{
    auto style = LoadBuiltinStyle("DefaultStyle");
    style->SetName("Birch");
    style->SetAuthor("Rowan");
    style->SetAuthorEMail("rowan@example.org");
    style->SetAuthorURL("example.org");
    style->SetVersion("2.5");
    style->SaveToFile(Path("birch.vsf"));
    TStyleInfo info;
    ASSERT_TRUE(TStyleManager::IsValidStyle(Path("birch.vsf"), info));
    EXPECT_EQ(info.Name, "Birch");
    EXPECT_EQ(info.Author, "Rowan");
    EXPECT_EQ(info.AuthorEMail, "rowan@example.org");
    EXPECT_EQ(info.AuthorURL, "example.org");
    EXPECT_EQ(info.Version, "2.5");
    EXPECT_EQ(TStyleManager::StyleNames(), QStringList{"Windows"});
    // A FireMonkey style is no VCL style.
    auto fmx = LoadBuiltinStyle("DefaultFMXWinStyle");
    fmx->SaveToFile(Path("fmx.vsf"));
    // A style of the other built-in family, though saved by the same source class, fails the
    // check.
    EXPECT_FALSE(TStyleManager::IsValidStyle(Path("fmx.vsf")));
}

TEST_F(StyleManager, UnknownNamesAndHandles)
{
    // Without the message flag an unknown name just answers false.
    EXPECT_FALSE(TStyleManager::TrySetStyle("Nothing", false));
    MessageDlgRequest seen;
    // For its lifetime the presenter takes the dialog's place, keeping the request and answering
    // OK at once, so nothing waits for input.
    ScopedMessageDlgPresenter presenter([&](const MessageDlgRequest& r) {
        seen = r;
        return mrOk;
    });
    EXPECT_FALSE(TStyleManager::TrySetStyle("Nothing", true));
    EXPECT_EQ(seen.Msg, "Style 'Nothing' not found");
    // Setting the style by name throws where TrySetStyle only answers false.
    EXPECT_THROW(TStyleManager::SetStyle(QString("Nothing")), EStyleEngineException);
    // A services object the manager never registered is refused by handle as well; none of these
    // failures changes the active style.
    TCustomStyleServices stranger(nullptr, QString());
    EXPECT_THROW(TStyleManager::SetStyle(&stranger), EStyleEngineException);
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Windows");
    TStyleManager::SetAnimationOnControls(true);
    EXPECT_TRUE(TStyleManager::AnimationOnControls());
}

} // namespace
