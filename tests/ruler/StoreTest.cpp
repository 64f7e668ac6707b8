// SPDX-License-Identifier: MIT
#include <ZirvRuler/ZirvRulStore.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <utility>
#include <vector>

#include "RulerFixture.h"

namespace zirv {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Checks that a ruler written to form text by SaveRulerToText and read back by LoadRulerFromText
// has the same state, and that a form with an error raises EReadError and leaves the ruler
// untouched. The fixture pairs the ruler to be saved with a second one, copy, and with a table of
// names in which the loader finds menus and event handlers. RulerSnapshot gathers a whole ruler
// into one comparable value, used both to compare the two rulers and to compare one ruler before
// and after a refused load. Tables of cases drive the round trips and the refusals.
class TTestMenu : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  // Showing the menu does nothing, since the tests only need a named object that is a TPopupMenu.
  void Popup(TCustomControl&, Integer, Integer) override {}
};

// Everything of a ruler that can be read, through its interface and its inspector.
struct RulerSnapshot {
  // The host must be the one attached to r, because the repaint count is read from it and not from
  // the ruler.
  explicit RulerSnapshot(TZirvRuler& r, const THeadlessHost& host)
      : leftOffset(r.GetLeftOffset()),
        rulerWidth(r.GetRulerWidth()),
        scroll(r.GetScroll()),
        indents(r.GetIndents()),
        units(r.Units()),
        twipsPerPixel(r.TwipsPerPixel()),
        defTabPos(r.DefTabPos()),
        useRichEdit(r.UseRichEdit()),
        enableTabStyles(r.EnableTabStyles()),
        align(r.Align()),
        popupMenu(r.PopupMenu()),
        onIndentsChange(static_cast<bool>(r.OnIndentsChange())),
        onTabsChange(static_cast<bool>(r.OnTabsChange())),
        name(r.Name()),
        bounds{r.Left(), r.Top(), r.Width(), r.Height()},
        invalidates(host.InvalidateCount()),
        sorted(r.GetTabList().Sorted()) {
    // The inspector gives the stored twips where the interface may give pixels. Both are kept
    // because rounding hides differences: 4 stored twips at 15 twips per pixel read as 0 pixels,
    // just as 0 twips do.
    const TZirvRulerInspector s{r};
    fields = {s.LeftOffset(), s.Scroll(), s.RulerWidth(), s.DragTab()};
    storedIndents = s.Indents();
    flags = {s.DragFirst(), s.DragLeft(), s.DragRight(), s.NewTab(), s.TabRemoved()};
    rects = {s.RulerRect(), s.FirstRect(), s.LeftRect(), s.RightRect(), s.TabRect()};
    // Entries are taken as raw text and slot in list order, so a changed spelling, style or order
    // makes two snapshots differ.
    for (Integer i = 0; i < r.GetTabCount(); ++i)
      tabs.emplace_back(r.GetTabList().Get(i), r.GetTabList().GetObject(i));
  }
  // The defaulted comparison covers each member, so a member added later is compared without
  // further work, but it must itself have an ==.
  friend bool operator==(const RulerSnapshot&, const RulerSnapshot&) = default;

  Integer leftOffset, rulerWidth, scroll;
  TIndents indents;
  TRLUnit units;
  Integer twipsPerPixel, defTabPos;
  bool useRichEdit, enableTabStyles;
  TAlign align;
  TPopupMenu* popupMenu;
  // Only whether a handler is set is recorded. Two different handlers compare equal here, so tests
  // that care which one is bound have to call it.
  bool onIndentsChange, onTabsChange;
  std::string name;
  std::vector<Integer> bounds;
  // Comparing the count makes a refused load fail the test even if it only asked for a repaint.
  int invalidates;
  bool sorted;
  std::vector<Integer> fields;
  TIndents storedIndents;
  std::vector<bool> flags;
  std::vector<TRect> rects;
  std::vector<std::pair<std::string, TObjectSlot>> tabs;
};

class StoreTest : public RulerTest {
 protected:
  // The ruler named NotAMenu lets a form refer to a component that exists but has the wrong class.
  // The handlers count their calls, so a test can tell which one a restored event reaches.
  StoreTest() {
    copyHost.SetClientWidth(500);
    menu.SetName("PopupMenu1");
    names.AddComponent(menu);
    names.AddComponent("NotAMenu", other);
    names.AddMethod<TIndentsEvent>("ZirvRuler1IndentsChange",
                                   [this](TObject&, TIndents) { ++indentsChanges; });
    names.AddMethod<TNotifyEvent>("ZirvRuler1TabsChange", [this](TObject&) { ++tabsChanges; });
  }

