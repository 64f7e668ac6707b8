// SPDX-License-Identifier: MIT
/// \file
/// \brief Pictures of a ruler without a window: for the widget's back buffer, for tests, for the
/// README's images and for users who document their settings. Needs a QGuiApplication (fonts), not
/// a display: the offscreen platform will do.
///
/// Threads: rendering a TZirvRuler from worker threads is supported, each thread with its own
/// ruler, canvas and image (they hold no shared state; Qt paints on a QImage in any thread), once
/// the QGuiApplication exists. One ruler, canvas or image is never used by two threads at once
/// without a lock of the caller's. A QZirvRuler widget is a QWidget: it and renderZirvRuler(widget)
/// belong to the GUI thread. The tests prove it with eight threads under ThreadSanitizer
/// (cmake --preset tsan; ctest --preset tsan).
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>

#include <ZirvRuler/QtCanvas.h>
#include <ZirvRuler/ZirvRul01.h>

class QZirvRuler;

/// The device size of a surface of Size logical pixels at Ratio, rounded up so that it is covered.
ZIRV_WIDGETS_EXPORT QSize zirvDeviceSize(const QSize& size, qreal ratio);

/// Paints Ruler, at its current size, into Image: first the background erase in the button face
/// colour, then the ruler itself. Image is reused when it already has the device size and format,
/// and reallocated otherwise; Canvas keeps its text cache from one paint to the next.
ZIRV_WIDGETS_EXPORT void paintZirvRuler(zirv::TZirvRuler& ruler, QtCanvas& canvas, QImage& image,
                                        qreal ratio, const QPalette& palette);

/// Paints columns Left..Right-1 of Image again, which holds a paint of Ruler at the same device
/// size and ratio: there the pixels of a full paint, elsewhere none touched.
ZIRV_WIDGETS_EXPORT void paintZirvRulerColumns(zirv::TZirvRuler& ruler, QtCanvas& canvas,
                                               QImage& image, const QPalette& palette, int left,
                                               int right);

/// Ruler sized to Size (its height stays 26 while a window holds it there) and painted on a new
/// image at the device pixel ratio Ratio.
ZIRV_WIDGETS_EXPORT QImage renderZirvRuler(zirv::TZirvRuler& ruler, const QSize& size, qreal ratio,
                                           const QPalette& palette);
/// The widget as it would paint itself at its current size and palette, at Ratio (its own device
/// pixel ratio when 0). Works on a widget that was never shown.
ZIRV_WIDGETS_EXPORT QImage renderZirvRuler(QZirvRuler& widget, qreal ratio = 0);

/// Writes Image as a PNG file, through a temporary file renamed over FileName once it is whole;
/// false with Error set when that fails (a full disk), an existing file then left as it was. Only
/// a regular file (or a link to one) or a new path is written: a device node, a FIFO, a folder or
/// a link that loops is refused, and left as it was.
ZIRV_WIDGETS_EXPORT bool saveZirvRulerPng(const QImage& image, const QString& fileName,
                                          QString* error = nullptr);
