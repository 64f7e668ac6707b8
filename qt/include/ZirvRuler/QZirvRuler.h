// QZirvRuler: the paragraph ruler as a Qt widget.
//
// The widget hosts a zirv::TZirvRuler: it paints it, feeds it the mouse, keeps it 26 pixels high
// and turns its two events into the signals indentsChanged() and tabsChanged(). Every setting of
// the component is a Q_PROPERTY; ruler() gives the component itself for anything else.
//
// The signals are the core's OnIndentsChange and OnTabsChange, which the widget sets for itself:
// a host that sets those two through ruler() replaces the signals, so connect to the signals.
// Resets write the declared defaults through the writers, so they are refused where a write
// would be (defTabPos in rich-edit mode). No error crosses Qt's event loop: one of the core during
// an event (a tab entry that the host made unreadable through the list), or of a handler or slot
// it calls, of any type, is reported once with qWarning in the logging category "zirv.ruler" and
// the event ends there. A mouse gesture it interrupts ends where it stands (the pointer is let
// go, the release makes no edit and sends no signal); a paint shows what was drawn before it.
// tabStops() lets the error through to its caller.
//
// Around that classic editing the widget gives what word processors give: with mouse tracking on,
// a resize cursor over the markers and the tab stops' hit rectangles (what a press there takes),
// a tooltip naming the item and its value in the ruler's unit, and a light highlight of it drawn
// over the picture only while the pointer hovers there with no button down; during a drag, a
// readout by the pointer and the signals below; Escape to undo the drag; Alt for whole pixels
// instead of the snapping grid; and, when no popupMenu() is set, a menu on a tab stop with its
// styles and Remove.
//
// The keyboard. The ruler takes the focus by Tab and by click. Its items are the first-line, left
// and right indent markers (items 0, 1 and 2) and the tab stops in position order (3 and up); one
// is current: the one last pressed, or the first-line marker. While the ruler has the focus and
// its last input was not the mouse's, the current item is framed in the palette's highlight
// colour.
//   Left, Right       move the current item to the next position of the snapping grid (an eighth
//                     of an inch, a quarter of a centimetre), within the limits of a drag
//   Alt+Left, Right   the same by one pixel, as a drag with Alt moves (a tab stop goes at least
//                     past the few pixels around its place where a drag leaves it standing)
//   Home, End         move it as far left or right as a drag can
//   Tab, Shift+Tab    next or previous item; past the last or the first the focus leaves the
//                     ruler, as along any focus chain
//   Down, Up          next or previous item, staying in the ruler
//   Enter (Insert)    add a tab stop one grid step right of the current item, as a click on the
//                     strip there adds it (of newTabStyle when tab styles are enabled); Enter is
//                     the key to document: screen readers take Insert as their modifier key
//   Delete, Backspace remove the current tab stop
//   Space             cycle the current tab stop's style (when tab styles are enabled)
// Every key is the mouse gesture that does the same (a press on the item, a move, a release), so
// the signals fire as that gesture fires them, once, with the same values, and a moved indent
// removes the tab stops it covers as a drag does. A key that cannot move the item (at a limit)
// makes no gesture and fires nothing. The ruler also describes itself and its items to
// assistive technology (QAccessible): each item is an adjustable (a spin box) with its value in
// the ruler's units, the value as text with its unit, and actions to increase, decrease and (tab
// stops) delete it.
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QList>
#include <QWidget>
#include <memory>

#include <ZirvRuler/ZirvRul01.h>

class QMenu;
class QZirvRulerItems;

class ZIRV_WIDGETS_EXPORT QZirvRuler : public QWidget {
  Q_OBJECT
  // Designer, uic and QUiLoader restore properties in declaration order: the unit mode and the
  // scale come first, so that the offset and width stored with a form are read in their units.
  Q_PROPERTY(bool useRichEdit READ useRichEdit WRITE setUseRichEdit RESET resetUseRichEdit)
  Q_PROPERTY(int twipsPerPixel READ twipsPerPixel WRITE setTwipsPerPixel RESET resetTwipsPerPixel)
  // Rich-edit mode (the default): pixels; twips mode: twips. Reset restores the declared default.
  Q_PROPERTY(int leftOffset READ leftOffset WRITE setLeftOffset RESET resetLeftOffset)
  // 0: the ruler runs to the widget's right edge.
  Q_PROPERTY(int rulerWidth READ rulerWidth WRITE setRulerWidth)
  Q_PROPERTY(Units units READ units WRITE setUnits)
  Q_PROPERTY(
      bool enableTabStyles READ enableTabStyles WRITE setEnableTabStyles RESET resetEnableTabStyles)
  // Twips; only written in twips mode.
  Q_PROPERTY(int defTabPos READ defTabPos WRITE setDefTabPos RESET resetDefTabPos)
  // Not stored with a form: the host sets them from the paragraph and the editor's scroll bar.
  Q_PROPERTY(int scroll READ scroll WRITE setScroll DESIGNABLE false STORED false)
  Q_PROPERTY(int tabCount READ tabCount STORED false)
  // The style of the tab stop that a click on the strip creates, when tab styles are enabled: a
  // word processor's tab-type selector. LeftTab, the default, is what a click always made.
  Q_PROPERTY(TabStyle newTabStyle READ newTabStyle WRITE setNewTabStyle NOTIFY newTabStyleChanged)
  // The readout by the pointer during a drag: a tooltip window of the ruler's own with the
  // dragged item's value ("Left indent: 1.50 in"), new at every move that changed it; each
  // value's picture is drawn once in a gesture. On by default; a host that shows the value
  // elsewhere (a status bar, its own label, from indentsChanging and tabMoving) turns it off.
  // Turned off during a drag, the readout goes then, as at the release; turned on, it comes at
  // the next move.
  Q_PROPERTY(bool dragReadoutEnabled READ isDragReadoutEnabled WRITE setDragReadoutEnabled NOTIFY
                 dragReadoutEnabledChanged)

