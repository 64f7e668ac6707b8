// SPDX-License-Identifier: MIT
#include "TabSelector.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The stop's glyph as the ruler draws it, larger: a stem and a foot to the side the text runs.
QIcon glyph(QZirvRuler::TabStyle style, const QColor& ink, qreal ratio) {
  // The pixmap has 16 by 16 logical units whatever the screen: at a ratio of 2 it holds 32 by 32
  // pixels, and the coordinates below stay the same.
  QPixmap pixmap(QSize(16, 16) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  const auto bar = [&](int x, int y, int w, int h) { p.fillRect(x, y, w, h, ink); };
  // Each bar is x, y, width, height. The left stop's foot runs from its stem at 5 to 13, the right
  // stop's from 3 to the stem's far edge at 11; the decimal stop is the centred one plus a dot.
  switch (style) {
    case QZirvRuler::LeftTab:
      bar(5, 3, 2, 10);
      bar(5, 11, 8, 2);
      break;
    case QZirvRuler::RightTab:
      bar(9, 3, 2, 10);
      bar(3, 11, 8, 2);
      break;
    case QZirvRuler::CenterTab:
      bar(7, 3, 2, 10);
      bar(3, 11, 10, 2);
      break;
    case QZirvRuler::DecimalTab:
      bar(7, 3, 2, 10);
      bar(3, 11, 10, 2);
      bar(11, 6, 2, 2);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

// The button is a square as high as the ruler is at this moment. It takes no focus, so a click
// leaves the keyboard where it was.
TabSelector::TabSelector(QZirvRuler* ruler, QWidget* parent) : QToolButton(parent), ruler_(ruler) {
  setAutoRaise(true);
  setFixedSize(ruler->height(), ruler->height());
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QToolButton::clicked, this, &TabSelector::advance);
  connect(ruler, &QZirvRuler::newTabStyleChanged, this, &TabSelector::updateState);
  updateState();
}

// Changes the ruler only; the icon follows through newTabStyleChanged, as it does when other code
// sets the style.
void TabSelector::advance() {
  if (ruler_) ruler_->setNewTabStyle(QZirvRuler::nextTabStyle(ruler_->newTabStyle()));
}

// The pointer is null once the ruler is destroyed, and the button then keeps its last look.
void TabSelector::updateState() {
  if (!ruler_) return;
  const QZirvRuler::TabStyle style = ruler_->newTabStyle();
  setEnabled(ruler_->enableTabStyles());
  // The icon greys itself while the button is disabled.
  setIcon(
      glyph(style, palette().color(QPalette::Active, QPalette::ButtonText), devicePixelRatioF()));
  setToolTip(ruler_->enableTabStyles()
                 ? tr("%1: a click on the ruler adds one. Click here for the next kind.")
                       .arg(QZirvRuler::tabStyleName(style))
                 : tr("Turn on tab styles (Ruler menu) to add right, centre and decimal tabs"));
}
