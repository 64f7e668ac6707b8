// SPDX-License-Identifier: MIT
// What QZirvRuler adds around the classic mouse editing of its ruler: the pointer's feedback
// (cursor, tooltip, hover highlight), the live values and the readout of a drag, Escape, the
// double click, Alt for fine positioning and the tab stop's own context menu.
//
// Everything here reads the ruler through its own queries (HitTest, the hit rectangles, the
// dragged tab), so that the feedback names exactly what a press there takes; the gestures
// themselves stay the ruler's. The highlight is drawn over the ruler's picture, only while the
// pointer hovers over an item and no button is down.
#pragma once

#include <QLocale>
#include <QObject>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/ZirvRul01.h>
#include <ZirvRuler/ZirvRulFeedback.h>

class QMouseEvent;
class QPainter;

namespace zirv::qt {

class RulerReadout;

// Mouse messages carry each coordinate as a signed 16-bit value; a captured pointer far outside
// the widget is held at the ends of that range rather than wrapped to the other side.
zirv::Integer zirvMessageCoordinate(qreal logical);

class QZirvRulerInteraction final : public QObject {
  Q_OBJECT

 public:
  // Hands a mouse event to the ruler as the message Msg, with Keys added to its key flags.
  using SendMouse =
      std::function<void(zirv::Cardinal msg, const QMouseEvent& event, zirv::WPARAM keys)>;

  QZirvRulerInteraction(QZirvRuler& widget, zirv::TZirvRuler& ruler, SendMouse send);
  ~QZirvRulerInteraction() override;

  // The left button's events, each handed on to the ruler here. A second, quick press is a
  // press like any other (secondClick set).
  void press(const QMouseEvent& event, bool secondClick);
  void move(const QMouseEvent& event);
  void release(const QMouseEvent& event);
  // The ruler's gesture ended without its release (an error).
  void forgetGesture();
  // Shows the tab stop's menu when the point lies on one; false otherwise.
  bool showTabMenu(QPoint pos);
  // Over the ruler's picture.
  void paint(QPainter& painter);

  // What the pointer at pos would act on, as the tooltip says it; empty over nothing.
  QString describe(QPoint pos) const;

  // The tooltip by the pointer that tells a drag's value; turned off, the drag shows none and
  // takes away the one it shows.
  bool readoutEnabled() const { return m_readoutEnabled; }
  void setReadoutEnabled(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool filter(QEvent& event);
  bool filterKey(QEvent& event);
  void watchKeys(bool on);

 private:
  struct Gesture;
  struct ReadoutSource;

  void hover(std::optional<QPoint> pos);
  void highlight(std::optional<QPoint> pos);
  QRegion itemsAt(QPoint pos) const;
  QRegion readableItemsAt(QPoint pos) const;
  zirv::TFeedbackCursor cursorAt(QPoint pos) const;
  void cancel();
  // The host replaced the tab list with one that has no entry at the dragged tab's index.
  bool lostDraggedTab() const;
  void endLostDrag();
  // The end of a cancel, the ruler's state as it stands.
  void endCancelled();
  void reportMove(const QZirvRuler::Indents& indentsBefore, zirv::Integer tab,
                  zirv::Integer tabPositionBefore);
  void showReadout(QPoint globalPos);
  void hideReadout();
  ReadoutSource readoutSource() const;
  QString readout() const;
  void reportDoubleClick(const Gesture& gesture, QPoint releasedAt);

  QZirvRuler& m_widget;
  zirv::TZirvRuler& m_ruler;
  SendMouse m_send;
  std::optional<QPoint> m_pointer;  // while hovering with no button down
  QPoint m_pendingPointer;
  QTimer m_hoverTimer;
  QRegion m_highlighted;  // what the last paint or hover showed highlighted
  std::unique_ptr<Gesture> m_gesture;
  bool m_watchingKeys = false;
  bool m_readoutEnabled = true;
  std::unique_ptr<RulerReadout> m_readout;  // made at the first drag
  // What the pictures the readout keeps were made of, and their texts, in order.
  std::vector<std::pair<ReadoutSource, QString>> m_readoutSources;
};

}  // namespace zirv::qt
