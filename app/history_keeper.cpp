// The keeper's thread: it opens the file, then does each job as it comes; a file it cannot use costs the
// records, said once on stderr, and nothing else.
#include "app/history_keeper.h"

#include "history/history_store.h"

#include <cstdio>
#include <future>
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

HistoryKeeper::Kept HistoryKeeper::keep(DrillRecord drill, std::chrono::milliseconds wait) {
    auto kept = std::make_shared<std::promise<Kept>>();
    std::future<Kept> answer = kept->get_future();
    post([this, drill = std::move(drill), kept](HistoryStore* store) {
        Kept result;
        if (store != nullptr) {
            const bool newBest = beatsBest(store->best(drill.size), drill);
            std::string problem;
            result.written = store->save(drill, problem);
            result.newBest = result.written && newBest;
            // A full disk refuses every drill after the first it refused: said once, until one is written.
            if (!result.written && !saveFailureSaid_) {
                std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
            }
            saveFailureSaid_ = !result.written;
        }
        kept->set_value(result);
    });
    return answer.wait_for(wait) == std::future_status::ready ? answer.get() : Kept{};
}

void HistoryKeeper::open(std::function<void()> opened) {
    post([this, opened = std::move(opened)](HistoryStore*) { reply(opened); });
}

void HistoryKeeper::readProgress(int64_t nowUtc, int32_t utcOffsetMinutes,
                                 std::function<void(std::optional<Progress>)> ready) {
    post([this, nowUtc, utcOffsetMinutes, ready = std::move(ready)](HistoryStore* store) {
        std::optional<Progress> progress;
        if (store != nullptr) {
            progress = store->progress(nowUtc, utcOffsetMinutes);
        }
        reply([&ready, &progress] { ready(std::move(progress)); });
    });
}

void HistoryKeeper::reply(const std::function<void()>& call) {
    const std::lock_guard lock(replies_);
    if (!repliesStopped_) {
        call();
    }
}

void HistoryKeeper::stopReplies() {
    const std::lock_guard lock(replies_);
    repliesStopped_ = true;
}

void HistoryKeeper::post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(job));
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

void HistoryKeeper::run() {
    std::string problem;
    // None when the file could not be used: the jobs then keep and read nothing, said once here.
    const std::unique_ptr<HistoryStore> store = HistoryStore::open(file_, problem);
    fileState_ = store == nullptr ? FileState::Unusable : FileState::Usable;
    if (!problem.empty()) {
        std::fprintf(stderr, "pokorin: %s\n", problem.c_str());
    }
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        job(store.get());
    }
}
