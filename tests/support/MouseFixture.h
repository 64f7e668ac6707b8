// SPDX-License-Identifier: MIT
// A painted ruler on a headless host, with both events recorded: every mouse test starts here.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <ZirvRuler/SysUtils.h>
#include "NullCanvas.h"
#include "RulerFixture.h"

namespace zirv {

// Names a table-driven case by its Name field.
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& Info) {
  return Info.param.Name;
}

struct TTab {
  Integer Pos = 0;  // twips
  TObjectSlot Slot = tsLeft;
};

using TPositions = std::vector<Integer>;
using TEvents = std::vector<std::string>;

class MouseTest : public RulerTest {
 protected:
  MouseTest() {
    ruler.SetOnIndentsChange([this](TObject& Sender, TIndents I) {
      Record(Sender, "Indents(" + IntToStr(I.LeftIndent) + "," + IntToStr(I.RightIndent) + "," +
                         IntToStr(I.FirstIndent) + ")");
    });
    ruler.SetOnTabsChange([this](TObject& Sender) { Record(Sender, "Tabs"); });
    Paint();
  }

  // A press reaches the strip only once it has been painted.
  void Paint() {
    TNullCanvas canvas;
    host.Paint(canvas);
  }

  // The host's tab list, assigned as a host does it (sorted, styles cleared unless enabled).
  void SetTabs(std::initializer_list<TTab> Tabs) {
    TStringList list;
    for (const TTab& tab : Tabs)
      list.AddObject(IntToHex(tab.Pos, 8), tab.Slot);
    ruler.SetTabList(list);
    host.ResetInvalidateCount();
  }
  // Entries put straight into the ruler's list, in this order and in the list's current mode.
  void AddEntries(std::initializer_list<std::string_view> Texts) {
    for (const std::string_view text : Texts)
      ruler.GetTabList().AddObject(text, tsLeft);
  }

  // Stored form, twips, whatever the unit mode.
  void SetStoredIndents(const TIndents& Value) {
    const bool richEdit = ruler.UseRichEdit();
    ruler.SetUseRichEdit(false);
    ruler.SetIndents(Value);
    ruler.SetUseRichEdit(richEdit);
    Paint();
    host.ResetInvalidateCount();
  }

  TPositions Positions() const {
    TPositions positions;
    for (Integer i = 0; i < ruler.GetTabCount(); ++i)
      positions.push_back(HexToInt(ruler.GetTabList().Get(i)));
    return positions;
  }
  TObjectSlot Slot(Integer Index) const { return ruler.GetTabList().GetObject(Index); }
  bool Sorted() const { return ruler.GetTabList().Sorted(); }

  void Click(Integer X, Integer Y) {
    host.MouseDown(X, Y);
    host.MouseUp(X, Y);
  }

  TEvents events;

 private:
  void Record(TObject& Sender, std::string What) {
    events.push_back(&Sender == &ruler ? std::move(What) : "foreign sender");
  }
};

}  // namespace zirv
