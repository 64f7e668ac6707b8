// SPDX-License-Identifier: MIT
#include <ZirvRuler/ZirvRulFeedback.h>

#include <cstddef>

#include <ZirvRuler/SysUtils.h>

namespace zirv {

namespace {

// A line without arguments.
TFeedbackLine Plain(const char* Format) {
  TFeedbackLine line;
  line.Format = Format;
  return line;
}

}  // namespace

// One hit test answers for everything under the point, so overlapping items each get a line:
// markers first, then the tab stop, then the offer of a new tab. Where nothing is hit the result
// is empty.
TFeedbackLines TZirvRulerFeedback::Describe(Integer X, Integer Y, TObjectSlot NewTabStyle) const {
  const THitInfo hit = FRuler.HitTest(X, Y);
  TFeedbackLines lines;
  AddMarkerLines(lines, hit);
  if (hit.Tab >= 0) lines.push_back(TabLine(hit.Tab));
  // On a marker the release makes no tab, even where the marker lies in the strip.
  if (hit.NewTab && !TakesMarker(hit))
    lines.push_back(
        Plain(ClickToAddFormat(FRuler.EnableTabStyles() ? NewTabStyle : TObjectSlot{tsLeft})));
  return lines;
}

// A press on a marker drags the markers it took, whatever tab stop it also lies on.
TFeedbackLines TZirvRulerFeedback::Readout(const THitInfo& Pressed) const {
  // The items come from the hit handed in, not from a new test, so the same ones stay listed
  // however far the pointer has moved; their values are read from the ruler at each call.
  TFeedbackLines lines;
  AddMarkerLines(lines, Pressed);
  if (Pressed.Tab >= 0 && !TakesMarker(Pressed)) {
    // A negative index means the drag has no tab entry at present, so the line tells what a
    // release does instead of a position.
    const Integer tab = FRuler.DraggedTab();
    lines.push_back(tab >= 0 ? TabLine(tab) : Plain(ReleaseToRemoveFormat()));
  }
  return lines;
}

TFeedbackCursor TZirvRulerFeedback::Cursor(Integer X, Integer Y) const {
  return Drags(FRuler.HitTest(X, Y)) ? fcSizeWE : fcDefault;
}

std::vector<TRect> TZirvRulerFeedback::ItemRects(Integer X, Integer Y) const {
  const THitInfo hit = FRuler.HitTest(X, Y);
  // Same order as the lines of Describe. A spot that would only add a tab has no rectangle.
  std::vector<TRect> rects;
  if (hit.First) rects.push_back(FRuler.FirstRect());
  if (hit.Left) rects.push_back(FRuler.LeftRect());
  if (hit.Right) rects.push_back(FRuler.RightRect());
  if (hit.Tab >= 0) rects.push_back(FRuler.TabHitRectOf(hit.Tab));
  return rects;
}

void TZirvRulerFeedback::AddMarkerLines(TFeedbackLines& Lines, const THitInfo& Hit) const {
  const TIndents stored = FRuler.StoredIndents();
  // The first-line indent is stored relative to the left one but shown from the ruler's zero: left
  // 720 and first -360 give 360.
  if (Hit.First) Lines.push_back(MarkerLine(0, WrapAdd(stored.LeftIndent, stored.FirstIndent)));
  if (Hit.Left) Lines.push_back(MarkerLine(1, stored.LeftIndent));
  if (Hit.Right) Lines.push_back(MarkerLine(2, stored.RightIndent));
}

TFeedbackLength TZirvRulerFeedback::Length(Integer Twips) const {
  // Rounded to the nearest hundredth, halves away from zero: with a unit of 1440 twips, 2000 twips
  // give 139, later written as 1.39.
  return {TZirvRulerItems::HundredthsOf(Twips, FRuler.UnitLength()),
          FRuler.Units() == rlInch ? ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 in")
                                   : ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 cm")};
}

TFeedbackLine TZirvRulerFeedback::MarkerLine(int Item, Integer Twips) const {
  const char* format = nullptr;
  switch (Item) {
    case 0:
      format = ZIRV_TRANSLATE_NOOP("ZirvRuler", "First-line indent: %1");
      break;
    case 1:
      format = ZIRV_TRANSLATE_NOOP("ZirvRuler", "Left indent: %1");
      break;
    default:
      format = ZIRV_TRANSLATE_NOOP("ZirvRuler", "Right indent: %1");
      break;
  }
  return {format, nullptr, Length(Twips)};
}

TFeedbackLine TZirvRulerFeedback::TabLine(Integer Index) const {
  // An entry's text is its position in hexadecimal; its style is kept apart, in the entry's
  // object.
  const Integer twips = HexToInt(FRuler.GetTabList().Get(Index));
  return {//: A tab stop in the pointer's tooltip: the style's name ("Right tab") and its position.
          ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1: %2"),
          TZirvRulerItems::TabStyleName(TZirvRulerItems::ShownTabStyle(FRuler, Index)),
          Length(twips)};
}

const char* TZirvRulerFeedback::ClickToAddFormat(TObjectSlot Style) {
  switch (Style) {
    case tsRight:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Click to add a right tab");
    case tsCenter:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Click to add a centre tab");
    case tsDecimal:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Click to add a decimal tab");
    // Takes the left style and any slot value that names no known style.
    default:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Click to add a left tab");
  }
}

const char* TZirvRulerFeedback::ReleaseToRemoveFormat() {
  return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Release to remove the tab");
}

std::string TZirvRulerFeedback::Text(const TFeedbackLength& Length) {
  // Untrimmed, so two decimals always stay: 150 hundredths read 1.50.
  return TZirvRulerItems::Compose(Length.Format,
                                  TZirvRulerItems::DecimalText(Length.Hundredths, false));
}

std::string TZirvRulerFeedback::Text(const TFeedbackLine& Line) {
  const std::string length = Line.Length ? Text(*Line.Length) : std::string();
  // With a name, %1 is the name and %2 the length; without one, the length is %1. A format without
  // placeholders ignores the empty length.
  if (Line.Name) return TZirvRulerItems::Compose(Line.Format, Line.Name, length);
  return TZirvRulerItems::Compose(Line.Format, length);
}

std::string TZirvRulerFeedback::Text(const TFeedbackLines& Lines) {
  std::string text;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += Text(Lines[i]);
  }
  return text;
}

}  // namespace zirv
