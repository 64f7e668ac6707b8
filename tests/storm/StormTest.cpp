// SPDX-License-Identifier: MIT
// Seeded storms of real events on a ruler and on a ruler bound to a text editor: the mouse, keys,
// focus, palettes, property writes, calls of assistive technology, the host's own edits, undo
// and redo, in random mixes. After each step the window's pixels of the ruler are compared with a
// fresh render, and the bound ruler with the paragraph where the cursor is; the sanitizer build
// reports any undefined behaviour or memory error on the way, and the Qt layer's own reports
// (category zirv.ruler) count as findings too.
//
// Length and seeds come from the environment, so that ctest, valgrind and a long run by hand
// share one program:
//   ZIRV_STORM_STEPS   steps per seed and storm (default 300)
//   ZIRV_STORM_SEEDS   the seeds, "1,2,3" or a range "1-8" (default 1)
//   ZIRV_STORM_FOCUS_FRAME=0  leaves the keyboard's focus frame out of the mix (it is in by
//                      default: focus by Tab and Backtab, and keys, gestures, host writes and
//                      calls of assistive technology while the frame shows); without it the ruler
//                      takes the focus only as a click gives it, and gives it away before any
//                      other step, so that no frame is drawn.
//   ZIRV_STORM_HALF_COLUMNS=0  keeps the widths of the ruler (and of the bound ruler's window)
//                      even. By default they take odd widths too, which at a ratio such as 1.5
//                      end in half a device column: Qt gives it to the ruler, whose picture
//                      fills it from the column past the client width, so that a glyph there
//                      shows in it.
// A long run, for example ten minutes in the sanitizer build at three device pixel ratios:
//   for r in 1 1.5 2; do QT_SCALE_FACTOR=$r ZIRV_STORM_SEEDS=1-4 ZIRV_STORM_STEPS=40000
//     build/sanitize/tests/storm/zirv_storm_tests; done
// Each storm prints its counts; a finding names the seed, the step, the ruler's settings before
// and after it and the steps before it. ZIRV_STORM_PICTURES=FOLDER keeps the two pictures of a
// pixel finding; ZIRV_STORM_EVERY_STEP=1 compares the pixels after every step (which changes the
// focus, and with it the rest of the storm) to find where a finding began.
#include <gtest/gtest.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QBackingStore>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/QZirvTextEditBinding.h>
#include "QZirvPalettes.h"

namespace {

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;
using Tab = QTextOption::Tab;

int stepsPerSeed() {
  bool ok = false;
  const int steps = qEnvironmentVariableIntValue("ZIRV_STORM_STEPS", &ok);
  return ok && steps > 0 ? steps : 300;
}

std::vector<unsigned> seeds() {
  const QString text = qEnvironmentVariable("ZIRV_STORM_SEEDS", "1");
  std::vector<unsigned> out;
  for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
    const QStringList range = part.split('-');
    const unsigned first = range.front().toUInt();
    const unsigned last = range.size() == 2 ? range.back().toUInt() : first;
    for (unsigned s = first; s <= last; ++s)
      out.push_back(s);
  }
  return out;
}

QStringList reports;

bool framedMoves() {
  return qEnvironmentVariable("ZIRV_STORM_FOCUS_FRAME", QStringLiteral("1")) != u"0";
}

bool everyStep() {
  return qEnvironmentVariableIntValue("ZIRV_STORM_EVERY_STEP") != 0;
}

bool halfColumns() {
  return qEnvironmentVariable("ZIRV_STORM_HALF_COLUMNS", QStringLiteral("1")) != u"0";
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category && qstrcmp(context.category, "zirv.ruler") == 0) reports.append(message);
  if (type == QtFatalMsg) std::abort();
}

// Where two pictures differ, for the failure message.
std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  std::string found;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ < 4)
        found += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  return std::to_string(count) + " device pixels differ:" + found;
}

