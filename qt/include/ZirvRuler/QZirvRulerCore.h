// SPDX-License-Identifier: MIT
/// \file
/// \brief The classic component inside a QZirvRuler, for hosts that want its own API.
///
/// Opt-in: the widget's own header includes nothing of the core, and a host that includes this
/// one takes on the core's API and its exceptions (a host that writes an unreadable entry into the
/// core's tab list reads it back through the core's errors). The widget's OnIndentsChange and
/// OnTabsChange are its signals: set them through the core and the signals go quiet.
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QImage>
#include <QPalette>
#include <QSize>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QtCanvas.h>
#include <ZirvRuler/ZirvRul01.h>

namespace zirv {

/// The component that \a ruler hosts, for what the widget's API does not wrap.
ZIRV_WIDGETS_EXPORT TZirvRuler& rulerCore(QZirvRuler& ruler);
/// \copydoc rulerCore(QZirvRuler&)
ZIRV_WIDGETS_EXPORT const TZirvRuler& rulerCore(const QZirvRuler& ruler);

/// Paints Ruler, at its current size, into Image: first the background erase in the button face
/// colour, then the ruler itself. Image is reused when it already has the device size and format,
/// and reallocated otherwise; Canvas keeps its text cache from one paint to the next.
ZIRV_WIDGETS_EXPORT void paintZirvRuler(TZirvRuler& ruler, zirv::QtCanvas& canvas, QImage& image,
                                        qreal ratio, const QPalette& palette);

/// Paints columns Left..Right-1 of Image again, which holds a paint of Ruler at the same device
/// size and ratio: there the pixels of a full paint, elsewhere none touched.
ZIRV_WIDGETS_EXPORT void paintZirvRulerColumns(TZirvRuler& ruler, zirv::QtCanvas& canvas,
                                               QImage& image, const QPalette& palette, int left,
                                               int right);

/// Ruler sized to Size (its height stays 26 while a window holds it there) and painted on a new
/// image at the device pixel ratio Ratio.
ZIRV_WIDGETS_EXPORT QImage renderZirvRuler(TZirvRuler& ruler, const QSize& size, qreal ratio,
                                           const QPalette& palette);

}  // namespace zirv
