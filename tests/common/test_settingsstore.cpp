// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <memory>
#include <vector>

#include "common/settingsstore.h"
#include "toolkit/error.h"

namespace {

// Gives the bytes exactly as stored, with no newline translation. A file that is missing or cannot
// be opened gives an empty array, the same as an empty file, so compare the result with bytes that
// are not empty when the file must exist.
QByteArray ReadRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. It is opened without the text flag, so "\r\n" and bytes that are not
// UTF-8 reach the disk untouched. The bytes are flushed when the QFile goes out of scope, before
// the caller opens a store. A failed check returns from this helper only, not from the test.
void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs store_writer once for each list of arguments, all at the same time,
// and checks that each ends well.
void RunWritersTogether(const QList<QStringList>& arguments) {
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QStringList& args : arguments) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // All writers are started before any is waited for. Waiting inside this loop would run
        // them one after another and test nothing about sharing the file.
        writers.back()->start(QStringLiteral(STORE_WRITER), args);
    }
    for (const auto& writer : writers) {
        // Each writer gets up to 60 seconds. A failed check leaves only this function, so callers
        // must ask QTest::currentTestFailed() before they go on.
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }
}

// The text of the toolkit::Error thrown by call, or a null string if none was.
template <typename Call>
QString ErrorText(Call call) {
    // Only toolkit::Error is caught; any other exception passes on to the test. QCOMPARE treats a
    // null and an empty string as equal, so a caller has to expect a text that is not empty to
    // prove that something was thrown.
    try {
        call();
    } catch (const toolkit::Error& error) {
        return error.text();
    }
    return QString();
}

}  // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function, and around each row of one with
    // data, so no row sees a file left by another.
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the slot of the same name without that
    // ending, which then runs once for each row. The two names must be changed together.
    void textRoundTrips_data();
    void textRoundTrips();
    void numbersAndFlagsRoundTrip();
    void readNumberAcceptsOnlyPlainDecimal_data();
    void readNumberAcceptsOnlyPlainDecimal();
    void missingValuesGiveDefaultAndCreateNothing();
    void defaultLocationIsInConfigFolder();
    void handEditedFileReadsAsText_data();
    void handEditedFileReadsAsText();
    void fileHoldsReadableUtf8();
    void linesInThe8BitCodePageReadAsWindows1252();
    void writesAreVisibleToOtherStoresAtOnce();
    void damagedFileIsCopiedBeforeWrite_data();
    void damagedFileIsCopiedBeforeWrite();
    void earlierCopiesAreNeverOverwritten();
    void unwritableLocationThrows();
    void unreadableStoreThrows();
    void badNamesAreRefused_data();
    void badNamesAreRefused();
    void concurrentWritersKeepEveryValue();
    void anUpdateChangesTheSectionAsStoredUnderTheLock();
    void concurrentUpdatesLoseNoChange();
    void aHeldLockRefusesTheWriteSoon();

private:
    // Deleting the object deletes the folder with its contents. That happens when init puts a new
    // one in its place, or when the test object itself goes.
    std::unique_ptr<QTemporaryDir> dir_;
    // The store's file for the current test. The tests add ".bak", ".1.bak" or ".lock" to it to
    // find the files the store makes beside it.
    QString path_;
};

void TestSettingsStore::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The path is only put together here and no file is made, which the tests that expect no file
    // after a refused write rely on.
    path_ = dir_->filePath(QStringLiteral("asetukset.ini"));
    SettingsStore::SetLocation(path_);
}

void TestSettingsStore::cleanup() {
    // The location is static and shared by every store, so it must not go on pointing into this
    // test's folder.
    SettingsStore::SetLocation(QString());
}

