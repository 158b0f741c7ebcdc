// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/connectfour/computer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "games/connectfour/bookfile.h"
#include "games/connectfour/search.h"

namespace connectfour {

namespace {

// One position to think on or to analyse, and what tells its search to end.
struct Job {
    std::vector<int> moves;
    Level level = Level::Helppo;
    std::uint64_t generation = 0;
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
};

// What the worker hands back.
struct Result {
    enum class Kind { Choice, Analysis, Fault } kind = Kind::Choice;
    std::uint64_t generation = 0;
    Choice choice;
    Analysis values{};
    std::optional<Fault> fault;
};

// Told on the asking thread that answers wait. The event carries nothing:
// the answers wait under the computer's own lock, where every tool that
// checks threads sees them pass, rather than inside the event queue.
class Mailbox : public QObject {
public:
    static inline const QEvent::Type kPost = static_cast<QEvent::Type>(QEvent::registerEventType());

    explicit Mailbox(std::function<void()> collect) : collect_(std::move(collect)) {}

protected:
    // Only the worker's posts come here. The event itself is not looked at:
    // made on the worker, it passes to this thread inside Qt's queue.
    void customEvent(QEvent*) override { collect_(); }

private:
    std::function<void()> collect_;
};

Fault FaultOf(std::exception_ptr error, bool analysing) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return {Fault::Kind::OutOfMemory, {}, analysing};
    } catch (const std::exception& e) {
        return {Fault::Kind::Failed, QString::fromLocal8Bit(e.what()), analysing};
    } catch (...) {
        return {Fault::Kind::Failed, {}, analysing};
    }
}

// The mind lives on a worker thread of its own, from Prepare to Release, and
// takes one job at a time, a move before an analysis; the window's thread
// only hands jobs over and takes answers back, so it never waits on a
// search. Every Think starts a new generation of moves, every Analyse one of
// analyses, and Cancel both; an answer of an older one is dropped where it
// arrives.
class ThreadedComputer final : public Computer {
public:
    explicit ThreadedComputer(std::function<Mind()> makeMind)
        : makeMind_(std::move(makeMind)), mailbox_([this] { Collect(); }) {}
    ~ThreadedComputer() override {
        Release();
        delete spare_;
    }

    void Prepare() override {
        if (worker_.joinable()) {
            return;
        }
        quit_ = false;  // no worker runs, so nothing else reads it now
        // The mind's tables are made on the worker, so that their allocation
        // never holds up the window.
        worker_ = std::thread([this] { Work(); });
    }

    void Think(std::vector<int> moves, Level level, Answer answer) override {
        Prepare();
        answer_ = std::move(answer);
        {
            std::lock_guard lock(mutex_);
            StopThinking();
            think_ = Job{std::move(moves), level, thinkGeneration_};
            // A move is waited for; the analysis under way gives way and
            // comes back after it.
            if (running_ && running_->analysis) {
                running_->job.stop->store(true);
            }
        }
        wake_.notify_one();
    }

    void Analyse(std::vector<int> moves, AnalysisAnswer answer) override {
        Prepare();
        analysisAnswer_ = std::move(answer);
        {
            std::lock_guard lock(mutex_);
            StopAnalysing();
            analysis_ = Job{std::move(moves), Level::Mestari, analysisGeneration_};
        }
        wake_.notify_one();
    }