  // Saves the fixture's ruler and restores the form onto a new one.
  std::string SaveAndRestore() {
    // The text is returned as well, so that a test can check the written form together with the
    // ruler restored from it.
    const std::string text = SaveRulerToText(ruler, &names);
    LoadRulerFromText(copy, text, &names);
    return text;
  }

  // Declared before copyHost, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the ruler outlives its host.
  TZirvRuler copy{nullptr};
  THeadlessHost copyHost{copy};
  TTestMenu menu{nullptr};
  TZirvRuler other{nullptr};
  TFormNames names;
  int indentsChanges = 0;
  int tabsChanges = 0;
};

// LeftOffset is written because it reads 0 while its declared default is 4. RulerWidth and Units
// are written even with the values a new ruler starts with.
TEST_F(StoreTest, ANewRulerStoresLeftOffsetRulerWidthAndUnits) {
  EXPECT_EQ(SaveRulerToText(ruler),
            "object ZirvRuler1: TZirvRuler\n"
            "  LeftOffset = 0\n"
            "  RulerWidth = 0\n"
            "  Units = rlInch\n"
            "end\n");
}

// No name table is passed, so the handler names come from the ruler itself: its name plus the
// event's name without "On", as in Ruler2 and IndentsChange giving Ruler2IndentsChange.
TEST_F(StoreTest, AlignPopupMenuAndEventsAreStoredOnlyWhenSet) {
  ruler.SetName("Ruler2");
  ruler.SetAlign(alTop);
  ruler.SetPopupMenu(&menu);
  ruler.SetOnIndentsChange([](TObject&, TIndents) {});
  ruler.SetOnTabsChange([](TObject&) {});
  EXPECT_EQ(SaveRulerToText(ruler),
            "object Ruler2: TZirvRuler\n"
            "  Align = alTop\n"
            "  PopupMenu = PopupMenu1\n"
            "  LeftOffset = 0\n"
            "  RulerWidth = 0\n"
            "  Units = rlInch\n"
            "  OnIndentsChange = Ruler2IndentsChange\n"
            "  OnTabsChange = Ruler2TabsChange\n"
            "end\n");
}

TEST_F(StoreTest, APropertyAtItsDeclaredDefaultIsLeftOut) {
  ruler.SetLeftOffset(4);  // reads 4 pixels, the declared default
  ruler.SetUseRichEdit(false);
  // The spacing is moved away from 720 and back, which shows that the current value decides what
  // is left out, not whether the property was ever set. Twips mode is on meanwhile because
  // rich-edit mode refuses the change.
  ruler.SetDefTabPos(360);
  ruler.SetDefTabPos(720);
  ruler.SetUseRichEdit(true);
  const std::string text = SaveRulerToText(ruler);
  EXPECT_THAT(text, Not(HasSubstr("LeftOffset")));
  EXPECT_THAT(text, Not(HasSubstr("DefTabPos")));
  EXPECT_THAT(text, HasSubstr("RulerWidth = 0"));
}

// The left offset of a new ruler, 4 twips, reads 0 pixels: the form carries 0, not the default.
TEST_F(StoreTest, ANewRulerComesBackWithAZeroLeftOffset) {
  SaveAndRestore();
  // The source ruler still stores 4 twips, so this is a case where the restored ruler differs from
  // the saved one in stored twips.
  EXPECT_EQ(TZirvRulerInspector{copy}.LeftOffset(), 0);
}

struct RoundTrip {
  const char* what;
  bool useRichEdit;
  Integer twipsPerPixel;
  // Given in the units of the interface: pixels in rich-edit mode, twips otherwise. The same holds
  // for rulerWidth.
  Integer leftOffset;
  Integer rulerWidth;
  TRLUnit units;
  Integer defTabPos;  // twips mode only: rich-edit mode refuses it
  // The twips expected inside the restored ruler. In rich-edit mode that is pixels times the
  // scale, so 5 pixels at 12 twips per pixel give 60; in twips mode it is the number as given.
  Integer storedLeftOffset;
  Integer storedRulerWidth;
};
// gtest names each case in its listing by this, instead of the raw bytes.
void PrintTo(const RoundTrip& Case, std::ostream* Out) {
  *Out << Case.what;
}

// StoreTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class StoreRoundTrip : public StoreTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(StoreRoundTrip, BringsTheRulerBackAsItWasSaved) {
  const RoundTrip& c = GetParam();
  ruler.SetUseRichEdit(false);
  // A zero in the table means that the spacing keeps its default. This has to run before the
  // case's own mode is set, while the ruler is still in twips mode.
  if (c.defTabPos) ruler.SetDefTabPos(c.defTabPos);
  ruler.SetUseRichEdit(c.useRichEdit);
  ruler.SetTwPPix(c.twipsPerPixel);
  // The mode and the scale must be in place by now, because the setter converts with them: 4
  // pixels at 15 twips per pixel are stored as 60.
  ruler.SetLeftOffset(c.leftOffset);
  ruler.SetRulerWidth(c.rulerWidth);
  ruler.SetUnit(c.units);
  ruler.SetEnableTabStyles(true);
  ruler.SetAlign(alClient);
  ruler.SetPopupMenu(&menu);
  ruler.SetOnTabsChange([](TObject&) {});

  SaveAndRestore();
  EXPECT_EQ(TZirvRulerInspector{copy}.LeftOffset(), c.storedLeftOffset);
  EXPECT_EQ(TZirvRulerInspector{copy}.RulerWidth(), c.storedRulerWidth);
  RulerSnapshot restored(copy, copyHost);
  RulerSnapshot saved(ruler, host);
  restored.invalidates = saved.invalidates;  // the writers' repaints are no state
  EXPECT_TRUE(restored == saved);
  EXPECT_EQ(copy.DefTabPos(), ruler.DefTabPos());
  ASSERT_TRUE(copy.OnTabsChange());
  // The saved ruler's handler does nothing, so a count of 1 can only come from the handler found
  // by name during the load.
  copy.OnTabsChange()(copy);
  EXPECT_EQ(tabsChanges, 1);
}

