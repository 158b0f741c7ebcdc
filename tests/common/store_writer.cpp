// Writes numbered values into one section of a store file, one store per
// write as the program does, so that two of these running at once show whether
// either loses the other's values.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "common/settingsstore.h"
#include "toolkit/error.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "käyttö: store_writer TIEDOSTO OSIO MÄÄRÄ\n");
        return 2;
    }
    SettingsStore::SetLocation(args[1]);
    const int count = args[3].toInt();
    try {
        for (int i = 0; i < count; ++i) {
            SettingsStore store;
            store.WriteNumber(args[2], QStringLiteral("Arvo%1").arg(i), i);
        }
    } catch (const toolkit::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