// The rows hold what a format of one "name=value" per line could spoil: spaces at the ends, line
// breaks, quotes, backslashes, and values that look like a comment or a section header.
void TestSettingsStore::textRoundTrips_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("tavallinen") << QStringLiteral("Musiikkia.mp3");
    // A stored empty value is not a missing one: it has to come back empty and not as the default
    // "oletus".
    QTest::newRow("tyhjä") << QString();
    QTest::newRow("välilyönnit reunoilla") << QStringLiteral("  keskellä  ");
    QTest::newRow("rivinvaihdot ja sarkain") << QStringLiteral("a\tb\r\nc\n");
    QTest::newRow("lainausmerkit") << QStringLiteral("\"lainattu\" ja \"");
    QTest::newRow("Windows-polku") << QStringLiteral("C:\\Windows\\Kisakulma\\Musiikkia.MP3");
    // The text is a space, a backslash, a quote, a space, a backslash, the letter n and a space.
    // The backslash and n must not come back as a line break.
    QTest::newRow("kenoviiva lainauksessa") << QStringLiteral(" \\\" \\n ");
    // QSettings gives values that begin this way a meaning of their own; here they are plain text.
    QTest::newRow("alkaa @-merkillä") << QStringLiteral("@Variant(abc)");
    QTest::newRow("yhtäsuuruusmerkki") << QStringLiteral("a=b=c");
    QTest::newRow("pilkku") << QStringLiteral("a, b");
    QTest::newRow("kuin kommentti") << QStringLiteral(";ei kommentti");
    QTest::newRow("kuin osio") << QStringLiteral("[Osio]");
    QTest::newRow("Latin-1:n ulkopuolelta") << QStringLiteral("Željko 張偉 🎮");
    // U+00A0 counts as a space for QString::trimmed(), so a value trimmed on reading would lose it
    // unless it was protected on writing.
    QTest::newRow("sitova välilyönti lopussa") << QStringLiteral("loppu\u00a0");
}

void TestSettingsStore::textRoundTrips() {
    QFETCH(QString, text);
    {
        SettingsStore store;
        store.WriteText(QStringLiteral("Musiikki"), QStringLiteral("polku"), text);
        // This second write goes to the same file after the first, so the value under test must
        // also survive a write of its neighbour.
        store.WriteText(QStringLiteral("Musiikki"), QStringLiteral("seuraava"),
                        QStringLiteral("x"));
    }
    // A fresh store reads from the file, and the neighbour shows the value did not spill.
    SettingsStore store;
    QCOMPARE(store.ReadText(QStringLiteral("Musiikki"), QStringLiteral("polku"), "oletus"), text);
    QCOMPARE(store.ReadText(QStringLiteral("Musiikki"), QStringLiteral("seuraava"), "oletus"),
             QStringLiteral("x"));
}