    void Cancel() override {
        answer_ = nullptr;
        analysisAnswer_ = nullptr;
        std::lock_guard lock(mutex_);
        StopThinking();
        StopAnalysing();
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

    void OnFault(FaultReport report) override { report_ = std::move(report); }

private:
    struct Running {
        Job job;
        bool analysis;
    };

    // Under the lock: a new generation, and the one before told to end.
    void StopThinking() {
        ++thinkGeneration_;
        think_.reset();
        if (running_ && !running_->analysis) {
            running_->job.stop->store(true);
        }
    }
    void StopAnalysing() {
        ++analysisGeneration_;
        analysis_.reset();
        if (running_ && running_->analysis) {
            running_->job.stop->store(true);
        }
    }

    void Work() {
        // Made and, on the way out, destroyed here, tables and all.
        Mind mind;
        // A mind that could not be made fails each question it gets, as the
        // one question it spoils would: told once for each.
        std::exception_ptr unmade;
        try {
            mind = makeMind_();
        } catch (...) {
            unmade = std::current_exception();
        }
        if (!mind.refusedBook.isEmpty()) {
            Post({Result::Kind::Fault,
                  0,
                  {},
                  {},
                  Fault{Fault::Kind::BookRefused, mind.refusedBook, false}});
        }
        for (;;) {
            Running running;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return quit_ || think_ || analysis_; });
                if (quit_) {
                    break;
                }
                const bool analysis = !think_;
                running = {std::move(analysis ? *analysis_ : *think_), analysis};
                (analysis ? analysis_ : think_).reset();
                running_ = running;
            }
            Run(mind, unmade, running);
        }
    }

    void Run(const Mind& mind, const std::exception_ptr& unmade, const Running& running) {
        const Job& job = running.job;
        Result result;
        result.kind = running.analysis ? Result::Kind::Analysis : Result::Kind::Choice;
        result.generation = job.generation;
        try {
            if (unmade) {
                std::rethrow_exception(unmade);
            }
            if (running.analysis) {
                if (!mind.analyse) {
                    throw std::runtime_error("no analysis");
                }
                result.values = mind.analyse(job.moves, *job.stop);
            } else {
                if (!mind.think) {
                    throw std::runtime_error("no thinking");
                }
                result.choice = mind.think(job.moves, job.level, *job.stop);
            }
        } catch (const SearchStopped&) {
            std::lock_guard lock(mutex_);
            running_.reset();
            // Stopped for a move only: it goes on where it is, after the move.
            if (running.analysis && job.generation == analysisGeneration_ && !analysis_) {
                job.stop->store(false);
                analysis_ = job;
            }
            return;
        } catch (...) {
            // A move is still owed: it comes, empty, after the fault.
            Post({Result::Kind::Fault,
                  job.generation,
                  {},
                  {},
                  FaultOf(std::current_exception(), running.analysis)});
            if (running.analysis) {
                return;
            }
        }
        Post(std::move(result));
    }

    // From the worker: the answer waits under the lock, and the asking
    // thread is told to come for it.
    void Post(Result result) {
        QEvent* post = nullptr;
        {
            std::lock_guard lock(mutex_);
            running_.reset();
            results_.push_back(std::move(result));
            // One post on its way is enough: it collects every answer there is.
            if (!posted_) {
                posted_ = true;
                post = std::exchange(spare_, nullptr);
            }
        }
        // A computer destroyed meanwhile takes the event with its mailbox.
        if (post) {
            QCoreApplication::postEvent(&mailbox_, post);
        }
    }

    // On the asking thread.
    void Collect() {
        {
            std::lock_guard lock(mutex_);
            posted_ = false;
            if (!spare_) {
                spare_ = NewPost();
            }
        }
        for (;;) {
            Result result;
            bool current = false;
            {
                std::lock_guard lock(mutex_);
                if (results_.empty()) {
                    return;
                }
                result = std::move(results_.front());
                results_.pop_front();
                current =
                    result.generation == (result.kind == Result::Kind::Analysis ||
                                                  (result.fault && result.fault->whileAnalysing)
                                              ? analysisGeneration_
                                              : thinkGeneration_);
            }
            // Each answer may well ask again, or open a message.
            Deliver(result, current);
        }
    }

    void Deliver(const Result& result, bool current) {
        switch (result.kind) {
            case Result::Kind::Fault:
                if (result.fault->kind == Fault::Kind::BookRefused) {
                    if (std::exchange(bookTold_, true)) {
                        return;
                    }
                } else if (result.generation != 0 && !current) {
                    return;  // of a search given up
                }
                if (report_) {
                    report_(*result.fault);
                }
                return;
            case Result::Kind::Choice:
                if (current && answer_) {
                    std::exchange(answer_, nullptr)(result.choice);
                }
                return;
            case Result::Kind::Analysis:
                if (current && analysisAnswer_) {
                    std::exchange(analysisAnswer_, nullptr)(result.values);
                }
                return;
        }
    }

    const std::function<Mind()> makeMind_;
    Mailbox mailbox_;  // lives on the thread that asks

    // Only on the asking thread.
    std::thread worker_;
    Answer answer_;
    AnalysisAnswer analysisAnswer_;
    FaultReport report_;
    bool bookTold_ = false;

    // Shared with the worker, under the mutex.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t thinkGeneration_ = 1;
    std::uint64_t analysisGeneration_ = 1;
    std::optional<Job> think_;     // the next move to find, not yet begun
    std::optional<Job> analysis_;  // the next analysis, not yet begun
    std::optional<Running> running_;
    std::deque<Result> results_;
    bool quit_ = false;
    // The event that tells the asking thread to collect, made there: Qt
    // hands it over and frees it, in ways no tool that checks threads can
    // see, so the worker only passes on one it did not make.
    static QEvent* NewPost() { return new QEvent(Mailbox::kPost); }
    QEvent* spare_ = NewPost();
    bool posted_ = false;
};

}  // namespace

std::unique_ptr<Computer> MakeComputer(std::function<Mind()> makeMind) {
    return std::make_unique<ThreadedComputer>(std::move(makeMind));
}

std::unique_ptr<Computer> MakeComputer() {
    return MakeComputer(InstalledBookPath());
}

std::unique_ptr<Computer> MakeComputer(const QString& bookPath) {
    // Read on the worker, when a game against the computer starts or the
    // first value is asked for: the disk never holds up the window.
    return MakeComputer([path = bookPath] {
        std::shared_ptr<const Book> book = LoadBook(path);
        auto engine = std::make_shared<Engine>(book);
        return Mind{
            [engine](const std::vector<int>& moves, Level level, const std::atomic<bool>& stop) {
                return engine->Think(moves, level, stop);
            },
            [engine](const std::vector<int>& moves, const std::atomic<bool>& stop) {
                return engine->Analyse(moves, stop);
            },
            // A book that is not there was never installed, as in a build's
            // tests; one that is there and refused is the player's to know.
            book || !QFileInfo::exists(path) ? QString() : path};
    });
}

}  // namespace connectfour
