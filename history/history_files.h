// The file system's side of the history: its folders and file created private, a damaged file moved aside.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

// Creates the missing folders of `folder` with mode 0700, leaving those that are there as they are.
// False and `error` on failure.
bool makePrivateFolders(const std::filesystem::path& folder, std::string& error);

// Renames `file` and its -wal and -shm (where there are) to "<name>.damaged-<yyyymmddThhmmss of now, UTC>",
// adding -2, -3… until none of the three names is taken; nothing is overwritten or deleted. Returns the new
// name of the file, or an empty path and `error`.
std::filesystem::path moveAside(const std::filesystem::path& file, std::time_t now, std::string& error);