// The ruler's settings, for the report of a finding.
std::string describe(const QZirvRuler& r) {
  std::string t =
      "width " + std::to_string(r.width()) + ", leftOffset " + std::to_string(r.leftOffset()) +
      ", rulerWidth " + std::to_string(r.rulerWidth()) + ", scroll " + std::to_string(r.scroll()) +
      ", twipsPerPixel " + std::to_string(r.twipsPerPixel()) + ", units " +
      std::to_string(r.units()) + ", useRichEdit " + std::to_string(r.useRichEdit()) + ", styles " +
      std::to_string(r.enableTabStyles()) + ", defTabPos " + std::to_string(r.defTabPos()) +
      ", indents " + std::to_string(r.indents().leftIndent) + "," +
      std::to_string(r.indents().rightIndent) + "," + std::to_string(r.indents().firstIndent) +
      ", current " + std::to_string(r.currentItem()) + ", tabs";
  for (const TabStop& stop : r.tabStops())
    t += " " + std::to_string(stop.position) + "/" + std::to_string(stop.style);
  return t;
}

// The random choices and what was chosen, for the report of a finding.
class Storm {
 public:
  explicit Storm(unsigned seed) : m_random(seed) {}

  int number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
  bool chance(int percent) { return number(1, 100) <= percent; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(number(0, static_cast<int>(from.size()) - 1))];
  }
  // Mostly ordinary values, now and then one near either end of the range.
  int value(int lo, int hi) {
    if (chance(3))
      return pick(
          std::vector<int>{INT_MIN, INT_MIN + 7, -2147474486, INT_MAX - 7, INT_MAX, -32768, 32767});
    return number(lo, hi);
  }

  void note(std::string what) {
    m_history.push_back(std::move(what));
    if (m_history.size() > 40) m_history.pop_front();
    ++m_counts[m_history.back().substr(0, m_history.back().find(' '))];
  }
  std::string history() const {
    std::string text;
    for (const std::string& h : m_history)
      text += "  " + h + "\n";
    return text;
  }
  std::string counts() const {
    std::string text;
    for (const auto& [name, count] : m_counts)
      text += " " + name + " " + std::to_string(count);
    return text;
  }

 private:
  std::mt19937 m_random;
  std::deque<std::string> m_history;
  std::map<std::string, long> m_counts;
};

