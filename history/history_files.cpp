/*
 * Creates the folders a history file needs and renames a damaged file, with its companions, to a
 * free name. Both public functions report failure through the caller's error text, and moveAside
 * builds its names from a UTC stamp and a counter. Every rename goes through renameNoReplace,
 * whose errno moveAside reads to tell a taken name from a real failure.
 */
#include "history/history_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string stampOf(std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

bool taken(const fs::path& path) {
    // symlink_status does not follow links, so a dangling link also counts as taken.
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Renames without replacing what is at `to`; errno EEXIST when something is.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot rename without replacing: look first.
    if (taken(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

bool makePrivateFolders(const fs::path& folder, std::string& error) {
    fs::path path;
    for (const auto& part : folder) {
        path /= part;
        // A part that is already there, the root included, gives EEXIST and is passed over.
        if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
            continue;
        }
        error = "cannot create the folder " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

fs::path moveAside(const fs::path& file, std::time_t now, std::string& error) {
    const std::string base = file.string() + ".damaged-" + stampOf(now);
    const char* companions[] = {"-wal", "-shm"};
    for (int n = 1;; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        // The file's own new name needs no look here, since its rename reports EEXIST; the
        // companions are looked at first because they move only after the file has.
        if (taken(target + companions[0]) || taken(target + companions[1])) {
            continue;
        }
        if (!renameNoReplace(file, target)) {
            if (errno == EEXIST) {
                continue;
            }
            error = "cannot move " + file.string() + " to " + target + ": " + std::strerror(errno);
            return {};
        }
        for (const char* companion : companions) {
            const fs::path from = file.string() + companion;
            if (taken(from) && !renameNoReplace(from, target + companion)) {
                error = "moved " + file.string() + " to " + target + " but not its " + companion + ": " +
                        std::strerror(errno);
                return {};
            }
        }
        return target;
    }
}
