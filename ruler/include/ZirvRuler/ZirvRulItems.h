// SPDX-License-Identifier: MIT
/// \file
/// \brief The ruler's items for the keyboard and for assistive technology, toolkit-neutral.
///
/// \class zirv::TZirvRulerItems ZirvRuler/ZirvRulItems.h <ZirvRuler/ZirvRulItems.h>
/// \brief The first-line, left and right indent markers (items 0, 1 and 2) and the tab stops in
/// list order, which is position order (items 3 and up), one of them current.
///
/// Every edit is one mouse gesture synthesised through a send callback (a press on the item, a
/// move, a release), found with the ruler's own queries, so that the limits, the snapping, the
/// tabs a moved indent covers and the events are those of the mouse. An adapter maps its own keys
/// to TItemCommand, shows the focus and tells assistive technology; the names and texts here are
/// English, marked with ZIRV_TRANSLATE_NOOP for an adapter that translates them.
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <ZirvRuler/ZirvRul01.h>

/// Marks an English text that an adapter translates in the given context: it stands for the
/// text itself. Translation tools read it as Qt's QT_TRANSLATE_NOOP.
#define ZIRV_TRANSLATE_NOOP(Context, Text) Text

namespace zirv {

/// The translation context of the items' texts.
inline constexpr const char* kItemsTextContext = "ZirvRuler";

/// What a key does to the items; an adapter maps its keys to these.
enum TItemCommand : std::uint8_t {
  icStepLeft,    ///< the current item to the next grid position left (fine: the next pixel)
  icStepRight,   ///< the same, right
  icToStart,     ///< the current item as far left as a drag takes it
  icToEnd,       ///< the same, right
  icPrevious,    ///< the item before becomes current
  icNext,        ///< the item after becomes current
  icInsertTab,   ///< a tab stop one grid position right of the current item
  icRemoveTab,   ///< the current tab stop dragged off the ruler
  icCycleStyle,  ///< a click on the current tab stop (it cycles its style when styles are on)
};

class ZIRV_CORE_EXPORT TZirvRulerItems {
 public:
  /// The indent markers come first.
  static constexpr int kMarkers = 3;
  /// The composed name of a tab stop: the style's name ("Right tab") and its number from 1.
  static constexpr const char* kTabNameFormat =
      //: An accessible tab stop's name: the style's name ("Right tab") and the stop's number.
      ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 stop %2");

  /// Delivers one left-button message of a gesture (WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP)
  /// at client pixel (X, Y) the way the adapter delivers the mouse's; Fine: a move by whole
  /// pixels (MK_FINEMOVE). False when an error ended the gesture.
  using TSend = std::function<bool(Cardinal Msg, Integer X, Integer Y, bool Fine)>;

  /// The items of Ruler, edited through Send; the first-line indent is current.
  TZirvRulerItems(TZirvRuler& Ruler, TSend Send);
  virtual ~TZirvRulerItems();
  TZirvRulerItems(const TZirvRulerItems&) = delete;
  TZirvRulerItems& operator=(const TZirvRulerItems&) = delete;

  /// \name The items
  ///@{
  int Count() const { return kMarkers + FRuler.GetTabCount(); }
  int Current() const { return FCurrent; }
  /// Held within the items; true when the current item changed (CurrentChanged was called).
  bool SetCurrent(int Index);
  bool IsTab(int Index) const { return Index >= kMarkers && Index < Count(); }
  /// Twips from the zero point.
  Integer Position(int Index) const;
  /// In the ruler's unit (inches or centimetres), and as far as a drag takes the item either way.
  double Value(int Index) const;
  double Minimum(int Index) const;
  double Maximum(int Index) const;
  /// The grid step in the ruler's unit.
  double Step() const;
  /// Client pixels: the rectangle a press tests for the item; empty for no item.
  TRect ItemRect(int Index) const;
  /// The style a tab item is drawn and acts with (ShownTabStyle); tsLeft for any other item.
  TTabStyle TabStyle(int Index) const;
  /// The style tab entry Entry of Ruler is drawn and acts with: without tab styles every stop is
  /// a left one, and so is an entry whose slot names none of the four.
  static TTabStyle ShownTabStyle(const TZirvRuler& Ruler, Integer Entry);
  ///@}

