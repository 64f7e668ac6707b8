// SPDX-License-Identifier: MIT
// Benchmarks register themselves at start-up, each file with one TBenchRegistration holding a
// function that calls benchmark::RegisterBenchmark, so that names and arguments can be built in
// code. main() (BenchMain.cpp) runs them after it has set up the Qt application.
#pragma once

namespace zirv::bench {

struct TBenchRegistration {
  template <typename TRegister>
  explicit TBenchRegistration(TRegister Register) {
    Register();
  }
};

}  // namespace zirv::bench
