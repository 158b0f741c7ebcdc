// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "games/connectfour/book.h"
#include "games/connectfour/bookfile.h"
#include "games/connectfour/computer.h"
#include "games/connectfour/search.h"

using connectfour::Analysis;
using connectfour::Choice;
using connectfour::Computer;
using connectfour::Fault;
using connectfour::Level;

namespace {

// A thinker that tells what happens to it, on whichever thread: when it is
// made and destroyed, and each search it begins and how that ends. While
// `hold` is set a search goes on until it is stopped, as a long one would.
struct Probe {
    std::atomic<int> made{0};
    std::atomic<int> destroyed{0};
    std::atomic<bool> madeOnAskingThread{false};
    std::atomic<bool> destroyedOnAskingThread{false};
    std::atomic<int> begun{0};
    std::atomic<int> stopped{0};
    std::atomic<int> finished{0};
    std::atomic<bool> hold{false};
    // The analyses alike, and what goes wrong.
    std::atomic<int> analysesBegun{0};
    std::atomic<int> analysesStopped{0};
    std::atomic<bool> holdAnalysis{false};
    std::atomic<bool> thinkingFails{false};
    std::atomic<bool> analysisFails{false};
    std::atomic<bool> makingFails{false};
    QString refusedBook;

    std::unique_ptr<Computer> MakeComputer() {
        return connectfour::MakeComputer([this] {
            if (makingFails) {
                throw std::bad_alloc();
            }
            ++made;
            madeOnAskingThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            // Destroyed with the thinker's last copy.
            std::shared_ptr<void> tables(nullptr, [this](void*) {
                ++destroyed;
                destroyedOnAskingThread =
                    QThread::currentThread() == QCoreApplication::instance()->thread();
            });
            auto think = [this, tables](const std::vector<int>& moves, Level,
                                        const std::atomic<bool>& stop) {
                ++begun;
                if (thinkingFails) {
                    throw std::bad_alloc();
                }
                while (hold && !stop) {
                    std::this_thread::yield();
                }
                ++(stop ? stopped : finished);
                // The answer tells which search gave it: column 1 weighs
                // one more than the moves played.
                Choice choice;
                choice.weight[0] = int(moves.size()) + 1;
                return choice;
            };
            auto analyse = [this, tables](const std::vector<int>& moves,
                                          const std::atomic<bool>& stop) {
                ++analysesBegun;
                if (analysisFails) {
                    throw std::runtime_error("broken");
                }
                while (holdAnalysis && !stop) {
                    std::this_thread::yield();
                }
                if (stop) {
                    ++analysesStopped;
                    throw connectfour::SearchStopped();
                }
                // Column 1's value tells which position it was.
                Analysis values{};
                values[0] = int(moves.size());
                return values;
            };
            return connectfour::Mind{think, analyse, refusedBook};
        });
    }
};

// The answers a computer gave: the first weight of each.
struct Answers {
    std::vector<int> got;
    std::vector<int> analysed;  // column 1's value of each analysis
    QList<Fault> faults;
    Computer::Answer Take() {
        return [this](const Choice& choice) { got.push_back(choice.weight[0]); };
    }
    Computer::AnalysisAnswer TakeValues() {
        return [this](const Analysis& values) { analysed.push_back(values[0].value_or(-1)); };
    }
    Computer::FaultReport TakeFaults() {
        return [this](const Fault& fault) { faults << fault; };
    }
};

}  // namespace

// The computer thinks on a worker thread and answers through the asking
// thread's event loop; what a cancelled search found never arrives.
class ComputerTest : public QObject {
    Q_OBJECT

private slots:
    // The engine itself, behind the real computer: every level answers, on
    // the asking thread, with open columns only.
    void theEngineAnswersOnTheAskingThread() {
        auto computer = connectfour::MakeComputer();
        computer->Prepare();
        for (Level level : {Level::Helppo, Level::Normaali, Level::Vaikea, Level::Mestari}) {
            std::optional<Choice> answer;
            bool onAskingThread = false;
            computer->Think({4, 4, 4, 4, 4, 4, 3}, level, [&](const Choice& choice) {
                answer = choice;
                onAskingThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            });
            QVERIFY(!answer);  // never from inside Think
            QTRY_VERIFY(answer);
            QVERIFY(onAskingThread);
            QVERIFY(!answer->Empty());
            QCOMPARE(answer->weight[3], 0);  // column 4 is full
        }
        computer->Release();
    }