// The pieces both storms share: a ruler in a window, its pixels, and the events a user sends.
class StormFixture : public testing::Test {
 protected:
  StormFixture() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    previous = qInstallMessageHandler(collect);
    reports.clear();
  }
  ~StormFixture() override {
    qInstallMessageHandler(previous);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
  }

  static void settle() {
    for (int i = 0; i < 3; ++i)
      QCoreApplication::processEvents();
  }

  // The pixels the window holds for the ruler (the offscreen platform's backing store is an
  // image), against a full paint of the ruler as it is now. With the pointer off the ruler and
  // the keyboard's focus elsewhere nothing is drawn over the picture.
  bool pixelsMatch(QWidget& window, QZirvRuler& ruler, QWidget& elsewhere, std::string& why) {
    if (ruler.hasFocus()) elsewhere.setFocus(Qt::OtherFocusReason);
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(&ruler, &left);
    settle();
    const qreal ratio = ruler.devicePixelRatioF();
    const auto device = [ratio](int logical) {
      return static_cast<int>(std::lround(logical * ratio));
    };
    const QRect onScreen(device(ruler.x()), device(ruler.y()), device(ruler.width()),
                         device(ruler.height()));
    // Asked afresh for each reading: at a ratio other than 1 the backing store hands out a new
    // view of its pixels after each paint and frees the one before.
    const auto screen = [&window, &onScreen]() -> std::optional<QImage> {
      const QPaintDevice* store = window.backingStore()->paintDevice();
      if (!store || store->devType() != QInternal::Image) return std::nullopt;
      return static_cast<const QImage*>(store)->copy(onScreen).convertToFormat(
          QImage::Format_RGB32);
    };
    const std::optional<QImage> shown = screen();
    if (!shown) return true;
    const QImage fresh = renderZirvRuler(ruler)
                             .copy(QRect(QPoint(0, 0), onScreen.size()))
                             .convertToFormat(QImage::Format_RGB32);
    if (*shown == fresh) return true;
    why = "the window's pixels are not a fresh render: " + difference(*shown, fresh);
    // Whether the widget's own picture was right and only not asked onto the screen.
    ruler.update();
    settle();
    const QImage again = screen().value_or(QImage());
    why += again == fresh ? " (a repaint of the whole widget mends it)"
                          : " (a repaint of the whole widget does not mend it)";
    // ZIRV_STORM_PICTURES=FOLDER keeps both pictures of a finding.
    if (const QString folder = qEnvironmentVariable("ZIRV_STORM_PICTURES"); !folder.isEmpty()) {
      const QString name =
          QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
      shown->save(folder + "/" + name + "-shown.png");
      fresh.save(folder + "/" + name + "-fresh.png");
    }
    return false;
  }

  // One of the ruler's mouse, key, focus, palette or accessibility steps; false when the storm
  // picked none of them.
  bool userStep(Storm& s, QWidget& window, QZirvRuler& ruler, QWidget& elsewhere) {
    const int kind = s.number(0, 9);
    if (kind != 6) dropFrame(ruler, elsewhere);
    const int w = ruler.width();
    const QPoint at(s.number(-20, w + 20),
                    s.pick(std::vector<int>{-5, 0, 3, 8, 13, 15, 20, 25, 26, 40}));
    switch (kind) {
      case 0:
        if (m_down) {
          s.note("release " + std::to_string(at.x()) + "," + std::to_string(at.y()));
          QTest::mouseRelease(&ruler, Qt::LeftButton, {}, at);
          m_down = false;
        } else {
          s.note("press " + std::to_string(at.x()) + "," + std::to_string(at.y()));
          QTest::mousePress(&ruler, Qt::LeftButton, {}, at);
          m_down = true;
        }
        return true;
      case 1:
      case 2:
        s.note("move " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
               (m_down ? " pressed" : ""));
        QTest::mouseMove(&ruler, at);
        return true;
      case 3:
        if (m_down) {
          s.note("escape");
          QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        } else {
          s.note("doubleclick " + std::to_string(at.x()) + "," + std::to_string(at.y()));
          QTest::mouseDClick(&ruler, Qt::LeftButton, {}, at);
        }
        return true;
      case 4:
      case 5: {
        std::vector<Qt::Key> keys{Qt::Key_Left,   Qt::Key_Right, Qt::Key_Home,   Qt::Key_End,
                                  Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Insert, Qt::Key_Enter,
                                  Qt::Key_Delete, Qt::Key_Space, Qt::Key_Escape};
        // Tab and Backtab give the focus by the keyboard, with its frame.
        if (framedMoves()) keys.insert(keys.end(), {Qt::Key_Tab, Qt::Key_Backtab});
        const Qt::Key key = s.pick(keys);
        const Qt::KeyboardModifiers mods = s.chance(20)   ? Qt::AltModifier
                                           : s.chance(10) ? Qt::ShiftModifier
                                                          : Qt::NoModifier;
        s.note("key " + QKeySequence(key).toString().toStdString() + (mods ? " modified" : ""));
        QTest::keyClick(&ruler, key, mods);
        return true;
      }
      case 6: {
        const int how = s.number(0, 4);
        s.note("focus " + std::to_string(how));
        if (how == 0) ruler.setFocus(framedMoves() ? Qt::TabFocusReason : Qt::MouseFocusReason);
        if (how == 1) ruler.setFocus(framedMoves() ? Qt::BacktabFocusReason : Qt::MouseFocusReason);
        if (how == 2) ruler.setFocus(Qt::MouseFocusReason);
        if (how == 3) elsewhere.setFocus(Qt::TabFocusReason);
        if (how == 4) ruler.clearFocus();
        return true;
      }
      case 7: {
        const QStringList names = zirvPaletteNames();
        const int which = s.number(-1, static_cast<int>(names.size()) - 1);
        s.note("palette " + std::to_string(which));
        ruler.setPalette(which < 0 ? QPalette() : *zirvNamedPalette(names[which]));
        return true;
      }
      case 8:
      case 9:
        accessibleStep(s, ruler);
        return true;
    }
    return false;
  }

  // Everything is asked afresh each time: no interface is kept from one call to the next.
  void accessibleStep(Storm& s, QZirvRuler& ruler) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&ruler);
    if (!iface) return;
    const int count = iface->childCount();
    const int index = s.number(-1, count);
    const int what = s.number(0, 5);
    s.note("accessible " + std::to_string(index) + " " + std::to_string(what));
    if (what == 0) {
      const QPoint p = ruler.mapToGlobal(QPoint(s.number(-10, ruler.width() + 10), 13));
      (void)iface->childAt(p.x(), p.y());
      return;
    }
    QAccessibleInterface* child = iface->child(index);
    if (!child) return;
    switch (what) {
      case 1:
        (void)child->rect();
        (void)child->state();
        (void)child->text(QAccessible::Name);
        (void)child->text(QAccessible::Value);
        break;
      case 2:
      case 3:
        if (QAccessibleValueInterface* v = child->valueInterface()) {
          (void)v->minimumValue();
          (void)v->maximumValue();
          const double now = v->currentValue().toDouble();
          v->setCurrentValue(now + s.number(-300, 300) / 100.0);
        }
        break;
      default:
        if (QAccessibleActionInterface* a = child->actionInterface()) {
          QStringList names = a->actionNames();
          // The focus that this action gives shows the frame of keys pressed before.
          if (!framedMoves()) names.removeAll(QAccessibleActionInterface::setFocusAction());
          if (!names.isEmpty()) a->doAction(names[s.number(0, static_cast<int>(names.size()) - 1)]);
        }
        break;
    }
  }

  // Before any step but a change of focus (see ZIRV_STORM_FOCUS_FRAME).
  static void dropFrame(QZirvRuler& ruler, QWidget& elsewhere) {
    if (!framedMoves() && ruler.hasFocus()) elsewhere.setFocus(Qt::OtherFocusReason);
  }

  // Ends a gesture left open, so that a check sees the ruler at rest.
  void releaseIfDown(Storm& s, QZirvRuler& ruler) {
    if (!m_down) return;
    s.note("release 100,13");
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, QPoint(100, 13));
    m_down = false;
  }

  bool m_down = false;
  QtMessageHandler previous = nullptr;
};

