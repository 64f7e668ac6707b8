// SPDX-License-Identifier: MIT
// Mouse gestures on a QZirvRuler, played through the window system as a user makes them: the
// press, the moves and the release reach the ruler with the implicit grab of a real mouse.
// For the scripted session and the tests; the ruler's window must be shown.
#pragma once

#include <QPoint>

class QZirvRuler;

namespace RulerGestures {

enum class Marker { FirstLine, Left, Right };

// The client column of a ruler position in points (from the zero point, scroll included).
int column(const QZirvRuler& ruler, int points);
// A point on the marker's hit rectangle, in rows that no other marker and not the strip share.
QPoint markerPoint(const QZirvRuler& ruler, Marker marker);
// A point on the strip at a position in points, away from the markers and the tab stops' rows.
QPoint stripPoint(const QZirvRuler& ruler, int points);
// A point on the hit rectangle of the tab stop at index, for its current style.
QPoint tabPoint(const QZirvRuler& ruler, int index);

void click(QZirvRuler& ruler, QPoint at);
// Press at from, move there in a few steps, release at to.
void drag(QZirvRuler& ruler, QPoint from, QPoint to);

}  // namespace RulerGestures
