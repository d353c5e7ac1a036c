// Keeping finished drills on disk without the child waiting on the disk: a thread of its own opens the
// history file, writes each drill handed to it and reads the child's progress, one job at a time, while the
// window goes on.
#pragma once

#include "history/drill_record.h"
#include "history/progress.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class HistoryStore;

class HistoryKeeper {
  public:
    // How long the results wait for their drill to be written: long enough for any working disk, short
    // enough that a disk that hangs costs the child no more than a moment.
    static constexpr std::chrono::milliseconds kResultsWait{500};

    explicit HistoryKeeper(std::filesystem::path file);
    // Writes what it was handed, then ends its thread.
    ~HistoryKeeper();
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    // Opens the file on the keeper's thread now, so that the first drill's save finds it open, and then
    // calls `opened` there (not after stopReplies).
    void open(std::function<void()> opened);

    struct Kept {
        bool written = false; // on disk, in one transaction, before the wait ended
        bool newBest = false; // and faster than every drill of its size done before without a miss
    };
    // Writes the drill on the keeper's thread, which the first job (open, or this) starts: it opens the file
    // (and loads SQLite) then, never on the way to the first frame. Waits until the drill is written,
    // or for `wait` at most, after which it is written when the disk lets it. A drill that cannot be written
    // is said on stderr, once for a run of them.
    Kept keep(DrillRecord drill, std::chrono::milliseconds wait = kResultsWait);

    // Reads the child's progress as of `nowUtc` (today being the local day at `utcOffsetMinutes`), after
    // every drill handed before, and gives it to `ready` on the keeper's thread; none when the file cannot
    // be used. Nothing is given after stopReplies.
    void readProgress(int64_t nowUtc, int32_t utcOffsetMinutes,
                      std::function<void(std::optional<Progress>)> ready);
    enum class FileState { NotOpenYet, Usable, Unusable };
    // Unusable: the file was opened and could not be used, and nothing is kept or read.
    FileState fileState() const { return fileState_; }
    // Gives no more replies from open and readProgress; a reply being given ends before this returns.
    void stopReplies();

  private:
    using Job = std::function<void(HistoryStore* store)>;
    void post(Job job);
    void reply(const std::function<void()>& call);
    void run();

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    bool ending_ = false;
    std::atomic<FileState> fileState_ = FileState::NotOpenYet;
    // The last save failed and said so: the keeper's thread's own.
    bool saveFailureSaid_ = false;
    std::mutex replies_;
    bool repliesStopped_ = false;
    std::thread worker_;
};
