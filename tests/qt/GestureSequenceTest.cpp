// SPDX-License-Identifier: MIT
// Whole gestures with every signal they send, in order: the table the web element's browser tests
// (web/test/gestures.test.mjs) hold the element to, so that both front ends of the core answer
// the same gesture alike.
#include <string>
#include <vector>

#include "InteractionFixture.h"

namespace {

// Plays each mouse gesture against a live ruler and compares the full log of its signals with an
// expected list. The fixture's handlers turn each signal they hear into one line of text and
// append it to a shared vector. The test walks a table of cases, puts the ruler back to one
// starting state, empties the log, and then presses, moves and releases. Since the whole vector is
// compared, a missing, repeated or reordered signal fails the case.
struct SequenceCase {
  const char* name;
  QPoint press;
  std::vector<QPoint> moves;
  QPoint release;
  std::vector<std::string> expected;
};

// The text runs first line, left, right, while the braces given to setIndents run left, right,
// first line: {0, 18, 90} reads as "90,0,18".
std::string indentsText(const char* name, const QZirvRuler::Indents& i) {
  return std::string(name) + " " + std::to_string(i.firstIndent) + "," +
         std::to_string(i.leftIndent) + "," + std::to_string(i.rightIndent);
}

// Tab styles on; the left indent and the first line at 1.25 in (column 140), the right indent
// 0.25 in; a left tab at 1 in and a right tab at 2 in.
class GestureSequenceTest : public InteractionTest {
 protected:
  GestureSequenceTest() {
    ruler->setEnableTabStyles(true);
    ruler->setIndents({0, 18, 90});
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::RightTab}});
    ruler->repaint();
    QObject::connect(ruler, &QZirvRuler::indentsChanging, [this](const QZirvRuler::Indents& i) {
      seen.push_back(indentsText("indentschanging", i));
    });
    QObject::connect(ruler, &QZirvRuler::indentsChanged, [this](const QZirvRuler::Indents& i) {
      seen.push_back(indentsText("indentschange", i));
    });
    QObject::connect(ruler, &QZirvRuler::tabsChanged, [this] {
      std::string text = "tabschange";
      // The stops are read back from the ruler inside the handler, so the log shows the list as it
      // stands when the signal arrives.
      for (const QZirvRuler::TabStop& t : ruler->tabStops())
        text += " " + std::to_string(t.position) + ":" + std::to_string(int(t.style));
      seen.push_back(text);
    });
    QObject::connect(ruler, &QZirvRuler::tabMoving, [this](int index, int position) {
      seen.push_back("tabmoving " + std::to_string(index) + " " + std::to_string(position));
    });
    QObject::connect(ruler, &QZirvRuler::tabRemoving,
                     [this](int index) { seen.push_back("tabremoving " + std::to_string(index)); });
    QObject::connect(ruler, &QZirvRuler::dragFinished, [this] { seen.push_back("dragfinished"); });
  }

  std::vector<std::string> seen;
};

TEST_F(GestureSequenceTest, EachGestureSendsItsSignalsInOrder) {
  // Columns become points by way of the 180-twip grid. Column 148 is 128 * 15 = 1920 twips, which
  // rounds to 1980, or 99 points; 149 and 156 land there too and add no line, and 160 gives 108.
  const std::vector<SequenceCase> cases = {
      {"the left marker",
       {140, 22},
       {{148, 22}, {149, 22}, {156, 22}, {160, 22}},
       {160, 22},
       {"indentschanging 99,0,18", "indentschanging 108,0,18", "indentschange 108,0,18",
        "tabschange 144:1", "dragfinished"}},
      {"the first-line marker alone",
       {140, 3},
       {{160, 3}},
       {160, 3},
       {"indentschanging 108,-18,18", "indentschange 108,-18,18", "dragfinished"}},
      {"a tab moved and left on the ruler",
       {116, 13},
       {{150, 13}},
       {150, 13},
       {"tabmoving 0 99", "tabschange 99:0 144:1", "dragfinished"}},
      {"a tab moved, then off the ruler",
       {209, 13},
       {{215, 13}, {221, 13}, {222, 13}, {233, 13}, {233, 60}},
       {233, 60},
       {"tabmoving 1 153", "tabmoving 1 162", "tabremoving 1", "tabschange 72:0", "dragfinished"}},
      {"a click on the strip", {300, 8}, {}, {300, 8}, {"tabschange 72:0 144:1 207:0"}},
      {"a click on a tab", {115, 13}, {}, {115, 13}, {"tabschange 72:1 144:1", "dragfinished"}},
      {"the right marker",
       {376, 17},
       {{300, 17}},
       {300, 17},
       {"indentschanging 90,0,78", "indentschange 90,0,78", "dragfinished"}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ruler->setIndents({0, 18, 90});
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::RightTab}});
    ruler->repaint();
    // Emptied after the reset, so that nothing the setters send counts towards the gesture.
    seen.clear();
    press(c.press);
    // With no moves the gesture is a plain click.
    for (const QPoint p : c.moves)
      move(p);
    release(c.release);
    EXPECT_EQ(seen, c.expected);
  }
}

}  // namespace
