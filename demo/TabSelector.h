// SPDX-License-Identifier: MIT
// The small button at the ruler's left end that chooses the style of the tab stops a click on the
// ruler creates: left, right, centre, decimal, in turn, each shown by its glyph. It follows the
// ruler's newTabStyle and needs the ruler's tab styles, without which every new stop is a left one.
#pragma once

#include <QPointer>
#include <QToolButton>

#include <ZirvRuler/QZirvRuler.h>

class TabSelector : public QToolButton {
  Q_OBJECT

 public:
  explicit TabSelector(QZirvRuler* ruler, QWidget* parent = nullptr);

  // After the ruler's tab styles were switched.
  void updateState();

 private:
  void advance();

  QPointer<QZirvRuler> ruler_;
};
