/// \file
/// \brief The component TZirvRuler, its value types and the rules of its tab entries.
///
/// \class zirv::TZirvRuler ZirvRuler/ZirvRul01.h <ZirvRuler/ZirvRul01.h>
/// \brief A horizontal paragraph ruler, 26 pixels high, above a rich-text edit box.
///
/// It shows a white strip with an inch or centimetre scale, the default tab positions, the
/// paragraph's tab stops in four styles and its three indents as markers. The user edits indents
/// and tab stops with the left mouse button on a snapping grid; the host sets and reads everything
/// through the accessors below and hears of every mouse edit through OnIndentsChange and
/// OnTabsChange. The ruler never touches the text control itself.
///
/// Everything is stored in twips (1/1440 inch). UseRichEdit chooses the units at the interface:
/// on (the default), indents and tab positions are points and the left offset, ruler width and
/// scroll are pixels; off, everything is twips.
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <ZirvRuler/Controls.h>
#include <ZirvRuler/StringList.h>
#include <ZirvRuler/SysUtils.h>

namespace zirv {

class TTabIndex;
class TTabGlyphs;
struct TTabIndexEntry;

enum TTabStyle : std::uint8_t { tsLeft = 0, tsRight = 1, tsCenter = 2, tsDecimal = 3 };
enum TRLUnit : std::uint8_t { rlCm = 0, rlInch = 1 };

/// The rich-edit units are points; the ruler stores twips, 20 to the point.
inline constexpr Integer kTwipsPerPoint = 20;
constexpr Integer PointsToTwips(Integer Points) {
  return WrapMul(Points, kTwipsPerPoint);
}
constexpr Integer TwipsToPoints(Integer Twips) {
  return Div(Twips, kTwipsPerPoint);  // truncated toward zero
}

/// A tab entry's object slot names its TTabStyle in the low byte; the rest is ignored. Values
/// outside the four styles are drawn and hit as tsLeft.
constexpr TObjectSlot TabStyleOf(TObjectSlot Slot) {
  return Slot & 0xFF;
}

/// The style a click cycles a tab stop to: tsLeft -> tsRight -> tsCenter -> tsDecimal -> tsLeft;
/// anything else starts again at tsLeft.
constexpr TObjectSlot NextTabStyle(TObjectSlot Style) {
  const TObjectSlot style = TabStyleOf(Style);
  return style < tsDecimal ? style + 1 : TObjectSlot{tsLeft};
}

/// The text of a tab entry at Twips: 8 upper-case hexadecimal digits of the 32-bit pattern.
inline std::string TabEntryText(Integer Twips) {
  return IntToHex(Twips, 8);
}

/// The declared defaults of the stored form, which a new ruler starts with.
struct TZirvRulerDefaults {
  static constexpr Integer LeftOffset =
      4;  ///< twips in the field; a reset writes it in the mode's units
  static constexpr bool UseRichEdit = true;
  static constexpr bool EnableTabStyles = false;
  static constexpr Integer TwipsPerPixel = 15;
  static constexpr Integer DefTabPos = 720;
};

/// Stored form (twips): LeftIndent is the body's position from the zero point, RightIndent the
/// distance of the right edge inside the ruler end, FirstIndent the first line relative to the body.
/// Rich-edit form (points): FirstIndent is the first line from the zero point, LeftIndent the body
/// relative to the first line (positive for a hanging indent), RightIndent the right indent.
struct ZIRV_CORE_EXPORT TIndents {
  Integer LeftIndent = 0;
  Integer RightIndent = 0;
  Integer FirstIndent = 0;
  friend constexpr bool operator==(const TIndents&, const TIndents&) = default;
};

/// What a press at a point would act on (TZirvRuler::HitTest). Where marker rectangles overlap a
/// press takes every marker it lies in; Tab is the index of the tab stop it would drag, or -1;
/// NewTab is set on the strip away from every tab stop, where a click adds one.
struct THitInfo {
  bool First = false;
  bool Left = false;
  bool Right = false;
  Integer Tab = -1;
  bool NewTab = false;
  bool Empty() const { return !First && !Left && !Right && Tab < 0 && !NewTab; }
  friend constexpr bool operator==(const THitInfo&, const THitInfo&) = default;
};

/// A key flag of the ruler's own in a WM_MOUSEMOVE message: the move goes by whole pixels instead
/// of the snapping grid, within the same limits (fine positioning, Alt held in a word processor).
/// Without it a move is the classic one.
inline constexpr WPARAM MK_FINEMOVE = 0x1000;

/// The parts a gesture can act on, for the queries that tell where they stand and where a drag
/// would put them. dpNewTab is the tab a click on the strip adds.
enum TDragPart : std::uint8_t { dpFirst, dpLeft, dpRight, dpTab, dpNewTab };

/// The handler gets its own copy of the indents, in the units of the current mode.
using TIndentsEvent = std::function<void(TObject& Sender, TIndents Indents)>;

class ZIRV_CORE_EXPORT TZirvRuler : public TCustomControl {
 public:
  explicit TZirvRuler(TComponent* AOwner);
  ~TZirvRuler() override;

