// The settings file as a player or an old version may leave it: whatever the
// bytes, reading them must not fail, and what the store writes back must read
// as the same values, every one of them, with no line the store cannot read.

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/settingsstore.h"

namespace {

void Fail(const char* what, const QByteArray& written) {
    std::fprintf(stderr, "%s\n--- written ---\n%s\n--- end ---\n", what, written.constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<SettingsFileValue> read;
    ParseSettingsFile(input, read);

    const QByteArray written = SerializeSettingsFile(read);
    QList<SettingsFileValue> readAgain;
    if (!ParseSettingsFile(written, readAgain)) {
        Fail("the store wrote a line that it cannot read", written);
    }
    if (readAgain != read) {
        Fail("a value changed on its way through the file", written);
    }
    if (SerializeSettingsFile(readAgain) != written) {
        Fail("writing the same values twice gave two files", written);
    }
    return 0;
}
