// SPDX-License-Identifier: MIT
/// \class QZirvRuler ZirvRuler/QZirvRuler.h <ZirvRuler/QZirvRuler.h>
/// \brief The paragraph ruler as a Qt widget.
///
///
/// The widget hosts the classic ruler component: it paints it, feeds it the mouse, keeps it 26
/// pixels high and turns its two events into the signals indentsChanged() and tabsChanged().
/// Every setting of the component is a Q_PROPERTY. This header and the widget's API are Qt's
/// only; a host that wants the component itself includes <ZirvRuler/QZirvRulerCore.h>, whose
/// zirv::rulerCore() hands it out.
///
/// The signals are the core's OnIndentsChange and OnTabsChange, which the widget sets for itself:
/// a host that sets those two through zirv::rulerCore() replaces the signals, so connect to the
/// signals. Resets write the declared defaults through the writers, so they are refused where a
/// write would be (defTabPos in rich-edit mode).
///
/// No function of the widget throws, and no error crosses Qt's event loop: one of the core (a tab
/// entry that a host made unreadable through the core's list), or of a handler or slot it calls,
/// of any type, is reported once with qWarning in the logging category "zirv.ruler". An event
/// ends there: a mouse gesture it interrupts ends where it stands (the pointer is let go, the
/// release makes no edit and sends no signal); a paint shows what was drawn before it. A function
/// returns what its documentation names for that case (tabStops() leaves the unreadable entry out,
/// itemValueText() is empty for it).
///
/// Around that classic editing the widget gives what word processors give: with mouse tracking on,
/// a resize cursor over the markers and the tab stops' hit rectangles (what a press there takes),
/// a tooltip naming the item and its value in the ruler's unit, and a light highlight of it drawn
/// over the picture only while the pointer hovers there with no button down; during a drag, a
/// readout by the pointer and the signals below; Escape to undo the drag; Alt for whole pixels
/// instead of the snapping grid; and a context menu on a tab stop with its styles and Remove.
///
/// The context menu follows Qt's contextMenuPolicy: with the default, Qt::DefaultContextMenu, a
/// right click on a tab stop opens the ruler's tab stop menu (and elsewhere the event goes on to
/// the parent); a host that wants its own menu sets Qt::CustomContextMenu and opens it from
/// customContextMenuRequested(), or Qt::ActionsContextMenu for the widget's actions(). A press
/// of the right button makes no edit under any policy.
///
/// The keyboard. The ruler takes the focus by Tab and by click. Its items are the first-line, left
/// and right indent markers (items 0, 1 and 2) and the tab stops in position order (3 and up); one
/// is current: the one last pressed, or the first-line marker. While the ruler has the focus and
/// its last input was not the mouse's, the current item is framed in the palette's highlight
/// colour.
///
/// - **Left, Right**: move the current item to the next position of the snapping grid (an eighth of
///   an inch, a quarter of a centimetre), within the limits of a drag
/// - **Alt+Left, Right**: the same by one pixel, as a drag with Alt moves (a tab stop goes at least
///   past the few pixels around its place where a drag leaves it standing)
/// - **Home, End**: move it as far left or right as a drag can
/// - **Tab, Shift+Tab**: next or previous item; past the last or the first the focus leaves the
///   ruler, as along any focus chain
/// - **Down, Up**: next or previous item, staying in the ruler
/// - **Enter** (or Insert): add a tab stop one grid step right of the current item, as a click on
///   the strip there adds it (of newTabStyle when tab styles are enabled); Enter is the key to
///   document, as screen readers take Insert as their modifier key
/// - **Delete, Backspace**: remove the current tab stop
/// - **Space**: cycle the current tab stop's style (when tab styles are enabled)
///
/// Every key is the mouse gesture that does the same (a press on the item, a move, a release), so
/// the signals fire as that gesture fires them, once, with the same values, and a moved indent
/// removes the tab stops it covers as a drag does. A key that cannot move the item (at a limit)
/// makes no gesture and fires nothing. The ruler also describes itself and its items to
/// assistive technology (QAccessible): each item is an adjustable (a spin box) with its value in
/// the ruler's units, the value as text with its unit, and actions to increase, decrease and (tab
/// stops) delete it.
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QList>
#include <QLocale>
#include <QRect>
#include <QWidget>
#include <memory>

