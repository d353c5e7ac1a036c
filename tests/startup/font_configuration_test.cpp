// The program's start of fontconfig gives Qt what fontconfig's own start gives it: the same configuration
// folders, fonts and settings, the same substitutions and the same matches, under the system's configuration,
// under a user's own files and under a configuration the user names, and where fontconfig rejects that
// configuration the same fallback with the same words, once; the window's first frame then shows the same
// pixels. Fontconfig starts once per process, so each start runs in a child, this test program started again
// with kDescribe, which prints what it finds, or with kFirstFrame, which draws the window.
#include "app/form1.h"
#include "app/startup/font_check.h"
#include "app/startup/font_configuration.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kDescribe[] = "--describe-fontconfig";
constexpr char kFirstFrame[] = "--first-frame";
constexpr char kOwnStart[] = "fontconfig";
constexpr char kProgramStart[] = "program";

// What a font request goes through: names, aliases, sizes, weights and languages of the window and of the
// desktop's generic families.
constexpr const char* kRequests[] = {
    "IPAPGothic:pixelsize=12",
    "IPAPGothic:pixelsize=12:weight=bold",
    "IPAPGothic:pixelsize=21",
    "ＭＳ Ｐゴシック:pixelsize=12",
    "MS PGothic:pixelsize=19",
    "Noto Sans CJK JP",
    "sans-serif:pixelsize=12",
    "serif",
    "monospace",
    "system-ui",
    "Arial",
    "Helvetica:weight=bold",
    "Times New Roman:slant=italic",
    ":lang=ja",
    ":lang=en",
    "DejaVu Sans:pixelsize=12",
};

std::string unparsed(FcPattern* pattern) {
    FcChar8* text = FcNameUnparse(pattern);
    std::string result = text != nullptr ? reinterpret_cast<const char*>(text) : "(none)";
    FcStrFree(text);
    return result;
}

void printList(const char* what, FcStrList* list) {
    while (FcChar8* entry = FcStrListNext(list)) {
        std::printf("%s %s\n", what, reinterpret_cast<const char*>(entry));
    }
    FcStrListDone(list);
}

// Prints the current configuration's folders, settings and fonts, and for each request the pattern after
// substitution, the font matched and the order of fallbacks.
void describeFontconfig() {
    FcConfig* config = FcConfigGetCurrent();
    printList("config-dir", FcConfigGetConfigDirs(config));
    printList("font-dir", FcConfigGetFontDirs(config));
    printList("cache-dir", FcConfigGetCacheDirs(config));
    std::printf("rescan %d\n", FcConfigGetRescanInterval(config));
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        std::printf("font %s\n", unparsed(fonts->fonts[i]).c_str());
    }
    for (const char* request : kRequests) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        std::printf("request %s\nsubstituted %s\n", request, unparsed(pattern).c_str());
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            std::printf("match %s\n", unparsed(match).c_str());
            FcPatternDestroy(match);
        }
        if (FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result)) {
            for (int i = 0; i < sorted->nfont; ++i) {
                FcChar8* file = nullptr;
                FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file);
                std::printf("fallback %s\n", file != nullptr ? reinterpret_cast<const char*>(file) : "-");
            }
            FcFontSetDestroy(sorted);
        }
        FcPatternDestroy(pattern);
    }
}

struct Description {
    bool finished;
    QString out;
    QString err;
};

class FontConfiguration : public testing::Test {
  protected:
    QTemporaryDir scratch;

