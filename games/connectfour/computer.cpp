// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/computer.h"

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "games/connectfour/bookfile.h"
#include "games/connectfour/engine.h"

namespace connectfour {

namespace {

// One position to think on, and what tells its search to end.
struct Job {
    std::vector<int> moves;
    Level level = Level::Helppo;
    std::uint64_t generation = 0;
    std::shared_ptr<std::atomic<bool>> stop;
};

// The thinker lives on a worker thread of its own, from Prepare to Release,
// and takes one job at a time; the window's thread only hands jobs over and
// takes answers back, so it never waits on a search. Every Think and Cancel
// starts a new generation, and an answer of an older one is dropped where it
// arrives.
class ThreadedComputer final : public Computer {
public:
    explicit ThreadedComputer(std::function<Thinker()> makeThinker)
        : makeThinker_(std::move(makeThinker)) {}
    ~ThreadedComputer() override { Release(); }

    void Prepare() override {
        if (worker_.joinable()) {
            return;
        }
        quit_ = false;  // no worker runs, so nothing else reads it now
        // The thinker's tables are made on the worker, so that their
        // allocation never holds up the window.
        worker_ = std::thread([this] { Work(); });
    }

    void Think(std::vector<int> moves, Level level, Answer answer) override {
        Cancel();
        Prepare();
        answer_ = std::move(answer);
        auto stop = std::make_shared<std::atomic<bool>>(false);
        stop_ = stop;
        {
            std::lock_guard lock(mutex_);
            job_ = Job{std::move(moves), level, generation_, std::move(stop)};
        }
        wake_.notify_one();
    }

    void Cancel() override {
        ++generation_;
        answer_ = nullptr;
        if (stop_) {
            stop_->store(true);
            stop_.reset();
        }
        std::lock_guard lock(mutex_);
        job_.reset();
    }

    void Release() override {
        Cancel();
        if (!worker_.joinable()) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        // The search, if any, has been told to stop, and the engine looks at
        // that often: the wait is short.
        worker_.join();
    }

private:
    void Work() {
        // Made and, on the way out, destroyed here, tables and all.
        const Thinker think = makeThinker_();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || job_; });
                if (quit_) {
                    break;
                }
                job = std::move(*job_);
                job_.reset();
            }
            const Choice choice = think(job.moves, job.level, *job.stop);
            // Posted to the window's thread; a computer destroyed meanwhile
            // takes the posted answer with its receiver.
            QMetaObject::invokeMethod(
                &receiver_,
                [this, generation = job.generation, choice] { Deliver(generation, choice); },
                Qt::QueuedConnection);
        }
    }

    void Deliver(std::uint64_t generation, const Choice& choice) {
        if (generation != generation_ || !answer_) {
            return;  // cancelled or superseded
        }
        // The answer may well ask again.
        const Answer answer = std::exchange(answer_, nullptr);
        stop_.reset();
        answer(choice);
    }

    const std::function<Thinker()> makeThinker_;
    QObject receiver_;  // lives on the thread that asks

    // Only on the asking thread.
    std::thread worker_;
    std::uint64_t generation_ = 0;
    Answer answer_;
    std::shared_ptr<std::atomic<bool>> stop_;  // of the search asked for last

    // Shared with the worker, under the mutex.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> job_;  // the next search, not yet begun
    bool quit_ = false;
};

}  // namespace

std::unique_ptr<Computer> MakeComputer(std::function<Thinker()> makeThinker) {
    return std::make_unique<ThreadedComputer>(std::move(makeThinker));
}

std::unique_ptr<Computer> MakeComputer() {
    // Read on the worker, when a game against the computer starts: the disk
    // never holds up the window.
    return MakeComputer([book = InstalledBookPath()] {
        auto engine = std::make_shared<Engine>(LoadBook(book));
        return Thinker(
            [engine](const std::vector<int>& moves, Level level, const std::atomic<bool>& stop) {
                return engine->Think(moves, level, stop);
            });
    });
}

}  // namespace connectfour