  /// Geometry. Rich-edit mode: pixels; twips mode: twips.
  Integer GetLeftOffset() const;
  void SetLeftOffset(Integer Value);
  Integer GetRulerWidth() const;
  void SetRulerWidth(Integer Value);
  Integer GetScroll() const;
  void SetScroll(Integer Value);

  TIndents GetIndents() const;
  void SetIndents(const TIndents& Value);

  TRLUnit Units() const { return FUnits; }
  /// Twips in one unit of the scale: an inch (1440) or the ruler's centimetre (567).
  Integer UnitLength() const { return FUnits == rlInch ? 1440 : 567; }
  void SetUnit(TRLUnit Value);
  /// Twips per screen pixel; 0 and negative values are refused.
  Integer TwipsPerPixel() const { return FTwipsPerPixel; }
  void SetTwPPix(Integer Value);
  /// Spacing of the default tab ticks, twips; ignored in rich-edit mode, 0 and negatives refused.
  Integer DefTabPos() const { return FDefTabPos; }
  void SetDefTabPos(Integer Value);
  /// Written straight into the field: nothing is converted, rebuilt or repainted.
  bool UseRichEdit() const { return FUseRichEdit; }
  void SetUseRichEdit(bool Value) { FUseRichEdit = Value; }
  bool EnableTabStyles() const { return FEnableTabStyles; }
  void SetEnableTabStyles(bool Value) { FEnableTabStyles = Value; }

  /// Tab stops. Each entry is the position in twips as 8 upper-case hexadecimal digits, with its
  /// TTabStyle in the object slot. TabList hands out the ruler's own list: changes made through it
  /// take effect at once, with no repaint.
  TStringList& GetTabList() { return *FTabs; }
  const TStringList& GetTabList() const { return *FTabs; }
  void SetTabList(const TStringList& Value);
  Integer GetTabCount() const;
  /// Points in rich-edit mode, twips otherwise. Reading past the end gives 0; writing past the end
  /// adds an entry; a negative index raises EStringListError.
  Integer GetTabPos(Integer Index) const;
  void SetTabPos(Integer Index, Integer Value);
  /// Every entry's GetTabPos in list order, from the positions the ruler has read already rather
  /// than from each text again: what a loop over GetTabPos gives, and at the first entry that
  /// does not read the same EConvertError.
  void GetTabPositions(std::vector<Integer>& Positions) const;
  void ClearTabs();
  /// A position in the units of the mode (points in rich-edit mode) as the twips a tab entry
  /// holds, and back (truncated toward zero).
  Integer PositionToTwips(Integer Position) const {
    return FUseRichEdit ? PointsToTwips(Position) : Position;
  }
  Integer TwipsToPosition(Integer Twips) const {
    return FUseRichEdit ? TwipsToPoints(Twips) : Twips;
  }

  const TIndentsEvent& OnIndentsChange() const { return FOnIndentsChange; }
  void SetOnIndentsChange(TIndentsEvent Value) { FOnIndentsChange = std::move(Value); }
  const TNotifyEvent& OnTabsChange() const { return FOnTabsChange; }
  void SetOnTabsChange(TNotifyEvent Value) { FOnTabsChange = std::move(Value); }

  /// The press's own tests, without pressing: what a left press at (X, Y) in client pixels would
  /// take, on the marker rectangles and the strip as last painted. Reads the tab entries as the
  /// press does, so an unreadable entry raises EConvertError here too.
  THitInfo HitTest(Integer X, Integer Y) const;
  /// The rectangles those tests use, in client pixels: the three markers as they stand, and tab
  /// stop Index where its style places it (the empty rectangle past the end of the list).
  TRect FirstRect() const { return FFirstRect; }
  TRect LeftRect() const { return FLeftRect; }
  TRect RightRect() const { return FRightRect; }
  TRect TabHitRectOf(Integer Index) const;
  /// The tab stop the gesture in progress drags: -1 when it drags none, and from the move that
  /// took the tab off the ruler on.
  Integer DraggedTab() const { return FDragTab; }
  /// The column of a position Twips from the zero point (scroll included), by the rule that draws
  /// and hits tab stops: one truncating division of the whole sum.
  Integer TwipsColumn(Integer Twips) const { return TwipsColumns()(Twips); }
  /// The same rule for many positions at the scale as it is now, a multiplication each.
  struct TTwipsColumns {
    Integer Start;
    TDivider Divide;
    Integer operator()(Integer Twips) const { return Divide(WrapAdd(Twips, Start)); }
  };
  TTwipsColumns TwipsColumns() const {
    return TTwipsColumns{RulerStart(), TDivider(FTwipsPerPixel)};
  }

