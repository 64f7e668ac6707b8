// SPDX-License-Identifier: MIT
// The keyboard's items of the ruler, as on the desktop: the first-line, left and right indent
// markers (items 0, 1 and 2) and the tab stops in position order (3 and up), one of them current.
// Every key is the mouse gesture that does the same edit (a press on the item, a move, a
// release), found through the core's own queries, so that a key fires what that gesture fires.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <ZirvRuler/ZirvRul01.h>

namespace zirv::web {

// Twips in units of UnitLength with two decimals ("1.25").
std::string Hundredths(Integer Twips, Integer UnitLength);

class WebItems {
 public:
  static constexpr int kMarkers = 3;
  // Sends a left-button message of a gesture at (X, Y); false when an error ended the gesture.
  using Send = std::function<bool(Cardinal Msg, Integer X, Integer Y, bool Fine)>;

  WebItems(TZirvRuler& Ruler, Send Send) : FRuler(Ruler), FSend(std::move(Send)) {}

  int Count() const { return kMarkers + FRuler.GetTabCount(); }
  int Current() const { return FCurrent; }
  // Held within the items; returns whether it changed.
  bool SetCurrent(int Index);
  bool IsTab(int Index) const { return Index >= kMarkers && Index < Count(); }

  // "Left indent", "Centre tab stop 2"; "1.25 inches".
  std::string Name(int Index) const;
  std::string ValueText(int Index) const;
  // In the ruler's unit, and as far as a drag takes the item either way.
  double Value(int Index) const;
  double Minimum(int Index) const;
  double Maximum(int Index) const;
  TRect ItemRect(int Index) const;

  // Keys of the desktop's table by their names in KeyboardEvent.key; whether the key was taken.
  bool Key(const std::string& Key, bool Alt);

  // The item a press at P takes becomes current (a tab stop before the markers it overlaps).
  void Press(Integer X, Integer Y);
  // Around a mouse release: a tab pressed and current is found again once the list is sorted.
  void BeforeRelease();
  void AfterRelease();

 private:
  struct Part {
    TDragPart Part;
    Integer Index;
  };
  Part PartOf(int Index) const;
  Integer Position(int Index) const;
  Integer Reach(int Index, int Direction) const;
  std::optional<TPoint> PressPoint(int Index) const;
  std::optional<Integer> ColumnPast(int Index, int Direction, bool Fine) const;
  std::string EntryText(int Index) const;
  void Refind(const std::string& Text, int Fallback);
  bool DragTo(int Index, Integer X, bool Fine);
  bool StepBy(int Index, int Direction, bool Fine);
  bool ToLimit(int Index, int Direction);
  bool InsertTab();
  bool RemoveTab(int Index);
  bool CycleStyle(int Index);

  TZirvRuler& FRuler;
  Send FSend;
  int FCurrent = 0;
  int FPressedTab = -1;
  int FPressedCount = 0;
  std::string FPressedText;
};

}  // namespace zirv::web