  /// \name Names and texts (English; the formats and names are marked for translation)
  ///@{
  /// "First-line indent", "Left indent", "Right indent"; nullptr for any other index.
  static const char* MarkerName(int Index);
  /// "Left tab", "Right tab", "Centre tab", "Decimal tab".
  static const char* TabStyleName(TTabStyle Style);
  /// "Left indent", "Centre tab stop 2"; empty for no item.
  std::string Name(int Index) const;
  /// Twips in hundredths of a unit of UnitLength twips, exactly, half a hundredth rounded away
  /// from zero: the precision every value of the ruler is shown with.
  static std::int64_t HundredthsOf(Integer Twips, Integer UnitLength);
  /// The item's value in hundredths of the ruler's unit (HundredthsOf).
  std::int64_t Hundredths(int Index) const;
  /// Hundredths as a decimal number with a point: "-1.25"; Trim drops the trailing zeros of the
  /// fraction and a point left alone ("1.5", "2").
  static std::string DecimalText(std::int64_t Hundredths, bool Trim);
  /// "%1 inches" or "%1 centimetres": the shown value's format.
  const char* ValueFormat() const;
  /// The spoken value's format: "%1 inch" up to one inch, "%1 inches", or "%1 cm".
  const char* SpokenFormat(int Index) const;
  /// The value with two decimals and the unit: "1.25 inches", "2.54 centimetres".
  std::string ValueText(int Index) const;
  /// The value as a screen reader speaks it: no trailing zeros, the unit as said ("1.38
  /// inches", "0.5 inch", "3.25 cm").
  std::string SpokenValue(int Index) const;
  /// Format with "%1" and "%2" replaced by First and Second.
  static std::string Compose(const char* Format, const std::string& First,
                             const std::string& Second = {});
  ///@}

  /// \name The edits
  /// Each is one gesture, or nothing when the item cannot go where it is sent (at a limit, or
  /// where the mouse could not take it alone). True when a gesture was made.
  ///@{
  /// To the next grid position left (-1) or right (+1) that the host reads as another value;
  /// Fine: to the next such pixel.
  bool StepBy(int Index, int Direction, bool Fine = false);
  bool ToLimit(int Index, int Direction);
  /// To the column whose drag comes nearest to Value (in the ruler's unit).
  bool SetValue(int Index, double Value);
  /// A click on the strip one grid position right of the current item.
  bool InsertTab();
  bool RemoveTab(int Index);
  bool CycleStyle(int Index);
  /// A key's command on the current item; whether the key is taken. Nothing is taken while the
  /// pointer's own gesture is under way.
  bool Command(TItemCommand Command, bool Fine = false);
  ///@}

  /// \name The pointer's gestures
  ///@{
  /// The item a press at (X, Y) takes becomes current: a tab stop before the markers it overlaps.
  void Press(Integer X, Integer Y);
  /// Around a mouse release (or any message that may end a gesture): a tab pressed and current is
  /// current again wherever the release sorts it; one dragged off leaves the next current.
  void BeforeRelease();
  void AfterRelease();
  /// A gesture of the items is being sent.
  bool InGesture() const { return FInGesture; }
  ///@}

 protected:
  /// The pointer's own gesture is under way: an edit waits for its release, so that the two
  /// gestures do not run into each other in the ruler.
  virtual bool PointerGestureUnderWay() const { return false; }
  /// The current item changed to Index.
  virtual void CurrentChanged(int Index);
  /// A removal (icRemoveTab) or a style's click (icCycleStyle) of item Index is about to be sent.
  virtual void EditStarting(TItemCommand Command, int Index);
  /// The gesture of a removal or a style's click of item Index was sent, or the click of an
  /// insertion (icInsertTab), with Index the item current after it.
  virtual void EditDone(TItemCommand Command, int Index);

 private:
  struct TPart {
    TDragPart Part;
    Integer Index;
  };
  TPart PartOf(int Index) const;
  Integer Reach(int Index, int Direction) const;
  std::optional<TPoint> PressPoint(int Index) const;
  std::optional<Integer> ColumnPast(int Index, int Direction, bool Fine) const;
  std::optional<Integer> ColumnNearest(int Index, Integer Twips) const;
  bool DragTo(int Index, Integer X, bool Fine = false);
  bool Send(Cardinal Msg, Integer X, Integer Y, bool Fine = false);
  std::string EntryText(int Index) const;
  void Refind(const std::string& Text, int Fallback);

  TZirvRuler& FRuler;
  TSend FSend;
  int FCurrent = 0;
  bool FInGesture = false;
  int FPressedTab = -1;
  int FPressedCount = 0;
  std::string FPressedText;
};

}  // namespace zirv