void TestSettingsStore::numbersAndFlagsRoundTrip() {
    const QString section = QStringLiteral("VäritN");
    // Each number replaces the one before it under the same name, so the loop tests overwriting
    // too. The default 99 is not in the list, so a failed read cannot pass for a good one.
    for (int number : {0, 37, -5, INT_MAX, INT_MIN}) {
        SettingsStore().WriteNumber(section, QStringLiteral("Piste1"), number);
        SettingsStore store;
        QCOMPARE(store.ReadNumber(section, QStringLiteral("Piste1"), 99), number);
        QCOMPARE(store.ReadText(section, QStringLiteral("Piste1"), QString()),
                 QString::number(number));
    }
    // True comes first, so the second round also shows that a stored "1" is replaced by "0".
    for (bool flag : {true, false}) {
        SettingsStore().WriteFlag(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"), flag);
        QCOMPARE(SettingsStore().ReadText(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"),
                                          QString()),
                 flag ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// An expected 99 means the text was refused, as that is the default the test passes in. No
// accepted row has that value.
void TestSettingsStore::readNumberAcceptsOnlyPlainDecimal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("negatiivinen") << QStringLiteral("-5") << -5;
    QTest::newRow("etunollat") << QStringLiteral("007") << 7;
    QTest::newRow("suurin") << QStringLiteral("2147483647") << INT_MAX;
    QTest::newRow("pienin") << QStringLiteral("-2147483648") << INT_MIN;
    QTest::newRow("kirjaimia") << QStringLiteral("abc") << 99;
    QTest::newRow("tyhjä") << QString() << 99;
    QTest::newRow("pelkkä miinus") << QStringLiteral("-") << 99;
    QTest::newRow("plus") << QStringLiteral("+5") << 99;
    // The space has to survive storing for this row to mean anything, which textRoundTrips covers.
    // The number is then refused rather than trimmed.
    QTest::newRow("välilyönti edessä") << QStringLiteral(" 5") << 99;
    QTest::newRow("välilyönti perässä") << QStringLiteral("5 ") << 99;
    QTest::newRow("perässä kirjain") << QStringLiteral("5x") << 99;
    QTest::newRow("desimaali") << QStringLiteral("1.5") << 99;
    // One past INT_MAX. The default is expected, neither a value wrapped round to INT_MIN nor one
    // cut to the limit; the next row does the same one below INT_MIN.
    QTest::newRow("liian suuri") << QStringLiteral("2147483648") << 99;
    QTest::newRow("liian pieni") << QStringLiteral("-2147483649") << 99;
    // U+0663 is a decimal digit in Unicode, so a test such as QChar::isDigit() would let it in.
    // Only 0 to 9 count.
    QTest::newRow("muu numeromerkki") << QStringLiteral("\u0663") << 99;
}

void TestSettingsStore::readNumberAcceptsOnlyPlainDecimal() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    SettingsStore store;
    store.WriteText(QStringLiteral("TähtäysV"), QStringLiteral("Piste1"), text);
    QCOMPARE(store.ReadNumber(QStringLiteral("TähtäysV"), QStringLiteral("Piste1"), 99), expected);
}

void TestSettingsStore::missingValuesGiveDefaultAndCreateNothing() {
    // The folder does not exist, so looking for it after the reads shows that opening a store and
    // reading from it create neither the file nor its folder.
    const QString folder = dir_->filePath(QStringLiteral("puuttuva"));
    SettingsStore::SetLocation(folder + QStringLiteral("/asetukset.ini"));
    {
        SettingsStore store;
        QCOMPARE(store.ReadText(QStringLiteral("Musiikki"), QStringLiteral("polku"), "oletus"),
                 QStringLiteral("oletus"));
        QCOMPARE(store.ReadNumber(QStringLiteral("Musiikki"), QStringLiteral("polku"), 12), 12);
    }
    QVERIFY(!QFileInfo::exists(folder));

    SettingsStore::SetLocation(path_);
    SettingsStore store;
    store.WriteText(QStringLiteral("Musiikki"), QStringLiteral("polku"), QStringLiteral("a.mp3"));
    // The bytes are kept to show that asking for a missing section, or a missing name in a section
    // that exists, does not write the default into the file.
    const QByteArray before = ReadRaw(path_);
    QCOMPARE(store.ReadText(QStringLiteral("Kuva"), QStringLiteral("polku"), "oletus"),
             QStringLiteral("oletus"));
    QCOMPARE(store.ReadText(QStringLiteral("Musiikki"), QStringLiteral("soitin"), "oletus"),
             QStringLiteral("oletus"));
    QCOMPARE(store.ReadNumber(QStringLiteral("Musiikki"), QStringLiteral("soitin"), -1), -1);
    QCOMPARE(ReadRaw(path_), before);
}

void TestSettingsStore::defaultLocationIsInConfigFolder() {
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Neither level of this path exists yet, so the write below has to create both folders.
    const QString config = dir_->filePath(QStringLiteral("koti/asetukset"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    SettingsStore::SetLocation(QString());

    const QString expected = config + QStringLiteral("/Kisakulma (voi poistaa).ini");
    // Taken while the variable still points into the test folder; the expected path is compared
    // with it later.
    const QString location = SettingsStore::Location();
    QCOMPARE(SettingsStore().ReadText(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"), "0"),
             QStringLiteral("0"));
    // Must be looked up before the next line, because the write creates the folder and would hide
    // one made by the read.
    const bool createdByRead = QFileInfo::exists(config);
    SettingsStore().WriteFlag(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"), true);
    const QByteArray written = ReadRaw(expected);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    QCOMPARE(location, expected);
    QVERIFY(!createdByRead);
    // Pins the exact format: section header, name=value, plain "\n" line ends, the name in UTF-8
    // (ä is C3 A4) and a true flag as 1.
    QCOMPARE(written, QByteArray("[Ohjelma]\nk\xc3\xa4ytetty=1\n"));
}

// The rows ask for values from the one file that the test writes. Where "oletus" is expected, the
// name must not be found in that section.
void TestSettingsStore::handEditedFileReadsAsText_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pilkku") << "Musiikki"
                            << "polku"
                            << "a, b";
    QTest::newRow("@ ja välilyönnit") << "Musiikki"
                                      << "kuva"
                                      << "@Invalid()";
    // The quotes round the value are taken off, but \W, \K and \M are not codes the store knows,
    // so their backslashes stay.
    QTest::newRow("lainattu Windows-polku") << "Musiikki"
                                            << "lainattu"
                                            << "C:\\Windows\\Kisakulma\\Musiikkia.MP3";
    // The file holds "a\nb\\c\"d\te" in quotes. It reads as a, a line break, b, one backslash, c,
    // a quote, d, a tab and e.
    QTest::newRow("kenoviivakoodit") << "Musiikki"
                                     << "rivit"
                                     << "a\nb\\c\"d\te";
    // Quotes are taken off only when they enclose the whole value. This one starts with a quote
    // but ends in a letter, so it stays as written.
    QTest::newRow("lainaus vain alussa") << "Musiikki"
                                         << "puolittain"
                                         << "\"alku\" loppu";
    QTest::newRow("osion nimessä välilyöntejä") << "Ohjelma"
                                                << "käytetty"
                                                << "1";
    QTest::newRow("tyhjä arvo") << "Ohjelma"
                                << "tyhjä"
                                << "";
    // The last of two lines with the same name wins: "toinen", not "ensimmäinen". It is also the
    // last line of the file and has no line end.
    QTest::newRow("toistettu nimi") << "Ohjelma"
                                    << "polku"
                                    << "toinen";
    // The line stands above the first header, so it belongs to no named section and must not be
    // found in the one that follows.
    QTest::newRow("ennen osioita") << "Musiikki"
                                   << "alku"
                                   << "oletus";
    QTest::newRow("kommentti") << "Musiikki"
                               << "# kommentti"
                               << "oletus";
}

void TestSettingsStore::handEditedFileReadsAsText() {
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Mixes what editors and people leave behind: a byte order mark, "\r\n" line ends, comments,
    // blank lines, and spaces round names, values and the section name.
    WriteRaw(path_,
             "\xef\xbb\xbf; muokattu k\xc3\xa4sin\r\n"
             "alku=ennen osioita\r\n"
             "\r\n"
             "[Musiikki]\r\n"
             "polku=a, b\r\n"
             "  kuva  =  @Invalid()  \r\n"
             "# kommentti\r\n"
             "lainattu=\"C:\\Windows\\Kisakulma\\Musiikkia.MP3\"\r\n"
             "rivit=\"a\\nb\\\\c\\\"d\\te\"\r\n"
             "puolittain=\"alku\" loppu\r\n"
             "[ Ohjelma ]\r\n"
             "k\xc3\xa4ytetty=1\r\n"
             "tyhj\xc3\xa4=\r\n"
             "polku=ensimm\xc3\xa4inen\r\n"
             "polku=toinen");

    QCOMPARE(SettingsStore().ReadText(section, name, "oletus"), expected);

    // Rewriting the file for another value keeps this one as it was.
    SettingsStore().WriteText(QStringLiteral("Uusi"), QStringLiteral("arvo"), QStringLiteral("x"));
    QCOMPARE(SettingsStore().ReadText(section, name, "oletus"), expected);
    // After the rewrite the byte order mark and the first comment are gone and "\r\n" has become
    // "\n", but the value above all sections is kept.
    QVERIFY(ReadRaw(path_).startsWith("alku=ennen osioita\n"));
    // None of these lines counts as damage, not even the value without a section, so no copy is
    // made.
    QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".bak")));
}

void TestSettingsStore::fileHoldsReadableUtf8() {
    // The name needs two, three and four bytes for a character in UTF-8, and the emoji is a
    // surrogate pair in a QString.
    const QString player = QStringLiteral("Željko 張偉 🎮");
    {
        SettingsStore store;
        store.WriteFlag(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"), true);
        store.WriteText(QStringLiteral("TähtäysN"), QStringLiteral("Nimi1"), player);
    }
    const QByteArray raw = ReadRaw(path_);
    QVERIFY2(raw.contains("[Ohjelma]\nk\xc3\xa4ytetty=1\n"), raw.constData());
    // The text stands in the file unquoted and without codes, so a person can read and edit it.
    QVERIFY2(raw.contains(QStringLiteral("[TähtäysN]\nNimi1=%1\n").arg(player).toUtf8()),
             raw.constData());
    QCOMPARE(SettingsStore().ReadText(QStringLiteral("TähtäysN"), QStringLiteral("Nimi1"), ""),
             player);
}

void TestSettingsStore::linesInThe8BitCodePageReadAsWindows1252() {
    // A UTF-8 section, then one written in the old 8-bit code page: its
    // values belong to it, not to the section above.
    WriteRaw(path_,
             "[V\xc3\xa4ritN]\nNimi1=\xc3\x85sa\nPiste1=9\n"
             "[V\xe4ritH]\nNimi1=J\xe4rvinen\nPiste1=12\n"
             "Nimi2=\x80 \x9f \x81 \xff\n");
    const QString helppo = QStringLiteral("VäritH");
    const QString normaali = QStringLiteral("VäritN");
    // Bytes 80, 9F and FF are €, Ÿ and ÿ in Windows-1252, while Latin-1 would make the first two
    // control characters. Byte 81 has no character there and is kept as U+0081.
    const QString expected2 = QStringLiteral("€ Ÿ \u0081 ÿ");
    // Runs before and after the rewrite, with a new store each time. The sections differ in
    // encoding within one file, so the encoding cannot be chosen once for the whole of it.
    auto check = [&] {
        SettingsStore store;
        QCOMPARE(store.ReadText(normaali, "Nimi1", ""), QStringLiteral("Åsa"));
        QCOMPARE(store.ReadNumber(normaali, "Piste1", 0), 9);
        QCOMPARE(store.ReadText(helppo, "Nimi1", ""), QStringLiteral("Järvinen"));
        QCOMPARE(store.ReadNumber(helppo, "Piste1", 0), 12);
        QCOMPARE(store.ReadText(helppo, "Nimi2", ""), expected2);
    };
    check();
    // Writes to the UTF-8 section only, yet the whole file is rewritten, so the other section is
    // converted as well and must keep its values.
    SettingsStore().WriteText(normaali, QStringLiteral("Nimi3"), QStringLiteral("Ö"));
    check();
    QCOMPARE(SettingsStore().ReadText(normaali, "Nimi3", ""), QStringLiteral("Ö"));
    const QByteArray raw = ReadRaw(path_);
    // Bytes that are not valid UTF-8 become U+FFFD when decoded and would not encode back to the
    // same bytes, so equality proves the file is valid.
    QCOMPARE(QString::fromUtf8(raw).toUtf8(), raw);               // written back as UTF-8
    QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".bak")));  // nothing was unreadable
}

