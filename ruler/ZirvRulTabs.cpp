// SPDX-License-Identifier: MIT
// The tab stop list: positions as 8-digit hexadecimal texts, styles in the object slots.
#include <ZirvRuler/ZirvRul01.h>

#include "ZirvRulTabIndex.h"

namespace zirv {

// One entry read from its text; the walks along the list search the index instead.
Integer TZirvRuler::TabPosition(Integer Index) const {
  return HexToInt(FTabs->Get(Index));
}

TTabIndex& TZirvRuler::TabIndex() const {
  FTabIndex->Update(*FTabs);
  return *FTabIndex;
}

void TZirvRuler::SetTabList(const TStringList& Value) {
  FTabs->Assign(Value);
  FTabs->SetSorted(true);
  if (!FEnableTabStyles)
    for (Integer i = 0; i < FTabs->Count(); ++i)
      FTabs->PutObject(i, tsLeft);
  Invalidate();
}

Integer TZirvRuler::GetTabCount() const {
  return FTabs->Count();
}

Integer TZirvRuler::GetTabPos(Integer Index) const {
  if (Index >= FTabs->Count()) return 0;
  const Integer twips = TabPosition(Index);  // a negative index raises the list's error
  return TwipsToPosition(twips);
}

void TZirvRuler::GetTabPositions(std::vector<Integer>& Positions) const {
  const TTabIndex& index = TabIndex();
  Positions.resize(static_cast<std::size_t>(FTabs->Count()));
  for (const TTabIndex::TEntry& entry : index.All())
    Positions[static_cast<std::size_t>(entry.Index)] = TwipsToPosition(entry.Position);
  if (!index.Complete(*FTabs)) TabPosition(index.FirstUnreadable());  // raises, as reading it does
}

void TZirvRuler::SetTabPos(Integer Index, Integer Value) {
  const std::string text = TabEntryText(PositionToTwips(Value));
  if (Index < 0) {
    FTabs->Get(Index);  // refused with the list's index error; nothing has changed
    return;
  }
  if (Index < FTabs->Count()) {
    FTabs->SetSorted(false);
    FTabs->Put(Index, text);
  } else {
    FTabs->AddObject(text, tsLeft);
  }
}

void TZirvRuler::ClearTabs() {
  FTabs->Clear();
  Invalidate();
}

}  // namespace zirv
