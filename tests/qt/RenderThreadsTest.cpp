// SPDX-License-Identifier: MIT
// Rendering from worker threads: each thread paints its own ruler, with its own canvas, and gets
// the picture the main thread gets. Run under ThreadSanitizer by the tsan preset.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <array>
#include <thread>
#include <vector>

#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>

namespace {

constexpr int kThreads = 8;

// Ruler I of the test: each thread's differs in units, indents, tab stops and ratio.
QImage renderRuler(int i) {
  zirv::TZirvRuler ruler(nullptr);
  ruler.SetUnit(i % 2 == 0 ? zirv::rlInch : zirv::rlCm);
  ruler.SetEnableTabStyles(true);
  ruler.SetIndents(zirv::TIndents{18 * i, 36, 9 * i});
  static constexpr zirv::TTabStyle kStyles[] = {zirv::tsLeft, zirv::tsRight, zirv::tsCenter,
                                                zirv::tsDecimal};
  zirv::TStringList tabs;
  for (int t = 0; t <= i; ++t)
    tabs.AddObject(zirv::IntToHex(1440 * (t + 1) + 100 * i, 8), kStyles[(t + i) % 4]);
  ruler.SetTabList(tabs);
  return renderZirvRuler(ruler, QSize(300 + 20 * i, ruler.Height()), 1 + (i % 3) * 0.5,
                         QGuiApplication::palette());
}

TEST(RenderThreads, EightThreadsPaintTheirOwnRulersAsTheMainThreadDoes) {
  std::array<QImage, kThreads> expected;
  for (int i = 0; i < kThreads; ++i)
    expected[i] = renderRuler(i);

  std::array<int, kThreads> mismatches{};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([i, &expected, &mismatches] {
      for (int round = 0; round < 10; ++round)
        if (renderRuler(i) != expected[i]) ++mismatches[i];
    });
  for (std::thread& t : threads)
    t.join();
  for (int i = 0; i < kThreads; ++i)
    EXPECT_EQ(mismatches[i], 0) << "ruler " << i;
}

}  // namespace