// Restored before the mode and the scale, LeftOffset 60 of a twips-mode ruler would be taken as
// 60 pixels, 900 twips; 5 pixels at 12 twips per pixel as 75 twips. LeftOffset 4 pixels is the
// declared default and is left out of the form: it must not come back as the constructor's 4
// twips, 0 pixels. A spacing given in twips mode stays when the ruler returns to rich-edit mode.
INSTANTIATE_TEST_SUITE_P(
    BothModesAndScales, StoreRoundTrip,
    ::testing::Values(RoundTrip{"RichEdit15", true, 15, 4, 400, rlCm, 0, 60, 6000},
                      RoundTrip{"Twips15", false, 15, 60, 6000, rlInch, 500, 60, 6000},
                      RoundTrip{"RichEdit12", true, 12, 5, 300, rlInch, 0, 60, 3600},
                      RoundTrip{"Twips12", false, 12, 61, 6001, rlCm, 360, 61, 6001},
                      RoundTrip{"RichEditAfterTwipsSpacing", true, 12, -3, 0, rlCm, 1000, -36, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// Applied line by line, a RulerWidth of 6000 would be taken as pixels at the scale of 15 and
// stored as 90000 twips. The mode and the scale therefore have to take effect before the measures,
// although they stand last.
TEST_F(StoreTest, TheModeAndScaleApplyWhereverTheFormPutsThem) {
  LoadRulerFromText(copy,
                    "object ZirvRuler1: TZirvRuler\n"
                    "  LeftOffset = 60\n"
                    "  RulerWidth = 6000\n"
                    "  Units = rlInch\n"
                    "  TwipsPerPixel = 12\n"
                    "  UseRichEdit = False\n"
                    "end\n");
  EXPECT_EQ(TZirvRulerInspector{copy}.LeftOffset(), 60);
  EXPECT_EQ(TZirvRulerInspector{copy}.RulerWidth(), 6000);
  EXPECT_EQ(copy.TwipsPerPixel(), 12);
  EXPECT_FALSE(copy.UseRichEdit());
}

// A well-formed number that a setter refuses raises no error, unlike text of the wrong type; the
// property keeps its value. With the scale still 15, the LeftOffset of 3 pixels is stored as 45
// twips.
TEST_F(StoreTest, AValueTheWriterRefusesIsDropped) {
  LoadRulerFromText(copy,
                    "object ZirvRuler1: TZirvRuler\n"
                    "  LeftOffset = 3\n"
                    "  RulerWidth = 0\n"
                    "  Units = rlCm\n"
                    "  TwipsPerPixel = 0\n"
                    "  DefTabPos = 0\n"
                    "end\n");
  EXPECT_EQ(copy.TwipsPerPixel(), 15);
  EXPECT_EQ(copy.DefTabPos(), 720);
  EXPECT_EQ(TZirvRulerInspector{copy}.LeftOffset(), 45);  // the rest of the form still applies
  EXPECT_EQ(copy.Units(), rlCm);

  LoadRulerFromText(copy, "object ZirvRuler1: TZirvRuler\n  TwipsPerPixel = -5\nend\n");
  EXPECT_EQ(copy.TwipsPerPixel(), 15);
}

TEST_F(StoreTest, HandlersAreBoundByName) {
  ruler.SetOnIndentsChange([](TObject&, TIndents) {});
  ruler.SetOnTabsChange([](TObject&) {});
  const std::string text = SaveAndRestore();
  EXPECT_THAT(text, HasSubstr("  OnIndentsChange = ZirvRuler1IndentsChange\n"));
  ASSERT_TRUE(copy.OnIndentsChange());
  ASSERT_TRUE(copy.OnTabsChange());
  // Each event is called once and must raise its own counter to 1, which would also reveal two
  // bindings swapped.
  copy.OnIndentsChange()(copy, TIndents{});
  copy.OnTabsChange()(copy);
  EXPECT_EQ(indentsChanges, 1);
  EXPECT_EQ(tabsChanges, 1);
}

struct BadRulerForm {
  const char* what;
  const char* body;  // between valid properties that change the ruler and the end
  int line;
  // As the message spells it, which is the declared spelling even where the form wrote leftoffset.
  // Empty when no property name is to be checked.
  const char* property;
  const char* reason;
};

const BadRulerForm kBadRulerForms[] = {
    {"truncated", "", 5, "LeftOffset", "ends before its 'end'"},
    {"truncated in a line", "  RulerWi", 5, "RulerWi", "'=' expected"},
    {"missing end", "  Units = rlCm\n", 6, "Units", "ends before its 'end'"},
    {"unknown property", "  Scroll = 5\nend\n", 5, "Scroll", "no such published property"},
    {"tab list is not published", "  TabList = 0\nend\n", 5, "TabList", "no such published"},
    {"word for a number", "  RulerWidth = wide\nend\n", 5, "RulerWidth", "not of type Integer"},
    {"ordinal for Units", "  Units = 1\nend\n", 5, "Units", "not of type TRLUnit"},
    {"unknown Units", "  Units = rlMm\nend\n", 5, "Units", "not of type TRLUnit"},
    {"unknown Align", "  Align = alMiddle\nend\n", 5, "Align", "not of type TAlign"},
    {"number for a Boolean", "  EnableTabStyles = 1\nend\n", 5, "EnableTabStyles", "Boolean"},
    {"above the 32-bit range", "  RulerWidth = 2147483648\nend\n", 5, "RulerWidth", "32-bit"},
    {"below the 32-bit range", "  DefTabPos = -2147483649\nend\n", 5, "DefTabPos", "32-bit"},
    {"given twice", "  leftoffset = 8\nend\n", 5, "LeftOffset", "twice, first on line 4"},
    {"trailing garbage", "end\ngarbage\n", 6, "", "text after 'end'"},
    {"unknown menu", "  PopupMenu = PopupMenu2\nend\n", 5, "PopupMenu", "no component named"},
    {"not a menu", "  PopupMenu = NotAMenu\nend\n", 5, "PopupMenu", "is not a TPopupMenu"},
    {"unknown handler", "  OnTabsChange = Ruler9TabsChange\nend\n", 5, "OnTabsChange",
     "no handler named 'Ruler9TabsChange'"},
    {"handler of the other event", "  OnTabsChange = ZirvRuler1IndentsChange\nend\n", 5,
     "OnTabsChange", "is not a TNotifyEvent"},
};

TEST_F(StoreTest, ABadFormIsRefusedAndTheRulerStaysExactlyAsItWas) {
  // The name differs from the one in the form's header, and the following lines move other
  // properties off their initial values, so a load that renames or resets the ruler before failing
  // is noticed.
  ruler.SetName("Ruler2");
  ruler.SetLeftOffset(7);
  ruler.SetIndents(TIndents{18, 36, 36});
  ruler.SetTabPos(0, 144);
  ruler.SetOnTabsChange([](TObject&) {});
  const RulerSnapshot before(ruler, host);
  for (const BadRulerForm& c : kBadRulerForms) {
    SCOPED_TRACE(c.what);
    // These three properties are valid and would change the ruler. A loader that applied them as
    // it read would leave them behind when the body turns out to be bad.
    const std::string text = std::string("object ZirvRuler1: TZirvRuler\n") +
                             "  UseRichEdit = False\n  TwipsPerPixel = 12\n  LeftOffset = 99\n" +
                             c.body;
    try {
      LoadRulerFromText(ruler, text, &names);
      // A non-fatal failure, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_THAT(e.what(), HasSubstr("line " + std::to_string(c.line)));
      if (*c.property) {
        EXPECT_THAT(e.what(), HasSubstr(std::string("property ") + c.property));
      }
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
    EXPECT_TRUE(RulerSnapshot(ruler, host) == before) << "the ruler changed";
  }
}

// Pixels that fit 32 bits may still be twips that do not, at the scale the form restores.
TEST_F(StoreTest, PixelsTheRulerCannotHoldAsTwipsAreRefused) {
  ruler.SetLeftOffset(7);
  const RulerSnapshot before(ruler, host);
  struct Row {
    const char* body;
    // The full text of the error, compared for equality.
    const char* message;
  };
  // The limit at 15 twips per pixel lies between 143165576, which makes 2147483640 twips, and
  // 143165577, which makes 2147483655 and no longer fits. In the third row the scale that breaks
  // LeftOffset comes after it, yet the error names the LeftOffset line. In the last row LeftOffset
  // is absent, so its default is checked and the error points to the line of the end.
  const Row rows[] = {
      {"  LeftOffset = 1000000000\n",
       "line 2, property LeftOffset: 1000000000 pixels at 15 twips per pixel are beyond the "
       "32-bit range of twips"},
      {"  RulerWidth = -143165577\n",
       "line 2, property RulerWidth: -143165577 pixels at 15 twips per pixel are beyond the "
       "32-bit range of twips"},
      {"  LeftOffset = 3000\n  TwipsPerPixel = 1000000\n",
       "line 2, property LeftOffset: 3000 pixels at 1000000 twips per pixel are beyond the "
       "32-bit range of twips"},
      {"  TwipsPerPixel = 1000000000\n",
       "line 3, property LeftOffset: its default 4, left in force: 4 pixels at 1000000000 twips "
       "per pixel are beyond the 32-bit range of twips"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    try {
      LoadRulerFromText(ruler, std::string("object ZirvRuler1: TZirvRuler\n") + row.body + "end\n");
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.what(), std::string(row.message));
    }
    EXPECT_TRUE(RulerSnapshot(ruler, host) == before) << "the ruler changed";
  }

  // Twips are stored as they are; the largest pixels the scale holds come back exactly.
  LoadRulerFromText(copy,
                    "object ZirvRuler1: TZirvRuler\n  UseRichEdit = False\n"
                    "  LeftOffset = 1000000000\nend\n");
  // The same number was refused above as pixels; in twips mode nothing is multiplied, so it fits.
  EXPECT_EQ(copy.GetLeftOffset(), 1000000000);
  LoadRulerFromText(copy,
                    "object ZirvRuler1: TZirvRuler\n  LeftOffset = 143165576\n"
                    "  RulerWidth = -143165576\nend\n");
  EXPECT_EQ(copy.GetLeftOffset(), 143165576);
  EXPECT_EQ(copy.GetRulerWidth(), -143165576);
}

TEST_F(StoreTest, AFormOfAnotherClassIsRefused) {
  try {
    LoadRulerFromText(ruler, "object Form1: TForm\nend\n");
    ADD_FAILURE() << "accepted";
  } catch (const EReadError& e) {
    // The class stands in the header, so the error belongs to the first line.
    EXPECT_EQ(e.Line(), 1);
    EXPECT_THAT(e.what(), HasSubstr("TForm, not a TZirvRuler"));
  }
}

}  // namespace
}  // namespace zirv