// ---- The widget alone -------------------------------------------------------------------------

class WidgetStorm : public StormFixture {
 protected:
  WidgetStorm() { build(); }

  // A new window for each seed: a finding leaves its state behind.
  void build() {
    m_down = false;
    window = std::make_unique<QWidget>();
    ruler = new QZirvRuler(window.get());
    other = new QLineEdit(window.get());
    window->resize(700, 120);
    ruler->setGeometry(0, 40, 480, 26);
    other->setGeometry(0, 80, 200, 24);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void propertyStep(Storm& s) {
    const int what = s.number(0, 15);
    const int v = s.value(-200, 3000);
    s.note("property " + std::to_string(what) + " " + std::to_string(v));
    switch (what) {
      case 0:
        ruler->setLeftOffset(s.value(-50, 200));
        break;
      case 1:
        ruler->setRulerWidth(s.value(0, 600));
        break;
      case 2:
        ruler->setUnits(s.chance(50) ? QZirvRuler::Inches : QZirvRuler::Centimetres);
        break;
      case 3:
        ruler->setEnableTabStyles(s.chance(50));
        break;
      case 4:
        ruler->setTwipsPerPixel(s.pick(std::vector<int>{1, 2, 9, 15, 20, 100, 1440}));
        break;
      case 5:
        ruler->setDefTabPos(s.pick(std::vector<int>{1, 15, 360, 720, 1440, 100000}));
        break;
      case 6:
        ruler->setScroll(s.value(-100, 400));
        break;
      case 7:
        ruler->setIndents({s.value(-100, 400), s.value(-100, 400), s.value(-100, 400)});
        break;
      case 8:
      case 9: {
        QList<TabStop> stops;
        for (int i = s.number(0, 8); i > 0; --i)
          stops.append({s.value(-50, 500), static_cast<QZirvRuler::TabStyle>(s.number(0, 3))});
        ruler->setTabStops(stops);
        break;
      }
      case 10:
        ruler->setNewTabStyle(static_cast<QZirvRuler::TabStyle>(s.number(0, 3)));
        break;
      case 11:
        ruler->setDragReadoutEnabled(s.chance(50));
        break;
      case 12:
        ruler->setUseRichEdit(s.chance(50));
        break;
      case 13: {
        const int width = s.number(1, 690);
        ruler->resize(halfColumns() ? width : std::max(2, width & ~1), ruler->height());
        break;
      }
      case 14:
        ruler->clearTabs();
        break;
      default:
        ruler->setCurrentItem(s.number(-1, ruler->tabCount() + 3));
        break;
    }
  }

  std::unique_ptr<QWidget> window;
  QZirvRuler* ruler;  // owned by the window
  QLineEdit* other;
};

TEST_F(WidgetStorm, PixelsStayAFreshRender) {
  const int steps = stepsPerSeed();
  for (const unsigned seed : seeds()) {
    Storm s(seed);
    if (seed != seeds().front()) build();
    long pixelChecks = 0;
    bool found = false;
    for (int step = 0; step < steps && !found; ++step) {
      const std::string before = describe(*ruler);
      if (s.chance(25)) {
        dropFrame(*ruler, *other);
        if (!m_down) propertyStep(s);
      } else {
        userStep(s, *window, *ruler, *other);
      }
      if (s.chance(5)) releaseIfDown(s, *ruler);
      std::string why;
      if (!reports.isEmpty()) {
        why = "the ruler reported: " + reports.join(" | ").toStdString();
      } else if (s.chance(34) || everyStep()) {
        ++pixelChecks;
        if (pixelsMatch(*window, *ruler, *other, why)) continue;
      } else {
        continue;
      }
      ADD_FAILURE() << "seed " << seed << ", step " << step << ": " << why
                    << "\nthe ruler before the step: " << before
                    << "\nand after it: " << describe(*ruler) << "\nthe last steps:\n"
                    << s.history();
      found = true;
    }
    releaseIfDown(s, *ruler);
    std::printf("widget storm at ratio %g, seed %u: %d steps, %ld pixel checks;%s\n",
                ruler->devicePixelRatioF(), seed, steps, pixelChecks, s.counts().c_str());
  }
}

// ---- The ruler bound to a text editor ---------------------------------------------------------

class BindingStorm : public StormFixture {
 protected:
  BindingStorm() : reference(new QZirvRuler) {
    reference->setUseRichEdit(true);
    build();
  }

