// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/random.h"

#include <chrono>
#include <deque>
#include <random>
#include <stdexcept>

namespace {
// Draws take scripted values first and fall back to one generator shared by the whole process.
// Until something seeds it, that generator starts from the library's fixed default and repeats the
// same sequence every run. None of this state is locked.
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}
bool seedHeld = false;
unsigned (*seedSource)() = nullptr;
std::deque<int>& Script() {
    static std::deque<int> script;
    return script;
}
}  // namespace

int Random(int n) {
    // An empty range uses up neither a scripted value nor a generator step.
    if (n <= 0) {
        return 0;
    }
    if (!Script().empty()) {
        const int value = Script().front();
        // Removed before the range check, so a rejected value is not met again.
        Script().pop_front();
        if (value < 0 || value >= n) {
            throw std::logic_error("scripted random value out of range");
        }
        return value;
    }
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}

void Randomize() {
    // A held seed wins over the seed source too.
    if (seedHeld) {
        return;
    }
    if (seedSource) {
        Generator().seed(seedSource());
        return;
    }
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    Generator().seed(static_cast<std::mt19937::result_type>(ticks));
}

void SeedRandom(unsigned seed) {
    Generator().seed(seed);
}

void ScriptRandom(std::initializer_list<int> values) {
    // Replaces whatever was left of an earlier script.
    Script().assign(values);
}

void HoldSeed(bool held) {
    seedHeld = held;
}

void SetSeedSource(unsigned (*source)()) {
    seedSource = source;
}
