// Moving a damaged file aside: the name it gets, never one that is taken, and its log and shared memory with
// it.
#include "history/history_files.h"

#include "history_fixture.h"

namespace fs = std::filesystem;

namespace {

using MoveAsideTest = ScratchFolder;

// Five hours, 14 minutes and 7 seconds past midnight become the T051407 in the stamped name.
constexpr std::time_t kNow = 1'797'552'000 + 5 * 3600 + 14 * 60 + 7; // 2026-12-18 05:14:07 UTC

TEST_F(MoveAsideTest, NamesTheCopyByTheTimeInUtcAndNeverReplacesOne) {
    const std::string stamped = file_.string() + ".damaged-20261218T051407";
    // The plain stamped name is taken, so the first move gets -2. For the next one -3 is refused,
    // although only its log name exists, because the moved file's own log could land there; it
    // gets -4, and the last gets -5.
    writeBytes(stamped, "an earlier damaged file");
    writeBytes(stamped + "-3-wal", "the log of a third");
    std::vector<std::string> moved;
    for (const char* bytes : {"second", "third, whose log name is taken", "fourth"}) {
        writeBytes(file_, bytes);
        std::string error;
        moved.push_back(moveAside(file_, kNow, error).string());
        EXPECT_EQ(error, "");
        EXPECT_EQ(bytesOf(moved.back()), bytes);
        EXPECT_FALSE(fs::exists(file_));
    }
    EXPECT_EQ(moved, (std::vector<std::string>{stamped + "-2", stamped + "-4", stamped + "-5"}));
    EXPECT_EQ(bytesOf(stamped), "an earlier damaged file");
    EXPECT_EQ(bytesOf(stamped + "-3-wal"), "the log of a third");
}

TEST_F(MoveAsideTest, TakesTheLogAndSharedMemoryAlong) {
    writeBytes(file_, "main");
    // There is a log but no shared memory file, so the move must succeed without one and must not
    // create it.
    writeBytes(file_.string() + "-wal", "log");
    std::string error;
    const fs::path moved = moveAside(file_, kNow, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(bytesOf(moved.string() + "-wal"), "log");
    EXPECT_FALSE(fs::exists(moved.string() + "-shm"));
    // The prefix ends in a dash, so the moved names with .damaged- do not match; only a log or
    // shared memory left behind would.
    EXPECT_TRUE(filesStartingWith(folder_, "history.sqlite3-").empty());
}

TEST_F(MoveAsideTest, SaysWhyWhenTheFileCannotMove) {
    std::string error;
    // The file was never written, so there is nothing to move: the result is an empty path and the
    // error names the file.
    EXPECT_EQ(moveAside(file_, kNow, error), fs::path());
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
}

} // namespace
