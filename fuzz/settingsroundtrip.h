// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

#include "common/settingsfile.h"

// The round trip that the settings-file fuzzer checks, shared with the regular
// tests that keep its findings: whatever the bytes, what the store writes back
// must read as the same values, every one of them, with no line the store
// cannot read. Null when the bytes pass, else what went wrong.
inline const char* SettingsRoundTripFault(const QByteArray& input) {
    QList<SettingsFileValue> read;
    ParseSettingsFile(input, read);
    const QByteArray written = SerializeSettingsFile(read);
    QList<SettingsFileValue> readAgain;
    if (!ParseSettingsFile(written, readAgain)) {
        return "the store wrote a line that it cannot read";
    }
    if (readAgain != read) {
        return "a value changed on its way through the file";
    }
    if (SerializeSettingsFile(readAgain) != written) {
        return "writing the same values twice gave two files";
    }
    return nullptr;
}