    // A home of its own, so that no earlier run's files in the caller's home take part.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("FONTCONFIG_FILE"));
        environment.remove(QStringLiteral("FONTCONFIG_PATH"));
        environment.remove(QStringLiteral("FC_DEBUG"));
        environment.insert(QStringLiteral("HOME"), scratch.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), scratch.filePath(QStringLiteral("cache")));
        // A runtime folder, private as a temporary folder is, so that Qt says nothing of a missing one.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
        return environment;
    }

    Description describe(const QProcessEnvironment& environment, const char* start) const {
        return runChild(environment, {QString::fromLatin1(kDescribe), QString::fromLatin1(start)});
    }

    static Description runChild(const QProcessEnvironment& environment, const QStringList& arguments) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        const bool finished = child.waitForFinished(120'000);
        return {finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                QString::fromUtf8(child.readAllStandardOutput()),
                QString::fromUtf8(child.readAllStandardError())};
    }

    // The window's first frame after the given start, drawn on Qt's headless platform at scale 1, with what
    // the start and the font check said.
    QImage firstFrame(QProcessEnvironment environment, const char* start, Description& said) const {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
        const QString path = scratch.filePath(QStringLiteral("%1.png").arg(QLatin1String(start)));
        said = runChild(environment, {QString::fromLatin1(kFirstFrame), QString::fromLatin1(start), path});
        EXPECT_TRUE(said.finished) << said.err.toStdString();
        return QImage(path);
    }

    void write(const QString& path, const QString& text) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text.toUtf8());
    }

    // Both starts in the same environment, which must give the same description; returns the program's.
    Description bothStartsAlike(const QProcessEnvironment& environment) {
        const Description own = describe(environment, kOwnStart);
        const Description program = describe(environment, kProgramStart);
        EXPECT_TRUE(own.finished && program.finished);
        EXPECT_EQ(program.out.toStdString(), own.out.toStdString());
        EXPECT_EQ(program.err.toStdString(), own.err.toStdString());
        return program;
    }
};

TEST_F(FontConfiguration, TheSystemConfigurationGivesTheSameFontsAndMatches) {
    ASSERT_TRUE(scratch.isValid());
    // The description is of a real configuration: the system's folders, the window's font, matched by name.
    const QString lines = u'\n' + bothStartsAlike(environment()).out;
    for (const char* line : {"\nconfig-dir /etc/fonts/conf.d\n", "\ncache-dir ", "\nfont IPAPGothic",
                             "\nrequest IPAPGothic:pixelsize=12\n", "\nmatch IPAPGothic"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    }
}

// The user's own fontconfig file and a configuration the user names each take effect in the program's start,
// as in fontconfig's own; and a configuration that cannot be read falls back the same way, with the same
// one complaint.
TEST_F(FontConfiguration, TheUsersConfigurationTakesEffectAlike) {
    ASSERT_TRUE(scratch.isValid());
    const QString userRules = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="strong"><family>sans-serif</family><prefer><family>IPAPGothic</family></prefer></alias>
  <match target="font"><edit name="hintstyle" mode="assign"><const>hintnone</const></edit></match>
</fontconfig>
)");
    const QString noJapanese = QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="lang"><string>ja</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
)");
    ASSERT_TRUE(QDir().mkpath(scratch.filePath(QStringLiteral("config/fontconfig"))));
    write(scratch.filePath(QStringLiteral("config/fontconfig/fonts.conf")), userRules);
    write(scratch.filePath(QStringLiteral("no-japanese.conf")), noJapanese);

    const Description user = bothStartsAlike(environment());
    EXPECT_TRUE(user.out.contains(QStringLiteral("request sans-serif:pixelsize=12\nsubstituted IPAPGothic")))
        << "the user's alias";
    EXPECT_TRUE(user.out.contains(QStringLiteral(":hintstyle=0"))) << "the user's hint style";

    QProcessEnvironment named = environment();
    named.insert(QStringLiteral("FONTCONFIG_FILE"), scratch.filePath(QStringLiteral("no-japanese.conf")));
    const Description rejecting = bothStartsAlike(named);
    EXPECT_TRUE(rejecting.out.contains(QStringLiteral("\nfont DejaVu")));
    EXPECT_FALSE(rejecting.out.contains(QStringLiteral("\nfont IPA"))) << "the named file's rejection";
}

// A configuration the user names, as a file's text; "@" stands for the scratch folder. nullptr: no file.
struct NamedConfiguration {
    const char* name;
    const char* text;
    bool rejected; // fontconfig rejects it and takes its built-in configuration instead
};

