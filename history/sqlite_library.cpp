// Loading the system's SQLite library by its soname, once.
#include "history/sqlite_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// Looks up the SQLite functions at run time and keeps them in one table of pointers shared by the
// whole process. loadSqlite runs load once; load opens the library and has find fill the table
// entry by entry, stopping at the first name that is absent. sqlite() returns the same table
// unchecked, so a successful loadSqlite must come first: until then the pointers are null.
SqliteCalls calls{};
std::string loadProblem;

template <class Call> bool find(void* library, const char* name, Call& call) {
    // dlsym gives an untyped address, and Call is deduced from the field passed in. The compiler
    // cannot check that name and field belong together, so each pair in load must match.
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (call == nullptr) {
        loadProblem = std::string("the SQLite library has no ") + name;
    }
    return call != nullptr;
}

bool load() {
    // RTLD_NOW makes an unresolvable symbol fail here rather than at some later call.
    void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // Read once into a variable, because dlerror clears its message when read.
        const char* error = dlerror();
        loadProblem =
            std::string("the SQLite library could not be loaded: ") + (error != nullptr ? error : "");
        return false;
    }
    // The library stays loaded for the rest of the process: its calls are kept.
    return find(library, "sqlite3_open_v2", calls.open_v2) &&
           find(library, "sqlite3_close_v2", calls.close_v2) && find(library, "sqlite3_exec", calls.exec) &&
           find(library, "sqlite3_prepare_v2", calls.prepare_v2) &&
           find(library, "sqlite3_step", calls.step) && find(library, "sqlite3_reset", calls.reset) &&
           find(library, "sqlite3_finalize", calls.finalize) &&
           find(library, "sqlite3_bind_int", calls.bind_int) &&
           find(library, "sqlite3_bind_int64", calls.bind_int64) &&
           find(library, "sqlite3_bind_double", calls.bind_double) &&
           find(library, "sqlite3_bind_text", calls.bind_text) &&
           find(library, "sqlite3_bind_null", calls.bind_null) &&
           find(library, "sqlite3_column_type", calls.column_type) &&
           find(library, "sqlite3_column_int64", calls.column_int64) &&
           find(library, "sqlite3_column_double", calls.column_double) &&
           find(library, "sqlite3_column_text", calls.column_text) &&
           find(library, "sqlite3_get_autocommit", calls.get_autocommit) &&
           find(library, "sqlite3_last_insert_rowid", calls.last_insert_rowid) &&
           find(library, "sqlite3_file_control", calls.file_control) &&
           find(library, "sqlite3_extended_result_codes", calls.extended_result_codes) &&
           find(library, "sqlite3_errstr", calls.errstr) && find(library, "sqlite3_errmsg", calls.errmsg) &&
           find(library, "sqlite3_db_config", calls.db_config) &&
           find(library, "sqlite3_busy_timeout", calls.busy_timeout);
}

} // namespace

const SqliteCalls* loadSqlite(std::string& problem) {
    static std::once_flag once;
    static bool loaded = false;
    // A failure is kept as well: later calls do not try again but report the same loadProblem.
    // Threads arriving during the first load wait for it to finish.
    std::call_once(once, [] { loaded = load(); });
    if (!loaded) {
        problem = loadProblem;
        return nullptr;
    }
    return &calls;
}

const SqliteCalls& sqlite() {
    return calls;
}
