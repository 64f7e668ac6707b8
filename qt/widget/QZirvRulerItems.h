// SPDX-License-Identifier: MIT
// The ruler's items for the keyboard and for assistive technology: the first-line, left and right
// indent markers (items 0, 1 and 2) and the tab stops in list order, which is position order
// (items 3 and up). One item is current. Every edit made here is one mouse gesture synthesised
// through the core (a press on the item, a move, a release), so that the limits, the snapping,
// the tabs a moved indent covers and the events are the core's own. Private to the widget.
#pragma once

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <ZirvRuler/ZirvRul01.h>

class QFocusEvent;
class QKeyEvent;
class QPainter;
class QZirvRuler;

namespace zirv::qt {

// The focus frame's four edges, one device pixel wide, along the inside of Frame (logical
// pixels) at device pixel ratio Ratio.
std::array<QRectF, 4> zirvFocusFrameEdges(const QRect& frame, qreal ratio);

class QZirvRulerItems final : public QAccessible::ActivationObserver {
 public:
  static constexpr int kMarkers = 3;

  // Send delivers one message of a gesture the way the widget delivers the mouse's; it returns
  // false when an error ended the gesture.
  // Fine: a move by whole pixels (MK_FINEMOVE).
  using Send = std::function<bool(zirv::Cardinal msg, zirv::Integer x, zirv::Integer y, bool fine)>;
  QZirvRulerItems(QZirvRuler& widget, zirv::TZirvRuler& ruler, Send send);
  ~QZirvRulerItems() override;
  QZirvRulerItems(const QZirvRulerItems&) = delete;
  QZirvRulerItems& operator=(const QZirvRulerItems&) = delete;

  int count() const;
  int current() const { return m_current; }
  // Clamped to the items there are; repaints the old and new indication and tells the host and
  // assistive technology.
  void setCurrent(int index);
  bool isTab(int index) const { return index >= kMarkers && index < count(); }

  QString name(int index) const;
  QString valueText(int index) const;
  // The value as a screen reader speaks it: the readout's precision without trailing zeros, and
  // the unit ("1.38 inches", "0.5 inch", "3.25 cm").
  QString spokenValue(int index) const;
  // Positions on the scale in the ruler's units (inches or centimetres), as far as a drag goes.
  double value(int index) const;
  double minimum(int index) const;
  double maximum(int index) const;
  double step() const;
  // Client pixels: the rectangle a press tests for the item.
  QRect rect(int index) const;

  // The edits. Each is one gesture, or nothing when the item cannot go where it is sent (at a
  // limit, or where the mouse could not take it alone). True when a gesture was made.
  // To the next grid position left (-1) or right (+1); Fine: to the next pixel.
  bool stepBy(int index, int direction, bool fine = false);
  bool toLimit(int index, int direction);
  bool setValue(int index, double value);
  bool insertTab();  // one step right of the current item
  bool removeTab(int index);
  bool cycleStyle(int index);

  // The widget's events.
  bool keyPress(QKeyEvent& event);
  bool focusNextPrev(bool next);
  void focusIn(const QFocusEvent& event);
  void focusOut();
  void mousePress(QPoint p);
  // Runs a mouse release (or any message that may end a gesture) and keeps the current tab
  // current wherever the release sorts it.
  void followCurrentTab(const std::function<void()>& send);
  void paintFocus(QPainter& painter);
  // The core asked for a repaint: something may have changed that assistive technology follows.
  // Nothing is read while accessibility is not active.
  void stateChanged();
  void accessibilityActiveChanged(bool active) override;

  // A gesture of the keyboard's is under way: the host takes no pointer capture for it.
  bool inGesture() const { return m_inGesture; }

 private:
  struct Part {
    zirv::TDragPart part;
    zirv::Integer index;
  };
  Part partOf(int index) const;
  zirv::Integer position(int index) const;
  zirv::Integer reach(int index, int direction) const;
  std::optional<QPoint> pressPoint(int index) const;
  std::optional<zirv::Integer> columnPast(int index, int direction, bool fine) const;
  std::optional<zirv::Integer> columnNearest(int index, zirv::Integer twips) const;
  bool dragTo(int index, zirv::Integer x, bool fine = false);
  bool send(zirv::Cardinal msg, zirv::Integer x, zirv::Integer y, bool fine = false);
  std::string entryText(int index) const;
  void refind(const std::string& text, int fallback);
  // Repaints where the focus frame stood and where it stands now, when they differ.
  void updateFrame();
  QRect frameRect() const;
  std::vector<double> values() const;

  QZirvRuler& m_widget;
  zirv::TZirvRuler& m_ruler;
  Send m_send;
  int m_current = 0;
  bool m_cue = false;  // the last input was not the mouse's: show where the focus is
  QRect m_frame;       // the focus frame as last asked for, empty when none is shown
  bool m_inGesture = false;
  int m_pressedTab = -1;
  int m_pressedCount = 0;
  std::vector<double> m_shownValues;
};

}  // namespace zirv::qt