namespace zirv::qt {
class QZirvRulerItems;
struct RulerParts;
}  // namespace zirv::qt
struct QZirvRulerIndents;
struct QZirvRulerTabStop;

class ZIRV_WIDGETS_EXPORT QZirvRuler : public QWidget {
  Q_OBJECT
  // Designer, uic and QUiLoader restore properties in declaration order: the unit mode and the
  // scale come first, so that the offset and width stored with a form are read in their units.

  /// Whether the interface speaks the rich-edit units: on (the default), indents and tab
  /// positions are points and leftOffset, rulerWidth and scroll pixels; off, every value is in
  /// twips (1/1440 inch), the stored form. Only the units of the interface change, nothing on the
  /// screen. Reset restores true.
  Q_PROPERTY(bool useRichEdit READ useRichEdit WRITE setUseRichEdit RESET resetUseRichEdit NOTIFY
                 useRichEditChanged)
  /// The scale: twips per screen pixel, 15 by default (96 dpi); 0 and negative values are
  /// refused. Reset restores 15.
  Q_PROPERTY(int twipsPerPixel READ twipsPerPixel WRITE setTwipsPerPixel RESET resetTwipsPerPixel
                 NOTIFY twipsPerPixelChanged)
  /// Where the scale's zero point (the text's left edge) lies from the ruler's left edge. Rich-edit
  /// mode (the default): pixels; twips mode: twips. Reset restores the declared default, 4.
  Q_PROPERTY(int leftOffset READ leftOffset WRITE setLeftOffset RESET resetLeftOffset NOTIFY
                 leftOffsetChanged)
  /// The width of the text the ruler measures, in the units of leftOffset; 0: the ruler runs to
  /// the widget's right edge.
  Q_PROPERTY(int rulerWidth READ rulerWidth WRITE setRulerWidth NOTIFY rulerWidthChanged)
  /// The scale's unit: Inches (the default) or Centimetres. It sets the numbers, the ticks, the
  /// snapping grid (an eighth of an inch, a quarter of a centimetre) and the unit of the tooltips
  /// and accessible values.
  Q_PROPERTY(Units units READ units WRITE setUnits NOTIFY unitsChanged)
  /// Whether tab stops keep their TabStyle: off (the default), every stop is kept and drawn as a
  /// LeftTab and a click on a stop does not cycle its style. Reset restores false.
  Q_PROPERTY(bool enableTabStyles READ enableTabStyles WRITE setEnableTabStyles RESET
                 resetEnableTabStyles NOTIFY enableTabStylesChanged)
  /// The spacing of the default tab ticks, twips (720, half an inch, by default); only written
  /// in twips mode, and 0 and negative values are refused. Reset restores 720.
  Q_PROPERTY(
      int defTabPos READ defTabPos WRITE setDefTabPos RESET resetDefTabPos NOTIFY defTabPosChanged)
  /// How far the text is scrolled horizontally, in the units of leftOffset. Not stored with a
  /// form: the host sets it from the editor's scroll bar.
  Q_PROPERTY(
      int scroll READ scroll WRITE setScroll NOTIFY scrollChanged DESIGNABLE false STORED false)
  /// The number of tab stops; not stored with a form, where the host sets the stops from the
  /// paragraph.
  Q_PROPERTY(int tabCount READ tabCount NOTIFY tabCountChanged STORED false)
  /// The style of the tab stop that a click on the strip creates, when tab styles are enabled: a
  /// word processor's tab-type selector. LeftTab, the default, is what a click always made.
  /// newTabStyleChanged() fires when it changes.
  Q_PROPERTY(TabStyle newTabStyle READ newTabStyle WRITE setNewTabStyle NOTIFY newTabStyleChanged)
  /// The readout by the pointer during a drag: a tooltip window of the ruler's own with the
  /// dragged item's value ("Left indent: 1.50 in"), new at every move that changed it; each
  /// value's picture is drawn once in a gesture. On by default; a host that shows the value
  /// elsewhere (a status bar, its own label, from indentsChanging and tabMoving) turns it off.
  /// Turned off during a drag, the readout goes then, as at the release; turned on, it comes at
  /// the next move. dragReadoutEnabledChanged() fires when it changes.
  Q_PROPERTY(bool dragReadoutEnabled READ isDragReadoutEnabled WRITE setDragReadoutEnabled NOTIFY
                 dragReadoutEnabledChanged)
  /// The current item of the keyboard and of assistive technology (see itemCount()); not stored
  /// with a form. currentItemChanged() fires when it changes.
  Q_PROPERTY(int currentItem READ currentItem WRITE setCurrentItem NOTIFY currentItemChanged
                 DESIGNABLE false STORED false)
  /// The paragraph's indents, in the units of the mode; not stored with a form, where the host
  /// sets them from the paragraph. indentsValueChanged() fires when they change, by an edit or a
  /// setter; indentsChanged() after an edit only.
  Q_PROPERTY(Indents indents READ indents WRITE setIndents NOTIFY indentsValueChanged
                 DESIGNABLE false STORED false)
  /// The tab stops in position order, in the units of the mode; not stored with a form.
  /// tabStopsValueChanged() fires when they change, by an edit or a setter; tabsChanged() after
  /// an edit only.
  Q_PROPERTY(QList<QZirvRuler::TabStop> tabStops READ tabStops WRITE setTabStops NOTIFY
                 tabStopsValueChanged DESIGNABLE false STORED false)

