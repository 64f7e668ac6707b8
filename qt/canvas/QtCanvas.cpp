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

QtCanvas::QtCanvas() : TRasterCanvas(zirv::Rect(0, 0, 0, 0)) {}

QtCanvas::QtCanvas(QImage& image, const QPalette& palette) : QtCanvas() {
  begin(image, palette);
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::begin(QImage& image, const QPalette& palette, Colours colours) {
  if (image.format() != QImage::Format_RGB32 &&
      image.format() != QImage::Format_ARGB32_Premultiplied)
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  m_erasing = false;
  m_image = &image;
  m_bits = image.bits();  // detaches now, so that nothing shares the pixels we write
  m_stride = image.bytesPerLine();
  m_deviceWidth = image.width();
  m_deviceHeight = image.height();
  m_ratio = usableRatio(image.devicePixelRatio());
  m_unitRatio = m_ratio == 1;
  // A palette that is changed gets a new key, so the same key means the same colours.
  if (!m_systemKey || *m_systemKey != palette.cacheKey() || m_colours != colours) {
    for (std::size_t i = 0; i < m_system.size(); ++i)
      m_system[i] = rgb(static_cast<TColor>(0x80000000u | i), palette, colours);
    m_black = rgb(zirv::clBlack, palette, colours);
    m_tickInk = m_system[16];
    if (colours == RulerColours) {
      const QtRulerRoles roles = QtRulerRoles::of(palette);
      m_tickInk = zirv::qt::roleColour(palette, roles.defaultTabTicks, m_system[15]);
    }
    m_systemKey = palette.cacheKey();
    m_colours = colours;
    forgetSprites();
  }
  SetClipRect(zirv::Rect(0, 0, static_cast<Integer>(std::ceil(m_deviceWidth / m_ratio)),
                         static_cast<Integer>(std::ceil(m_deviceHeight / m_ratio))));
  SetDeviceScale(m_ratio, zirv::Rect(0, 0, m_deviceWidth, m_deviceHeight));
  m_guardInk = colours == RulerColours && m_ratio != std::floor(m_ratio);
  if (m_spriteRatio != m_ratio) {
    forgetSprites();
    m_spriteRatio = m_ratio;
  }
  m_drawing = nullptr;
  if (m_fontRatio != m_ratio) {
    for (auto& entry : m_texts)
      entry.second.rendered = false;
    m_fontRatio = m_ratio;
    m_digitsChecked = false;
  }
}

QRgb QtCanvas::rgb(TColor color) const {
  if (!zirv::IsSystemColor(color)) return color == zirv::clBlack ? m_black : plainRgb(color);
  const auto index = static_cast<std::size_t>(zirv::SystemColorIndex(color));
  return index < m_system.size() ? m_system[index] : m_system[15];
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
