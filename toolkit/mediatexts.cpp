// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/mediatexts.h"

namespace toolkit {

namespace {
// Keeps one shared set of media texts, built with its defaults at first use; setting new ones
// overwrites it in place.
MediaTexts& TextsInUse() {
    static MediaTexts texts;
    return texts;
}
}  // namespace

const MediaTexts& CurrentMediaTexts() {
    return TextsInUse();
}

void SetMediaTexts(const MediaTexts& texts) {
    TextsInUse() = texts;
}

}  // namespace toolkit
