// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files that the fuzzer (fuzz/fuzz_settingsfile.cpp) found to break
// the store's round trip, kept so that they never come back.

#include <QTest>

#include "fuzz/settingsroundtrip.h"

class SettingsFindingsTest : public QObject {
    Q_OBJECT

private slots:
    void everyFindingSurvivesTheRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A name before the first section that begins with U+FEFF, behind
        // white space the reader trims: written first in the file, it was
        // read back as a byte-order mark and the name lost it.
        QTest::newRow("found: a name beginning with U+FEFF") << QByteArray::fromBase64(
            "DQvvu78AAAAAAAAAAAAAAAAAAAAAAABKAC09DQptaTE9DQptaTE9XAptaTE9"
            "DQoAWwAAADBuDQpbAQ==");
        QTest::newRow("the same, plainly") << QByteArray(" \xef\xbb\xbfnimi=1\n[Musiikki]\n");
        QTest::newRow("a real byte-order mark before it")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbfnimi=1\n");
    }
    void everyFindingSurvivesTheRoundTrip() {
        QFETCH(QByteArray, bytes);
        const char* fault = SettingsRoundTripFault(bytes);
        QVERIFY2(fault == nullptr, fault);
    }
};

QTEST_GUILESS_MAIN(SettingsFindingsTest)
#include "test_settingsfindings.moc"
