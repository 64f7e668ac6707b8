// SPDX-License-Identifier: MIT
// The ruler's items for the keyboard and for assistive technology: the first-line, left and right
// indent markers (items 0, 1 and 2) and the tab stops in list order, which is position order
// (items 3 and up). One item is current. Every edit made here is one mouse gesture synthesised
// through the core (a press on the item, a move, a release), so that the limits, the snapping,
// the tabs a moved indent covers and the events are the core's own. Private to the widget.
#pragma once

#include <QAccessible>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <ZirvRuler/ZirvRulItems.h>

class QFocusEvent;
class QKeyEvent;
class QPainter;
class QZirvRuler;

namespace zirv::qt {

// The core's English text (marked in context zirv::kItemsTextContext) in the application's
// language.
QString zirvTranslated(const char* text);
// Hundredths of the ruler's unit with two decimals in Locale.
QString zirvHundredthsText(std::int64_t hundredths, const QLocale& locale = QLocale());

// The focus frame's four edges, one device pixel wide, along the inside of Frame (logical
// pixels) at device pixel ratio Ratio.
std::array<QRectF, 4> zirvFocusFrameEdges(const QRect& frame, qreal ratio);

// The Qt side of the items: the focus frame, the notifications of assistive technology, Qt's keys,
// and the items' names and values translated and in the application's locale. The rules of the
// items themselves (where a press goes, how far a step or a drag takes an item, which item is
// current after an edit) are the core's.
class QZirvRulerItems final : public QAccessible::ActivationObserver,
                              private zirv::TZirvRulerItems {
 public:
  using zirv::TZirvRulerItems::kMarkers;
  using Send = zirv::TZirvRulerItems::TSend;
  QZirvRulerItems(QZirvRuler& widget, zirv::TZirvRuler& ruler, Send send);
  ~QZirvRulerItems() override;
  QZirvRulerItems(const QZirvRulerItems&) = delete;
  QZirvRulerItems& operator=(const QZirvRulerItems&) = delete;

  int count() const { return Count(); }
  int current() const { return Current(); }
  // Clamped to the items there are; repaints the old and new indication and tells the host and
  // assistive technology.
  void setCurrent(int index) { SetCurrent(index); }
  bool isTab(int index) const { return IsTab(index); }

  QString name(int index) const;
  QString valueText(int index) const;
  // The value as a screen reader speaks it: the readout's precision without trailing zeros, and
  // the unit ("1.38 inches", "0.5 inch", "3.25 cm").
  QString spokenValue(int index) const;
  // Positions on the scale in the ruler's units (inches or centimetres), as far as a drag goes.
  double value(int index) const { return Value(index); }
  double minimum(int index) const { return Minimum(index); }
  double maximum(int index) const { return Maximum(index); }
  double step() const { return Step(); }
  // Client pixels: the rectangle a press tests for the item.
  QRect rect(int index) const;

  // The edits (the core's gestures). True when a gesture was made.
  bool stepBy(int index, int direction, bool fine = false) {
    return StepBy(index, direction, fine);
  }
  bool setValue(int index, double value) { return SetValue(index, value); }
  bool removeTab(int index) { return RemoveTab(index); }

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
  bool inGesture() const { return InGesture(); }

 private:
  bool PointerGestureUnderWay() const override;
  void CurrentChanged(int index) override;
  void EditStarting(zirv::TItemCommand command, int index) override;
  void EditDone(zirv::TItemCommand command, int index) override;
  // Repaints where the focus frame stood and where it stands now, when they differ.
  void updateFrame();
  QRect frameRect() const;
  std::vector<double> values() const;

  QZirvRuler& m_widget;
  bool m_cue = false;  // the last input was not the mouse's: show where the focus is
  QRect m_frame;       // the focus frame as last asked for, empty when none is shown
  std::vector<double> m_shownValues;
  // What an edit under way tells assistive technology once it is done.
  QString m_removed;
  int m_countBefore = 0;
  bool m_accessibleEdit = false;
  QString m_nameBefore;
};

}  // namespace zirv::qt
