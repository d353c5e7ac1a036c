// The keeper's thread: it opens the file, then writes each drill as it comes; a file it cannot use costs the
// records, said once on stderr, and nothing else.
#include "app/history_keeper.h"

#include "history/history_store.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

HistoryKeeper::HistoryKeeper(std::filesystem::path file) : file_(std::move(file)) {}

HistoryKeeper::~HistoryKeeper() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HistoryKeeper::keep(DrillRecord drill) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(drill));
    }
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void HistoryKeeper::run() {
    std::string problem;
    // None when the file could not be used: the drills handed over are then dropped, said once above.
    const std::unique_ptr<HistoryStore> store = HistoryStore::open(file_, problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
    }
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        DrillRecord drill = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        problem.clear();
        if (store && !store->save(drill, problem)) {
            std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
        }
    }
}