void TestSettingsStore::writesAreVisibleToOtherStoresAtOnce() {
    SettingsStore first;  // opened before the file exists
    SettingsStore second;
    first.WriteNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 10);
    QCOMPARE(second.ReadNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 0), 10);
    // The other direction: the first store has already written 10 itself and must still show the
    // 20 stored by the second, not its own older value.
    second.WriteNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 20);
    QCOMPARE(first.ReadNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 0), 20);
}

void TestSettingsStore::damagedFileIsCopiedBeforeWrite_data() {
    QTest::addColumn<QByteArray>("damage");
    // The four kinds of damage are a line without "=", a value without a name, a header that is
    // never closed and a header with an empty name.
    QTest::newRow("tuntematon rivi") << QByteArray("t\xc3\xa4m\xc3\xa4 ei ole asetus");
    QTest::newRow("nimetön arvo") << QByteArray("=arvo");
    QTest::newRow("keskeneräinen osio") << QByteArray("[Rikki\nhukassa=1");
    QTest::newRow("nimetön osio") << QByteArray("[]\nhukassa=1");
}

void TestSettingsStore::damagedFileIsCopiedBeforeWrite() {
    QFETCH(QByteArray, damage);
    // The damage lies between two sound sections, so the test sees that the values on both sides
    // of it survive.
    const QByteArray original =
        "[Ohjelma]\nk\xc3\xa4ytetty=1\n" + damage + "\n[Musiikki]\npolku=a.mp3\n";
    WriteRaw(path_, original);
    const QString copy = path_ + QStringLiteral(".bak");
    const QString ohjelma = QStringLiteral("Ohjelma");

    // Reading a damaged file does not throw; it gives what can still be read.
    QCOMPARE(SettingsStore().ReadText(ohjelma, QStringLiteral("käytetty"), "0"), "1");
    SettingsStore().WriteText(QStringLiteral("Kuva"), QStringLiteral("polku"), QStringLiteral("b"));
    // The copy equals the damaged file byte for byte, so it was made from the stored bytes and not
    // from the values read out of them.
    QCOMPARE(ReadRaw(copy), original);

    SettingsStore store;
    QCOMPARE(store.ReadText(ohjelma, QStringLiteral("käytetty"), "0"), "1");
    QCOMPARE(store.ReadText(QStringLiteral("Musiikki"), QStringLiteral("polku"), ""), "a.mp3");
    QCOMPARE(store.ReadText(QStringLiteral("Kuva"), QStringLiteral("polku"), ""), "b");
    // Lines under a broken section header must not end up in the section before it.
    QCOMPARE(store.ReadText(ohjelma, QStringLiteral("hukassa"), "ei"), "ei");

    // The rewritten file is sound, so the next write leaves no further copy.
    store.WriteText(QStringLiteral("Kuva"), QStringLiteral("polku"), QStringLiteral("c"));
    QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".1.bak")));
    QCOMPARE(ReadRaw(copy), original);
}

