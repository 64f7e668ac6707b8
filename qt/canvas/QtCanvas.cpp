// SPDX-License-Identifier: MIT
#include <ZirvRuler/QtCanvas.h>

#include <ZirvRuler/QtRulerRoles.h>

#include "CanvasLayer.h"
#include "Contrast.h"
#include "QtCanvasPrivate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zirv {

namespace {

using zirv::Integer;
using zirv::TColor;

// The system colour indices of the platform, mapped on the palette roles that play the same
// part in a Qt theme.
QPalette::ColorRole roleOf(int index) {
  switch (index) {
    case 5:  // window background: the white strip
      return QPalette::Base;
    case 6:  // window frame
    case 7:  // menu text
    case 8:  // window text
      return QPalette::WindowText;
    case 13:
      return QPalette::Highlight;
    case 14:
      return QPalette::HighlightedText;
    case 16:  // button shadow
    case 12:  // application workspace
      return QPalette::Dark;
    case 17:  // grey text
      return QPalette::PlaceholderText;
    case 18:
      return QPalette::ButtonText;
    case 20:  // button highlight
      return QPalette::Light;
    case 21:  // dark shadow
      return QPalette::Shadow;
    case 22:  // 3-D light
      return QPalette::Midlight;
    case 23:
      return QPalette::ToolTipText;
    case 24:
      return QPalette::ToolTipBase;
    case 0:  // scroll bar
      return QPalette::Mid;
    case 15:  // button face
    default:
      return QPalette::Button;
  }
}

QRgb opaque(QRgb rgb) {
  return rgb | 0xFF000000u;
}

QRgb plainRgb(TColor color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

// A ratio that is not a usable number paints as 1; the rest is kept within what a screen has,
// which keeps every device coordinate far inside 32 bits.
qreal QtCanvas::usableRatio(qreal ratio) {
  if (!std::isfinite(ratio) || ratio <= 0) return 1;
  return std::clamp<qreal>(ratio, 1.0 / 16, 16);
}

QtCanvas::Impl::Impl(QtCanvas& canvas) : q(canvas) {}

QtCanvas::Impl::~Impl() = default;

QtCanvas::QtCanvas() : TRasterCanvas(zirv::Rect(0, 0, 0, 0)), d(std::make_unique<Impl>(*this)) {}

QtCanvas::QtCanvas(QImage& image, const QPalette& palette) : QtCanvas() {
  begin(image, palette);
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::begin(QImage& image, const QPalette& palette, Colours colours) {
  if (image.format() != QImage::Format_RGB32 &&
      image.format() != QImage::Format_ARGB32_Premultiplied)
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  d->m_erasing = false;
  d->m_image = &image;
  d->m_bits = image.bits();  // detaches now, so that nothing shares the pixels we write
  d->m_stride = image.bytesPerLine();
  d->m_deviceWidth = image.width();
  d->m_deviceHeight = image.height();
  d->m_ratio = usableRatio(image.devicePixelRatio());
  d->m_unitRatio = d->m_ratio == 1;
  // A palette that is changed gets a new key, so the same key means the same colours.
  if (!d->m_systemKey || *d->m_systemKey != palette.cacheKey() || d->m_colours != colours) {
    for (std::size_t i = 0; i < d->m_system.size(); ++i)
      d->m_system[i] = rgb(static_cast<TColor>(0x80000000u | i), palette, colours);
    d->m_black = rgb(zirv::clBlack, palette, colours);
    d->m_tickInk = d->m_system[16];
    if (colours == RulerColours) {
      const QtRulerRoles roles = QtRulerRoles::of(palette);
      d->m_tickInk = zirv::qt::roleColour(palette, roles.defaultTabTicks, d->m_system[15]);
    }
    d->m_systemKey = palette.cacheKey();
    d->m_colours = colours;
    d->forgetSprites();
  }
  SetClipRect(zirv::Rect(0, 0, static_cast<Integer>(std::ceil(d->m_deviceWidth / d->m_ratio)),
                         static_cast<Integer>(std::ceil(d->m_deviceHeight / d->m_ratio))));
  SetDeviceScale(d->m_ratio, zirv::Rect(0, 0, d->m_deviceWidth, d->m_deviceHeight));
  d->m_guardInk = colours == RulerColours && d->m_ratio != std::floor(d->m_ratio);
  if (d->m_spriteRatio != d->m_ratio) {
    d->forgetSprites();
    d->m_spriteRatio = d->m_ratio;
  }
  d->m_drawing = nullptr;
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
  return index < d->m_system.size() ? d->m_system[index] : d->m_system[15];
}

// The ruler's black is its ink, and the only button face it paints is that of its markers (the
// background erase asks for the plain one).
QRgb QtCanvas::rgb(TColor color, const QPalette& palette, Colours colours) {
  if (colours == RulerColours && (color == zirv::clBlack || color == zirv::clBtnFace)) {
    const QtRulerRoles roles = QtRulerRoles::of(palette);
    return opaque(
        palette.color(QPalette::Active, color == zirv::clBlack ? roles.ink : roles.markerFace)
            .rgb());
  }
  if (!zirv::IsSystemColor(color)) return plainRgb(color);
  const int index = zirv::SystemColorIndex(color);
  return opaque(palette.color(QPalette::Active, roleOf(index < 32 ? index : 15)).rgb());
}

}  // namespace zirv
