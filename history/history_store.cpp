/*
 * Keeps finished drills in an SQLite file and reads them back as records, progress, bests and CSV.
 * Opening runs in a fixed order: load the library, prepare the file, connect, and on damage move
 * the file aside and connect once more to a new one. Connecting checks the file before it changes
 * anything in it, then upgrades its tables. A drill is saved with its answers in one transaction,
 * so it is stored whole or not at all. Reading distrusts the rows: each passes through drillOf or
 * answerOf, and an impossible one is skipped.
 */
#include "history/history_store.h"

#include "history/csv.h"
#include "history/history_files.h"

#include "history/sqlite_library.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

// The tables as a parent's tools see them; docs/history.md explains each column. The answers are stored in
// the order of their key, (drill_id, position), which is the index that finds a drill's answers: a third
// smaller than a rowid table with the key as a second index.
constexpr const char* kSchema = R"sql(
CREATE TABLE drills (
    id INTEGER PRIMARY KEY,
    started_utc INTEGER NOT NULL,
    ended_utc INTEGER NOT NULL,
    utc_offset_minutes INTEGER NOT NULL CHECK (utc_offset_minutes BETWEEN -1080 AND 1080),
    kind TEXT NOT NULL CHECK (kind IN ('deck', 'once_more')),
    size INTEGER NOT NULL CHECK (size BETWEEN 1 AND 100),
    problems_done INTEGER NOT NULL CHECK (problems_done BETWEEN 0 AND size),
    first_try INTEGER NOT NULL CHECK (first_try BETWEEN 0 AND problems_done),
    wrong_answers INTEGER NOT NULL CHECK (wrong_answers >= 0),
    shown_seconds INTEGER NOT NULL CHECK (shown_seconds >= 0)
);
CREATE TABLE answers (
    drill_id INTEGER NOT NULL REFERENCES drills(id) ON DELETE CASCADE,
    position INTEGER NOT NULL CHECK (position >= 1),
    operand1 INTEGER NOT NULL CHECK (operand1 BETWEEN 0 AND 9),
    operand2 INTEGER NOT NULL CHECK (operand2 BETWEEN 0 AND 9 AND operand1 + operand2 <= 9),
    first_try INTEGER NOT NULL CHECK (first_try IN (0, 1) AND (first_try = 0 OR wrong_answers = 0)),
    wrong_answers INTEGER NOT NULL CHECK (wrong_answers >= 0),
    seconds_to_right REAL CHECK (seconds_to_right IS NULL OR seconds_to_right >= 0),
    PRIMARY KEY (drill_id, position)
) WITHOUT ROWID;
)sql";

// Version 2: a sum's latest showings found without reading the whole history.
constexpr const char* kAnswersBySum =
    "CREATE INDEX answers_by_sum ON answers (operand1, operand2, drill_id, position);";

// The statements that bring a file of version v up to v + 1, at [v].
constexpr const char* kUpgrades[] = {kSchema, kAnswersBySum};
// Ties the list to the version number: a new version needs both a statement appended here and a
// higher kSchemaVersion, and statements already in the list must keep their places, as the index
// is the version they start from.
static_assert(std::size(kUpgrades) == HistoryStore::kSchemaVersion);

// 1080 minutes, the same bound as the CHECK on utc_offset_minutes; the two must change together.
constexpr int32_t kMaxOffsetMinutes = 18 * 60;
// A drill has at most 100 problems.
constexpr int64_t kMaxPosition = 100;