void TestSettingsStore::earlierCopiesAreNeverOverwritten() {
    const QByteArray first = "[Ohjelma]\nrikki 1\n";
    const QByteArray second = "[Ohjelma]\nrikki 2\n";
    const QByteArray third = "[Ohjelma]\nrikki 3\n";
    const QByteArray unrelated = "jonkun muun tiedosto";
    // The file is damaged again before each call, so each call has to make one copy under a name
    // that is still free.
    auto write = [] { SettingsStore().WriteFlag("Ohjelma", "käytetty", true); };

    WriteRaw(path_, first);
    write();
    WriteRaw(path_, second);
    write();
    WriteRaw(path_ + QStringLiteral(".2.bak"), unrelated);
    WriteRaw(path_, third);
    write();

    // The first damage takes .bak and the second .1.bak. The third finds .2.bak already there with
    // foreign contents, so it goes on to .3.bak.
    QCOMPARE(ReadRaw(path_ + QStringLiteral(".bak")), first);
    QCOMPARE(ReadRaw(path_ + QStringLiteral(".1.bak")), second);
    QCOMPARE(ReadRaw(path_ + QStringLiteral(".2.bak")), unrelated);
    QCOMPARE(ReadRaw(path_ + QStringLiteral(".3.bak")), third);
}

