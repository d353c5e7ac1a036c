// The store on real files: what it keeps, what it does with files it cannot use, two windows at once, a lock
// held by someone else, and rows it must not trust.
#include "history/history_store.h"

#include "history_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using HistoryStoreTest = ScratchFolder;

TEST_F(HistoryStoreTest, KeepsEveryDrillAndAnswerAcrossReopening) {
    DrillRecord first = sampleDrill(1'800'000'000, 10);
    DrillRecord onceMore = sampleDrill(1'800'000'400, 3, DrillKind::OnceMore);
    onceMore.utcOffsetMinutes = -210;
    // The child left before answering the last one.
    onceMore.answers.back() = AnswerRecord{4, 5, false, 2, std::nullopt};
    onceMore.problemsDone = 2;
    onceMore.firstTry = 1;
    DrillRecord hundred = sampleDrill(1'800'086'400, 100);
    // Saved out of order: read back oldest first.
    const std::vector<DrillRecord> saved = {first, hundred, onceMore};
    {
        std::string problem;
        auto store = HistoryStore::open(file_, problem);
        ASSERT_TRUE(store) << problem;
        EXPECT_EQ(problem, "");
        for (const DrillRecord& drill : saved) {
            ASSERT_TRUE(store->save(drill, problem)) << problem;
        }
    }
    std::string problem;
    auto store = HistoryStore::open(file_, problem);
    ASSERT_TRUE(store) << problem;
    EXPECT_EQ(store->drills(), (std::vector<DrillRecord>{first, onceMore, hundred}));
}

TEST_F(HistoryStoreTest, MakesItsFoldersAndFilePrivate) {
    const fs::path file = folder_ / "data" / "pokorin" / "history.sqlite3";
    std::string problem;
    auto store = HistoryStore::open(file, problem);
    ASSERT_TRUE(store) << problem;
    ASSERT_TRUE(store->save(sampleDrill(1'800'000'000, 10), problem)) << problem;
    const auto mode = [](const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(folder_ / "data"), 0700u);
    EXPECT_EQ(mode(folder_ / "data" / "pokorin"), 0700u);
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(file.string() + "-wal"), 0600u);
    RawConnection raw(file);
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("PRAGMA user_version"), "2");
}

// A schema-less file of version 0, as a parent's tool might leave an emptied one, gets the tables in place.
TEST_F(HistoryStoreTest, GivesAVersionZeroFileItsTables) {
    {
        RawConnection raw(file_);
        raw.exec("CREATE TABLE scratch (x); DROP TABLE scratch;");
        ASSERT_EQ(raw.text("PRAGMA user_version"), "0");
    }
    const std::string before = bytesOf(file_);
    ASSERT_FALSE(before.empty());
    std::string problem;
    auto store = HistoryStore::open(file_, problem);
    ASSERT_TRUE(store) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(filesStartingWith(folder_, "history.sqlite3.damaged").empty());
    ASSERT_TRUE(store->save(sampleDrill(1'800'000'000, 20), problem)) << problem;
    RawConnection raw(file_);
    EXPECT_EQ(raw.text("PRAGMA user_version"), "2");
    EXPECT_EQ(raw.text("SELECT count(*) FROM answers"), "20");
}

// A file of version 1 (before the index by sum) is brought up to date in place, its drills kept, and reads
// its sums' latest showings as a file made new does.
TEST_F(HistoryStoreTest, BringsAVersionOneFileUpToDateInPlace) {
    const DrillRecord drill = sampleDrill(1'800'000'000, 30);
    {
        std::string problem;
        auto store = HistoryStore::open(file_, problem);
        ASSERT_TRUE(store) << problem;
        ASSERT_TRUE(store->save(drill, problem)) << problem;
    }
    const auto indexes = [&] {
        RawConnection raw(file_);
        return raw.text(
            "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = 'answers_by_sum'");
    };
    const Progress fresh = [&] {
        std::string problem;
        return HistoryStore::open(file_, problem)->progress(1'800'000'000, 540);
    }();
    {
        RawConnection raw(file_);
        raw.exec("DROP INDEX answers_by_sum; PRAGMA user_version = 1;");
    }
    ASSERT_EQ(indexes(), "0");
    std::string problem;
    auto store = HistoryStore::open(file_, problem);
    ASSERT_TRUE(store) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(filesStartingWith(folder_, "history.sqlite3.damaged").empty());
    EXPECT_EQ(indexes(), "1");
    EXPECT_EQ(RawConnection(file_).text("PRAGMA user_version"), "2");
    EXPECT_EQ(store->drills(), std::vector<DrillRecord>{drill});
    EXPECT_EQ(store->progress(1'800'000'000, 540), fresh);
}

// Files at the history's place that it cannot use as they are.
struct BadFile {
    const char* name;
    std::function<void(const fs::path& folder, fs::path& file)> make; // may move the file's place
    enum { Used, MovedAside, Refused } expect;
    bool rootReadsIt; // root is not stopped by permissions, so the case means nothing then
};

void history(const fs::path& file, int drills) {
    RawConnection raw(file); // the store's schema and a few pages of data, without its WAL
    std::string problem;
    auto store = HistoryStore::open(file, problem);
    ASSERT_TRUE(store) << problem;
    for (int k = 0; k < drills; ++k) {
        ASSERT_TRUE(store->save(sampleDrill(1'800'000'000 + k * 86'400, 100), problem)) << problem;
    }
    store.reset();
    raw.exec("PRAGMA journal_mode = DELETE");
}

const BadFile kBadFiles[] = {
    {"NotSqlite",
     [](const fs::path&, fs::path& file) { writeBytes(file, std::string(3000, 'x') + "\nnot a database\n"); },
     BadFile::MovedAside, false},
    {"TruncatedToItsFirstPage",
     [](const fs::path&, fs::path& file) {
         history(file, 5);
         writeBytes(file, bytesOf(file).substr(0, 4096));
     },
     BadFile::MovedAside, false},
    {"TruncatedInItsHeader",
     [](const fs::path&, fs::path& file) {
         history(file, 1);
         writeBytes(file, bytesOf(file).substr(0, 60));
     },
     BadFile::MovedAside, false},
    {"TruncatedInItsData",
     [](const fs::path&, fs::path& file) {
         history(file, 40);
         const std::string bytes = bytesOf(file);
         writeBytes(file, bytes.substr(0, bytes.size() / 2));
     },
     BadFile::MovedAside, false},
    {"NewerSchema",
     [](const fs::path&, fs::path& file) {
         RawConnection raw(file);
         raw.exec("CREATE TABLE drills (id INTEGER PRIMARY KEY, more TEXT); PRAGMA user_version = 3;");
     },
     BadFile::Refused, false},
    {"FolderAtItsPlace", [](const fs::path&, fs::path& file) { fs::create_directory(file); },
     BadFile::Refused, false},
    {"FolderCannotBeMade",
     [](const fs::path& folder, fs::path& file) {
         writeBytes(folder / "blocker", "a file where a folder should be");
         file = folder / "blocker" / "pokorin" / "history.sqlite3";
     },
     BadFile::Refused, false},
    {"Unreadable",
     [](const fs::path&, fs::path& file) {
         history(file, 1);
         fs::permissions(file, fs::perms::none);
     },
     BadFile::Refused, true},
    {"ReadOnlyFolder",
     [](const fs::path& folder, fs::path& file) {
         fs::create_directory(folder / "locked");
         fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         file = folder / "locked" / "history.sqlite3";
     },
     BadFile::Refused, true},
    {"ZeroLength", [](const fs::path&, fs::path& file) { writeBytes(file, ""); }, BadFile::Used, false},
};

void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.name;
}

class BadFileTest : public ScratchFolder, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsUsedMovedAsideOrRefusedAndSaysWhere) {
    const BadFile& bad = GetParam();
    if (bad.rootReadsIt && ::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which may read and write any file and folder whatever its mode";
    }
    fs::path file = file_;
    bad.make(folder_, file);
    const bool wasFile = fs::is_regular_file(file);
    std::string before;
    if (wasFile) {
        const fs::perms mode = fs::status(file).permissions();
        fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
        before = bytesOf(file);
        fs::permissions(file, mode);
    }

    std::string problem;
    auto store = HistoryStore::open(file, problem);

    const auto aside = filesStartingWith(file.parent_path(), file.filename().string() + ".damaged-");
    switch (bad.expect) {
    case BadFile::Used:
        ASSERT_TRUE(store) << problem;
        EXPECT_EQ(problem, "");
        EXPECT_TRUE(aside.empty());
        break;
    case BadFile::Refused:
        EXPECT_FALSE(store);
        EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_TRUE(aside.empty());
        if (wasFile) {
            fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
            EXPECT_TRUE(bytesOf(file) == before) << "a refused file is left as it was";
        }
        return;
    case BadFile::MovedAside:
        ASSERT_TRUE(store) << problem;
        EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                     std::regex(R"(history\.sqlite3\.damaged-\d{8}T\d{6})")))
            << aside[0];
        EXPECT_NE(problem.find(aside[0].string()), std::string::npos) << problem;
        EXPECT_TRUE(bytesOf(aside[0]) == before) << "the damaged file keeps its bytes";
        break;
    }
    const DrillRecord drill = sampleDrill(1'800'000'000, 10);
    ASSERT_TRUE(store->save(drill, problem)) << problem;
    EXPECT_EQ(store->drills(), std::vector<DrillRecord>{drill});
}

INSTANTIATE_TEST_SUITE_P(History, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The damaged file's write-ahead log and shared memory go with it, under the same new name.
TEST_F(HistoryStoreTest, MovesADamagedFilesLogWithIt) {
    writeBytes(file_, "not a database, however long it is: " + std::string(5000, '#'));
    writeBytes(file_.string() + "-wal", "the log of a file that is gone");
    writeBytes(file_.string() + "-shm", "its shared memory");
    std::string problem;
    auto store = HistoryStore::open(file_, problem);
    ASSERT_TRUE(store) << problem;
    const auto aside = filesStartingWith(folder_, "history.sqlite3.damaged-");
    ASSERT_EQ(aside.size(), 3u);
    // The shared memory is SQLite's index of the log, rebuilt from it by whoever opens the file: SQLite
    // rewrites it on opening, so only its name is kept.
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-shm");
    EXPECT_EQ(aside[2].string(), aside[0].string() + "-wal");
    EXPECT_EQ(bytesOf(aside[2]), "the log of a file that is gone");
}

// Two windows, each with its store on the one file, saving at the same time.
TEST_F(HistoryStoreTest, TwoStoresOnOneFileBothSave) {
    constexpr int kEach = 15;
    std::string problem;
    auto left = HistoryStore::open(file_, problem);
    ASSERT_TRUE(left) << problem;
    auto right = HistoryStore::open(file_, problem);
    ASSERT_TRUE(right) << problem;
    const auto saveAll = [](HistoryStore& store, int64_t start, std::vector<std::string>& problems) {
        for (int k = 0; k < kEach; ++k) {
            std::string problem;
            if (!store.save(sampleDrill(start + k * 1000, 50), problem)) {
                problems.push_back(problem);
            }
        }
    };
    std::vector<std::string> leftProblems, rightProblems;
    std::thread leftWindow(saveAll, std::ref(*left), 1'800'000'000, std::ref(leftProblems));
    std::thread rightWindow(saveAll, std::ref(*right), 1'800'000'500, std::ref(rightProblems));
    leftWindow.join();
    rightWindow.join();
    EXPECT_EQ(leftProblems, std::vector<std::string>{});
    EXPECT_EQ(rightProblems, std::vector<std::string>{});
    const auto fromLeft = left->drills();
    ASSERT_EQ(fromLeft.size(), 2u * kEach);
    for (size_t k = 0; k < fromLeft.size(); ++k) {
        EXPECT_EQ(fromLeft[k], sampleDrill(1'800'000'000 + int64_t(k / 2) * 1000 + (k % 2) * 500, 50)) << k;
    }
    EXPECT_EQ(right->drills(), fromLeft);
}

// Someone else holds the write lock: the save gives up after the busy timeout and the file stays whole.
TEST_F(HistoryStoreTest, ASaveLockedOutFailsWithinTheTimeoutAndChangesNothing) {
    std::string problem;
    auto store = HistoryStore::open(file_, problem, 300ms);
    ASSERT_TRUE(store) << problem;
    const DrillRecord before = sampleDrill(1'800'000'000, 10);
    ASSERT_TRUE(store->save(before, problem)) << problem;
    RawConnection holder(file_);
    holder.exec("BEGIN EXCLUSIVE");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store->save(sampleDrill(1'800'001'000, 10), problem));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 3s);
    EXPECT_NE(problem.find(file_.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("locked"), std::string::npos) << problem;
    holder.exec("ROLLBACK");
    EXPECT_EQ(holder.text("PRAGMA quick_check"), "ok");
    EXPECT_EQ(store->drills(), std::vector<DrillRecord>{before});
    const DrillRecord after = sampleDrill(1'800'002'000, 10);
    ASSERT_TRUE(store->save(after, problem)) << problem;
    EXPECT_EQ(store->drills(), (std::vector<DrillRecord>{before, after}));
}

// A drill the schema refuses halfway through its answers leaves nothing of itself.
TEST_F(HistoryStoreTest, ARefusedSaveLeavesNoPartOfTheDrill) {
    std::string problem;
    auto store = HistoryStore::open(file_, problem);
    ASSERT_TRUE(store) << problem;
    DrillRecord broken = sampleDrill(1'800'000'000, 10);
    broken.answers[6] = AnswerRecord{5, 5, true, 0, 2.0};
    EXPECT_FALSE(store->save(broken, problem));
    EXPECT_NE(problem.find(file_.string()), std::string::npos) << problem;
    RawConnection raw(file_);
    EXPECT_EQ(raw.text("SELECT count(*) FROM drills"), "0");
    EXPECT_EQ(raw.text("SELECT count(*) FROM answers"), "0");
}

// Rows written past the schema's checks (another tool, an older program, a hand in the sqlite3 shell).
TEST_F(HistoryStoreTest, SkipsImpossibleRows) {
    // Room for more answers than it has, so that none is left out for the drill being full.
    DrillRecord good = sampleDrill(1'800'000'000, 4);
    good.size = 10;
    // And one that is full: an answer more than its size is one too many.
    DrillRecord full = sampleDrill(1'800'000'050, 2);
    {
        std::string problem;
        auto store = HistoryStore::open(file_, problem);
        ASSERT_TRUE(store) << problem;
        ASSERT_TRUE(store->save(good, problem)) << problem;
        ASSERT_TRUE(store->save(full, problem)) << problem;
    }
    RawConnection raw(file_);
    raw.exec("PRAGMA ignore_check_constraints = ON");
    const char* columns = "INSERT INTO drills (id, started_utc, ended_utc, utc_offset_minutes, kind, size, "
                          "problems_done, first_try, wrong_answers, shown_seconds) VALUES ";
    const char* badDrills[] = {
        "(10, 1800000100, 1800000200, 540, 'deck', 0, 0, 0, 0, 0)",            // size 0
        "(11, 1800000100, 1800000200, 540, 'deck', 101, 10, 5, 0, 0)",         // size over 100
        "(12, 1800000100, 1800000200, 540, 'deck', 10, -1, 0, 0, 0)",          // negative count
        "(13, 1800000100, 1800000200, 540, 'deck', 10, 10, 11, 0, 0)",         // more first tries than done
        "(14, 1800000100, 1800000200, 540, 'deck', 10, 11, 5, 0, 0)",          // more done than its size
        "(15, 1800000100, 1800000200, 540, 'deck', 10, 10, 5, -3, 0)",         // negative wrong answers
        "(16, 1800000100, 1800000200, 540, 'deck', 10, 10, 5, 0, -1)",         // negative time shown
        "(17, 1800000100, 1800000200, 540, 'both', 10, 10, 5, 0, 0)",          // no such kind
        "(18, 1800000100, 1800000200, 5000, 'deck', 10, 10, 5, 0, 0)",         // no such offset
        "(19, 1800000100, 1800000200, 540, 'deck', 'ten', 10, 5, 0, 0)",       // a size that is no number
        "(20, 1800000100, 1800000200, 540, 'deck', 10, 10, 5, 4294967296, 0)", // past 32 bits
    };
    for (const char* row : badDrills) {
        raw.exec(std::string(columns) + row);
        raw.exec("INSERT INTO answers VALUES (" + std::string(row).substr(1, 2) + ", 1, 1, 2, 1, 0, 1.5)");
    }
    const char* badAnswers[] = {
        "(1, 11, 5, 5, 1, 0, 1.5)",   // a + b > 9
        "(1, 12, -1, 3, 1, 0, 1.5)",  // negative operand
        "(1, 13, 2, 3, 1, 2, 1.5)",   // right at the first try after wrong answers
        "(1, 14, 2, 3, 0, -1, 1.5)",  // negative wrong answers
        "(1, 15, 2, 3, 2, 0, 1.5)",   // first try neither 0 nor 1
        "(1, 16, 2, 3, 1, 0, -4.0)",  // negative time
        "(1, 17, 2, 3, 1, 0, 'x')",   // a time that is no number
        "(99, 1, 2, 3, 1, 0, 1.5)",   // a drill that is not there
        "(1, 18, 2, 3.5, 1, 0, 1.5)", // half a number
    };
    for (const char* row : badAnswers) {
        raw.exec(std::string("INSERT INTO answers VALUES ") + row);
    }
    raw.exec("INSERT INTO answers VALUES (2, 3, 1, 1, 1, 0, 1.5)");
    std::string problem;
    auto store = HistoryStore::open(file_, problem);
    ASSERT_TRUE(store) << problem;
    EXPECT_EQ(problem, "") << "rows the schema would refuse are no damage";
    EXPECT_EQ(store->drills(), (std::vector<DrillRecord>{good, full}));
}

TEST(HistoryFile, FollowsXdgDataHomeWhenItIsAbsolute) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* file;
    };
    const Case cases[] = {
        {"/data/kid", "/home/kid", "/data/kid/pokorin/history.sqlite3"},
        {nullptr, "/home/kid", "/home/kid/.local/share/pokorin/history.sqlite3"},
        {"", "/home/kid", "/home/kid/.local/share/pokorin/history.sqlite3"},
        {"data", "/home/kid", "/home/kid/.local/share/pokorin/history.sqlite3"},
        {nullptr, nullptr, ""},
        {"", "kid", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(historyFile(c.xdgDataHome, c.home), fs::path(c.file))
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(HistoryStoreTest, WithoutAFileThereIsNoStore) {
    std::string problem;
    EXPECT_FALSE(HistoryStore::open(historyFile(nullptr, nullptr), problem));
    EXPECT_NE(problem.find("HOME"), std::string::npos) << problem;
}

} // namespace
