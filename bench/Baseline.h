// SPDX-License-Identifier: MIT
// Figures measured inside a benchmark so that it can report ratios to a baseline of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

namespace zirv::bench {

// The mean wall time of Call in nanoseconds, over repeated calls for at least Seconds after a few
// calls of warm-up, the best of three such rounds (the least disturbed by the machine).
template <typename TCall>
double MeanNanoseconds(TCall Call, double Seconds = 0.05) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 8; ++i)
    Call();
  double best = 0;
  for (int round = 0; round < 3; ++round) {
    long calls = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
      for (int i = 0; i < 16; ++i)
        Call();
      calls += 16;
      now = Clock::now();
    } while (std::chrono::duration<double>(now - start).count() < Seconds);
    const double mean = std::chrono::duration<double, std::nano>(now - start).count() / calls;
    if (round == 0 || mean < best) best = mean;
  }
  return best;
}

// The best means of two calls measured in alternation, round by round and in both orders, so
// that a machine that gets busier or quieter during the measurement, or the one measured first,
// weighs on both alike.
template <typename TCallA, typename TCallB>
std::pair<double, double> InterleavedMeans(TCallA A, TCallB B, int Rounds = 6) {
  double bestA = 0;
  double bestB = 0;
  for (int round = 0; round < Rounds; ++round) {
    double a = 0;
    double b = 0;
    if (round % 2 == 0) {
      a = MeanNanoseconds(A, 0.02);
      b = MeanNanoseconds(B, 0.02);
    } else {
      b = MeanNanoseconds(B, 0.02);
      a = MeanNanoseconds(A, 0.02);
    }
    if (round == 0 || a < bestA) bestA = a;
    if (round == 0 || b < bestB) bestB = b;
  }
  return {bestA, bestB};
}

}  // namespace zirv::bench
