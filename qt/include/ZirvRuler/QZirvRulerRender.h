// SPDX-License-Identifier: MIT
/// \file
/// \brief Pictures of a ruler without a window: for the widget's back buffer, for tests, for the
/// README's images and for users who document their settings. Needs a QGuiApplication (fonts), not
/// a display: the offscreen platform will do.
///
/// Threads: rendering a core ruler (QZirvRulerCore.h) from worker threads is supported, each thread
/// with its own ruler, canvas and image (they hold no shared state; Qt paints on a QImage in any
/// thread), once the QGuiApplication exists. One ruler, canvas or image is never used by two
/// threads at once without a lock of the caller's. A QZirvRuler widget is a QWidget: it and
/// renderZirvRuler(widget) belong to the GUI thread. The tests prove it with eight threads under
/// ThreadSanitizer (cmake --preset tsan; ctest --preset tsan).
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QImage>
#include <QPalette>
#include <QSize>
#include <QString>

class QZirvRuler;

/// The device size of a surface of Size logical pixels at Ratio, rounded up so that it is covered.
ZIRV_WIDGETS_EXPORT QSize zirvDeviceSize(const QSize& size, qreal ratio);

/// The widget as it would paint itself at its current size, palette and device pixel ratio.
/// Works on a widget that was never shown. Never throws: after an error (reported in
/// "zirv.ruler") the image is a null QImage.
ZIRV_WIDGETS_EXPORT QImage renderZirvRuler(QZirvRuler& widget);
/// The same at the device pixel ratio \a ratio (as zirv::QtCanvas::usableRatio() takes it).
ZIRV_WIDGETS_EXPORT QImage renderZirvRuler(QZirvRuler& widget, qreal ratio);

/// Writes Image as a PNG file, through a temporary file renamed over FileName once it is whole;
/// false with Error set when that fails (a full disk), an existing file then left as it was. Only
/// a regular file (or a link to one) or a new path is written: a device node, a FIFO, a folder or
/// a link that loops is refused, and left as it was.
ZIRV_WIDGETS_EXPORT bool saveZirvRulerPng(const QImage& image, const QString& fileName,
                                          QString* error = nullptr);