  /// For a host that repaints only what changed. Two paints with equal layouts differ only in the
  /// columns that the markers and the tab glyphs cover, before and after: those are given below.
  struct TPaintLayout {
    Integer LeftOffset = 0;
    Integer Scroll = 0;
    Integer RulerWidth = 0;
    TRLUnit Units = rlInch;
    Integer TwipsPerPixel = 0;
    Integer DefTabPos = 0;
    bool EnableTabStyles = false;
    Integer ClientWidth = 0;
    Integer ClientHeight = 0;
    friend constexpr bool operator==(const TPaintLayout&, const TPaintLayout&) = default;
  };
  TPaintLayout PaintLayout() const;
  /// The columns Left..Right-1 that the markers' glyphs cover at the next paint (Top and Bottom
  /// are the hit rectangles' rows): the first-line, the left and the right marker.
  struct TMarkerColumns {
    TRect First;
    TRect Left;
    TRect Right;
    friend constexpr bool operator==(const TMarkerColumns&, const TMarkerColumns&) = default;
  };
  TMarkerColumns MarkerColumns() const;
  /// Columns that hold every pixel the glyph of tab Index draws, whatever its style; empty when it
  /// draws none. Reads the entry as a paint does: an unreadable one raises EConvertError.
  TRect TabGlyphColumns(Integer Index) const;

  /// Read-only queries for keyboard and accessibility front ends, in twips from the zero point
  /// whatever the unit mode, so that they can act through the mouse gesture and never restate
  /// its rules. PartPosition: where a part stands (dpFirst the first line, dpLeft the body,
  /// dpRight the right marker, dpTab the tab stop at Index; 0 for dpNewTab).
  Integer PartPosition(TDragPart Part, Integer Index = 0) const;
  /// The rectangle a press tests for the part (the marker rectangles as last placed, a tab stop's
  /// hit rectangle, the strip as last painted for dpNewTab), in client pixels.
  TRect PartRect(TDragPart Part, Integer Index = 0) const;
  /// Where a move with the pointer at client column X would put the pressed part (dpTab: any tab
  /// stop dragged outside its dead zone) or where a release at X would add a tab (dpNewTab, before
  /// the release tests it against the indents): the same limits, pixel cut and snap as the drag.
  /// The indents and the other parts are taken as they stand. Fine: a move with MK_FINEMOVE.
  Integer DragPosition(TDragPart Part, Integer X, bool Fine = false) const;
  /// Whether a click on the strip at column X adds a tab there (at DragPosition(dpNewTab, X)):
  /// the release's test against the indents. A position already in the list adds nothing.
  bool AddsTab(Integer X) const;
  /// The grid of the drag in twips: an eighth of an inch or a quarter of a centimetre.
  double SnapStep() const { return FUnits == rlInch ? 180.0 : 141.75; }

  void Dispatch(TMessage& Message) override;

 protected:
  void Paint() override;
  void DrawTab(Integer Index);

  void WMSize(TWMSize& Message);
  void WMMouseDown(TWMMouse& Message);
  void WMMouseMove(TWMMouse& Message);
  void WMMouseUp(TWMMouse& Message);

 private:
  friend struct TZirvRulerInspector;  ///< read access for tests, benchmarks and the fuzzer

  /// Derived quantities, computed from the fields whenever they are needed (twips).
  Integer RulerStart() const { return WrapSub(FLeftOffset, FScroll); }
  Integer RulerEnd() const;
  Integer TextWidth() const;
  Integer WholeStep() const { return FUnits == rlInch ? 180 : 142; }
  /// The position carried to the nearest multiple of the snap step, in whole twips.
  Integer Snap(Integer Twips) const;
  Integer TabPosition(Integer Index) const;  ///< twips, read from the entry's text
  /// The positions of the list as last read, read again first if the list changed since.
  TTabIndex& TabIndex() const;
  TRect MarkerRect(Integer Column, Integer Top, Integer Bottom) const;
  TRect RightMarkerRect() const;
  /// LeftOffset, RulerWidth and Scroll: pixels at the interface in rich-edit mode, twips in the
  /// field. The writer rebuilds and repaints only when the field changes.
  Integer GeometryOf(Integer Field) const;
  void SetGeometry(Integer& Field, Integer Value);
  void RebuildMarkers();

