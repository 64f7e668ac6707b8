// SPDX-License-Identifier: MIT
// Assistive technology for QZirvRuler: the ruler is a group named "Ruler" (or its
// accessibleName) with one adjustable child per item (the three indent markers, then the tab
// stops), each with its value in the ruler's units and actions to increase, decrease and, for a
// tab stop, delete it. Private to the widget.
#pragma once

class QZirvRuler;

// Registers the interfaces' factory with QAccessible, once.
void installZirvRulerAccessibility();

// What assistive technology hears of: the current item took the focus, an item's value
// changed, items came or went. The widget calls them only while accessibility is active.
void zirvAccessibleItemFocus(QZirvRuler& ruler, int index);
void zirvAccessibleValueChanged(QZirvRuler& ruler, int index, double value);
void zirvAccessibleItemsChanged(QZirvRuler& ruler);