const NamedConfiguration kNamedConfigurations[] = {
    {"Missing", nullptr, true},
    {"Empty", "", true},
    {"NotXml", "no configuration at all\n", true},
    {"BrokenAfterItsCacheFolder", R"(<?xml version="1.0"?>
<fontconfig>
  <cachedir>@/cache/fontconfig</cachedir>
  <alias><family>sans-serif</family><prefer><family>IPAPGothic</family></prefer></alias
</fontconfig>
)",
     true},
    {"BrokenAfterTheSystemConfiguration", R"(<?xml version="1.0"?>
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir>@/cache/fontconfig</cachedir>
  <match target="pattern"><edit name="family" mode="prepend"><string>DejaVu Serif</string></edit></match
</fontconfig>
)",
     true},
    {"IncludingABrokenFile", R"(<?xml version="1.0"?>
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <include>@/broken.conf</include>
</fontconfig>
)",
     true},
    {"WithAnUnknownElement", R"(<?xml version="1.0"?>
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <unknown-element/>
</fontconfig>
)",
     false},
    {"WithoutACacheFolder", R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
</fontconfig>
)",
     false},
};

void PrintTo(const NamedConfiguration& configuration, std::ostream* out) {
    *out << configuration.name;
}

class NamedFontConfiguration : public FontConfiguration,
                               public testing::WithParamInterface<NamedConfiguration> {};

// Loaded or rejected, the named configuration gives both starts the same fonts and the same words, each
// line once, and the window the same first frame.
TEST_P(NamedFontConfiguration, LoadsOrFallsBackAsFontconfigsOwnStart) {
    ASSERT_TRUE(scratch.isValid());
    const NamedConfiguration& configuration = GetParam();
    const QString file = scratch.filePath(QStringLiteral("named.conf"));
    if (configuration.text != nullptr) {
        write(file, QString::fromUtf8(configuration.text).replace(u'@', scratch.path()));
    }
    write(scratch.filePath(QStringLiteral("broken.conf")), QStringLiteral("<fontconfig><dir>/nowhere</dir"));
    QProcessEnvironment named = environment();
    named.insert(QStringLiteral("FONTCONFIG_FILE"), file);
    if (configuration.rejected) {
        // Fontconfig loses a string of each configuration it rejects, in its own start too; in a sanitized
        // build the leak checker would say so in both starts, each its own count.
        const QString suppressions = scratch.filePath(QStringLiteral("lsan.supp"));
        write(suppressions, QStringLiteral("leak:libfontconfig.so\n"));
        named.insert(QStringLiteral("LSAN_OPTIONS"),
                     QStringLiteral("suppressions=%1:print_suppressions=0").arg(suppressions));
    }

    const Description program = bothStartsAlike(named);
    QStringList lines = program.err.split(u'\n', Qt::SkipEmptyParts);
    lines.removeDuplicates();
    EXPECT_EQ(lines.size(), program.err.count(u'\n')) << "a line said twice:\n" << program.err.toStdString();
    EXPECT_EQ(program.err.contains(QStringLiteral("Cannot load")), configuration.rejected)
        << program.err.toStdString();
    EXPECT_TRUE(program.out.contains(QStringLiteral("\nfont IPAPGothic"))) << "the installed fonts";

    Description ownSaid;
    Description programSaid;
    const QImage own = firstFrame(named, kOwnStart, ownSaid);
    const QImage frame = firstFrame(named, kProgramStart, programSaid);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(programSaid.err.toStdString(), ownSaid.err.toStdString());
    EXPECT_TRUE(frame == own) << "the first frames differ";
}

INSTANTIATE_TEST_SUITE_P(Named, NamedFontConfiguration, testing::ValuesIn(kNamedConfigurations),
                         [](const testing::TestParamInfo<NamedConfiguration>& row) {
                             return row.param.name;
                         });

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], kDescribe) == 0) {
        if (std::strcmp(argv[2], kProgramStart) == 0) {
            startFontconfig();
        }
        FcInit();
        describeFontconfig();
        // Everything fontconfig holds freed, as Qt's font database frees it at exit, so that a leak checker
        // sees only what is lost.
        FcFini();
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], kFirstFrame) == 0) {
        if (std::strcmp(argv[2], kProgramStart) == 0) {
            startFontconfig();
        }
        int childArgc = 1;
        QApplication application(childArgc, argv);
        warnWhenJapaneseFontMissing();
        DrillEngine engine{RewardCount};
        TForm1 form(engine);
        return form.grab().toImage().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
