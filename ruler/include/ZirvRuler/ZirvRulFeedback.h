// SPDX-License-Identifier: MIT
/// \file
/// \brief What the pointer's feedback says over the ruler and during a drag, toolkit-neutral.
///
/// \class zirv::TZirvRulerFeedback ZirvRuler/ZirvRulFeedback.h <ZirvRuler/ZirvRulFeedback.h>
/// \brief The lines of the tooltip at a point and of the readout of a drag, and the cursor over a
/// point, read through the ruler's own queries so that they name exactly what a press there takes.
///
/// Each line is an English format marked with ZIRV_TRANSLATE_NOOP (context kItemsTextContext)
/// with what goes into it: an adapter translates the format, writes the length's number in its
/// locale and shows the lines in its own tooltip, one under the other; or it takes the English
/// text as it stands (Text()). Every length has the precision of the ruler's values: hundredths
/// of the unit, exactly (TZirvRulerItems::HundredthsOf).
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <ZirvRuler/ZirvRul01.h>
#include <ZirvRuler/ZirvRulItems.h>

namespace zirv {

/// The pointer's cursor over a point.
enum TFeedbackCursor : std::uint8_t {
  fcDefault,  ///< the adapter's ordinary cursor: a press there drags nothing
  fcSizeWE,   ///< a press there drags a marker or a tab stop along the ruler
};

/// A length in the ruler's unit as the feedback shows it.
struct TFeedbackLength {
  /// The value in hundredths of the unit, shown with two decimals.
  std::int64_t Hundredths = 0;
  /// "%1 in" or "%1 cm", %1 the number; marked for translation.
  const char* Format = nullptr;
};

/// One line of the feedback.
struct TFeedbackLine {
  /// The English format, marked for translation: "Left indent: %1" (%1 the length), "%1: %2" (%1
  /// the tab style's name, %2 the length), or a line without arguments ("Click to add a left
  /// tab", "Release to remove the tab").
  const char* Format = nullptr;
  /// The tab style's name of a tab stop's line ("Right tab"), marked for translation; nullptr on
  /// every other line.
  const char* Name = nullptr;
  /// The length of a marker's or a tab stop's line.
  std::optional<TFeedbackLength> Length;
};

/// The feedback's lines, top to bottom.
using TFeedbackLines = std::vector<TFeedbackLine>;

class ZIRV_CORE_EXPORT TZirvRulerFeedback {
 public:
  /// The feedback of Ruler, which outlives it.
  explicit TZirvRulerFeedback(const TZirvRuler& Ruler) : FRuler(Ruler) {}

  /// \name The lines
  /// Both read the tab entries as a press does: an unreadable entry raises EConvertError.
  ///@{
  /// The tooltip at client pixel (X, Y): a line for each marker a press there takes, with its
  /// value; the tab stop it takes, with its style and position; or, on the strip away from the
  /// markers, the tab a click adds there in NewTabStyle (a TTabStyle; a left one while tab styles
  /// are off, or for a value outside the four). No line over nothing.
  TFeedbackLines Describe(Integer X, Integer Y, TObjectSlot NewTabStyle) const;
  /// The readout of the drag whose press hit Pressed, as the ruler stands now: a line for each
  /// marker it drags with its value; for a tab stop alone, its style and position, or, once the
  /// drag took it off the ruler, that the release removes it. No line for a press that drags
  /// nothing.
  TFeedbackLines Readout(const THitInfo& Pressed) const;
  ///@}

  /// The cursor over client pixel (X, Y): fcSizeWE where a press drags a marker or a tab stop.
  TFeedbackCursor Cursor(Integer X, Integer Y) const;
  /// The hit rectangles (client pixels) of the markers and the tab stop a press at (X, Y) takes,
  /// first line, body, right indent, tab stop: what the hover highlight covers. None over the
  /// strip or nothing.
  std::vector<TRect> ItemRects(Integer X, Integer Y) const;
  /// The hover highlight is the palette's highlight colour at this opacity of 255 over the picture,
  /// each pixel of the items' rectangles once.
  static constexpr int kHighlightAlpha = 72;

  /// \name The parts of a line
  ///@{
  /// Twips from the zero point as the feedback shows them, in the ruler's unit.
  TFeedbackLength Length(Integer Twips) const;
  /// The line of marker Item (0 the first line, 1 the body, 2 the right indent) at Twips.
  TFeedbackLine MarkerLine(int Item, Integer Twips) const;
  /// The line of tab stop Index: its style as it acts (TZirvRulerItems::ShownTabStyle) and its
  /// position.
  TFeedbackLine TabLine(Integer Index) const;
  /// "Click to add a left tab", and so on for each style; a left one for a value outside them.
  static const char* ClickToAddFormat(TObjectSlot Style);
  /// "Release to remove the tab".
  static const char* ReleaseToRemoveFormat();
  ///@}

  /// \name What a press takes
  ///@{
  /// A press with this hit takes a marker.
  static bool TakesMarker(const THitInfo& Hit) { return Hit.First || Hit.Left || Hit.Right; }
  /// A press with this hit starts a drag: it takes a marker or a tab stop.
  static bool Drags(const THitInfo& Hit) { return TakesMarker(Hit) || Hit.Tab >= 0; }
  ///@}

  /// \name The English texts
  ///@{
  /// "1.25 in": two decimals with a point.
  static std::string Text(const TFeedbackLength& Length);
  /// The line's format with its arguments.
  static std::string Text(const TFeedbackLine& Line);
  /// The lines, each ended by a line feed but the last; empty for no line.
  static std::string Text(const TFeedbackLines& Lines);
  ///@}

 private:
  void AddMarkerLines(TFeedbackLines& Lines, const THitInfo& Hit) const;

  const TZirvRuler& FRuler;
};

}  // namespace zirv
