// SQLite, loaded the first time the history is opened rather than with the program: linked, its loading and
// relocations would cost every start-up a million instructions before the first frame, for a file that is
// only written once a drill ends.
#pragma once

#include <sqlite3.h>

#include <string>

// The SQLite calls the history makes.
struct SqliteCalls {
    decltype(&::sqlite3_open_v2) open_v2;
    decltype(&::sqlite3_close_v2) close_v2;
    decltype(&::sqlite3_exec) exec;
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_reset) reset;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_bind_int) bind_int;
    decltype(&::sqlite3_bind_int64) bind_int64;
    decltype(&::sqlite3_bind_double) bind_double;
    decltype(&::sqlite3_bind_text) bind_text;
    decltype(&::sqlite3_bind_null) bind_null;
    decltype(&::sqlite3_column_type) column_type;
    decltype(&::sqlite3_column_int64) column_int64;
    decltype(&::sqlite3_column_double) column_double;
    decltype(&::sqlite3_column_text) column_text;
    decltype(&::sqlite3_get_autocommit) get_autocommit;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid;
    decltype(&::sqlite3_file_control) file_control;
    decltype(&::sqlite3_extended_result_codes) extended_result_codes;
    decltype(&::sqlite3_errstr) errstr;
    decltype(&::sqlite3_errmsg) errmsg;
    decltype(&::sqlite3_db_config) db_config;
    decltype(&::sqlite3_busy_timeout) busy_timeout;
};

// Loads the library on the first call from any thread, and gives its calls; none, with the reason in problem,
// when it cannot be loaded.
const SqliteCalls* loadSqlite(std::string& problem);
// The calls of the library once loadSqlite has given them.
const SqliteCalls& sqlite();