void TestSettingsStore::unwritableLocationThrows() {
    // Permissions do not stop root, but nothing can be created under a regular file.
    const QString blocker = dir_->filePath(QStringLiteral("tiedosto"));
    WriteRaw(blocker, "este");
    const QString location = blocker + QStringLiteral("/asetukset.ini");
    SettingsStore::SetLocation(location);
    const QString message = QStringLiteral("Asetuksia ei voitu tallentaa tiedostoon \"%1\".")
                                .arg(QDir::toNativeSeparators(location));

    SettingsStore store;
    QCOMPARE(ErrorText([&] { store.WriteText("Musiikki", "polku", "a.mp3"); }), message);
    QCOMPARE(ErrorText([&] { store.WriteNumber("VäritN", "Piste1", 5); }), message);
    QCOMPARE(ErrorText([&] { store.WriteFlag("Ohjelma", "käytetty", true); }), message);
    // A file that cannot exist reads like one that is missing: the defaults come back and nothing
    // is thrown, though writes to the same place fail.
    QCOMPARE(store.ReadText("Musiikki", "polku", "oletus"), QStringLiteral("oletus"));
    QCOMPARE(store.ReadNumber("VäritN", "Piste1", 3), 3);
    QCOMPARE(ReadRaw(blocker), QByteArray("este"));
}

void TestSettingsStore::unreadableStoreThrows() {
    // A folder in the file's place exists but cannot be read as a file. Unlike a missing file this
    // must be an error, since a default would hide that settings may be there.
    const QString location = dir_->filePath(QStringLiteral("kansio"));
    QVERIFY(QDir().mkpath(location));
    SettingsStore::SetLocation(location);
    const QString shown = QDir::toNativeSeparators(location);

    SettingsStore store;
    const QString readMessage =
        QStringLiteral("Asetuksia ei voitu lukea tiedostosta \"%1\".").arg(shown);
    QCOMPARE(ErrorText([&] { store.ReadText("Musiikki", "polku", "oletus"); }), readMessage);
    QCOMPARE(ErrorText([&] { store.ReadNumber("VäritN", "Piste1", 0); }), readMessage);
    // The write reports that saving failed, not that reading did, so the message fits what the
    // caller asked for.
    QCOMPARE(ErrorText([&] { store.WriteText("Musiikki", "polku", "a.mp3"); }),
             QStringLiteral("Asetuksia ei voitu tallentaa tiedostoon \"%1\".").arg(shown));
    QVERIFY(QFileInfo(location).isDir());
}