 public:
  /// The unit of the scale.
  enum Units {
    Centimetres = 0,  ///< centimetres of 567 twips, numbered every centimetre
    Inches = 1        ///< inches of 1440 twips, numbered every inch
  };
  Q_ENUM(Units)
  /// How a tab stop aligns the text that follows it, and the glyph the ruler draws for it.
  enum TabStyle {
    LeftTab = 0,    ///< the text starts at the stop
    RightTab = 1,   ///< the text ends at the stop
    CenterTab = 2,  ///< the text is centred on the stop
    DecimalTab = 3  ///< the decimal point is at the stop
  };
  Q_ENUM(TabStyle)
  /// The three indent markers, as indentDoubleClicked() names them.
  enum IndentMarker {
    FirstLineMarker,  ///< the first-line indent, the marker at the top
    LeftMarker,       ///< the left indent of the other lines, at the bottom left
    RightMarker       ///< the right indent, at the bottom right
  };
  Q_ENUM(IndentMarker)

  /// A paragraph's three indents (QZirvRulerIndents).
  using Indents = QZirvRulerIndents;
  /// A tab stop (QZirvRulerTabStop).
  using TabStop = QZirvRulerTabStop;

  /// A ruler with the declared defaults: 26 pixels high, inches, rich-edit mode, no tab stops.
  explicit QZirvRuler(QWidget* parent = nullptr);
  ~QZirvRuler() override;

  /// \name Properties
  /// The accessors of the properties above. A setter repaints what its value changes and fires
  /// the NOTIFY signal of each property whose value it changed (a mode or a scale changes how
  /// others read), once, and never when nothing changed; never an edit signal. A reset writes
  /// the declared default through the setter.
  ///@{
  int leftOffset() const;               ///< \see leftOffset
  void setLeftOffset(int value);        ///< \see leftOffset
  void resetLeftOffset();               ///< Writes leftOffset 4 in the mode's units.
  int rulerWidth() const;               ///< \see rulerWidth
  void setRulerWidth(int value);        ///< \see rulerWidth
  Units units() const;                  ///< \see units
  void setUnits(Units value);           ///< \see units
  bool useRichEdit() const;             ///< \see useRichEdit
  void setUseRichEdit(bool value);      ///< \see useRichEdit
  void resetUseRichEdit();              ///< Writes useRichEdit true.
  bool enableTabStyles() const;         ///< \see enableTabStyles
  void setEnableTabStyles(bool value);  ///< \see enableTabStyles
  void resetEnableTabStyles();          ///< Writes enableTabStyles false.
  int twipsPerPixel() const;            ///< \see twipsPerPixel
  void setTwipsPerPixel(int value);     ///< \see twipsPerPixel
  void resetTwipsPerPixel();            ///< Writes twipsPerPixel 15.
  int defTabPos() const;                ///< \see defTabPos
  void setDefTabPos(int value);         ///< \see defTabPos
  void resetDefTabPos();                ///< Writes defTabPos 720 (refused in rich-edit mode).
  int scroll() const;                   ///< \see scroll
  void setScroll(int value);            ///< \see scroll
  ///@}

