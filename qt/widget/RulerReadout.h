// SPDX-License-Identifier: MIT
// The drag's readout: a small window of the ruler's own by the pointer that tells the dragged
// item's value, drawn as the platform's tooltips are (the style's tooltip panel, QToolTip's
// palette and font).
//
// A tooltip shown with a new text lays out a label, resizes and moves its window and repaints it
// through the widgets' repaint machinery at every move of a drag, which costs more than the rest
// of the drag's frame. Here each text's picture is drawn once in a gesture and kept; a move that
// shows another value copies its picture into the window's own backing store and flushes it,
// the window grows only when a picture needs more room and moves only when the pointer leaves
// the band around where it stands. For assistive technology it is a tooltip whose name is the
// text it shows. Private to the widget.
#pragma once

#include <QBackingStore>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QWindow>
#include <vector>

class QWidget;
class QAccessibleInterface;

namespace zirv::qt {

class RulerReadout final : public QWindow {
  Q_OBJECT

 public:
  // Drawn in Owner's style, over Owner's window.
  explicit RulerReadout(QWidget& owner);
  ~RulerReadout() override;

  // Pictures kept in this gesture, in the order kept; at most this many.
  static constexpr std::size_t kKept = 64;
  std::size_t keptCount() const { return m_kept.size(); }
  // Draws Text (lines joined by '\n') and keeps it as the last picture, whose index it returns;
  // once kKept are kept, the ones before go first.
  std::size_t keep(const QString& text);
  // Shows the kept picture at Index by the pointer at GlobalPos; the same picture again does
  // nothing.
  void showPicture(std::size_t index, QPoint globalPos);
  // Hides it; the next gesture starts afresh (place and kept pictures).
  void dismiss();
  QString text() const;

 protected:
  bool event(QEvent* event) override;

 private:
  void paint();
  QImage draw(const QString& text, int minimumWidth) const;
  QPoint placeFor(QPoint globalPos, QSize size) const;

  QWidget& m_owner;
  QBackingStore m_store;
  std::vector<QImage> m_kept;
  std::size_t m_shown = kNone;
  static constexpr std::size_t kNone = std::size_t(-1);
  QRegion m_all;     // the window's area, kept with its size
  QPoint m_pointer;  // where the window was last placed for
};

// The readout's interface for assistive technology, for the factory of the ruler's.
QAccessibleInterface* zirvReadoutAccessible(QObject* object);

}  // namespace zirv::qt