// Owns one prepared statement and finalizes it on leaving scope, whichever return is taken. It
// cannot be copied, as two owners would finalize the same statement. Finalizing the null left by a
// failed prepare does nothing.
class Statement {
  public:
    // The length -1 reads the SQL up to its terminating zero. SQLite keeps its own copy of the
    // text, so the caller's string may go away afterwards.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite().prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite().finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Copies the text, since SQLite owns the original and may overwrite it at the next call on the
// connection. Call it before a rollback or close.
std::string messageOf(sqlite3* db) {
    return sqlite().errmsg(db);
}

// What stands in the way of a file: damage moves it aside, anything else leaves it where it is.
enum class Outcome { Ready, Damaged, Unusable };

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. A busy or unreadable file is Unusable, so it is not moved
// aside just because another program holds it.
Outcome outcomeOf(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Unusable;
}

// The first column of the first row of a statement, as text; the result code of the failure otherwise.
int firstText(sqlite3* db, const char* sql, std::string& text) {
    Statement statement(db, sql);
    if (!statement.ok()) {
        return statement.prepareResult();
    }
    const int rc = sqlite().step(statement.get());
    if (rc == SQLITE_ROW) {
        const auto* value = sqlite().column_text(statement.get(), 0);
        // An SQL NULL comes back as a null pointer and is read as "". The copy is made here
        // because the column's text ends with the statement.
        text = value ? reinterpret_cast<const char*>(value) : "";
        return SQLITE_OK;
    }
    // No row at all counts as success too and leaves `text` as the caller passed it.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first line of PRAGMA quick_check that tells of damage, or "" for a sound file. A row that breaks a
// CHECK or NOT NULL of the schema (written by another tool) is no damage: reading skips it.
int damageFound(sqlite3* db, std::string& damage) {
    // connect passes the string that still holds the version number; without this, a file with
    // nothing wrong would come back with that number as its damage.
    damage.clear();
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok()) {
        return check.prepareResult();
    }
    int rc;
    while ((rc = sqlite().step(check.get())) == SQLITE_ROW) {
        const auto* value = sqlite().column_text(check.get(), 0);
        const std::string line = value ? reinterpret_cast<const char*>(value) : "";
        if (line != "ok" && !line.starts_with("CHECK constraint failed in ") &&
            !line.starts_with("NULL value in ")) {
            damage = line;
            // The result code says whether the check could run, and `damage` what it found. Damage
            // can therefore arrive either way: as a line here, or as a failing code that outcomeOf
            // sorts.
            return SQLITE_OK;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What connect hands over: with Ready, an open `db` that the receiver must close; otherwise a null
// `db` and the reason in `why`.
struct Connection {
    sqlite3* db = nullptr;
    Outcome outcome = Outcome::Unusable;
    std::string why;
};

// Closes the connection on each failing path of connect. SQLite may hand out a connection even
// when opening fails, and closing a null one does nothing. The message in `why` is already a copy,
// made before the close.
Connection failed(Connection c, Outcome outcome, std::string why) {
    sqlite().close_v2(c.db);
    return {nullptr, outcome, std::move(why)};
}

// Brings a file of an older version (0 for a new file) up to this program's, in one transaction that also
// rereads the version, so that two windows starting together upgrade it once.
int upgradeSchema(sqlite3* db) {
    // IMMEDIATE takes the write lock at once. A second window waits here up to its busy timeout
    // and then reads the version the first one has committed.
    int rc = sqlite().exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    std::string version;
    rc = firstText(db, "PRAGMA user_version", version);
    // When the version cannot be read, the current one stands in, so neither the steps nor the
    // version update run.
    const int from = rc == SQLITE_OK ? std::stoi(version) : HistoryStore::kSchemaVersion;
    // From 0 both steps run, from 1 only the index is added, and from 2, when another window was
    // quicker, nothing is left to do and the transaction commits empty.
    for (int step = std::max(from, 0); rc == SQLITE_OK && step < HistoryStore::kSchemaVersion; ++step) {
        rc = sqlite().exec(db, kUpgrades[step], nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && from < HistoryStore::kSchemaVersion) {
        const std::string set = "PRAGMA user_version = " + std::to_string(HistoryStore::kSchemaVersion);
        rc = sqlite().exec(db, set.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite().exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Some errors make SQLite roll back by itself; autocommit is then on again and there is no
    // transaction left to end.
    if (rc != SQLITE_OK && !sqlite().get_autocommit(db)) {
        sqlite().exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

Connection connect(const fs::path& file, std::chrono::milliseconds busyTimeout) {
    Connection c;
    // Without SQLITE_OPEN_CREATE the file must exist already, which prepareFile sees to. An empty
    // file opens as an empty database of version 0.
    int rc = sqlite().open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        return failed(c, outcomeOf(rc), c.db ? messageOf(c.db) : sqlite().errstr(rc));
    }
    // Until the file proves sound, closing it must leave it and its log as they are: no checkpoint into a
    // damaged file, no log deleted that the copy moved aside should keep.
    const auto keepOnClose = [&](int keep) {
        sqlite().file_control(c.db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
        sqlite().db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep, nullptr);
    };
    keepOnClose(1);
    sqlite().extended_result_codes(c.db, 1);
    sqlite().busy_timeout(c.db, static_cast<int>(busyTimeout.count()));
    std::string text;
    // Opening does not yet read the file; this is the first statement that does, so a file that is
    // no database shows itself here as SQLITE_NOTADB.
    if ((rc = firstText(c.db, "PRAGMA user_version", text)) != SQLITE_OK) {
        return failed(c, outcomeOf(rc), messageOf(c.db));
    }
    const int version = std::stoi(text);
    if (version < 0) {
        return failed(c, Outcome::Unusable, "its schema version " + text + " is not one of this program's");
    }
    // The version is judged before the journal mode and the tables are touched, so that a file
    // from a newer program is turned down unaltered.
    if (version > HistoryStore::kSchemaVersion) {
        return failed(c, Outcome::Unusable,
                      "its schema version " + text + " is newer than this program's " +
                          std::to_string(HistoryStore::kSchemaVersion) +
                          ", so it is left as it is and not used");
    }
    if ((rc = damageFound(c.db, text)) != SQLITE_OK) {
        return failed(c, outcomeOf(rc), messageOf(c.db));
    }
    if (!text.empty()) {
        return failed(c, Outcome::Damaged, "its quick check says: " + text);
    }
    if ((rc = firstText(c.db, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK || text != "wal") {
        return failed(c, outcomeOf(rc), "cannot use a write-ahead log: " + messageOf(c.db));
    }
    // SQLite sets this per connection, and ON DELETE CASCADE of the answers depends on it.
    sqlite().exec(c.db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    if (version < HistoryStore::kSchemaVersion && (rc = upgradeSchema(c.db)) != SQLITE_OK) {
        return failed(c, outcomeOf(rc), "cannot bring its tables up to date: " + messageOf(c.db));
    }
    // The file has passed each check, so closing may again write the log back into it and remove
    // the log.
    keepOnClose(0);
    c.outcome = Outcome::Ready;
    return c;
}

// Makes sure there is a regular file we may read and write at `file`, creating it 0600 when there is none.
bool prepareFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        // The messages set here have no subject, because open puts "history file <path>: " or "but
        // the new one " in front of them.
        error = "is a folder, not a file";
        return false;
    }
    if (!makePrivateFolders(file.parent_path(), error)) {
        return false;
    }
    // O_EXCL creates the file only when the name is free. EEXIST is the usual case from the second
    // start on, and a file already there keeps its mode.
    const int created = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created >= 0) {
        ::close(created);
    } else if (errno != EEXIST) {
        error = std::string("cannot be created: ") + std::strerror(errno);
        return false;
    }
    // Opening it for both reading and writing tests the permissions now, with a plain errno
    // message, before SQLite sees the file.
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read and written: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the answer is about the very file just
    // opened.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular) {
        error = "is not a regular file";
        return false;
    }
    return true;
}

// Reads column `column` as an integer in [low, high]; none for another type or a value outside.
std::optional<int64_t> integerIn(sqlite3_stmt* row, int column, int64_t low, int64_t high) {
    // SQLite can hold another type than the column declares, and column_int64 would turn a text
    // such as "abc" into 0, which could pass for a real value.
    if (sqlite().column_type(row, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const int64_t value = sqlite().column_int64(row, column);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The upper bound for counts kept in int32_t fields, so that the casts after integerIn lose
// nothing.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// The full 64-bit range: with these bounds integerIn checks only that the value is an integer.
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// The columns of a drill as drillOf reads them.
constexpr std::string_view kSelectDrills =
    "SELECT id, started_utc, ended_utc, utc_offset_minutes, kind, size, "
    "problems_done, first_try, wrong_answers, shown_seconds FROM drills ";

// A row of kSelectDrills, or none when a value is impossible.
std::optional<DrillRecord> drillOf(sqlite3_stmt* row) {
    const auto started = integerIn(row, 1, kInt64Min, kInt64Max);
    const auto ended = integerIn(row, 2, kInt64Min, kInt64Max);
    const auto offset = integerIn(row, 3, -kMaxOffsetMinutes, kMaxOffsetMinutes);
    // The type is asked before the text is fetched, because fetching text may convert the value
    // and with it the reported type.
    const auto* kindText =
        sqlite().column_type(row, 4) == SQLITE_TEXT ? sqlite().column_text(row, 4) : nullptr;
    const std::string kind = kindText ? reinterpret_cast<const char*>(kindText) : "";
    const auto size = integerIn(row, 5, 1, 100);
    // `size` must be known to hold a value before it serves as the bound of the next column.
    if (!started || !ended || !offset || (kind != "deck" && kind != "once_more") || !size) {
        return std::nullopt;
    }
    const auto done = integerIn(row, 6, 0, *size);
    // Each count bounds the next: with size 20 and 12 done, a first_try of 13 rejects the row. A
    // bad `done` leaves firstTry empty, so the test below covers it as well.
    const auto firstTry = done ? integerIn(row, 7, 0, *done) : std::nullopt;
    const auto wrong = integerIn(row, 8, 0, kInt32Max);
    const auto shown = integerIn(row, 9, 0, kInt32Max);
    if (!firstTry || !wrong || !shown) {
        return std::nullopt;
    }
    DrillRecord drill;
    drill.startedUtc = *started;
    drill.endedUtc = *ended;
    drill.utcOffsetMinutes = static_cast<int32_t>(*offset);
    drill.kind = kind == "deck" ? DrillKind::Deck : DrillKind::OnceMore;
    drill.size = static_cast<int32_t>(*size);
    drill.problemsDone = static_cast<int32_t>(*done);
    drill.firstTry = static_cast<int32_t>(*firstTry);
    drill.wrongAnswers = static_cast<int32_t>(*wrong);
    drill.shownSeconds = static_cast<int32_t>(*shown);
    return drill;
}

// A row of `SELECT drill_id, operand1, operand2, first_try, wrong_answers, seconds_to_right FROM answers`,
// or none when a value is impossible.
std::optional<AnswerRecord> answerOf(sqlite3_stmt* row) {
    const auto a = integerIn(row, 1, 0, 9);
    const auto b = integerIn(row, 2, 0, 9);
    const auto firstTry = integerIn(row, 3, 0, 1);
    const auto wrong = integerIn(row, 4, 0, kInt32Max);
    // The sum rule and the first-try rule of the schema, checked again: 4 + 6 is refused, and so
    // is a first-try answer with 2 wrong ones.
    if (!a || !b || *a + *b > 9 || !firstTry || !wrong || (*firstTry == 1 && *wrong != 0)) {
        return std::nullopt;
    }
    AnswerRecord answer{static_cast<int32_t>(*a), static_cast<int32_t>(*b), *firstTry == 1,
                        static_cast<int32_t>(*wrong), std::nullopt};
    switch (sqlite().column_type(row, 5)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double seconds = sqlite().column_double(row, 5);
        // Infinity would pass the schema's >= 0 check and is refused here.
        if (!std::isfinite(seconds) || seconds < 0) {
            return std::nullopt;
        }
        answer.secondsToRight = seconds;
        break;
    }
    default:
        return std::nullopt;
    }
    return answer;
}

// to_chars ignores the locale, so the decimal sign is a point everywhere and cannot be mistaken
// for a CSV comma: 2.5 becomes "2.50".
std::string secondsText(double seconds) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 2).ptr;
    return std::string(text, end);
}

} // namespace

// Takes over the connection, which the destructor closes.
HistoryStore::HistoryStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

HistoryStore::~HistoryStore() {
    sqlite().close_v2(db_);
}

// A null result is the failure, not a text in `problem`: after a damaged file was replaced, the
// store is returned and `problem` tells what happened.
std::unique_ptr<HistoryStore> HistoryStore::open(const fs::path& file, std::string& problem,
                                                 std::chrono::milliseconds busyTimeout) {
    problem.clear();
    if (file.empty()) {
        problem = "the history has no file: neither XDG_DATA_HOME nor HOME names an absolute folder";
        return nullptr;
    }
    const std::string name = "history file " + file.string();
    std::string error;
    // Must come before the first use of sqlite(), through which connect and the store make their
    // calls.
    if (loadSqlite(error) == nullptr) {
        problem = name + ": " + error;
        return nullptr;
    }
    if (!prepareFile(file, error)) {
        problem = name + ": " + error;
        return nullptr;
    }
    Connection c = connect(file, busyTimeout);
    if (c.outcome == Outcome::Unusable) {
        problem = name + ": " + c.why;
        return nullptr;
    }
    if (c.outcome == Outcome::Damaged) {
        // connect has closed the damaged file by now, leaving its log in place, so the file and
        // its companions can be moved together.
        const fs::path aside = moveAside(file, std::time(nullptr), error);
        if (aside.empty()) {
            problem = name + " is damaged (" + c.why + ") and " + error;
            return nullptr;
        }
        problem = name + " was damaged (" + c.why + "); it was moved to " + aside.string() +
                  " and a new one started";
        // Kept so that a failure from here on reports the damage and the move as well as its own
        // cause.
        const std::string damage = problem;
        if (!prepareFile(file, error)) {
            problem = damage + ", but the new one " + error;
            return nullptr;
        }
        // Tried once only: a new file that is not Ready either ends the attempt instead of
        // starting another round.
        c = connect(file, busyTimeout);
        if (c.outcome != Outcome::Ready) {
            problem = damage + ", but the new one cannot be used: " + c.why;
            return nullptr;
        }
    }
    return std::unique_ptr<HistoryStore>(new HistoryStore(c.db, file));
}

bool HistoryStore::save(const DrillRecord& drill, std::string& problem) {
    const auto fail = [&](const char* what) {
        // The message is taken before the ROLLBACK, which would replace it with its own result.
        problem =
            "history file " + file_.string() + ": cannot save the drill (" + what + "): " + messageOf(db_);
        if (!sqlite().get_autocommit(db_)) {
            sqlite().exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return false;
    };
    // Taking the write lock first puts any wait for another window here, before a row has been
    // written.
    if (sqlite().exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("begin");
    }
    {
        Statement insert(db_, "INSERT INTO drills (started_utc, ended_utc, utc_offset_minutes, kind, size, "
                              "problems_done, first_try, wrong_answers, shown_seconds) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        if (!insert.ok()) {
            return fail("drill");
        }
        sqlite3_stmt* s = insert.get();
        sqlite().bind_int64(s, 1, drill.startedUtc);
        sqlite().bind_int64(s, 2, drill.endedUtc);
        sqlite().bind_int(s, 3, drill.utcOffsetMinutes);
        // Both texts are literals that outlive the statement, so SQLITE_STATIC spares a copy.
        sqlite().bind_text(s, 4, drill.kind == DrillKind::Deck ? "deck" : "once_more", -1, SQLITE_STATIC);
        sqlite().bind_int(s, 5, drill.size);
        sqlite().bind_int(s, 6, drill.problemsDone);
        sqlite().bind_int(s, 7, drill.firstTry);
        sqlite().bind_int(s, 8, drill.wrongAnswers);
        sqlite().bind_int(s, 9, drill.shownSeconds);
        if (sqlite().step(s) != SQLITE_DONE) {
            return fail("drill");
        }
    }
    // `id` is an INTEGER PRIMARY KEY and thus the rowid itself, so this is the key the answers
    // refer to.
    const int64_t id = sqlite().last_insert_rowid(db_);
    Statement insert(db_,
                     "INSERT INTO answers (drill_id, position, operand1, operand2, first_try, wrong_answers, "
                     "seconds_to_right) VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!insert.ok()) {
        return fail("answers");
    }
    sqlite3_stmt* s = insert.get();
    int position = 0;
    for (const AnswerRecord& answer : drill.answers) {
        // A statement that has run must be reset before it takes new values. The reset keeps the
        // old bindings, which is why a missing time is bound as null explicitly below; otherwise
        // the previous answer's seconds would be stored again.
        sqlite().reset(s);
        sqlite().bind_int64(s, 1, id);
        sqlite().bind_int(s, 2, ++position);
        sqlite().bind_int(s, 3, answer.operand1);
        sqlite().bind_int(s, 4, answer.operand2);
        sqlite().bind_int(s, 5, answer.firstTry ? 1 : 0);
        sqlite().bind_int(s, 6, answer.wrongAnswers);
        if (answer.secondsToRight) {
            sqlite().bind_double(s, 7, *answer.secondsToRight);
        } else {
            sqlite().bind_null(s, 7);
        }
        // An answer that breaks a CHECK of the schema fails here, and the rollback takes the
        // drill's row with it.
        if (sqlite().step(s) != SQLITE_DONE) {
            return fail("answers");
        }
    }
    if (sqlite().exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("commit");
    }
    problem.clear();
    return true;
}

std::vector<DrillRecord> HistoryStore::drills() const {
    std::vector<DrillRecord> drills;
    // Maps a drill's id to its place in the vector; a place stays valid while the vector grows,
    // where a pointer would not.
    std::unordered_map<int64_t, size_t> indexOf;
    Statement drillRows(db_, (std::string(kSelectDrills) + "ORDER BY started_utc, id").c_str());
    while (drillRows.ok() && sqlite().step(drillRows.get()) == SQLITE_ROW) {
        if (auto drill = drillOf(drillRows.get())) {
            // Entered before the push_back, while size() is still the index the drill is about to
            // get.
            indexOf.emplace(sqlite().column_int64(drillRows.get(), 0), drills.size());
            drills.push_back(std::move(*drill));
        }
    }
    Statement answerRows(db_,
                         "SELECT drill_id, operand1, operand2, first_try, wrong_answers, seconds_to_right "
                         "FROM answers ORDER BY drill_id, position");
    while (answerRows.ok() && sqlite().step(answerRows.get()) == SQLITE_ROW) {
        sqlite3_stmt* row = answerRows.get();
        const auto owner = sqlite().column_type(row, 0) == SQLITE_INTEGER
                               ? indexOf.find(sqlite().column_int64(row, 0))
                               : indexOf.end();
        // Answers whose drill was skipped above are dropped with it.
        if (owner == indexOf.end()) {
            continue;
        }
        DrillRecord& drill = drills[owner->second];
        if (static_cast<int32_t>(drill.answers.size()) == drill.size) {
            continue; // more problems than the drill was to have
        }
        if (auto answer = answerOf(row)) {
            drill.answers.push_back(*answer);
        }
    }
    return drills;
}

Progress HistoryStore::progress(int64_t nowUtc, int32_t utcOffsetMinutes) const {
    Progress progress = emptyProgress();
    progress.today = localDay(nowUtc, utcOffsetMinutes);
    // The window includes today: with 7 days shown and today as day 100, it runs from 94 to 100,
    // and today has index 6.
    const int64_t firstDay = progress.today - (kDaysShown - 1);
    // The size of each drill that may be read, by id.
    std::unordered_map<int64_t, int32_t> sizeOf;
    Statement drillRows(db_, (std::string(kSelectDrills) + "ORDER BY id").c_str());
    while (drillRows.ok() && sqlite().step(drillRows.get()) == SQLITE_ROW) {
        const std::optional<DrillRecord> drill = drillOf(drillRows.get());
        if (!drill) {
            continue;
        }
        sizeOf.emplace(sqlite().column_int64(drillRows.get(), 0), drill->size);
        recordIfBest(progress, *drill);
        // Uses the offset stored with the drill, so a drill stays on the local day on which it was
        // done even when the viewer's offset differs.
        const int64_t day = localDay(drill->startedUtc, drill->utcOffsetMinutes);
        if (drill->problemsDone > 0 && day >= firstDay && day <= progress.today) {
            DayProgress& shown = progress.days[static_cast<size_t>(day - firstDay)];
            ++shown.drills;
            shown.problemsDone += drill->problemsDone;
            shown.firstTry += drill->firstTry;
            // One drill carried through to its full size marks the day; later unfinished ones do
            // not take the mark away.
            shown.finishedDrill = shown.finishedDrill || drill->problemsDone == drill->size;
        }
    }
    // Each sum's answered showings, the latest first, through the index by sum, until it has its showings.
    Statement latest(db_, "SELECT drill_id, operand1, operand2, first_try, wrong_answers, seconds_to_right, "
                          "position FROM answers WHERE operand1 = ?1 AND operand2 = ?2 "
                          "AND (first_try = 1 OR wrong_answers <> 0) ORDER BY drill_id DESC, position DESC");
    for (SumProgress& sum : progress.sums) {
        sqlite3_stmt* row = latest.get();
        // The one statement serves each sum in turn; the reset also ends a search that stopped
        // early with rows left.
        sqlite().reset(row);
        sqlite().bind_int(row, 1, sum.operand1);
        sqlite().bind_int(row, 2, sum.operand2);
        while (sum.shown < kShowingsRead && latest.ok() && sqlite().step(row) == SQLITE_ROW) {
            const auto owner = sqlite().column_type(row, 0) == SQLITE_INTEGER
                                   ? sizeOf.find(sqlite().column_int64(row, 0))
                                   : sizeOf.end();
            // For an unknown drill the range is 1 to 0, which no value meets, so this one test
            // rejects both a missing owner and a position beyond the drill's size.
            const auto position = integerIn(row, 6, 1, owner == sizeOf.end() ? 0 : owner->second);
            const std::optional<AnswerRecord> answer = position ? answerOf(row) : std::nullopt;
            if (!answer) {
                continue;
            }
            // Rows come latest first, so only the first accepted one, met while `shown` is still
            // 0, decides this.
            sum.missedLast = sum.shown == 0 ? !answer->firstTry : sum.missedLast;
            ++sum.shown;
            if (answer->firstTry) {
                ++sum.firstTry;
            } else if (!sum.lastMissed) {
                // Set at the first miss met, the latest one. Multiplying by 101 orders misses by
                // drill and then by position, as positions end at 100: drill 2, position 100 gives
                // 302, and drill 3, position 1 gives 304.
                sum.lastMissed = owner->first * (kMaxPosition + 1) + *position;
            }
        }
    }
    return progress;
}

std::optional<PersonalBest> HistoryStore::best(int32_t size) const {
    Progress progress;
    Statement drillRows(db_, (std::string(kSelectDrills) + "WHERE size = ? ORDER BY id").c_str());
    sqlite().bind_int(drillRows.get(), 1, size);
    while (drillRows.ok() && sqlite().step(drillRows.get()) == SQLITE_ROW) {
        // The same row check and the same recordIfBest as in progress, so that both judge a drill
        // alike.
        if (const std::optional<DrillRecord> drill = drillOf(drillRows.get())) {
            recordIfBest(progress, *drill);
        }
    }
    return bestOf(progress, size);
}

void HistoryStore::exportCsv(std::ostream& out) const {
    out << "started,kind,size,position,operand1,operand2,answer,first_try,wrong_answers,seconds_to_right\r\n";
    for (const DrillRecord& drill : drills()) {
        const std::string started = csvField(localDateTime(drill.startedUtc, drill.utcOffsetMinutes));
        const char* kind = drill.kind == DrillKind::Deck ? "deck" : "once_more";
        // Counts the answers as drills() returns them, so the numbers run on without a gap where a
        // row was skipped. A drill without answers writes no line.
        int position = 0;
        for (const AnswerRecord& answer : drill.answers) {
            out << started << ',' << kind << ',' << drill.size << ',' << ++position << ',' << answer.operand1
                << ',' << answer.operand2 << ',' << answer.operand1 + answer.operand2 << ','
                << (answer.firstTry ? 1 : 0) << ',' << answer.wrongAnswers << ','
                << (answer.secondsToRight ? secondsText(*answer.secondsToRight) : "") << "\r\n";
        }
    }
}

// A relative path counts as unset: with "data" for the first and "/home/x" for the second, the
// file lies under /home/x/.local/share. The null tests come first because a path cannot be built
// from a null pointer. When neither serves, the empty path makes open report it.
fs::path historyFile(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "pokorin" / "history.sqlite3";
    }
    if (home && fs::path(home).is_absolute()) {
        return fs::path(home) / ".local" / "share" / "pokorin" / "history.sqlite3";
    }
    return {};
}
