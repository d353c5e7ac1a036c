// The start-up font check: silent where the window's font is installed, and one line naming the font's
// Debian package where fontconfig offers no Japanese font at all. Fontconfig is read once per process, so
// the check runs in a child: this test program started again with kCheckOnly.
#include "app/startup/font_check.h"
#include "app/window_definition.h"

#include <QApplication>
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

    CheckRun runCheck(const QProcessEnvironment& environment) const {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCheckOnly)});
        const bool finished = child.waitForFinished(120'000);
        return {finished && child.exitStatus() == QProcess::NormalExit, child.exitCode(),
                QString::fromUtf8(child.readAllStandardError())};
    }

    // The system's fontconfig setup with every font that covers Japanese rejected.
    QString configWithoutJapaneseFonts() const {
        const QString path = scratch.filePath(QStringLiteral("fonts.conf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir>%1</cachedir>
  <selectfont><rejectfont><pattern><patelt name="lang"><string>ja</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
)")
                       .arg(scratch.filePath(QStringLiteral("font-cache")))
                       .toUtf8());
        return path;
    }
};

TEST_F(FontCheck, IsSilentWithTheWindowFontInstalled) {
    ASSERT_TRUE(scratch.isValid());
    const CheckRun run = runCheck(childEnvironment());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, QString()) << run.standardError.toStdString();
}

TEST_F(FontCheck, NamesTheFontPackageInOneLineWhenNoFontHasJapanese) {
    ASSERT_TRUE(scratch.isValid());
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), configWithoutJapaneseFonts());
    const CheckRun run = runCheck(environment);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        run.standardError.startsWith(QStringLiteral("pokorin: ")) &&
        run.standardError.contains(QStringLiteral("install the Debian package fonts-ipafont-gothic")) &&
        run.standardError.count(QLatin1Char('\n')) == 1 && run.standardError.endsWith(QLatin1Char('\n')))
        << run.standardError.toStdString();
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
    if (argc == 2 && std::strcmp(argv[1], kCheckOnly) == 0) {
        warnWhenJapaneseFontMissing();
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
