// SPDX-License-Identifier: GPL-3.0-or-later
// Writes numbered values into one section of a store file, one store per
// write as the program does, so that two of these running at once show whether
// either loses the other's values. With "lisää" it instead adds one to the
// section's "Laskuri" at each step, read and written back as one update, so
// that two of these show whether an update can lose the other's.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "common/settingsstore.h"
#include "toolkit/error.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool add = args.size() == 5 && args[4] == QStringLiteral("lisää");
    if (args.size() != 4 && !add) {
        std::fprintf(stderr, "käyttö: store_writer TIEDOSTO OSIO MÄÄRÄ [lisää]\n");
        return 2;
    }
    SettingsStore::SetLocation(args[1]);
    const int count = args[3].toInt();
    const QString counter = QStringLiteral("Laskuri");
    try {
        for (int i = 0; i < count; ++i) {
            SettingsStore store;
            if (add) {
                store.UpdateSection(args[2], [&](const SettingsSection& current) {
                    return QList<std::pair<QString, QString>>{
                        {counter, QString::number(current.ReadNumber(counter, 0) + 1)}};
                });
            } else {
                store.WriteNumber(args[2], QStringLiteral("Arvo%1").arg(i), i);
            }
        }
    } catch (const toolkit::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
