// SPDX-License-Identifier: MIT
// The one place where the widget meets the classic core: the core itself, the window system it
// is given (geometry, repaints, capture), its messages, and the conversions between its values
// and the widget's. The widget's public functions reach the core through Host only, so that the
// public headers include no header of the core. Private to the library.
#pragma once

#include <ZirvRuler/QZirvRuler.h>

#include "RulerParts.h"

#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QPointF>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ZirvRuler/QtCanvas.h>
#include <ZirvRuler/ZirvRul01.h>
#include "QZirvRulerInteraction.h"
#include "QZirvRulerItems.h"
#include "RulerDamage.h"

namespace zirv::qt {

// The declared defaults of the stored form; a reset writes them through the writers.
using Defaults = zirv::TZirvRulerDefaults;

// The widget's enumerations are the core's values, so that they pass between the two unchanged.
constexpr bool sameValue(auto widget, auto core) {
  return static_cast<int>(widget) == static_cast<int>(core);
}
static_assert(sameValue(QZirvRuler::Centimetres, zirv::rlCm) &&
              sameValue(QZirvRuler::Inches, zirv::rlInch));
static_assert(sameValue(QZirvRuler::LeftTab, zirv::tsLeft) &&
              sameValue(QZirvRuler::RightTab, zirv::tsRight) &&
              sameValue(QZirvRuler::CenterTab, zirv::tsCenter) &&
              sameValue(QZirvRuler::DecimalTab, zirv::tsDecimal));
inline zirv::Integer messageCoordinate(qreal logical) {
  return zirv::qt::zirvMessageCoordinate(logical);
}

inline zirv::WPARAM keysOf(Qt::MouseButtons buttons) {
  zirv::WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= zirv::MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= zirv::MK_RBUTTON;
  return keys;
}

inline QZirvRuler::Indents fromCore(const zirv::TIndents& v) {
  return QZirvRuler::Indents{v.LeftIndent, v.RightIndent, v.FirstIndent};
}

inline zirv::TIndents toCore(const QZirvRuler::Indents& v) {
  return zirv::TIndents{v.leftIndent, v.rightIndent, v.firstIndent};
}

// The style the low byte of a tab entry's slot names; anything else is a left tab, as the glyphs
// show it.
inline QZirvRuler::TabStyle styleOf(zirv::TObjectSlot slot) {
  switch (zirv::TabStyleOf(slot)) {
    case zirv::tsRight:
      return QZirvRuler::RightTab;
    case zirv::tsCenter:
      return QZirvRuler::CenterTab;
    case zirv::tsDecimal:
      return QZirvRuler::DecimalTab;
    default:
      return QZirvRuler::LeftTab;
  }
}

}  // namespace zirv::qt

// The window system for the core: geometry, repaints and capture of the widget.
class QZirvRuler::Host final : public zirv::IControlHost {
 public:
  explicit Host(QZirvRuler& widget);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  zirv::TRect WindowRect() const override;
  void MoveWindow(zirv::Integer X, zirv::Integer Y, zirv::Integer Width, zirv::Integer Height,
                  bool Repaint) override;
  void Invalidate() override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void StyleChanged() override { applyStyle(); }

  // Delivers Message to the ruler. The event handlers run these through zirv::qt::guarded():
  // the ruler's errors (a tab entry the host made unreadable) cannot travel through Qt's event
  // loop, they are reported and the event ends there.
  zirv::LRESULT send(zirv::TMessage message);
  void sendMouse(zirv::Cardinal msg, const QMouseEvent& event, zirv::WPARAM keys = 0);
  // After an error in a mouse event: the ruler's gesture ends where it stands and the pointer is
  // let go, so that the next press starts afresh.
  void cancelGesture();
  // A key's gesture, sent the way the mouse's is; false when an error ended it.
  bool sendGesture(zirv::Cardinal msg, zirv::Integer x, zirv::Integer y, bool fine);
  // On an error the picture keeps what was drawn before it; the next paint draws the ruler again.
  void paint(const QRegion& region);
  // After an edit of the tab stops: the edit signal tabsChanged(), then the NOTIFY signals.
  void tabsEdited();
  // Fires the NOTIFY signal of every property whose value changed since the last call.
  void notifyChanges();
  void notifyChangesNow();
  // Reads the tab stops into stops: readStops() all at once, raising at an unreadable entry;
  // readReadableStops() one by one, leaving out the entries that raise.
  void readStops();
  void readReadableStops();

  // A click on the strip creates a tab stop at its release; the widget then gives it the style
  // of the tab-type selector.
  void notePress(QPointF p);
  void noteRelease();

  zirv::TZirvRuler ruler{nullptr};
  // The tab stops as tabStops() last read them, and what they were read from.
  struct Stops {
    QList<QZirvRuler::TabStop> stops;
    std::vector<zirv::Integer> positions;
    std::uint64_t change = 0;
    bool richEdit = false;
    bool valid = false;
    // Why the last reading left entries out, until a reading through tabStops() reports it.
    std::string unreported;
  } stops;
  // The stops as tabStops() gives them, read again when the list or the mode changed; an
  // unreadable entry is left out and kept in stops.unreported.
  const QList<QZirvRuler::TabStop>& currentStops();
  // Reports stops.unreported once, as said from Where.
  void reportUnreadable(const char* where);
  QZirvRuler::TabStyle newTabStyle = QZirvRuler::LeftTab;
  // The values of the properties whose NOTIFY signal notifyChanges() fires.
  struct Values {
    int leftOffset = 0;
    int rulerWidth = 0;
    QZirvRuler::Units units = QZirvRuler::Inches;
    bool useRichEdit = false;
    bool enableTabStyles = false;
    int twipsPerPixel = 0;
    int defTabPos = 0;
    int scroll = 0;
    int tabCount = 0;
    QZirvRuler::Indents indents;
    QList<QZirvRuler::TabStop> stops;
  };
  Values values();
  std::unique_ptr<zirv::qt::QZirvRulerInteraction> interaction;
  zirv::qt::QZirvRulerItems items;

 private:
  void applyStyle();
  void styleCreatedTab();
  zirv::qt::RulerDamage::Surface surface() const;
  QRect columnsOnScreen(const zirv::qt::RulerDamage::Span& span, qreal ratio) const;
  void updateBuffer(const QRegion& region);
  void updateOutside(const QRegion& region, const QRect& rect);

  QZirvRuler& m_widget;
  zirv::QtCanvas m_canvas;
  // The ruler's own picture, nothing drawn over it: what m_damage says it shows.
  QImage m_buffer;
  zirv::qt::RulerDamage m_damage;
  Values m_notified;
  bool m_captured = false;
  Qt::MouseButtons m_eventButtons;  // of the mouse event being dispatched
  bool m_pressAddsTab = false;
  zirv::TStringList m_tabsBeforeRelease;
};
