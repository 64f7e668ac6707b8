// SPDX-License-Identifier: MIT
#include "TabsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Stops are kept in points, while unitLength_ is in twips per displayed unit, so conversions
// between them go through twips.
const double kTwipsPerPoint = QZirvRuler::twipsPerPoint();

// The order in which the combo box offers the styles. Each entry carries its style as data, so the
// code does not depend on this order.
const QZirvRuler::TabStyle kStyles[] = {QZirvRuler::LeftTab, QZirvRuler::RightTab,
                                        QZirvRuler::CenterTab, QZirvRuler::DecimalTab};

}  // namespace

// Works on its own copy of the stops. Their positions are in points; defaultSpacing is in twips.
TabsDialog::TabsDialog(const QList<QZirvRuler::TabStop>& stops, int defaultSpacing,
                       QZirvRuler::Units units, int unitLength, QWidget* parent)
    : QDialog(parent), stops_(stops), units_(units), unitLength_(unitLength) {
  setWindowTitle(tr("Tabs"));
  // Rows of the list are indexes into stops_, and addStop's binary search needs them in ascending
  // order.
  std::stable_sort(stops_.begin(), stops_.end(),
                   [](const auto& a, const auto& b) { return a.position < b.position; });
  const QString suffix = units == QZirvRuler::Inches ? tr(" in") : tr(" cm");

  list_ = new QListWidget(this);
  position_ = new QDoubleSpinBox(this);
  position_->setDecimals(2);
  position_->setRange(0, 99);
  position_->setSingleStep(units == QZirvRuler::Inches ? 0.125 : 0.25);
  position_->setSuffix(suffix);
  alignment_ = new QComboBox(this);
  for (const QZirvRuler::TabStyle style : kStyles)
    alignment_->addItem(QZirvRuler::tabStyleName(style), static_cast<int>(style));
  spacing_ = new QDoubleSpinBox(this);
  spacing_->setDecimals(2);
  // The minimum keeps the spacing above zero.
  spacing_->setRange(0.01, 99);
  spacing_->setSingleStep(position_->singleStep());
  spacing_->setSuffix(suffix);
  // From twips to the displayed unit: 720 twips at 1440 to the inch show as 0.50.
  spacing_->setValue(static_cast<double>(defaultSpacing) / unitLength_);

  add_ = new QPushButton(tr("&Add"), this);
  change_ = new QPushButton(tr("C&hange"), this);
  remove_ = new QPushButton(tr("&Remove"), this);
  clear_ = new QPushButton(tr("Clear A&ll"), this);
  // Buttons in a dialog are auto-default, so Enter in a field could press one of these instead of
  // OK.
  for (QPushButton* b : {add_, change_, remove_, clear_})
    b->setAutoDefault(false);
  connect(add_, &QPushButton::clicked, this, &TabsDialog::addStop);
  connect(change_, &QPushButton::clicked, this, &TabsDialog::changeStop);
  connect(remove_, &QPushButton::clicked, this, &TabsDialog::removeStop);
  connect(clear_, &QPushButton::clicked, this, &TabsDialog::clearStops);
  // Connected before showStops runs below, so that choosing the first row also fills the fields.
  connect(list_, &QListWidget::currentRowChanged, this, &TabsDialog::showSelected);

  auto* fields = new QFormLayout;
  fields->addRow(tr("&Position:"), position_);
  fields->addRow(tr("A&lignment:"), alignment_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {add_, change_, remove_, clear_})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* spacing = new QFormLayout;
  spacing->addRow(tr("&Default tab spacing:"), spacing_);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grid = new QGridLayout(this);
  grid->addLayout(fields, 0, 0);
  grid->addWidget(list_, 1, 0);
  grid->addLayout(buttons, 0, 1, 2, 1);
  grid->addLayout(spacing, 2, 0, 1, 2);
  grid->addWidget(box, 3, 0, 1, 2);
  showStops(stops_.isEmpty() ? -1 : 0);
}

// Gives twips, rounded to the nearest and at least 1.
int TabsDialog::defaultSpacing() const {
  return std::max(1, static_cast<int>(std::lround(spacing_->value() * unitLength_)));
}

