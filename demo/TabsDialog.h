// SPDX-License-Identifier: MIT
// The demo's Tabs dialog, as word processors have it: the paragraph's tab stops with position and
// alignment, to add, change, remove or clear, and the default spacing of the ticks between them.
// Positions are shown in the ruler's unit; the dialog edits a copy, which the window applies when
// the user accepts it.
#pragma once

#include <QDialog>
#include <QList>

#include <ZirvRuler/QZirvRuler.h>

class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;

class TabsDialog : public QDialog {
  Q_OBJECT

 public:
  // stops: positions in points from the text's left edge; defaultSpacing in twips; unitLength:
  // twips in one unit of the ruler's scale.
  TabsDialog(const QList<QZirvRuler::TabStop>& stops, int defaultSpacing, QZirvRuler::Units units,
             int unitLength, QWidget* parent = nullptr);

  // In position order.
  QList<QZirvRuler::TabStop> stops() const { return stops_; }
  int defaultSpacing() const;  // twips

  // Selects the stop at index, as a double click on it opens the dialog.
  void select(int index);

  // The editing controls, for the tests.
  QDoubleSpinBox* positionBox() const { return position_; }
  QComboBox* alignmentBox() const { return alignment_; }
  QListWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* changeButton() const { return change_; }
  QPushButton* removeButton() const { return remove_; }
  QPushButton* clearButton() const { return clear_; }
  QDoubleSpinBox* spacingBox() const { return spacing_; }

 private:
  void addStop();
  void changeStop();
  void removeStop();
  void clearStops();
  void showStops(int selected);
  void showSelected();
  QZirvRuler::TabStop edited() const;
  QString text(const QZirvRuler::TabStop& stop) const;

  QList<QZirvRuler::TabStop> stops_;
  QZirvRuler::Units units_;
  int unitLength_;
  QListWidget* list_ = nullptr;
  QDoubleSpinBox* position_ = nullptr;
  QComboBox* alignment_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* clear_ = nullptr;
  QDoubleSpinBox* spacing_ = nullptr;
};
