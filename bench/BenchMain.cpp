// SPDX-License-Identifier: MIT
// One executable for every benchmark: the core on a headless host and, when built with Qt, the
// widget and the QImage paint on the offscreen platform, so that one run reports them side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#ifdef ZIRV_BENCH_QT
#include <QApplication>
#include <QString>

namespace {

// The offscreen platform cannot grab the mouse and says so at every press; nothing else is
// dropped.
QtMessageHandler gPrevious = nullptr;

void FilterMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Message.contains(QLatin1String("does not support grabbing the mouse"))) return;
  if (gPrevious)
    gPrevious(Type, Context, Message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Message)));
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef ZIRV_BENCH_QT
  // Without a display; a caller may still choose another platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  gPrevious = qInstallMessageHandler(FilterMessages);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
