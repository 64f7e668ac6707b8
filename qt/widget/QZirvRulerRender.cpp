// SPDX-License-Identifier: MIT
#include <ZirvRuler/QZirvRulerRender.h>

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <limits>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/Raster.h>
#include "QtEntryGuard.h"
#include "RegularFile.h"

QSize zirvDeviceSize(const QSize& size, qreal ratio) {
  return QSize(zirv::DeviceSide(size.width(), ratio), zirv::DeviceSide(size.height(), ratio));
}

namespace {

// What the ruler leaves undrawn shows the control's own colour, as after the platform's erase;
// the canvas writes it only there, also when the paint stops at an error.
void paintErased(zirv::TZirvRuler& ruler, zirv::QtCanvas& canvas, const QPalette& palette) {
  struct Finish {
    zirv::QtCanvas& canvas;
    ~Finish() { canvas.finish(); }
  } finish{canvas};
  canvas.eraseUnder(zirv::QtCanvas::rgb(zirv::clBtnFace, palette));
  ruler.PaintTo(canvas);
}

}  // namespace

namespace zirv {

void paintZirvRuler(zirv::TZirvRuler& ruler, zirv::QtCanvas& canvas, QImage& image, qreal ratio,
                    const QPalette& palette) {
  ratio = zirv::QtCanvas::usableRatio(ratio);
  const QSize device = zirvDeviceSize(QSize(ruler.Width(), ruler.Height()), ratio);
  if (image.size() != device || image.format() != QImage::Format_RGB32)
    image = QImage(device, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  canvas.begin(image, palette, zirv::QtCanvas::RulerColours);
  paintErased(ruler, canvas, palette);
}

void paintZirvRulerColumns(zirv::TZirvRuler& ruler, zirv::QtCanvas& canvas, QImage& image,
                           const QPalette& palette, int left, int right) {
  left = std::max(left, 0);
  right = std::min(right, ruler.Width());
  if (left >= right) return;
  // Up to the right edge the clip stays as begin() makes it: at a ratio that is not whole, the
  // device columns past the last whole logical one belong to a logical column beyond the client
  // width, which a full paint draws.
  const bool toTheEdge = right == ruler.Width();
  canvas.begin(image, palette, zirv::QtCanvas::RulerColours);
  canvas.clipColumns(left, toTheEdge ? std::numeric_limits<int>::max() : right);
  paintErased(ruler, canvas, palette);
}

QImage renderZirvRuler(zirv::TZirvRuler& ruler, const QSize& size, qreal ratio,
                       const QPalette& palette) {
  ruler.SetBounds(ruler.Left(), ruler.Top(), size.width(), size.height());
  zirv::QtCanvas canvas;
  QImage image;
  paintZirvRuler(ruler, canvas, image, ratio, palette);
  return image;
}

}  // namespace zirv

QImage renderZirvRuler(QZirvRuler& widget, qreal ratio) {
  return zirv::qt::guarded("renderZirvRuler",
                           [&] {
                             return renderZirvRuler(zirv::rulerCore(widget), widget.size(), ratio,
                                                    widget.palette());
                           })
      .value_or(QImage());
}

QImage renderZirvRuler(QZirvRuler& widget) {
  return renderZirvRuler(widget, widget.devicePixelRatioF());
}

bool saveZirvRulerPng(const QImage& image, const QString& fileName, QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // Encoded in memory first: QImageWriter does not see a buffered write that fails.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return fail(writer.errorString());

  // Only over a regular file (or a link to one), or at a new path: the rename below would put a
  // file in the place of a device node or a FIFO, and a link that loops leads nowhere.
  if (const std::optional<QString> why =
          zirv::qt::notARegularFile(fileName, zirv::qt::FileUse::Writing))
    return fail(*why);

  // Then into a temporary file beside the target, every write checked, and renamed over it only
  // when all of it is written: a full disk leaves an existing picture as it was. Unbuffered,
  // since a buffered flush that the system cuts short passes for a whole one.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(file.errorString());
  for (qint64 written = 0; written < png.size();) {
    const qint64 n = file.write(png.constData() + written, png.size() - written);
    if (n <= 0) {
      const QString why = file.errorString();
      file.cancelWriting();
      return fail(why);
    }
    written += n;
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}