 public:
  enum Units { Centimetres = zirv::rlCm, Inches = zirv::rlInch };
  Q_ENUM(Units)
  enum TabStyle {
    LeftTab = zirv::tsLeft,
    RightTab = zirv::tsRight,
    CenterTab = zirv::tsCenter,
    DecimalTab = zirv::tsDecimal
  };
  Q_ENUM(TabStyle)
  enum IndentMarker { FirstLineMarker, LeftMarker, RightMarker };
  Q_ENUM(IndentMarker)

  // In the units of the current mode: points in rich-edit mode (first line from the zero point,
  // body relative to the first line, right indent), twips otherwise (the stored form).
  struct Indents {
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    friend bool operator==(const Indents&, const Indents&) = default;
  };
  // Position in points in rich-edit mode, twips otherwise.
  struct TabStop {
    int position = 0;
    TabStyle style = LeftTab;
    friend bool operator==(const TabStop&, const TabStop&) = default;
  };

  explicit QZirvRuler(QWidget* parent = nullptr);
  ~QZirvRuler() override;

  int leftOffset() const;
  void setLeftOffset(int value);
  void resetLeftOffset();
  int rulerWidth() const;
  void setRulerWidth(int value);
  Units units() const;
  void setUnits(Units value);
  bool useRichEdit() const;
  void setUseRichEdit(bool value);
  void resetUseRichEdit();
  bool enableTabStyles() const;
  void setEnableTabStyles(bool value);
  void resetEnableTabStyles();
  int twipsPerPixel() const;
  void setTwipsPerPixel(int value);
  void resetTwipsPerPixel();
  int defTabPos() const;
  void setDefTabPos(int value);
  void resetDefTabPos();
  int scroll() const;
  void setScroll(int value);

  Indents indents() const;
  void setIndents(const Indents& value);

  int tabCount() const;
  QList<TabStop> tabStops() const;
  // Replaces all tab stops (the list is then kept in position order) and repaints. The styles
  // are kept only while enableTabStyles is on: otherwise every stop is stored as a LeftTab, and
  // switching the styles on later does not bring them back. Call setEnableTabStyles(true) first.
  void setTabStops(const QList<TabStop>& stops);
  void clearTabs();

  TabStyle newTabStyle() const;
  void setNewTabStyle(TabStyle style);
  // The style a click on a stop of this style gives it (Left, Right, Centre, Decimal, Left...),
  // and the style's name as the widget's tooltips and menus show it ("Right tab").
  static TabStyle nextTabStyle(TabStyle style);
  static QString tabStyleName(TabStyle style);

  bool isDragReadoutEnabled() const;
  void setDragReadoutEnabled(bool on);

  // Shown on a right click, as a context menu. Not owned.
  QMenu* popupMenu() const;
  void setPopupMenu(QMenu* menu);

  // The items of the keyboard (see above): their number, the current one, and what the ruler
  // tells assistive technology of each: a translated name ("Left indent", "Centre tab stop 2")
  // and its position on the scale ("1.25 inches").
  int itemCount() const;
  int currentItem() const;
  void setCurrentItem(int index);
  QString itemName(int index) const;
  QString itemValueText(int index) const;

  // The component itself, for what the Qt interface does not wrap (see above for its events).
  zirv::TZirvRuler& ruler();
  const zirv::TZirvRuler& ruler() const;

  // 400 x 26: four inches of scale; a layout stretches the width only.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // After a mouse edit that touched a marker, with the indents as indents() reads them then.
  void indentsChanged(const QZirvRuler::Indents& indents);
  // After a mouse edit of the tab stops. A tab stop the edit created has newTabStyle already.
  void tabsChanged();
  void newTabStyleChanged(QZirvRuler::TabStyle style);
  void dragReadoutEnabledChanged(bool on);
  // The current item is another one (a click, a key, a tab stop that went).
  void currentItemChanged(int index);

  // While a marker or a tab stop is dragged, after each move that changed it (a move that snaps
  // to the same place says nothing): the indents as indents() reads them, or the dragged tab's
  // index in tabStops() (the list is sorted again at the release) and its position. tabRemoving
  // tells that the dragged tab left the ruler: the release reports the list without it.
  void indentsChanging(const QZirvRuler::Indents& indents);
  void tabMoving(int index, int position);
  void tabRemoving(int index);
  // After the release of a gesture that pressed a marker or a tab stop, after indentsChanged
  // and tabsChanged.
  void dragFinished();
  // Escape during a gesture: the indents and the tab stops are back as they were at the press,
  // neither indentsChanged nor tabsChanged fires, and the release does nothing.
  void dragCancelled();
  // After the release of a second, quick click on a tab stop or a marker that stayed a click. The
  // second click is a click like the first, and has done its work before (a tab's style cycles
  // again when tab styles are enabled).
  void tabDoubleClicked(int index);
  void indentDoubleClicked(QZirvRuler::IndentMarker marker);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend QZirvRulerItems& zirvRulerItems(QZirvRuler& ruler);
  class Host;
  std::unique_ptr<Host> d;
};