  /// The paragraph's indents as the ruler shows them, in the units of the mode.
  Indents indents() const;
  /// Sets the indents the markers show and repaints; fires indentsValueChanged() when they
  /// change, never the edit signal indentsChanged().
  void setIndents(const Indents& value);

  /// The number of tab stops.
  int tabCount() const;
  /// The tab stops in position order, in the units of the mode. An entry that a host made
  /// unreadable through the core's list (its text no number) is left out, so that the list can
  /// be shorter than tabCount(); the first reading after the list changed reports it once in
  /// "zirv.ruler".
  QList<TabStop> tabStops() const;
  /// Replaces all tab stops (the list is then kept in position order) and repaints. The styles
  /// are kept only while enableTabStyles is on: otherwise every stop is stored as a LeftTab, and
  /// switching the styles on later does not bring them back. Call setEnableTabStyles(true) first.
  /// Fires tabStopsValueChanged() (and tabCountChanged()) when they change, never the edit signal
  /// tabsChanged().
  void setTabStops(const QList<TabStop>& stops);
  /// Removes every tab stop and repaints; fires tabStopsValueChanged() and tabCountChanged() when
  /// there were any, never the edit signal tabsChanged().
  void clearTabs();

  /// \see newTabStyle
  TabStyle newTabStyle() const;
  /// Sets newTabStyle; fires newTabStyleChanged() when it changes.
  void setNewTabStyle(TabStyle style);
  /// The style a click on a stop of this style gives it (Left, Right, Centre, Decimal, Left...).
  static TabStyle nextTabStyle(TabStyle style);
  /// The style's name as the widget's tooltips and menus show it ("Right tab"), translated.
  static QString tabStyleName(TabStyle style);

  /// \brief Installs the library's translations for \a locale, replacing those installed before.
  ///
  /// The library's translations (German, French) cover its names, tooltips, readouts, menu
  /// entries and accessible texts. They are loaded for QLocale() when the application object is
  /// created, unless the environment variable `ZIRV_NO_TRANSLATIONS` is set (to anything but 0).
  /// Call this, and unloadTranslations(), from the application's thread, after the application
  /// object exists. The numbers follow the locale, not the language loaded.
  /// \return whether the library has a translation for the locale; without one it shows its
  ///         English texts.
  static bool loadTranslations(const QLocale& locale = QLocale());
  /// Removes the library's translations: the ruler shows its English texts.
  static void unloadTranslations();

  /// \see dragReadoutEnabled
  bool isDragReadoutEnabled() const;
  /// Sets dragReadoutEnabled; fires dragReadoutEnabledChanged() when it changes.
  void setDragReadoutEnabled(bool on);

  /// \name Items
  /// The items of the keyboard and of assistive technology: the first-line, left and right
  /// markers (items 0, 1 and 2) and then the tab stops in position order (3 and up).
  ///@{
  /// The number of items: 3 and one per tab stop.
  int itemCount() const;
  /// The current item: the one last pressed or moved by a key, the first-line marker at first.
  int currentItem() const;
  /// Makes \a index (held within the items) the current item; fires currentItemChanged() when it
  /// changes.
  void setCurrentItem(int index);
  /// What the ruler tells assistive technology of an item: its translated name ("Left indent",
  /// "Centre tab stop 2"); empty for an index out of range.
  QString itemName(int index) const;
  /// The item's position on the scale in the ruler's unit, with two decimals in the locale
  /// ("1.25 inches"); empty for an index out of range and for a tab stop whose entry a host made
  /// unreadable (reported in "zirv.ruler").
  QString itemValueText(int index) const;
  /// The rectangle, in the widget's pixels, where a press takes the item; empty for an index out
  /// of range and for an unreadable tab stop (reported in "zirv.ruler").
  QRect itemRect(int index) const;
  ///@}

