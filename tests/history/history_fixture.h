// A scratch folder per test, a raw SQLite connection for what the store would never write itself, and drills
// to save.
#pragma once

#include "history/drill_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder_;
    std::filesystem::path file_; // history.sqlite3 in the folder
};

// A connection of its own on a file, as a parent's tool or another program would have; fails the test when
// a statement fails.
class RawConnection {
  public:
    explicit RawConnection(const std::filesystem::path& file);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void exec(const std::string& sql);
    // The first column of the first row, as text ("" for none).
    std::string text(const std::string& sql);

  private:
    sqlite3* db_ = nullptr;
};

// A drill of `size` problems starting at `startedUtc`, every answer with its own sum and values.
DrillRecord sampleDrill(int64_t startedUtc, int32_t size, DrillKind kind = DrillKind::Deck);

std::string bytesOf(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// The files in `folder` whose names begin with `prefix`.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix);
