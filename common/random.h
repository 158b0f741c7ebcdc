// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

// The one source of chance in the games: Random(n) is a uniform integer in
// 0 … n − 1. It is seeded from the clock once at start, and windows seed it
// again when they are opened.
int Random(int n);
void Randomize();

// For tests: a fixed seed, or values that the next draws return in order
// (each must lie in 0 … n − 1 of its draw); an empty script draws normally.
void SeedRandom(unsigned seed);
void ScriptRandom(std::initializer_list<int> values);
// For tests that replay a run: while held, Randomize keeps the seed.
void HoldSeed(bool held);
// For tests: where Randomize takes its seed; an empty source is the clock.
void SetSeedSource(unsigned (*source)());
