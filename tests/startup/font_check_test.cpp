// The start-up font check: silent where the window's font is installed, one line naming the font's Debian
// package where no installed font has Japanese, and one naming the configuration where the one in use leaves
// the installed fonts out. Fontconfig is read once per process, so the check runs in a child: this test
// program started again with kCheckOnly, and perhaps the configuration file that stands for the system's.
#include "app/startup/font_check.h"
#include "app/window_definition.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kCheckOnly[] = "--font-check-only";

struct CheckRun {
    bool finished;
    int exitCode;
    QString standardError;
};

class FontCheck : public testing::Test {
  protected:
    // Qt warns on stderr about a missing or shared runtime directory; the child gets a private one.
    QTemporaryDir scratch;

    QProcessEnvironment childEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
        return environment;
    }

    CheckRun runCheck(const QProcessEnvironment& environment, const QString& systemConfiguration = {}) const {
        QProcess child;
        child.setProcessEnvironment(environment);
        QStringList arguments{QString::fromLatin1(kCheckOnly)};
        if (!systemConfiguration.isEmpty())
            arguments.append(systemConfiguration);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        const bool finished = child.waitForFinished(120'000);
        return {finished && child.exitStatus() == QProcess::NormalExit, child.exitCode(),
                QString::fromUtf8(child.readAllStandardError())};
    }

    // A fontconfig file in the scratch folder with the given elements and a cache folder of its own.
    QString writeConfig(const QString& name, const QString& elements) const {
        const QString path = scratch.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>%1</cachedir>
  %2
</fontconfig>
)")
                       .arg(scratch.filePath(QStringLiteral("font-cache")), elements)
                       .toUtf8());
        return path;
    }

    // The system's fontconfig setup with every font that covers Japanese rejected.
    QString configWithoutJapaneseFonts() const {
        return writeConfig(QStringLiteral("fonts.conf"), QStringLiteral(R"(
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="lang"><string>ja</string></patelt></pattern></rejectfont></selectfont>)"));
    }
};

bool isOneLine(const QString& text) {
    return text.startsWith(QStringLiteral("pokorin: ")) && text.count(QLatin1Char('\n')) == 1 &&
           text.endsWith(QLatin1Char('\n'));
}

TEST_F(FontCheck, IsSilentWithTheWindowFontInstalled) {
    ASSERT_TRUE(scratch.isValid());
    const CheckRun run = runCheck(childEnvironment());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, QString()) << run.standardError.toStdString();
}

// The system's configuration stands in as one without Japanese fonts: the font is missing from the machine.
TEST_F(FontCheck, NamesTheFontPackageInOneLineWhenNoFontHasJapanese) {
    ASSERT_TRUE(scratch.isValid());
    QProcessEnvironment environment = childEnvironment();
    const QString withoutJapanese = configWithoutJapaneseFonts();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), withoutJapanese);
    const CheckRun run = runCheck(environment, withoutJapanese);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(isOneLine(run.standardError) &&
                run.standardError.contains(QStringLiteral("install the Debian package fonts-ipafont-gothic")))
        << run.standardError.toStdString();
}

// With the font installed, a configuration that leaves it out is named, and installing the font again, which
// would change nothing, is not advised.
TEST_F(FontCheck, NamesTheConfigurationThatLeavesTheInstalledFontOut) {
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("folder")));
    const struct {
        const char* what;
        QString file;
    } cases[] = {
        {"a folder", scratch.filePath(QStringLiteral("folder"))},
        {"a file without a font folder", writeConfig(QStringLiteral("no-dir.conf"), {})},
        {"a file that rejects the Japanese fonts", configWithoutJapaneseFonts()},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = childEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), c.file);
        const CheckRun run = runCheck(environment);
        ASSERT_TRUE(run.finished) << c.what;
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_TRUE(isOneLine(run.standardError) &&
                    run.standardError.contains(QStringLiteral("FONTCONFIG_FILE=") + c.file) &&
                    !run.standardError.contains(QStringLiteral("install the Debian package")))
            << c.what << ": " << run.standardError.toStdString();
    }
}

TEST(FontDrawsText, NeedsAGlyphForEveryCharacter) {
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    // U+10FFFD, a private-use character outside the BMP that no installed font draws.
    const QString undrawable = QString::fromUcs4(U"\U0010FFFD");
    const struct {
        const char* what;
        QString text;
        bool drawn;
    } cases[] = {
        {"nothing", QString(), true},
        {"Latin letters and digits", QStringLiteral("Ver 1.01"), true},
        {"hiragana", QStringLiteral("たしざんれんしゅう"), true},
        {"katakana, kanji and full-width letters", QStringLiteral("キーボードの数字キー、Ｃ"), true},
        {"an undrawable character alone", undrawable, false},
        {"an undrawable character after drawable ones", QStringLiteral("たし") + undrawable, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fontDrawsText(font, c.text), c.drawn) << c.what;
}

// A font of the window names one installed family, the first of the preferred ones, as it is spelled there;
// with none of them installed it names them all, in order, for Qt to fall back through.
TEST(WindowFamilies, AreTheFirstPreferredOneInstalledAlone) {
    const QStringList all = windowFamilies(kPreferredFamilies, {});
    ASSERT_EQ(all.size(), static_cast<qsizetype>(std::size(kPreferredFamilies)));
    const struct {
        const char* what;
        QStringList installed;
        QStringList asked;
    } cases[] = {
        {"every preferred one", all, {all[0]}},
        {"the later ones", {all[2], all[3]}, {all[2]}},
        {"the last one among others", {QStringLiteral("DejaVu Sans"), all[3]}, {all[3]}},
        {"one spelled in another case", {QStringLiteral("DejaVu Sans"), all[1].toLower()}, {all[1]}},
        {"none of them", {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAGothic")}, all},
        {"no fonts at all", {}, all},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowFamilies(kPreferredFamilies, c.installed), c.asked) << c.what;
    EXPECT_EQ(all[2], QStringLiteral("IPAPGothic"));
}

} // namespace

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], kCheckOnly) == 0) {
        warnWhenJapaneseFontMissing(argc == 3 ? argv[2] : kSystemFontConfiguration);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
