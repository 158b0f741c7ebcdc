// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as a player or an old version may leave it: any bytes at
// all go through the store's reading and writing (fuzz/settingsroundtrip.h).

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/settingsroundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* fault = SettingsRoundTripFault(input)) {
        std::fprintf(stderr, "%s\n", fault);
        std::abort();
    }
    return 0;
}
