// The memory of finished drills: one SQLite file per desktop user, in two tables that a parent's own tools
// can read (docs/history.md).
#pragma once

#include "history/drill_record.h"
#include "history/progress.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct sqlite3;

class HistoryStore {
  public:
    // How long a save waits for another window's save before it gives up.
    static constexpr std::chrono::milliseconds kBusyTimeout{4000};
    // The schema this program writes; a file of a newer one is left alone.
    static constexpr int kSchemaVersion = 2;

    // Opens the file, creating its folders (0700) and the file itself (0600) as needed, in WAL mode, with
    // its schema created or brought up to date. When it cannot be used (a folder at its place, no access, a
    // newer schema, locked) there is no store and `problem` says so in one line naming the file. A damaged
    // file (not SQLite, truncated, failing its quick check) is moved aside with its -wal and -shm to
    // "<name>.damaged-<UTC yyyymmddThhmmss>" and a new one started; `problem` then says where it went.
    static std::unique_ptr<HistoryStore> open(const std::filesystem::path& file, std::string& problem,
                                              std::chrono::milliseconds busyTimeout = kBusyTimeout);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Writes the drill and its answers in one transaction. On failure (a full disk, a read-only file, locked
    // past the timeout, values the schema refuses) false, a one-line problem, and the file as it was.
    bool save(const DrillRecord& drill, std::string& problem);

    // Every drill, oldest first. Rows with impossible values (a + b > 9, negative counts, a size outside
    // 1..100, answers of a drill that is not there, values of the wrong type) are skipped.
    std::vector<DrillRecord> drills() const;

    // The child's progress as of `nowUtc`, today being the local day at `utcOffsetMinutes`: each sum's latest
    // showings, the drills of the last days, the best times. Read from the latest answers back only as far
    // as every sum's latest showings reach, and checked as drills() checks them.
    Progress progress(int64_t nowUtc, int32_t utcOffsetMinutes) const;

    // The best time of a deck drill of `size` done to its end with nothing missed; none before the first.
    std::optional<PersonalBest> best(int32_t size) const;

    // The history for a spreadsheet (RFC 4180, UTF-8, CRLF): a header row, then one row per problem with its
    // drill's local start, kind and size.
    void exportCsv(std::ostream& out) const;

  private:
    HistoryStore(sqlite3* db, std::filesystem::path file);

    sqlite3* db_;
    std::filesystem::path file_;
};

// The file for this user: $XDG_DATA_HOME/pokorin/history.sqlite3, or ~/.local/share/pokorin/history.sqlite3
// when XDG_DATA_HOME is unset, empty or relative; an empty path when HOME is not absolute either.
std::filesystem::path historyFile(const char* xdgDataHome, const char* home);
