// SPDX-License-Identifier: MIT
#include <ZirvRuler/QtCanvas.h>

#include <ZirvRuler/Palette.h>
#include <ZirvRuler/ZirvRulColours.h>

#include "CanvasLayer.h"
#include "QtCanvasPrivate.h"
#include "QtPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zirv {

namespace {

using zirv::Integer;
using zirv::TColor;

// Points the canvas at an image and settles the state that drawing reads. begin() has to run
// before any drawing: it takes the image's bits, size and ratio, rebuilds the colour table only
// when the palette or the colour mode has changed, then sets clip and scale, and drops kept
// sprites and text coverage when the ratio differs. The member rgb() answers from that table,
// while the static one works from a palette alone.
QRgb opaque(QRgb rgb) {
  return rgb | 0xFF000000u;
}

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QRgb plainRgb(TColor color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

qreal QtCanvas::usableRatio(qreal ratio) {
  return zirv::UsableRatio(ratio);
}

QtCanvas::Impl::Impl(QtCanvas& canvas) : q(canvas) {}

// Defined here because the unique_ptr to CanvasLayer needs the complete type, which the private
// header only declares.
QtCanvas::Impl::~Impl() = default;

QtCanvas::QtCanvas() : TRasterCanvas(zirv::Rect(0, 0, 0, 0)), d(std::make_unique<Impl>(*this)) {}

QtCanvas::QtCanvas(QImage& image, const QPalette& palette) : QtCanvas() {
  begin(image, palette);
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::begin(QImage& image, const QPalette& palette, Colours colours) {
  // The fills write one 32-bit QRgb per pixel, so another format is converted in place, in the
  // caller's own image.
  if (image.format() != QImage::Format_RGB32 &&
      image.format() != QImage::Format_ARGB32_Premultiplied)
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  d->m_erasing = false;
  // Borrowed: the image must outlive the drawing and keep its pixel buffer.
  d->m_image = &image;
  d->m_bits = image.bits();  // detaches now, so that nothing shares the pixels we write
  d->m_stride = image.bytesPerLine();
  d->m_deviceWidth = image.width();
  d->m_deviceHeight = image.height();
  d->m_ratio = usableRatio(image.devicePixelRatio());
  d->m_unitRatio = d->m_ratio == 1;
  // A palette that is changed gets a new key, so the same key means the same colours.
  if (!d->m_systemKey || *d->m_systemKey != palette.cacheKey() || d->m_colours != colours) {
    const zirv::TRolePalette roles = zirv::qt::rolePalette(palette);
    if (colours == RulerColours) {
      const zirv::TRulerColours ruler = zirv::TRulerColours::Of(roles);
      for (std::size_t i = 0; i < d->m_system.size(); ++i)
        d->m_system[i] = zirv::qt::toQRgb(ruler.Rgba(static_cast<TColor>(0x80000000u | i)));
      d->m_black = zirv::qt::toQRgb(ruler.Ink);
      d->m_tickInk = zirv::qt::toQRgb(ruler.DefaultTabTicks);
    } else {
      for (std::size_t i = 0; i < d->m_system.size(); ++i)
        d->m_system[i] = zirv::qt::toQRgb(zirv::SystemColour(roles, 0x80000000u | i));
      d->m_black = plainRgb(zirv::clBlack);
      d->m_tickInk = d->m_system[16];
    }
    d->m_systemKey = palette.cacheKey();
    d->m_colours = colours;
    // Sprites hold finished pixels in the old colours.
    d->forgetSprites();
  }
  // Rounded up so that a partly visible logical pixel stays in the clip: 101 device pixels at 1.5
  // give 68. The device rectangle below still ends at the image's real edge.
  SetClipRect(zirv::Rect(0, 0, static_cast<Integer>(std::ceil(d->m_deviceWidth / d->m_ratio)),
                         static_cast<Integer>(std::ceil(d->m_deviceHeight / d->m_ratio))));
  SetDeviceScale(d->m_ratio, zirv::Rect(0, 0, d->m_deviceWidth, d->m_deviceHeight));
  d->m_guardInk = colours == RulerColours && zirv::TRulerColours::GuardsInk(d->m_ratio);
  if (d->m_spriteRatio != d->m_ratio) {
    d->forgetSprites();
    d->m_spriteRatio = d->m_ratio;
  }
  // A recording left open by an earlier paint must not catch this one's fills.
  d->m_drawing = nullptr;
  // Advances are in logical pixels and stay; only the glyphs' coverage is drawn again.
  if (d->m_fontRatio != d->m_ratio) {
    for (auto& entry : d->m_texts)
      entry.second.rendered = false;
    d->m_fontRatio = d->m_ratio;
    d->m_digitsChecked = false;
  }
}

QRgb QtCanvas::rgb(TColor color) const {
  if (!zirv::IsSystemColor(color)) return color == zirv::clBlack ? d->m_black : plainRgb(color);
  const auto index = static_cast<std::size_t>(zirv::SystemColorIndex(color));
  // An index past the table's 32 entries takes entry 15.
  return index < d->m_system.size() ? d->m_system[index] : d->m_system[15];
}

// The ruler's colours are the core's (TRulerColours); the background erase asks for the plain
// button face.
QRgb QtCanvas::rgb(TColor color, const QPalette& palette, Colours colours) {
  if (colours == RulerColours)
    return zirv::qt::toQRgb(zirv::TRulerColours::Of(zirv::qt::rolePalette(palette)).Rgba(color));
  if (!zirv::IsSystemColor(color)) return plainRgb(color);
  const zirv::TPaletteRole role = zirv::RoleOfSystemColor(zirv::SystemColorIndex(color));
  return opaque(palette.color(QPalette::Active, zirv::qt::qtRole(role)).rgb());
}

}  // namespace zirv