  /// \name Scale
  /// Where the ruler draws its values, so that a host lines up what it shows with the scale.
  ///@{
  /// The widget's column of \a position (in the units of the mode: points in rich-edit mode,
  /// twips otherwise, from the zero point), with leftOffset, the scale and scroll applied.
  int columnOf(int position) const;
  /// The twips of one unit of the scale: 1440 (an inch) or 567 (a centimetre).
  int twipsPerUnit() const;
  /// The twips of one point, the unit of rich-edit mode: 20.
  static int twipsPerPoint();
  ///@}

  /// 400 x 26: four inches of scale; a layout stretches the width only.
  QSize sizeHint() const override;
  /// 0 x 26: the height is fixed, the width free.
  QSize minimumSizeHint() const override;

 signals:
  /// After a mouse or key edit that touched a marker, with the indents as indents() reads them
  /// then: the edit signal, for a host that writes edits back to its document (the setters never
  /// fire it). indentsValueChanged() is the property's NOTIFY signal.
  void indentsChanged(const QZirvRuler::Indents& indents);
  /// After a mouse or key edit of the tab stops (added, moved, removed, style cycled), with the
  /// stops as tabStops() reads them then: the edit signal, as indentsChanged() is. A tab stop the
  /// edit created has newTabStyle already. A slot or lambda without the argument, as connected to
  /// the signal of 0.3, still connects (Qt drops the extra argument); only code that emits the
  /// signal itself passes the stops now. tabStopsValueChanged() is the property's NOTIFY signal.
  void tabsChanged(const QList<QZirvRuler::TabStop>& stops);
  /// indents() now reads \a indents: after an edit or a setter (setIndents(), a change of the
  /// mode or the scale) that changed them; never when they stayed as they were.
  void indentsValueChanged(const QZirvRuler::Indents& indents);
  /// tabStops() now reads \a stops: after an edit or a setter (setTabStops(), clearTabs(), a
  /// change of the mode or the styles) that changed them; never when they stayed as they were.
  void tabStopsValueChanged(const QList<QZirvRuler::TabStop>& stops);
  /// leftOffset is now \a value.
  void leftOffsetChanged(int value);
  /// rulerWidth is now \a value.
  void rulerWidthChanged(int value);
  /// units is now \a value.
  void unitsChanged(QZirvRuler::Units value);
  /// useRichEdit is now \a value.
  void useRichEditChanged(bool value);
  /// enableTabStyles is now \a value.
  void enableTabStylesChanged(bool value);
  /// twipsPerPixel is now \a value.
  void twipsPerPixelChanged(int value);
  /// defTabPos is now \a value.
  void defTabPosChanged(int value);
  /// scroll is now \a value.
  void scrollChanged(int value);
  /// tabCount is now \a value.
  void tabCountChanged(int value);
  /// newTabStyle is now \a style.
  void newTabStyleChanged(QZirvRuler::TabStyle style);
  /// dragReadoutEnabled is now \a on.
  void dragReadoutEnabledChanged(bool on);
  /// The current item is another one (a click, a key, a tab stop that went).
  void currentItemChanged(int index);

  /// While a marker is dragged, after each move that changed it (a move that snaps to the same
  /// place says nothing), with the indents as indents() reads them.
  void indentsChanging(const QZirvRuler::Indents& indents);
  /// While a tab stop is dragged, after each move that changed it: the dragged tab's index in
  /// tabStops() (the list is sorted again at the release) and its position in the mode's units.
  void tabMoving(int index, int position);
  /// The dragged tab stop \a index left the ruler: the release reports the list without it.
  void tabRemoving(int index);
  /// After the release of a gesture that pressed a marker or a tab stop, after indentsChanged
  /// and tabsChanged.
  void dragFinished();
  /// Escape during a gesture: the indents and the tab stops are back as they were at the press,
  /// neither indentsChanged nor tabsChanged fires, and the release does nothing.
  void dragCancelled();
  /// After the release of a second, quick click on tab stop \a index that stayed a click. The
  /// second click is a click like the first, and has done its work before (a tab's style cycles
  /// again when tab styles are enabled).
  void tabDoubleClicked(int index);
  /// After the release of a second, quick click on a marker that stayed a click.
  void indentDoubleClicked(QZirvRuler::IndentMarker marker);