  /// Painting steps. S and E are the ruler start and end (twips), sx and ex the strip's border
  /// columns.
  void PaintScale(Integer S, Integer E, Integer W);
  void PaintUnitNumbers(Integer S, Integer E, Integer ex);
  void PaintScaleTicks(Integer S, Integer sx, Integer ex);
  void PaintDefaultTabTicks(Integer S, Integer ex);
  void PaintTabs(Integer W);
  /// Into FTabGlyphs: the rectangles of the glyphs in view, in list order or merged.
  void WorkOutTabGlyphs(TTabIndex& Index, bool Merged, Integer W);
  void DrawTabAt(Integer Index, Integer Position);  ///< DrawTab with the position already read
  /// The style the glyph of entry Index shows and whether it has the decimal dot.
  struct TTabShape {
    std::uint8_t Style;
    bool Dot;
  };
  TTabShape TabShape(Integer Index) const;
  void PaintMarkers();

  /// Mouse editing steps.
  /// Each move branch returns whether something visible moved (the repaint flag).
  struct TTabHit {
    Integer Index = -1;
    TRect Rect;
  };
  TTabHit TabAt(TPoint P) const;
  /// TabHitRectOf for an entry whose position has been read already.
  TRect TabHitRectAt(Integer Index, Integer Position) const;
  /// Fine: whole pixels instead of the grid (MK_FINEMOVE).
  Integer Place(Integer Twips, bool Fine) const { return Fine ? Twips : Snap(Twips); }
  /// Where each move branch puts its part with the pointer at X, before anything is written.
  Integer LeftMarkerTarget(Integer X, bool Fine) const;
  Integer FirstMarkerTarget(Integer X, bool Fine) const;
  Integer RightMarkerTarget(Integer X, bool Fine) const;
  Integer TabTarget(Integer X, bool Fine) const;
  Integer NewTabTwips(Integer X) const;  ///< the release's pixel-cut position, before the snap
  bool MoveLeftMarker(Integer X, bool Fine);
  bool MoveFirstMarker(Integer X, bool Fine);
  bool MoveRightMarker(Integer X, bool Fine);
  bool MoveTab(Integer X, Integer Y, bool Fine);
  /// Release steps; each returns whether it changed the list (the repaint flag).
  bool DeleteTabsBefore(Integer Bound);
  bool DeleteTabsBeyond(Integer Bound);
  bool DeleteIndexed(TTabIndex& Index, std::span<const TTabIndexEntry> Entries);
  bool CycleTabStyle(Integer Index);
  bool DeleteDuplicateOf(Integer Index);
  bool AddTabAt(Integer X);
  /// Clears the marker flags, sorts the list, repaints when asked, forgets the pressed tab and
  /// releases the pointer: the end of every release, also one left by an error.
  void EndGesture(bool Repaint);
  /// WM_CANCELMODE: the gesture ends where it stands, without the release's edits: what the moves
  /// did stays (the list sorted again), the ruler is drawn again and the host hears of what changed.
  void CancelGesture();

  Integer FLeftOffset = TZirvRulerDefaults::LeftOffset;
  Integer FScroll = 0;
  Integer FRulerWidth = 0;
  TIndents FIndents;
  TRLUnit FUnits = rlInch;
  std::unique_ptr<TStringList> FTabs;
  std::unique_ptr<TTabIndex> FTabIndex;    ///< a cache of FTabs' positions, kept by const readers too
  std::unique_ptr<TTabGlyphs> FTabGlyphs;  ///< the paint's room for the tabs' rectangles
  bool FEnableTabStyles = TZirvRulerDefaults::EnableTabStyles;
  Integer FTwipsPerPixel = TZirvRulerDefaults::TwipsPerPixel;
  Integer FDefTabPos = TZirvRulerDefaults::DefTabPos;
  bool FUseRichEdit = TZirvRulerDefaults::UseRichEdit;
  bool FDragFirst = false;
  bool FDragLeft = false;
  bool FDragRight = false;
  Integer FDragTab = -1;
  bool FNewTab = false;
  bool FTabRemoved = false;
  bool FTabMoved = false;  ///< a move of this gesture wrote the dragged entry
  TIndents FPressIndents;  ///< as the press found them
  TRect FRulerRect;
  TRect FFirstRect;
  TRect FLeftRect;
  TRect FRightRect;
  TRect FTabRect;
  TIndentsEvent FOnIndentsChange;
  TNotifyEvent FOnTabsChange;
};

}  // namespace zirv
