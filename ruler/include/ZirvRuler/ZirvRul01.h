// SPDX-License-Identifier: MIT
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

/// How a tab stop aligns the text after it: at its left edge, its right edge, its centre or its
/// decimal point.
enum TTabStyle : std::uint8_t { tsLeft = 0, tsRight = 1, tsCenter = 2, tsDecimal = 3 };
/// The unit of the scale: centimetres (567 twips) or inches (1440 twips).
enum TRLUnit : std::uint8_t { rlCm = 0, rlInch = 1 };

/// The rich-edit units are points; the ruler stores twips, 20 to the point.
inline constexpr Integer kTwipsPerPoint = 20;
/// A length in points as twips (wrapping like the stored arithmetic).
constexpr Integer PointsToTwips(Integer Points) {
  return WrapMul(Points, kTwipsPerPoint);
}
/// A length in twips as whole points, truncated toward zero.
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
  static constexpr bool UseRichEdit = true;       ///< points and pixels at the interface
  static constexpr bool EnableTabStyles = false;  ///< every tab stop a left one
  static constexpr Integer TwipsPerPixel = 15;    ///< 96 pixels to the inch
  static constexpr Integer DefTabPos = 720;       ///< default tab ticks every half inch, twips
};

/// Stored form (twips): LeftIndent is the body's position from the zero point, RightIndent the
/// distance of the right edge inside the ruler end, FirstIndent the first line relative to the
/// body. Rich-edit form (points): FirstIndent is the first line from the zero point, LeftIndent the
/// body relative to the first line (positive for a hanging indent), RightIndent the right indent.
struct ZIRV_CORE_EXPORT TIndents {
  /// Stored: the body from the zero point; rich-edit: the body from the first line.
  Integer LeftIndent = 0;
  Integer RightIndent = 0;  ///< the right edge inside the ruler's end
  /// Stored: the first line from the body; rich-edit: from the zero point.
  Integer FirstIndent = 0;
  friend constexpr bool operator==(const TIndents&, const TIndents&) = default;
};

/// What a press at a point would act on (TZirvRuler::HitTest). Where marker rectangles overlap a
/// press takes every marker it lies in; Tab is the index of the tab stop it would drag, or -1;
/// NewTab is set on the strip away from every tab stop, where a click adds one.
struct THitInfo {
  bool First = false;   ///< the first-line marker
  bool Left = false;    ///< the left (body) marker
  bool Right = false;   ///< the right marker
  Integer Tab = -1;     ///< the tab stop a press would drag, or -1
  bool NewTab = false;  ///< a click here adds a tab stop
  /// Nothing: a press here does nothing.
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
  /// A ruler with the declared defaults (TZirvRulerDefaults), 26 pixels high, owned by \a AOwner
  /// when it is given.
  explicit TZirvRuler(TComponent* AOwner);
  ~TZirvRuler() override;

  /// Geometry. Rich-edit mode: pixels; twips mode: twips.
  Integer GetLeftOffset() const;
  /// Sets the zero point's distance from the ruler's left edge (pixels in rich-edit mode, twips
  /// otherwise); moves the markers and repaints when it changes.
  void SetLeftOffset(Integer Value);
  /// The width of the text, in the units of GetLeftOffset(); 0: the ruler runs to its right edge.
  Integer GetRulerWidth() const;
  /// Sets the width of the text; moves the right marker and repaints when it changes.
  void SetRulerWidth(Integer Value);
  /// How far the text is scrolled horizontally, in the units of GetLeftOffset().
  Integer GetScroll() const;
  /// Scrolls the scale with the text; moves the markers and repaints when it changes.
  void SetScroll(Integer Value);

  /// The indents in the form of the unit mode (see TIndents).
  TIndents GetIndents() const;
  /// Sets the indents in the form of the unit mode, moves the markers and repaints; fires no event.
  void SetIndents(const TIndents& Value);
  /// The indents as they are stored (twips, the first line from the body), whatever the mode.
  TIndents StoredIndents() const { return FIndents; }

