// SPDX-License-Identifier: MIT
#include "RulerReadout.h"

#include <QAccessible>
#include <QExposeEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace zirv::qt {

namespace {

// Where QToolTip puts a tip: a little right of and below the pointer.
constexpr QPoint kOffset(2, 16);

}  // namespace

RulerReadout::RulerReadout(QWidget& owner)
    : QWindow(owner.screen()), m_owner(owner), m_store(this) {
  setObjectName(QStringLiteral("qt_zirv_drag_readout"));
  setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
           Qt::WindowTransparentForInput);
  if (QWidget* top = owner.window()) setTransientParent(top->windowHandle());
  setOpacity(owner.style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, &owner) / 255.0);
}

RulerReadout::~RulerReadout() = default;

// QToolTip's label: the style's tooltip panel, a margin of the style's frame width and one
// pixel more, an indent of one, the tooltips' palette and font.
std::size_t RulerReadout::keep(const QString& text) {
  if (m_kept.size() >= kKept) dismiss();
  m_kept.push_back(draw(text, isVisible() ? width() : 0));
  return m_kept.size() - 1;
}

// At least MinimumWidth wide, so that a picture fills the window it is shown in.
QImage RulerReadout::draw(const QString& text, int minimumWidth) const {
  const QFont font = QToolTip::font();
  const QPalette palette = QToolTip::palette();
  const QFontMetrics metrics(font);
  const QStringList lines = text.split(u'\n');
  const int margin = 1 + m_owner.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
  int width = 0;
  for (const QString& line : lines)
    width = std::max(width, metrics.horizontalAdvance(line));
  const QSize size(std::max(width + 2 * margin + 2, minimumWidth),
                   int(lines.size()) * metrics.lineSpacing() + 2 * margin);
  const qreal ratio = devicePixelRatio();
  QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(palette.color(QPalette::ToolTipBase));
  {
    QPainter painter(&picture);
    QStyleOptionFrame panel;
    panel.rect = QRect(QPoint(0, 0), size);
    panel.palette = palette;
    panel.state = QStyle::State_Enabled;
    m_owner.style()->drawPrimitive(QStyle::PE_PanelTipLabel, &panel, &painter, nullptr);
    painter.setFont(font);
    painter.setPen(palette.color(QPalette::ToolTipText));
    int y = margin + metrics.ascent();
    for (const QString& line : lines) {
      painter.drawText(margin + 1, y, line);
      y += metrics.lineSpacing();
    }
  }
  picture.setText(QStringLiteral("text"), text);
  return picture;
}

QString RulerReadout::text() const {
  return m_shown < m_kept.size() ? m_kept[m_shown].text(QStringLiteral("text")) : QString();
}

void RulerReadout::showPicture(std::size_t index, QPoint globalPos) {
  if (index >= m_kept.size() || (index == m_shown && isVisible())) return;
  m_shown = index;
  QImage& picture = m_kept[index];
  // Drawn before the window grew for a wider one: drawn again, once, as wide as the window.
  if (isVisible() && picture.width() < qRound(width() * picture.devicePixelRatio()))
    picture = draw(picture.text(QStringLiteral("text")), width());
  const QSize size = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
  const bool grows = !isVisible() || size.width() > width() || size.height() != height();
  // Moved only when the pointer has left the band of the readout's own width around where it was
  // placed, or the window had to grow.
  if (grows || std::abs(globalPos.x() - m_pointer.x()) > width() ||
      std::abs(globalPos.y() - m_pointer.y()) > height()) {
    m_pointer = globalPos;
    const QSize now = isVisible() ? size.expandedTo(this->size()) : size;
    setGeometry(QRect(placeFor(globalPos, now), now));
  }
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (!isVisible()) {
    show();
    raise();
  }
  paint();
}

void RulerReadout::dismiss() {
  hide();
  m_shown = kNone;
  m_kept.clear();
  m_pointer = QPoint();
}

// Straight into the window's own backing store, and flushed: no event, no widget repaint. Where
// the store is an image, the picture (converted once to the store's format) is copied row by row.
void RulerReadout::paint() {
  if (m_shown >= m_kept.size() || !isExposed()) return;
  if (m_store.size() != size()) {
    m_store.resize(size());
    m_all = QRegion(QRect(QPoint(0, 0), size()));
  }
  m_store.beginPaint(m_all);
  QPaintDevice* device = m_store.paintDevice();
  QImage& picture = m_kept[m_shown];
  if (device && device->devType() == QInternal::Image) {
    QImage& target = *static_cast<QImage*>(device);
    if (picture.format() != target.format() && target.depth() == 32)
      picture.convertTo(target.format());
    if (picture.format() == target.format()) {
      const int rows = std::min(picture.height(), target.height());
      const auto bytes = std::size_t(std::min(picture.width(), target.width())) * 4;
      for (int y = 0; y < rows; ++y)
        std::memcpy(target.scanLine(y), picture.constScanLine(y), bytes);
      device = nullptr;
    }
  }
  if (device) {
    QPainter painter(device);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), size()), QToolTip::palette().color(QPalette::ToolTipBase));
    painter.drawImage(QPoint(0, 0), picture);
  }
  m_store.endPaint();
  m_store.flush(m_all);
}

bool RulerReadout::event(QEvent* event) {
  if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) paint();
  return QWindow::event(event);
}

// Right of and below the pointer, inside the screen's available area; above the pointer where
// there is no room below.
QPoint RulerReadout::placeFor(QPoint globalPos, QSize size) const {
  QPoint at = globalPos + kOffset;
  const QScreen* screen = QGuiApplication::screenAt(globalPos);
  if (!screen) return at;
  const QRect area = screen->availableGeometry();
  if (at.x() + size.width() > area.right()) at.setX(area.right() - size.width());
  if (at.y() + size.height() > area.bottom()) at.setY(globalPos.y() - 4 - size.height());
  return QPoint(std::max(at.x(), area.left()), std::max(at.y(), area.top()));
}

namespace {

// A tooltip named by the text it shows, the ruler's window its parent.
class ReadoutAccessible final : public QAccessibleInterface {
 public:
  explicit ReadoutAccessible(RulerReadout* readout) : m_readout(readout) {}
  bool isValid() const override { return m_readout; }
  QObject* object() const override { return m_readout; }
  QWindow* window() const override { return m_readout; }
  QAccessibleInterface* parent() const override {
    QWindow* top = m_readout ? m_readout->transientParent() : nullptr;
    return top ? QAccessible::queryAccessibleInterface(top) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && m_readout ? m_readout->text() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return m_readout ? m_readout->geometry() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::ToolTip; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !m_readout || !m_readout->isVisible();
    return s;
  }

 private:
  QPointer<RulerReadout> m_readout;
};

}  // namespace

QAccessibleInterface* zirvReadoutAccessible(QObject* object) {
  auto* readout = qobject_cast<RulerReadout*>(object);
  return readout ? new ReadoutAccessible(readout) : nullptr;
}

}  // namespace zirv::qt