  // A new window for each seed: a finding leaves its state behind.
  void build() {
    m_down = false;
    window = std::make_unique<QWidget>();
    ruler = new QZirvRuler(window.get());
    edit = new QTextEdit(window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ruler);
    layout->addWidget(edit);
    window->resize(700, 320);
    binding = new QZirvTextEditBinding(ruler, edit, window.get());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  ~BindingStorm() override { delete reference; }

  void writeParagraphs(Storm& s) {
    edit->clear();
    QTextCursor cursor(edit->document());
    for (int i = s.number(1, 6); i > 0; --i) {
      cursor.setBlockFormat(randomFormat(s));
      cursor.insertText(QStringLiteral("paragraph\twith\ttabs %1").arg(i));
      if (i > 1) cursor.insertBlock();
    }
    edit->document()->clearUndoRedoStacks();
  }

  QTextBlockFormat randomFormat(Storm& s) {
    QTextBlockFormat format;
    format.setLeftMargin(s.number(0, 300) / 2.0);
    format.setTextIndent(s.number(-100, 100) / 2.0);
    format.setRightMargin(s.number(0, 100));
    QList<Tab> tabs;
    for (int i = s.number(0, 5); i > 0; --i)
      tabs.append(Tab(s.number(0, 600), static_cast<QTextOption::TabType>(s.number(0, 3)),
                      s.chance(30) ? QChar(u'.') : QChar()));
    if (!tabs.isEmpty()) format.setTabPositions(tabs);
    return format;
  }

  QTextCursor randomCursor(Storm& s) {
    QTextCursor cursor(edit->document());
    const int end = edit->document()->characterCount() - 1;
    cursor.setPosition(s.number(0, end));
    if (s.chance(30)) cursor.setPosition(s.number(0, end), QTextCursor::KeepAnchor);
    return cursor;
  }

  void hostStep(Storm& s) {
    const int what = s.number(0, 12);
    s.note("host " + std::to_string(what));
    QTextCursor cursor = randomCursor(s);
    switch (what) {
      case 0:
      case 1:
        cursor.setBlockFormat(randomFormat(s));
        break;
      case 2:
        cursor.insertText(s.chance(30) ? QStringLiteral("\nnew") : QStringLiteral("text"));
        break;
      case 3:
        if (!cursor.hasSelection())
          cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, s.number(1, 30));
        cursor.removeSelectedText();
        break;
      case 4:
        edit->setTextCursor(cursor);
        break;
      case 5: {
        QList<TabStop> stops;
        for (int i = s.number(0, 4); i > 0; --i)
          stops.append({s.number(0, 400), static_cast<QZirvRuler::TabStyle>(s.number(0, 3))});
        binding->applyTabStops(stops);
        break;
      }
      case 6:
      case 7:
        edit->undo();
        break;
      case 8:
        edit->redo();
        break;
      case 9:
        if (s.chance(50))
          edit->document()->undo();
        else
          edit->document()->redo();
        break;
      case 10:
        ruler->setEnableTabStyles(s.chance(50));
        binding->refresh();
        break;
      case 11: {
        // At ratio 1.5 an odd width ends the window in half a device column (see
        // ZIRV_STORM_HALF_COLUMNS).
        const int width = s.number(200, 900);
        window->resize(halfColumns() ? width : width & ~1, 320);
        break;
      }
      default:
        if (s.chance(10)) writeParagraphs(s);
        break;
    }
  }