    // Nothing is made until a game needs it, once however often it is asked
    // for, and it goes at Release, off the asking thread both times.
    void theThinkerLivesFromPrepareToRelease() {
        Probe probe;
        Answers answers;
        auto computer = probe.MakeComputer();
        QCoreApplication::processEvents();
        QCOMPARE(probe.made.load(), 0);
        computer->Prepare();
        computer->Prepare();
        computer->Think({}, Level::Helppo, answers.Take());
        QTRY_COMPARE(answers.got, std::vector<int>{1});
        QCOMPARE(probe.made.load(), 1);
        QCOMPARE(probe.destroyed.load(), 0);
        computer->Release();
        QCOMPARE(probe.destroyed.load(), 1);
        QVERIFY(!probe.madeOnAskingThread);
        QVERIFY(!probe.destroyedOnAskingThread);
        computer->Release();  // again: nothing to free
        // A later game makes it again, and Think alone is enough for that.
        computer->Think({1}, Level::Helppo, answers.Take());
        QTRY_COMPARE(answers.got, (std::vector<int>{1, 2}));
        QCOMPARE(probe.made.load(), 2);
        computer.reset();
        QCOMPARE(probe.destroyed.load(), 2);
    }

    // A search under way is told to stop, and its answer is dropped, when it
    // is cancelled or another Think comes first; the next one answers.
    void aSearchLeftBehindStopsAndNeverAnswers_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("superseded") << false;
    }
    void aSearchLeftBehindStopsAndNeverAnswers() {
        QFETCH(bool, cancel);
        Probe probe;
        Answers answers;
        auto computer = probe.MakeComputer();
        probe.hold = true;
        computer->Think({4}, Level::Mestari, answers.Take());
        QTRY_COMPARE(probe.begun.load(), 1);
        if (cancel) {
            computer->Cancel();
            QTRY_COMPARE(probe.stopped.load(), 1);
            probe.hold = false;
        }
        computer->Think({4, 4}, Level::Mestari, answers.Take());
        QTRY_COMPARE(probe.stopped.load(), 1);
        QTRY_COMPARE(probe.begun.load(), 2);
        probe.hold = false;
        QTRY_COMPARE(answers.got, std::vector<int>{3});
        QCOMPARE(probe.finished.load(), 1);
        // The stopped search's answer, posted before the other's, had its turn.
        QCoreApplication::processEvents();
        QCOMPARE(answers.got, std::vector<int>{3});
    }

    // Closing the window mid-search: Release stops the search and waits for
    // it, and no answer comes.
    void releaseEndsASearchUnderWay() {
        Probe probe;
        Answers answers;
        auto computer = probe.MakeComputer();
        probe.hold = true;
        computer->Think({}, Level::Mestari, answers.Take());
        QTRY_COMPARE(probe.begun.load(), 1);
        computer->Release();
        QCOMPARE(probe.stopped.load(), 1);
        QCOMPARE(probe.destroyed.load(), 1);
        QCoreApplication::processEvents();
        QVERIFY(answers.got.empty());
    }

    // An answer already posted when the computer goes is dropped with it.
    void anAnswerOnItsWayGoesWithTheComputer() {
        Probe probe;
        Answers answers;
        auto computer = probe.MakeComputer();
        computer->Think({}, Level::Mestari, answers.Take());
        // Without running the event loop, which would deliver it.
        while (probe.finished == 0) {
            std::this_thread::yield();
        }
        computer.reset();  // joins the worker: the answer has been posted
        QCoreApplication::processEvents();
        QVERIFY(answers.got.empty());
    }

    // The real engine's analysis, off the asking thread: a full column has
    // no value, and an immediate win is worth the most.
    void theEngineAnalyses() {
        auto computer = connectfour::MakeComputer();
        std::optional<Analysis> answer;
        bool onAskingThread = false;
        // Blue has three in column 1; column 4 is full.
        computer->Analyse({1, 4, 1, 4, 1, 4, 4, 4, 4}, [&](const Analysis& values) {
            answer = values;
            onAskingThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        QVERIFY(!answer);
        QTRY_VERIFY(answer);
        QVERIFY(onAskingThread);
        QVERIFY(!(*answer)[3]);
        // Red to move must block column 1: anything else loses to blue's
        // sixth counter.
        QVERIFY((*answer)[0] > -(22 - 6));
        for (int c : {1, 2, 4, 5, 6}) {
            QCOMPARE((*answer)[c], -(22 - 6));
        }
        computer->Release();
    }

    // A move is waited for, an analysis is not: one under way gives way to
    // a Think and carries on after it, and the asking thread is never held.
    void anAnalysisGivesWayToAMove() {
        Probe probe;
        Answers answers;
        auto computer = probe.MakeComputer();
        probe.holdAnalysis = true;
        computer->Analyse({1, 2, 3}, answers.TakeValues());
        QTRY_COMPARE(probe.analysesBegun.load(), 1);
        computer->Think({1, 2}, Level::Mestari, answers.Take());
        QTRY_COMPARE(answers.got, std::vector<int>{3});
        QCOMPARE(probe.analysesStopped.load(), 1);
        QTRY_COMPARE(probe.analysesBegun.load(), 2);  // begun again after the move
        QVERIFY(answers.analysed.empty());
        probe.holdAnalysis = false;
        QTRY_COMPARE(answers.analysed, std::vector<int>{3});
        computer->Release();
    }

    // An analysis left behind stops and never answers, as a search does;
    // cancelling one leaves the computer ready for the next.
    void anAnalysisLeftBehindNeverAnswers_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("superseded") << false;
    }
    void anAnalysisLeftBehindNeverAnswers() {
        QFETCH(bool, cancel);
        Probe probe;
        Answers answers;
        auto computer = probe.MakeComputer();
        probe.holdAnalysis = true;
        computer->Analyse({4}, answers.TakeValues());
        QTRY_COMPARE(probe.analysesBegun.load(), 1);
        if (cancel) {
            computer->Cancel();
            QTRY_COMPARE(probe.analysesStopped.load(), 1);
        }
        computer->Analyse({4, 4}, answers.TakeValues());
        QTRY_COMPARE(probe.analysesStopped.load(), 1);
        probe.holdAnalysis = false;
        QTRY_COMPARE(answers.analysed, std::vector<int>{2});
        QCoreApplication::processEvents();
        QCOMPARE(answers.analysed, std::vector<int>{2});
        QCOMPARE(probe.analysesBegun.load(), 2);
    }

    // A thinking that fails is told, and a move still comes, empty, for the
    // window to play one of its own; an analysis that fails is told and
    // answers nothing. The computer goes on working.
    void aFailureInTheWorkerIsToldAndTheWorkGoesOn() {
        Probe probe;
        Answers answers;
        auto computer = probe.MakeComputer();
        computer->OnFault(answers.TakeFaults());
        probe.thinkingFails = true;
        std::optional<Choice> choice;
        computer->Think({}, Level::Mestari, [&](const Choice& c) { choice = c; });
        QTRY_VERIFY(choice);
        QVERIFY(choice->Empty());
        QCOMPARE(answers.faults.size(), 1);
        QCOMPARE(answers.faults[0].kind, Fault::Kind::OutOfMemory);
        QVERIFY(!answers.faults[0].whileAnalysing);
        probe.analysisFails = true;
        computer->Analyse({}, answers.TakeValues());
        QTRY_COMPARE(answers.faults.size(), 2);
        QCOMPARE(answers.faults[1].kind, Fault::Kind::Failed);
        QVERIFY(answers.faults[1].whileAnalysing);
        probe.thinkingFails = false;
        probe.analysisFails = false;
        computer->Analyse({1}, answers.TakeValues());
        computer->Think({1, 1}, Level::Mestari, answers.Take());
        QTRY_COMPARE(answers.got, std::vector<int>{3});
        QTRY_COMPARE(answers.analysed, std::vector<int>{1});
        QVERIFY(answers.analysed.size() == 1);
    }

    // A mind that cannot be made (its tables find no memory) fails each
    // question once: a move still comes, empty, and the computer stays usable.
    void aMindThatCannotBeMadeFailsEachQuestion() {
        Probe probe;
        probe.makingFails = true;
        Answers answers;
        auto computer = probe.MakeComputer();
        computer->OnFault(answers.TakeFaults());
        std::vector<Choice> choices;
        for (int move = 1; move <= 2; ++move) {
            computer->Think({}, Level::Mestari, [&](const Choice& c) { choices.push_back(c); });
            QTRY_COMPARE(int(choices.size()), move);
            QVERIFY(choices.back().Empty());
            QCOMPARE(answers.faults.size(), move);
            QCOMPARE(answers.faults.back().kind, Fault::Kind::OutOfMemory);
        }
        probe.makingFails = false;
        computer->Release();
        computer->Think({}, Level::Mestari, answers.Take());
        QTRY_COMPARE(answers.got, std::vector<int>{1});
        QCOMPARE(answers.faults.size(), 2);
    }

    // A refused book is told once for the computer's life, however often a
    // game reads it again.
    void aRefusedBookIsToldOnce() {
        Probe probe;
        probe.refusedBook = QStringLiteral("/usr/share/kisakulma/connectfour-openings.book");
        Answers answers;
        auto computer = probe.MakeComputer();
        computer->OnFault(answers.TakeFaults());
        for (int game = 1; game <= 2; ++game) {
            computer->Think({}, Level::Mestari, answers.Take());
            QTRY_COMPARE(int(answers.got.size()), game);
            computer->Release();
        }
        QCoreApplication::processEvents();
        QCOMPARE(probe.made.load(), 2);
        QCOMPARE(answers.faults.size(), 1);
        QCOMPARE(answers.faults[0].kind, Fault::Kind::BookRefused);
        QCOMPARE(answers.faults[0].detail, probe.refusedBook);
    }

    // The real computer over a damaged book: one fault naming the file, and
    // moves all the same, from the search alone. A book that is not there
    // (as beside a build's tests) is no fault.
    void theRealComputerTellsOfADamagedBook() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("connectfour-openings.book"));
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        QFile whole(QStringLiteral(KISAKULMA_BOOK_FILE));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        damaged.write(whole.read(4096));  // cut short
        damaged.close();
        Answers answers;
        for (const QString& book : {path, folder.filePath(QStringLiteral("missing.book"))}) {
            auto computer = connectfour::MakeComputer(book);
            computer->OnFault(answers.TakeFaults());
            computer->Think({4, 4, 4, 4, 3, 3, 3}, Level::Mestari, answers.Take());
            QTRY_VERIFY(!answers.got.empty());
            answers.got.clear();
            computer->Release();
        }
        QCOMPARE(answers.faults.size(), 1);
        QCOMPARE(answers.faults[0].kind, Fault::Kind::BookRefused);
        QCOMPARE(answers.faults[0].detail, path);
    }

    // The book lies in the data folder beside the program's; a file that is
    // missing or no book gives none, and Mestari then searches.
    void theBookIsReadWholeOrNotAtAll() {
        QCOMPARE(connectfour::InstalledBookPath(),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/../share/kisakulma/connectfour-openings.book")));
        const auto book = connectfour::LoadBook(QStringLiteral(KISAKULMA_BOOK_FILE));
        QVERIFY(book);
        QVERIFY(book->Depth() >= 8);
        QTemporaryDir folder;
        QFile damaged(folder.filePath(QStringLiteral("damaged.book")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        QFile whole(QStringLiteral(KISAKULMA_BOOK_FILE));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        damaged.write(whole.read(4096));  // cut short
        damaged.close();
        QVERIFY(!connectfour::LoadBook(damaged.fileName()));
        QVERIFY(!connectfour::LoadBook(folder.filePath(QStringLiteral("missing.book"))));
        QVERIFY(!connectfour::LoadBook(folder.path()));
    }
};

QTEST_GUILESS_MAIN(ComputerTest)
#include "test_computer.moc"