// The index counts in order of position. One out of range, such as -1, leaves the current row as
// it is.
void TabsDialog::select(int index) {
  if (index >= 0 && index < stops_.size()) list_->setCurrentRow(index);
}

// Whole points, the unit in which the ruler and the paragraph keep a stop.
QZirvRuler::TabStop TabsDialog::edited() const {
  // With 1440 twips to the inch, 1.25 in gives 1800 twips, which is 90 points.
  const double twips = position_->value() * unitLength_;
  return {static_cast<int>(std::lround(twips / kTwipsPerPoint)),
          static_cast<QZirvRuler::TabStyle>(alignment_->currentData().toInt())};
}

QString TabsDialog::text(const QZirvRuler::TabStop& stop) const {
  const double value = static_cast<double>(stop.position) * kTwipsPerPoint / unitLength_;
  return tr("%1 %2 \u2014 %3")
      .arg(locale().toString(value, 'f', 2), units_ == QZirvRuler::Inches ? tr("in") : tr("cm"),
           QZirvRuler::tabStyleName(stop.style));
}

// A stop at a position already in the list takes that one's place, as a word processor does.
void TabsDialog::addStop() {
  const QZirvRuler::TabStop stop = edited();
  const auto same = std::find_if(stops_.begin(), stops_.end(),
                                 [&](const auto& s) { return s.position == stop.position; });
  if (same != stops_.end()) {
    *same = stop;
  } else {
    // Inserts before the first stop that lies further right, which keeps the order: 90 added to
    // 36, 72, 108 goes to index 2.
    stops_.insert(
        std::upper_bound(stops_.begin(), stops_.end(), stop,
                         [](const auto& a, const auto& b) { return a.position < b.position; }),
        stop);
  }
  // Searched afresh, because the insertion may have invalidated the iterators.
  const auto at = std::find(stops_.begin(), stops_.end(), stop);
  showStops(static_cast<int>(at - stops_.begin()));
}

// Removes the old stop and adds the edited one, since a new position may mean a new row. The list
// widget is untouched until addStop refreshes it, so the fields still hold the edits. Moving a
// stop onto another's position replaces that one, and the list gets one shorter.
void TabsDialog::changeStop() {
  const int row = list_->currentRow();
  if (row < 0) return;
  stops_.removeAt(row);
  addStop();
}

void TabsDialog::removeStop() {
  const int row = list_->currentRow();
  if (row < 0) return;
  stops_.removeAt(row);
  // The next stop moves up into the removed row and is selected; after the last row, the one
  // before it is. Removing the sole stop gives -1, no selection.
  showStops(std::min(row, static_cast<int>(stops_.size()) - 1));
}

void TabsDialog::clearStops() {
  stops_.clear();
  showStops(-1);
}

// Rebuilds the rows from stops_, so each change to stops_ has to end here.
void TabsDialog::showStops(int selected) {
  list_->clear();
  for (const QZirvRuler::TabStop& stop : std::as_const(stops_))
    list_->addItem(text(stop));
  list_->setCurrentRow(selected);
  // Set here as well as in showSelected, because currentRowChanged is not emitted when the row
  // stays the same, as from -1 to -1.
  change_->setEnabled(selected >= 0);
  remove_->setEnabled(selected >= 0);
  clear_->setEnabled(!stops_.isEmpty());
}

void TabsDialog::showSelected() {
  const int row = list_->currentRow();
  change_->setEnabled(row >= 0);
  remove_->setEnabled(row >= 0);
  // Without a selection the fields keep their values, ready for Add.
  if (row < 0) return;
  const QZirvRuler::TabStop& stop = stops_.at(row);
  // Two decimals are enough to get the same point back in inches: 37 points show as 0.51, which
  // edited turns into 36.72 and rounds to 37.
  position_->setValue(static_cast<double>(stop.position) * kTwipsPerPoint / unitLength_);
  alignment_->setCurrentIndex(alignment_->findData(static_cast<int>(stop.style)));
}
