// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/soundfiles.h"
#include "toolkit/filedialog.h"

using namespace toolkit;

// Checks the dialog's filter against real files: it fills a temporary folder, builds the window
// from a filter string and a preset file name, and reads back the rows the window lists. The first
// filter must leave three of the five files, the second all of them.
class OpenDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Names as players save them: upper case from one program, lower case
    // from another, and a file without any dot.
    void theRealDialogMatchesPatternsRegardlessOfCase() {
        QTemporaryDir dir;
        const QStringList files = {QStringLiteral("laulu.mp3"), QStringLiteral("RAITA.WAV"),
                                   QStringLiteral("Track01.cda"), QStringLiteral("kuva.bmp"),
                                   QStringLiteral("LUEMINUT")};
        for (const QString& name : files) {
            testsupport::WriteFile(dir.filePath(name), "x");
        }
        OpenDialog dialog;
        dialog.SetFilter(
            QStringLiteral("CD, MP3 ja Aaltoääni|*.MP3; *.wav; *.cda|Kaikki tiedostot|*.*"));
        // The name carries its folder, and the window must open there for the row checks below to
        // see these files.
        dialog.SetFileName(dir.filePath(QStringLiteral("RAITA.WAV")));
        const auto window = dialog.CreateWindow(nullptr);
        QCOMPARE(window->directory().absolutePath(), QDir(dir.path()).absolutePath());
        QCOMPARE(window->nameFilters().size(), 2);

        window->show();
        // Qt's own file dialog gives its list this object name; a native dialog has no such child,
        // and the next check would stop the test.
        auto* view = window->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QVERIFY(view);
        auto shown = [view] {
            QStringList names;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                names << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        // The file system model lists a folder in the background, so the comparison is retried
        // until the rows arrive or it times out.
        QTRY_COMPARE(shown(), QStringList({QStringLiteral("laulu.mp3"), QStringLiteral("RAITA.WAV"),
                                           QStringLiteral("Track01.cda")}));
        window->selectNameFilter(window->nameFilters().at(1));
        QStringList all = files;
        all.sort(Qt::CaseInsensitive);
        QTRY_COMPARE(shown(), all);
    }
};

QTEST_MAIN(OpenDialogTest)
#include "test_opendialog.moc"
