// SPDX-License-Identifier: MIT
// zirv-html-cost: what Qt takes to lay out HTML in the demo's editor, beside what the open's
// estimate (demo/HtmlNesting.h) says, for documents made to the shapes that cost (nested tables,
// many of them side by side or one after another, wide and long tables, text at depth) and for
// ordinary ones. The estimate's weights come from these figures; run it again after a Qt upgrade
// to see whether they still hold.
//
//   QT_QPA_PLATFORM=offscreen build/default/bench/zirv-html-cost [--longest SECONDS]
//
// Each document is set into the shown editor's document as an open sets it, and timed until the
// events that follow (layout, repaint) are processed; the best of three, or of one for those over
// a second. Documents whose estimate lies beyond --longest (default 20 s) are not laid out.
// Output: a Markdown table, and the ratio of the measured time to the estimate over the rows
// measured.
#include <QApplication>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "EditorWindow.h"
#include "HtmlNesting.h"
#include "SampleDocument.h"

namespace {

struct Shape {
  int depth = 1;
  int columns = 1;  // cells in each table's row; the next table in the last one
  int rows = 1;     // rows of each table; the next table in the last one
  QString leaf = QStringLiteral("x");
};

QString chain(const Shape& s) {
  const QString cell = QStringLiteral("<td>y</td>");
  const QString row = QStringLiteral("<tr>") + cell.repeated(s.columns) + QStringLiteral("</tr>");
  const QString open = QStringLiteral("<table>") + row.repeated(s.rows - 1) +
                       QStringLiteral("<tr>") + cell.repeated(s.columns - 1) +
                       QStringLiteral("<td>");
  const QString close = QStringLiteral("</td></tr></table>");
  return open.repeated(s.depth) + s.leaf + close.repeated(s.depth);
}

QString page(const QString& body) {
  return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

QString sideBySide(const QString& inner, int count) {
  return QStringLiteral("<table><tr>") +
         (QStringLiteral("<td>") + inner + QStringLiteral("</td>")).repeated(count) +
         QStringLiteral("</tr></table>");
}

QString words(int characters) {
  return QStringLiteral("word ").repeated(characters / 5);
}

QString paragraphs(int count) {
  return QStringLiteral("<p>A paragraph of a few words.</p>").repeated(count);
}

// A table of Rows rows of Columns cells of a few words each: a price list, a timetable.
QString grid(int rows, int columns) {
  const QString row = QStringLiteral("<tr>") +
                      QStringLiteral("<td>cell text 12.50</td>").repeated(columns) +
                      QStringLiteral("</tr>");
  return QStringLiteral("<table border=\"1\">") + row.repeated(rows) + QStringLiteral("</table>");
}

QString sample() {
  QTextDocument document;
  Sample::write(document);
  return document.toHtml();
}

struct Case {
  QString name;
  QString html;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  const auto add = [&](const QString& name, const QString& html) { all.push_back({name, html}); };
  add(QStringLiteral("the demo's sample document"), sample());
  add(QStringLiteral("10,000 paragraphs, no table"), page(paragraphs(10000)));
  add(QStringLiteral("a table of 100 × 6 cells"), page(grid(100, 6)));
  add(QStringLiteral("a table of 1,000 × 6 cells"), page(grid(1000, 6)));
  add(QStringLiteral("a table of 4,000 × 6 cells"), page(grid(4000, 6)));
  add(QStringLiteral("a table of 8,000 × 1 cells"), page(grid(8000, 1)));
  add(QStringLiteral("tables of 20 × 4 cells, 3 deep"),
      page(chain({3, 1, 1, grid(20, 4)}) + paragraphs(20)));
  add(QStringLiteral("200 KB of text in one cell"),
      page(QStringLiteral("<table><tr><td>") + words(200000) +
           QStringLiteral("</td></tr></table>")));
  add(QStringLiteral("1 MB of text in one cell"),
      page(QStringLiteral("<table><tr><td>") + words(1000000) +
           QStringLiteral("</td></tr></table>")));
  add(QStringLiteral("1,000 paragraphs in one cell"),
      page(QStringLiteral("<table><tr><td>") + paragraphs(1000) +
           QStringLiteral("</td></tr></table>")));
  add(QStringLiteral("a table of 1,000 × 6 cells, no borders"),
      page(QString(grid(1000, 6)).replace(QStringLiteral(" border=\"1\""), QString())));
  {
    // Markup as an HTML editor indents it: a line and two spaces more for every element.
    QString indented;
    for (int level = 0; level < 12; ++level) {
      const QString indent = QStringLiteral("\n") + QString(6 * level, u' ');
      indented += indent + QStringLiteral("<table>") + indent + QStringLiteral("  <tr>") + indent +
                  QStringLiteral("    <td>");
    }
    indented += QStringLiteral("x");
    for (int level = 11; level >= 0; --level) {
      const QString indent = QStringLiteral("\n") + QString(6 * level, u' ');
      indented += indent + QStringLiteral("    </td>") + indent + QStringLiteral("  </tr>") +
                  indent + QStringLiteral("</table>");
    }
    add(QStringLiteral("a chain of 12 nested tables, indented markup"), page(indented));
  }
  for (const int depth : {4, 8, 10, 11, 12})
    add(QStringLiteral("a chain of %1 nested tables").arg(depth), page(chain({depth})));
  for (const int columns : {2, 4, 8})
    add(QStringLiteral("a chain of 10, %1 cells a row").arg(columns), page(chain({10, columns})));
  for (const int rows : {2, 4, 8})
    add(QStringLiteral("a chain of 10, %1 rows a table").arg(rows), page(chain({10, 1, rows})));
  for (const int characters : {1000, 10000})
    add(QStringLiteral("a chain of 8, %1 characters at the foot").arg(characters),
        page(chain({8, 1, 1, words(characters)})));
  add(QStringLiteral("a chain of 8, 100 paragraphs at the foot"),
      page(chain({8, 1, 1, paragraphs(100)})));
  for (const int count : {10, 30, 100})
    add(QStringLiteral("%1 chains of 12, one after another").arg(count),
        page(chain({12}).repeated(count)));
  for (const int count : {4, 16})
    add(QStringLiteral("%1 chains of 11 side by side").arg(count),
        page(sideBySide(chain({11}), count)));
  add(QStringLiteral("30 chains of 12, 8 cells a row"), page(chain({12, 8}).repeated(30)));
  add(QStringLiteral("10 chains of 11, 4 cells a row, 3 rows a table"),
      page(chain({11, 4, 3}).repeated(10)));
  return all;
}

using Clock = std::chrono::steady_clock;

double openMilliseconds(EditorWindow& window, const QString& html) {
  QTextDocument& document = *window.editor()->document();
  document.setPlainText(QString());
  QApplication::processEvents();
  const auto start = Clock::now();
  document.setHtml(html);
  QApplication::processEvents();  // the editor lays out and repaints what it was given
  const auto stop = Clock::now();
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  double longest = 20;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--longest") == 0) longest = std::atof(argv[i + 1]);
  EditorWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "the window was never exposed\n");
    return 1;
  }
  openMilliseconds(window, page(paragraphs(10)));  // fonts and caches warm