  void editorKeyStep(Storm& s) {
    const Qt::Key key =
        s.pick(std::vector<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                    Qt::Key_Home, Qt::Key_End, Qt::Key_Return, Qt::Key_Backspace,
                                    Qt::Key_Delete, Qt::Key_A, Qt::Key_Tab, Qt::Key_Z, Qt::Key_Y});
    Qt::KeyboardModifiers mods;
    if (key == Qt::Key_Z || key == Qt::Key_Y)
      mods = Qt::ControlModifier;                                    // undo and redo
    else if (s.chance(25) && (key != Qt::Key_Tab || framedMoves()))  // Backtab leaves the editor
      mods = Qt::ShiftModifier;
    s.note("editor-key " + QKeySequence(key | mods).toString().toStdString());
    QTest::keyClick(edit, key, mods);
  }

  // What the ruler shows for the paragraph where the cursor is, as a ruler of the same mode
  // holds it: the binding's conversions to whole points, the ruler's own ordering of the stops.
  bool showsTheParagraph(std::string& why) {
    const QTextBlock block = edit->document()->findBlock(edit->textCursor().selectionStart());
    const QTextBlockFormat f = block.blockFormat();
    const qreal dpi = binding->dpi();
    const auto points = [dpi](qreal pixels) {
      return static_cast<int>(std::clamp(std::round(pixels * 72.0 / dpi), -1e6, 1e6));
    };
    const int body = points(f.leftMargin());
    const int first = points(f.leftMargin() + f.textIndent());
    reference->setEnableTabStyles(ruler->enableTabStyles());
    reference->setIndents({body - first, points(f.rightMargin()), first});
    reference->setTabStops(binding->paragraphTabStops());
    // Without tab styles every stop is drawn and acts as a left one, whatever style its entry
    // kept from before.
    const auto stops = [this](const QZirvRuler& r) {
      QList<TabStop> list = r.tabStops();
      if (!ruler->enableTabStyles())
        for (TabStop& stop : list)
          stop.style = QZirvRuler::LeftTab;
      return list;
    };
    // Two of the paragraph's stops at one whole point are one entry of a list set afresh, and
    // two after a drag put one where the other stands (the binding writes both): either is the
    // paragraph's.
    QList<TabStop> listed = binding->paragraphTabStops();
    std::stable_sort(listed.begin(), listed.end(),
                     [](const TabStop& a, const TabStop& b) { return a.position < b.position; });
    if (!ruler->enableTabStyles())
      for (TabStop& stop : listed)
        stop.style = QZirvRuler::LeftTab;
    if (ruler->indents() == reference->indents() &&
        (stops(*ruler) == stops(*reference) || stops(*ruler) == listed))
      return true;
    const auto text = [](const QZirvRuler& r) {
      std::string t = std::to_string(r.indents().leftIndent) + "," +
                      std::to_string(r.indents().rightIndent) + "," +
                      std::to_string(r.indents().firstIndent) + " tabs";
      for (const TabStop& stop : r.tabStops())
        t += " " + std::to_string(stop.position) + "/" + std::to_string(stop.style);
      return t;
    };
    why = "the ruler shows " + text(*ruler) + ", paragraph " + std::to_string(block.blockNumber()) +
          " is " + text(*reference);
    return false;
  }

