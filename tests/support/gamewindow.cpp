// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/gamewindow.h"

namespace testsupport {

GameStage::GameStage(const std::function<void()>& prepare) {
    // The time is noted before the test's own whileOpen runs, since that callback may move the
    // clock and would make the message look late.
    messages.whileOpen = [this](const QString& text) {
        shownAt << Elapsed();
        if (endsGame && endsGame(text)) {
            endedAt = Elapsed();
        }
        if (whileOpen) {
            whileOpen(text);
        }
    };
    if (prepare) {
        prepare();
    }
}

void GameStage::CountFrom(qint64 ahead) {
    zero = clock.Now() + ahead;
    endedAt = -1;
}

void GameStage::At(qint64 ms) {
    // Advance takes a step, not a moment: with zero at 4000 and the clock at 4500, At(960)
    // advances 460 ms.
    clock.Advance(int(zero + ms - clock.Now()));
}

void GameStage::RunScript(const QString& script,
                          const std::function<void(const QString& what)>& act) {
    // "w@960" gives act "w" once the clock stands 960 ms after the zero.
    for (const QString& press : script.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype at = press.indexOf(u'@');
        At(press.mid(at + 1).toInt());
        act(press.left(at));
    }
}

}  // namespace testsupport
