/*
 * Gives each test a new temporary folder, which is deleted with all its contents when the test
 * ends. A second SQLite connection lets tests read or alter the database directly, reporting SQL
 * errors as test failures. Drill records are computed from start time and size alone, so a test
 * can build the same drill again to compare. The byte and name helpers inspect the files left on
 * disk.
 */
#include "history_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

void ScratchFolder::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "pokorin-history-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer, and
    // `pattern` holds the real path only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "history.sqlite3";
}

void ScratchFolder::TearDown() {
    // Tests take permissions away; give them back so that everything can go.
    std::error_code error;
    // A folder gets its permissions back before increment steps into it, so a locked subfolder can
    // still be listed.
    for (auto it = fs::recursive_directory_iterator(folder_, error); !error && it != fs::end(it);
         it.increment(error)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    // The walk does not yield the top folder itself.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(folder_, error);
}

RawConnection::RawConnection(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 5000);
}

RawConnection::~RawConnection() {
    sqlite3_close(db_);
}

void RawConnection::exec(const std::string& sql) {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << sql << ": " << (message ? message : "");
    sqlite3_free(message);
}

std::string RawConnection::text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    std::string result;
    // A failed prepare leaves the statement null, so the step returns no row and the result stays
    // "", as it does for SQL NULL.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
}

DrillRecord sampleDrill(int64_t startedUtc, int32_t size, DrillKind kind) {
    DrillRecord drill;
    drill.startedUtc = startedUtc;
    drill.endedUtc = startedUtc + 7 * size;
    drill.utcOffsetMinutes = 540;
    drill.kind = kind;
    drill.size = size;
    drill.shownSeconds = 12;
    for (int32_t k = 0; k < size; ++k) {
        AnswerRecord answer;
        answer.operand1 = k % 10;
        // The modulus keeps the sum at 9 or less: for k = 13 and a start of 1'800'000'000,
        // operand1 is 3 and operand2 is 1'800'000'001 % 7 = 2.
        answer.operand2 = (k / 10 + startedUtc) % (10 - answer.operand1);
        answer.wrongAnswers = k % 3;
        answer.firstTry = answer.wrongAnswers == 0;
        answer.secondsToRight = 1.25 + k;
        drill.firstTry += answer.firstTry ? 1 : 0;
        drill.wrongAnswers += answer.wrongAnswers;
        drill.answers.push_back(answer);
    }
    drill.problemsDone = size;
    return drill;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code error; // a folder that is not there holds nothing
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting lets tests address the results by index.
    std::sort(found.begin(), found.end());
    return found;
}
