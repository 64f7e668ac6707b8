// SPDX-License-Identifier: MIT
// Layers and sprites: the pixels the canvas keeps from one paint and shows again at the next.
#include <ZirvRuler/QtCanvas.h>

#include "CanvasLayer.h"
#include "QtCanvasPrivate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zirv {

using zirv::Integer;
using zirv::qt::copyRow;

// The canvas's own part of a layer's key: what its pixels come from besides the drawing.
void QtCanvas::Impl::layerKey(std::span<const std::int64_t> key) {
  m_layerKey.assign(key.begin(), key.end());
  std::int64_t ratioBits = 0;
  static_assert(sizeof ratioBits == sizeof m_ratio);
  std::memcpy(&ratioBits, &m_ratio, sizeof ratioBits);
  m_layerKey.insert(
      m_layerKey.end(),
      {m_deviceWidth, m_deviceHeight, ratioBits, m_systemKey.value_or(-1),
       static_cast<std::int64_t>(m_colours), static_cast<std::int64_t>(m_background)});
}

bool QtCanvas::BeginLayer(std::span<const std::int64_t> key) {
  d->m_keepLayer = false;
  if (!d->m_erasing) return false;  // what lies under the paint is not the canvas's to keep
  d->layerKey(key);
  if (d->m_layer && d->m_layer->holds(d->m_layerKey)) {
    d->m_layer->show(d->m_bits, d->m_stride, d->m_eraseLeft, d->m_eraseRight);
    d->coverClip(false);
    Pen = d->m_layer->pen;
    Brush = d->m_layer->brush;
    Font = d->m_layer->font;
    MoveTo(d->m_layer->penPos.X, d->m_layer->penPos.Y);
    return true;
  }
  // Kept from the second paint on, so that a layer that changes on every paint (a scroll) is
  // never copied for nothing.
  d->m_keepLayer =
      d->m_eraseLeft == 0 && d->m_eraseRight == d->m_deviceWidth && d->m_layerKey == d->m_lastKey;
  d->m_lastKey = d->m_layerKey;
  return false;
}

void QtCanvas::EndLayer() {
  if (!d->m_keepLayer || !d->m_erasing) return;
  d->m_keepLayer = false;
  d->coverClip(true);
  if (!d->m_layer) d->m_layer = std::make_unique<zirv::qt::CanvasLayer>();
  d->m_layer->keep(d->m_layerKey, d->m_bits, d->m_stride, d->m_deviceWidth, d->m_deviceHeight);
  d->m_layer->pen = Pen;
  d->m_layer->brush = Brush;
  d->m_layer->font = Font;
  d->m_layer->penPos = PenPos();
  d->m_lastKey.clear();
}

bool QtCanvas::wantsWholePaint() const {
  return !d->m_lastKey.empty();
}

// A sprite's pixels are its own only where nothing under them still waits for the background,
// and they move as a whole only at a whole ratio.
bool QtCanvas::Impl::spriteShowable(const zirv::TRect& bounds, std::int64_t& left,
                                    std::int64_t& top) const {
  if (!m_erasing || !m_clipCovered || !Sprite::MovesWhole(m_ratio)) return false;
  left = q.Device(bounds.Left);
  top = q.Device(bounds.Top);
  return true;
}

// All of a sprite lies inside its bounds, but for the lines a device pixel or two thick at ratios
// that are not whole, which reach as far past them.
bool QtCanvas::Impl::outsideClip(const zirv::TRect& bounds) const {
  const zirv::TRect& clip = q.DeviceClip();
  const std::int64_t reach = q.StrokeWidth();
  return q.Device(bounds.Right) + reach <= clip.Left || q.Device(bounds.Left) >= clip.Right ||
         q.Device(bounds.Bottom) + reach <= clip.Top || q.Device(bounds.Top) >= clip.Bottom;
}

void QtCanvas::Impl::forgetSprites() {
  for (Sprite& sprite : m_sprites)
    sprite.Forget();
}

bool QtCanvas::BeginSprite(Integer id, const zirv::TRect& bounds) {
  d->m_drawing = nullptr;
  if (d->outsideClip(bounds)) return true;
  std::int64_t left = 0;
  std::int64_t top = 0;
  if (id < 0 || static_cast<std::size_t>(id) >= d->m_sprites.size() ||
      !d->spriteShowable(bounds, left, top))
    return false;
  Impl::Sprite& sprite = d->m_sprites[static_cast<std::size_t>(id)];
  if (sprite.Kept()) {
    sprite.Show(left, top, DeviceClip(),
                [this](std::int64_t y, std::int64_t l, std::int64_t r, const QRgb* from) {
                  auto* row = reinterpret_cast<QRgb*>(d->m_bits + y * d->m_stride);
                  copyRow(row + l, from, static_cast<int>(r - l));
                });
    Pen = sprite.Pen;
    Brush = sprite.Brush;
    MoveTo(zirv::SaturatingAdd(bounds.Left, sprite.PenOffset.X),
           zirv::SaturatingAdd(bounds.Top, sprite.PenOffset.Y));
    return true;
  }
  // Kept only when all of it can be seen now.
  const zirv::TRect& clip = DeviceClip();
  if (left < clip.Left || Device(bounds.Right) > clip.Right || top < clip.Top ||
      Device(bounds.Bottom) > clip.Bottom)
    return false;
  d->m_drawing = &sprite;
  d->m_drawing->Record();
  d->m_spriteBounds = bounds;
  d->m_spriteLeft = left;
  d->m_spriteTop = top;
  return false;
}

void QtCanvas::EndSprite() {
  Impl::Sprite* sprite = std::exchange(d->m_drawing, nullptr);
  if (!sprite) return;
  sprite->Keep(Device(d->m_spriteBounds.Right) - d->m_spriteLeft,
               Device(d->m_spriteBounds.Bottom) - d->m_spriteTop);
  sprite->Pen = Pen;
  sprite->Brush = Brush;
  sprite->PenOffset = zirv::Point(zirv::WrapSub(PenPos().X, d->m_spriteBounds.Left),
                                  zirv::WrapSub(PenPos().Y, d->m_spriteBounds.Top));
}

}  // namespace zirv