  std::unique_ptr<QWidget> window;
  QZirvRuler* ruler;  // owned by the window
  QTextEdit* edit;
  QZirvRuler* reference;  // never shown
  QZirvTextEditBinding* binding = nullptr;
};

TEST_F(BindingStorm, TheRulerShowsTheParagraphAtTheCursor) {
  const int steps = stepsPerSeed();
  for (const unsigned seed : seeds()) {
    Storm s(seed);
    if (seed != seeds().front()) build();
    writeParagraphs(s);
    long paragraphChecks = 0;
    long pixelChecks = 0;
    bool found = false;
    for (int step = 0; step < steps && !found; ++step) {
      const std::string before = describe(*ruler);
      const int kind = s.number(0, 9);
      if (kind < 4)
        userStep(s, *window, *ruler, *edit);
      else if (kind < 7) {
        dropFrame(*ruler, *edit);
        hostStep(s);
      } else {
        dropFrame(*ruler, *edit);  // the binding follows the editor's keys
        editorKeyStep(s);
      }
      if (s.chance(10)) releaseIfDown(s, *ruler);
      settle();
      std::string why;
      const bool atRest = !m_down;  // during a drag the ruler shows the drag, not the paragraph
      if (!reports.isEmpty()) {
        why = "the ruler reported: " + reports.join(" | ").toStdString();
      } else if (atRest && (++paragraphChecks, !showsTheParagraph(why))) {
      } else if ((s.chance(20) || everyStep()) &&
                 (++pixelChecks, !pixelsMatch(*window, *ruler, *edit, why))) {
      } else {
        continue;
      }
      ADD_FAILURE() << "seed " << seed << ", step " << step << ": " << why
                    << "\nthe ruler before the step: " << before
                    << "\nand after it: " << describe(*ruler) << "\nthe last steps:\n"
                    << s.history();
      found = true;
    }
    releaseIfDown(s, *ruler);
    std::printf(
        "binding storm at ratio %g, seed %u: %d steps, %ld paragraph and %ld pixel "
        "checks;%s\n",
        ruler->devicePixelRatioF(), seed, steps, paragraphChecks, pixelChecks, s.counts().c_str());
  }
}

}  // namespace