  std::printf("| document | KB | estimate | measured | measured / estimate | the open |\n");
  std::printf("|---|---|---|---|---|---|\n");
  double sum = 0;
  double least = 1e300;
  double most = 0;
  int counted = 0;
  for (const Case& c : cases()) {
    const double estimate = HtmlNesting::layoutMilliseconds(c.html);
    const bool refused = HtmlNesting::refusal(c.html).has_value();
    const double kb = static_cast<double>(c.html.toUtf8().size()) / 1024;
    std::printf("| %s | %.0f | %.0f ms | ", qPrintable(c.name), kb, estimate);
    if (estimate > longest * 1000) {
      std::printf("not laid out | | %s |\n", refused ? "refused" : "opens");
      std::fflush(stdout);
      continue;
    }
    double best = openMilliseconds(window, c.html);
    for (int round = 1; round < 3 && best < 1000; ++round)
      best = std::min(best, openMilliseconds(window, c.html));
    std::printf("%.0f ms | ", best);
    if (estimate >= 10) {
      const double ratio = best / estimate;
      std::printf("%.2f", ratio);
      sum += ratio;
      least = std::min(least, ratio);
      most = std::max(most, ratio);
      ++counted;
    }
    std::printf(" | %s |\n", refused ? "refused" : "opens");
    std::fflush(stdout);
  }
  if (counted > 0)
    std::printf(
        "\nmeasured / estimate over the %d rows estimated at 10 ms or more: %.2f to %.2f, "
        "mean %.2f\n",
        counted, least, most, sum / counted);
  return 0;
}
