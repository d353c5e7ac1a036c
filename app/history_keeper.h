// Keeping finished drills on disk without the child ever waiting: a thread of its own opens the history file
// and writes each drill handed to it, one at a time, while the window goes on.
#pragma once

#include "history/drill_record.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

class HistoryKeeper {
  public:
    explicit HistoryKeeper(std::filesystem::path file);
    // Writes what it was handed, then ends its thread.
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    // Writes the drill on the keeper's own thread, which the first drill starts: it opens the file (and
    // loads SQLite) then, never on the way to the first frame or a first click.
    void keep(DrillRecord drill);

  private:
    void run();

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<DrillRecord> waiting_;
    bool ending_ = false;
    std::thread worker_;
};