 protected:
  /// \name Event handlers
  /// QWidget's handlers, reimplemented: the picture, the mouse gestures, the keys (see the class
  /// description), the tooltips and the focus. No error of the core or of a connected slot
  /// leaves them.
  ///@{
  void paintEvent(QPaintEvent* event) override;  ///< Paints the ruler, the highlight and the frame.
  void mousePressEvent(QMouseEvent* event) override;    ///< Starts a gesture (left button).
  void mouseMoveEvent(QMouseEvent* event) override;     ///< Drags, or hovers with tracking on.
  void mouseReleaseEvent(QMouseEvent* event) override;  ///< Ends the gesture with its edits.
  void mouseDoubleClickEvent(
      QMouseEvent* event) override;                ///< A second click, then a double click.
  void resizeEvent(QResizeEvent* event) override;  ///< Gives the core the new size.
  void contextMenuEvent(QContextMenuEvent* event) override;  ///< The tab stop menu.
  void changeEvent(QEvent* event) override;         ///< Repaints after a palette or style change.
  void keyPressEvent(QKeyEvent* event) override;    ///< The keys of the class description.
  void focusInEvent(QFocusEvent* event) override;   ///< Frames the current item after a key.
  void focusOutEvent(QFocusEvent* event) override;  ///< Removes the frame.
  bool focusNextPrevChild(bool next) override;      ///< Tab and Shift+Tab walk the items first.

  ///@}

 private:
  friend struct zirv::qt::RulerParts;
  class Host;
  std::unique_ptr<Host> d;
};

/// A paragraph's three indents (QZirvRuler::Indents), in the units of the current mode: points in
/// rich-edit mode (first line from the zero point, body relative to the first line, right indent),
/// twips otherwise (the stored form).
struct ZIRV_WIDGETS_EXPORT QZirvRulerIndents {
  Q_GADGET
  /// \see leftIndent, as a property of the meta-object system (QVariant, QML-free scripting).
  Q_PROPERTY(int leftIndent MEMBER leftIndent)
  /// \see rightIndent
  Q_PROPERTY(int rightIndent MEMBER rightIndent)
  /// \see firstIndent
  Q_PROPERTY(int firstIndent MEMBER firstIndent)

 public:
  /// Rich-edit mode: the other lines relative to the first line (positive for a hanging
  /// indent); twips mode: the body's position from the zero point.
  int leftIndent = 0;
  /// The right edge's distance inside the end of the ruler (the text's right edge).
  int rightIndent = 0;
  /// Rich-edit mode: the first line from the zero point; twips mode: the first line relative
  /// to the body.
  int firstIndent = 0;
  /// Equal when all three are.
  friend bool operator==(const QZirvRulerIndents&, const QZirvRulerIndents&) = default;
};
/// A tab stop (QZirvRuler::TabStop): its position, in points in rich-edit mode and twips otherwise,
/// from the zero point, and its style.
struct ZIRV_WIDGETS_EXPORT QZirvRulerTabStop {
  Q_GADGET
  /// \see position, as a property of the meta-object system.
  Q_PROPERTY(int position MEMBER position)
  /// \see style
  Q_PROPERTY(QZirvRuler::TabStyle style MEMBER style)

 public:
  int position = 0;                                  ///< points in rich-edit mode, twips otherwise
  QZirvRuler::TabStyle style = QZirvRuler::LeftTab;  ///< kept only while enableTabStyles is on
  /// Equal when position and style are.
  friend bool operator==(const QZirvRulerTabStop&, const QZirvRulerTabStop&) = default;
};

Q_DECLARE_METATYPE(QZirvRuler::Indents)
Q_DECLARE_METATYPE(QZirvRuler::TabStop)
