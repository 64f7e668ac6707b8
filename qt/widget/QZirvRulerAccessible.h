// SPDX-License-Identifier: MIT
// Assistive technology for QZirvRuler: the ruler is a group named "Ruler" (or its
// accessibleName) with one adjustable child per item (the three indent markers, then the tab
// stops), each with its value in the ruler's units and actions to increase, decrease and, for a
// tab stop, delete it. Private to the widget.
#pragma once

class QString;
class QZirvRuler;

namespace zirv::qt {

// Registers the interfaces' factory with QAccessible, once.
void installZirvRulerAccessibility();

// What assistive technology hears of: the current item took the focus, an item's value
// changed, items came or went. The widget calls them only while accessibility is active.
void zirvAccessibleItemFocus(QZirvRuler& ruler, int index);
void zirvAccessibleValueChanged(QZirvRuler& ruler, int index, double value);
void zirvAccessibleItemsChanged(QZirvRuler& ruler);

// The focus comes into the ruler. Qt posts its own focus event for the widget once the focus
// change is done, after the widget's focus-in event: the current item's focus follows it at the
// next turn of the event loop, once, so that a screen reader's point of focus ends on the item.
// Called as the widget's focus-in event begins (Entering) and as it ends; nothing in between
// posts an item's focus.
void zirvAccessibleFocusEntering(QZirvRuler& ruler, bool entering);
// While held, no item's focus is posted (an edit that says first what it did).
void zirvAccessibleHoldFocus(QZirvRuler& ruler, bool hold);
// The focus left: the next entry announces the current item again.
void zirvAccessibleFocusLeft(QZirvRuler& ruler);
// The item at Index is another object from now on (its style, and with it its name, changed):
// a client holding the old one finds it invalid; while the ruler has the focus the new one
// takes it.
void zirvAccessibleItemReplaced(QZirvRuler& ruler, int index);
// Says Text once, as a notification of the ruler's (an item that went, for one).
void zirvAccessibleAnnounce(QZirvRuler& ruler, const QString& text);

}  // namespace zirv::qt