// Most of these would not read back as the same name: outer spaces are trimmed, "=" ends a name,
// ";" starts a comment, "[" a header, and a line break splits the line.
void TestSettingsStore::badNamesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("tyhjä") << QString();
    QTest::newRow("välilyönti alussa") << QStringLiteral(" polku");
    QTest::newRow("välilyönti lopussa") << QStringLiteral("polku ");
    QTest::newRow("kauttaviiva") << QStringLiteral("a/b");
    QTest::newRow("kenoviiva") << QStringLiteral("a\\b");
    QTest::newRow("yhtäsuuruusmerkki") << QStringLiteral("a=b");
    QTest::newRow("hakasulje") << QStringLiteral("[a]");
    QTest::newRow("kuin kommentti") << QStringLiteral(";a");
    QTest::newRow("rivinvaihto") << QStringLiteral("a\nb");
}

void TestSettingsStore::badNamesAreRefused() {
    QFETCH(QString, name);
    const QString message = QStringLiteral("Asetuksen nimi \"%1\" ei kelpaa.").arg(name);
    SettingsStore store;
    QCOMPARE(ErrorText([&] { store.WriteText(name, "polku", "x"); }), message);
    QCOMPARE(ErrorText([&] { store.WriteText("Musiikki", name, "x"); }), message);
    // One bad name among several: none of them is stored.
    QCOMPARE(ErrorText([&] {
                 // The good pair comes first, so a store that wrote pairs one by one would leave
                 // "polku" behind before it met the bad name.
                 store.WriteTexts("Musiikki", {{"polku", "x"}, {name, "y"}});
             }),
             message);
    QVERIFY(!QFileInfo::exists(path_));
}

void TestSettingsStore::concurrentWritersKeepEveryValue() {
    const int count = 200;
    // Both write to one file but to sections of their own. Each write stores the whole file, so a
    // writer working from an old reading would drop values the other had just added.
    RunWritersTogether({{path_, QStringLiteral("Kirjoittaja0"), QString::number(count)},
                        {path_, QStringLiteral("Kirjoittaja1"), QString::number(count)}});
    if (QTest::currentTestFailed()) {
        return;
    }

    SettingsStore store;
    for (int i = 0; i < 2; ++i) {
        for (int n = 0; n < count; ++n) {
            // The default -1 is no valid value, so any of the 400 values that was lost shows up as
            // a mismatch.
            QCOMPARE(store.ReadNumber(QStringLiteral("Kirjoittaja%1").arg(i),
                                      QStringLiteral("Arvo%1").arg(n), -1),
                     n);
        }
    }
    // A sound file: a further write makes no copy of it, and no lock is left behind.
    store.WriteFlag(QStringLiteral("Ohjelma"), QStringLiteral("käytetty"), true);
    QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".bak")));
    QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".lock")));
}