  /// The unit of the scale.
  TRLUnit Units() const { return FUnits; }
  /// Twips in one unit of the scale: an inch (1440) or the ruler's centimetre (567).
  Integer UnitLength() const { return FUnits == rlInch ? 1440 : 567; }
  /// Sets the unit of the scale (and of the snapping grid); repaints when it changes.
  void SetUnit(TRLUnit Value);
  /// Twips per screen pixel; 0 and negative values are refused.
  Integer TwipsPerPixel() const { return FTwipsPerPixel; }
  /// Sets the scale, twips per pixel; a value that is not positive is refused. Moves the markers
  /// and repaints when it changes.
  void SetTwPPix(Integer Value);
  /// Spacing of the default tab ticks, twips; ignored in rich-edit mode, 0 and negatives refused.
  Integer DefTabPos() const { return FDefTabPos; }
  /// Sets the spacing of the default tab ticks, twips; refused in rich-edit mode and when not
  /// positive. Repaints when it changes.
  void SetDefTabPos(Integer Value);
  /// Written straight into the field: nothing is converted, rebuilt or repainted.
  bool UseRichEdit() const { return FUseRichEdit; }
  /// Chooses the units of the interface: points and pixels (true) or twips (false).
  void SetUseRichEdit(bool Value) { FUseRichEdit = Value; }
  /// Whether tab stops keep their TTabStyle: off, every stop is drawn and hit as tsLeft and a click
  /// does not cycle it.
  bool EnableTabStyles() const { return FEnableTabStyles; }
  /// Turns tab styles on or off; written into the field only, the caller repaints.
  void SetEnableTabStyles(bool Value) { FEnableTabStyles = Value; }

  /// Tab stops. Each entry is the position in twips as 8 upper-case hexadecimal digits, with its
  /// TTabStyle in the object slot. TabList hands out the ruler's own list: changes made through it
  /// take effect at once, with no repaint.
  TStringList& GetTabList() { return *FTabs; }
  /// \copydoc GetTabList()
  const TStringList& GetTabList() const { return *FTabs; }
  /// Replaces the tab list with a copy of \a Value, sorted by position; without tab styles every
  /// entry becomes tsLeft. Repaints; fires no event.
  void SetTabList(const TStringList& Value);
  /// The number of tab stops.
  Integer GetTabCount() const;
  /// Points in rich-edit mode, twips otherwise. Reading past the end gives 0; writing past the end
  /// adds an entry; a negative index raises EStringListError.
  Integer GetTabPos(Integer Index) const;
  /// Writes the position of entry \a Index (points in rich-edit mode, twips otherwise), or adds an
  /// entry past the end (a left tab stop). A written entry stays where it is in the list, which a
  /// mouse release sorts again.
  void SetTabPos(Integer Index, Integer Value);
  /// Every entry's GetTabPos in list order, from the positions the ruler has read already rather
  /// than from each text again: what a loop over GetTabPos gives, and at the first entry that
  /// does not read the same EConvertError.
  void GetTabPositions(std::vector<Integer>& Positions) const;
  /// Removes every tab stop and repaints; fires no event.
  void ClearTabs();
  /// A position in the units of the mode (points in rich-edit mode) as the twips a tab entry
  /// holds, and back (truncated toward zero).
  Integer PositionToTwips(Integer Position) const {
    return FUseRichEdit ? PointsToTwips(Position) : Position;
  }
  /// \copydoc PositionToTwips
  Integer TwipsToPosition(Integer Twips) const {
    return FUseRichEdit ? TwipsToPoints(Twips) : Twips;
  }

  /// The handler fired after a mouse release that moved a marker, with the indents as GetIndents()
  /// reads them.
  const TIndentsEvent& OnIndentsChange() const { return FOnIndentsChange; }
  /// Sets the handler of OnIndentsChange().
  void SetOnIndentsChange(TIndentsEvent Value) { FOnIndentsChange = std::move(Value); }
  /// The handler fired after a mouse release that added, moved, removed or restyled a tab stop.
  const TNotifyEvent& OnTabsChange() const { return FOnTabsChange; }
  /// Sets the handler of OnTabsChange().
  void SetOnTabsChange(TNotifyEvent Value) { FOnTabsChange = std::move(Value); }