void TestSettingsStore::anUpdateChangesTheSectionAsStoredUnderTheLock() {
    const QString section = QStringLiteral("VäritN");
    SettingsStore mine;  // opened before the other store writes
    {
        SettingsStore other;
        other.WriteText(QStringLiteral("Musiikki"), QStringLiteral("polku"), "a.mp3");
        other.WriteTexts(section, {{"Nimi1", "Aino"}, {"Piste1", "12"}});
    }
    bool lockHeld = false;
    // The callback gets the section as it is stored now, and the pairs it returns are written.
    // Piste1 goes from 12 to 13 and Nimi2 takes its text from Nimi1, which is not returned and so
    // stays as it was.
    mine.UpdateSection(section, [&](const SettingsSection& current) {
        // A second lock on the same file that does not wait: failing to get it shows that the
        // store holds the lock while the callback runs.
        lockHeld = !QLockFile(path_ + QStringLiteral(".lock")).tryLock(0);
        return QList<std::pair<QString, QString>>{
            {"Piste1", QString::number(current.ReadNumber("Piste1", 0) + 1)},
            {"Nimi2", current.ReadText("Nimi1", "-")}};
    });
    QVERIFY(lockHeld);
    SettingsStore store;
    QCOMPARE(store.ReadNumber(section, "Piste1", 0), 13);
    QCOMPARE(store.ReadText(section, "Nimi1", "-"), QStringLiteral("Aino"));
    QCOMPARE(store.ReadText(section, "Nimi2", "-"), QStringLiteral("Aino"));
    QCOMPARE(store.ReadText("Musiikki", "polku", "-"), QStringLiteral("a.mp3"));

    // Writing nothing, throwing, or naming a value badly leaves the file as
    // it was, even a damaged one with no copy made, and the lock free.
    const QByteArray damaged = "[V\xc3\xa4ritN]\nPiste1=12\nrikki\n";
    WriteRaw(path_, damaged);
    mine.UpdateSection(section,
                       [](const SettingsSection&) { return QList<std::pair<QString, QString>>(); });
    // An error thrown by the callback reaches the caller with its own text, not turned into a
    // message about saving.
    QCOMPARE(ErrorText([&] {
                 mine.UpdateSection(
                     section, [](const SettingsSection&) -> QList<std::pair<QString, QString>> {
                         throw toolkit::Error(QStringLiteral("keskeytetty"));
                     });
             }),
             QStringLiteral("keskeytetty"));
    QCOMPARE(ErrorText([&] {
                 mine.UpdateSection(section, [](const SettingsSection&) {
                     // The first pair is valid, but it must not be stored either: Piste1 stays 12
                     // because the names are refused as a whole.
                     return QList<std::pair<QString, QString>>{{"Piste1", "1"}, {"a=b", "x"}};
                 });
             }),
             QStringLiteral("Asetuksen nimi \"a=b\" ei kelpaa."));
    QCOMPARE(ReadRaw(path_), damaged);
    QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".bak")));
    QVERIFY(!QFileInfo::exists(path_ + QStringLiteral(".lock")));
}

void TestSettingsStore::concurrentUpdatesLoseNoChange() {
    // Two running copies each add to one counter: an update read outside the
    // lock would overwrite the other's additions made in between.
    const int count = 50;
    // The fourth argument makes the writer add to a counter instead of storing separate values.
    // Both processes get the same list and so share one section and one name.
    const QStringList adder{path_, QStringLiteral("Yhteinen"), QString::number(count),
                            QStringLiteral("lisää")};
    RunWritersTogether({adder, adder});
    if (QTest::currentTestFailed()) {
        return;
    }
    // Two processes adding 50 times each must give exactly 100; a smaller sum means that one
    // overwrote the other's addition.
    QCOMPARE(SettingsStore().ReadNumber(QStringLiteral("Yhteinen"), QStringLiteral("Laskuri"), 0),
             2 * count);
}

void TestSettingsStore::aHeldLockRefusesTheWriteSoon() {
    // Another copy of the program stuck while holding the lock.
    SettingsStore().WriteNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 5);
    QLockFile held(path_ + QStringLiteral(".lock"));
    // Taken without waiting, as nothing else should hold it. The store has to treat it as held
    // even though it belongs to this same process.
    QVERIFY(held.tryLock(0));
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(ErrorText([] {
                 SettingsStore().WriteNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 7);
             }),
             QStringLiteral("Asetuksia ei voitu tallentaa tiedostoon \"%1\".")
                 .arg(QDir::toNativeSeparators(path_)));
    // The wait ends at its limit: a machine slowed by load or by the
    // sanitizers adds milliseconds of work around it, not the limit again.
    const qint64 took = waited.elapsed();
    // The lower bound shows that the store kept trying for the whole limit before giving up, the
    // upper one that it did not wait through the limit twice.
    QVERIFY2(took >= SettingsStore::kLockWaitMs && took < 2 * SettingsStore::kLockWaitMs,
             qPrintable(QString::number(took)));
    // Reading needs no lock.
    QCOMPARE(SettingsStore().ReadNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 0), 5);
    // Once the lock is free, the same write that was refused goes through, so the refusal leaves
    // nothing behind that blocks later writes.
    held.unlock();
    SettingsStore().WriteNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 7);
    QCOMPARE(SettingsStore().ReadNumber(QStringLiteral("VäritN"), QStringLiteral("Piste1"), 0), 7);
}

// Builds a main function with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