  /// The press's own tests, without pressing: what a left press at (X, Y) in client pixels would
  /// take, on the marker rectangles and the strip as last painted. Reads the tab entries as the
  /// press does, so an unreadable entry raises EConvertError here too.
  THitInfo HitTest(Integer X, Integer Y) const;
  /// The rectangles those tests use, in client pixels: the three markers as they stand, and tab
  /// stop Index where its style places it (the empty rectangle past the end of the list).
  TRect FirstRect() const { return FFirstRect; }
  TRect LeftRect() const { return FLeftRect; }    ///< The left marker's hit rectangle.
  TRect RightRect() const { return FRightRect; }  ///< The right marker's hit rectangle.
  /// The hit rectangle of tab stop \a Index (empty past the end of the list).
  TRect TabHitRectOf(Integer Index) const;
  /// The tab stop the gesture in progress drags: -1 when it drags none, and from the move that
  /// took the tab off the ruler on.
  Integer DraggedTab() const { return FDragTab; }
  /// The column of a position Twips from the zero point (scroll included), by the rule that draws
  /// and hits tab stops: one truncating division of the whole sum.
  Integer TwipsColumn(Integer Twips) const { return TwipsColumns()(Twips); }
  /// The same rule for many positions at the scale as it is now, a multiplication each.
  struct TTwipsColumns {
    Integer Start;    ///< the zero point's column offset, twips
    TDivider Divide;  ///< the division by the scale
    /// The column of a position \a Twips from the zero point.
    Integer operator()(Integer Twips) const { return Divide(WrapAdd(Twips, Start)); }
  };
  /// The rule of TwipsColumn() at the scale and scroll as they are now.
  TTwipsColumns TwipsColumns() const {
    return TTwipsColumns{RulerStart(), TDivider(FTwipsPerPixel)};
  }

  /// For a host that repaints only what changed. Two paints with equal layouts differ only in the
  /// columns that the markers and the tab glyphs cover, before and after: those are given below.
  struct TPaintLayout {
    Integer LeftOffset = 0;        ///< twips
    Integer Scroll = 0;            ///< twips
    Integer RulerWidth = 0;        ///< twips
    TRLUnit Units = rlInch;        ///< the scale's unit
    Integer TwipsPerPixel = 0;     ///< the scale
    Integer DefTabPos = 0;         ///< twips
    bool EnableTabStyles = false;  ///< whether the glyphs show styles
    Integer ClientWidth = 0;       ///< pixels
    Integer ClientHeight = 0;      ///< pixels
    friend constexpr bool operator==(const TPaintLayout&, const TPaintLayout&) = default;
  };
  /// Everything but the markers and the tab stops that a paint depends on, as it is now.
  TPaintLayout PaintLayout() const;
  /// The columns Left..Right-1 that the markers' glyphs cover at the next paint (Top and Bottom
  /// are the hit rectangles' rows): the first-line, the left and the right marker.
  struct TMarkerColumns {
    TRect First;  ///< the first-line marker
    TRect Left;   ///< the left marker
    TRect Right;  ///< the right marker
    friend constexpr bool operator==(const TMarkerColumns&, const TMarkerColumns&) = default;
  };
  /// The markers' columns as the next paint draws them.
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
  /// Paints the ruler on Canvas(): frame, strip, scale, default tab ticks, tab stops, markers.
  void Paint() override;
  /// Draws the glyph of tab stop \a Index where its entry places it, in black.
  void DrawTab(Integer Index);

  /// Keeps the ruler 26 pixels high and repaints.
  void WMSize(TWMSize& Message);
  /// A press: takes the markers and the tab stop under the pointer, or the strip.
  void WMMouseDown(TWMMouse& Message);
  /// A move during a gesture: drags what the press took, on the grid (or by pixels with
  /// MK_FINEMOVE).
  void WMMouseMove(TWMMouse& Message);
  /// The release: deletes covered tab stops, adds, removes or restyles one, sorts the list and
  /// fires OnIndentsChange and OnTabsChange.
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
  /// did stays (the list sorted again), the ruler is drawn again and the host hears of what
  /// changed.
  void CancelGesture();

  Integer FLeftOffset = TZirvRulerDefaults::LeftOffset;
  Integer FScroll = 0;
  Integer FRulerWidth = 0;
  TIndents FIndents;
  TRLUnit FUnits = rlInch;
  std::unique_ptr<TStringList> FTabs;
  /// A cache of FTabs' positions, kept by const readers too.
  std::unique_ptr<TTabIndex> FTabIndex;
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
