// SPDX-License-Identifier: MIT
#include "WebCanvas.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// The page's font engine (zirv-ruler.js: Module.zirvText), called back synchronously while the
// core measures and draws its texts. Strings are UTF-8 in the module's memory.
EM_JS(int, zirv_font_metrics, (const char* name, int nameLength, int pixels),
      { return Module.zirvText.metrics(Module.zirvString(name, nameLength), pixels); });
EM_JS(int, zirv_text_width,
      (const char* name, int nameLength, int pixels, const char* text, int textLength), {
        return Module.zirvText.width(Module.zirvString(name, nameLength), pixels,
                                     Module.zirvString(text, textLength));
      });
EM_JS(void, zirv_text_render,
      (const char* name, int nameLength, int pixels, double ratio, const char* text, int textLength,
       std::uint8_t* coverage, int columns, int rows, int pad, int ascent),
      {
        Module.zirvText.render(Module.zirvString(name, nameLength), pixels, ratio,
                               Module.zirvString(text, textLength), coverage, columns, rows, pad,
                               ascent);
      });

namespace zirv::web {

namespace {

// Texts that differ only in what scrolls past would otherwise pile up; a scale in view needs a
// few dozen.
constexpr std::size_t kMaxCachedTexts = 512;

}  // namespace

void WebCanvas::Begin(Integer Width, Integer Height, double Ratio, const TPalette& Palette) {
  FRatio = UsableRatio(Ratio);
  FDeviceWidth = DeviceSide(Width, FRatio);
  FDeviceHeight = DeviceSide(Height, FRatio);
  // The colours are worked out again only for another palette.
  if (Palette != FPalette || FPaletteGeneration == 0) {
    FPalette = Palette;
    ++FPaletteGeneration;
    FColours = TRulerColours::Of(Palette);
  }
  const auto pixels =
      static_cast<std::size_t>(FDeviceWidth) * static_cast<std::size_t>(FDeviceHeight);
  if (pixels != FPixels.size()) FHoldsLayer = false;
  FPixels.resize(pixels);
  FPrepared = false;
  FTracking = false;
  FCells.clear();
  SetClipRect(Rect(0, 0, static_cast<Integer>(std::ceil(FDeviceWidth / FRatio)),
                   static_cast<Integer>(std::ceil(FDeviceHeight / FRatio))));
  SetDeviceScale(FRatio, Rect(0, 0, FDeviceWidth, FDeviceHeight));
  FGuardInk = TRulerColours::GuardsInk(FRatio);
  if (FFontRatio != FRatio) {
    for (auto& entry : FTexts)
      entry.second.Rendered = false;
    FFontRatio = FRatio;
  }
}

TRgba WebCanvas::Rgb(TColor Color) const {
  return FColours.Rgba(Color);
}

void WebCanvas::Erase() {
  std::fill(FPixels.begin(), FPixels.end(), FColours.System[15]);
  FPrepared = true;
}

bool WebCanvas::BeginLayer(std::span<const std::int64_t> Key) {
  std::int64_t ratioBits = 0;
  static_assert(sizeof ratioBits == sizeof FRatio);
  std::memcpy(&ratioBits, &FRatio, sizeof ratioBits);
  FLayerKey.assign(Key.begin(), Key.end());
  FLayerKey.insert(FLayerKey.end(), {FDeviceWidth, FDeviceHeight, ratioBits,
                                     static_cast<std::int64_t>(FPaletteGeneration)});
  // Only the layer of a paint that starts on the background: what lies under it is its own.
  if (FPrepared || FLayerKey != FLayer.Key || FLayer.Pixels.size() != FPixels.size()) {
    FHoldsLayer = false;
    Prepare();
    return false;
  }
  ShowLayer();
  FCells = FLayer.Cells;
  Pen = FLayer.Pen;
  Brush = FLayer.Brush;
  Font = FLayer.Font;
  MoveTo(FLayer.PenPos.X, FLayer.PenPos.Y);
  return true;
}

// Kept from the second paint with the same key on, so that a layer that changes at every paint
// (a scroll) is never copied for nothing.
void WebCanvas::EndLayer() {
  if (FLayerKey.empty()) return;
  if (FLayerKey != FLastKey) {
    FLastKey.swap(FLayerKey);
    FLayerKey.clear();
    return;
  }
  FLastKey.clear();
  FLayer.Key.swap(FLayerKey);
  FLayerKey.clear();
  FLayer.Pixels = FPixels;
  FLayer.Cells = FCells;
  FLayer.Pen = Pen;
  FLayer.Brush = Brush;
  FLayer.Font = Font;
  FLayer.PenPos = PenPos();
  FHoldsLayer = true;
  FTracking = true;
  FOver.clear();
}

// A paint over the layer writes a few thousand pixels of tabs and markers: those go back, or the
// whole layer when they were many.
void WebCanvas::ShowLayer() {
  constexpr std::size_t kManyRects = 2048;
  if (!FHoldsLayer || FOver.size() > kManyRects) {
    std::copy(FLayer.Pixels.begin(), FLayer.Pixels.end(), FPixels.begin());
  } else {
    for (const auto& [left, right, top, bottom] : FOver)
      for (std::int32_t y = top; y < bottom; ++y) {
        const std::size_t row =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(FDeviceWidth);
        std::copy(FLayer.Pixels.begin() + static_cast<std::ptrdiff_t>(row + left),
                  FLayer.Pixels.begin() + static_cast<std::ptrdiff_t>(row + right),
                  FPixels.begin() + static_cast<std::ptrdiff_t>(row + left));
      }
  }
  FOver.clear();
  FHoldsLayer = true;
  FTracking = true;
  FPrepared = true;
}

bool WebCanvas::BeginSprite(Integer Id, const TRect& Bounds) {
  FDrawing = nullptr;
  const TRect& clip = DeviceClip();
  const std::int64_t reach = StrokeWidth();
  const std::int64_t left = Device(Bounds.Left);
  const std::int64_t top = Device(Bounds.Top);
  const std::int64_t right = Device(Bounds.Right);
  const std::int64_t bottom = Device(Bounds.Bottom);
  if (right + reach <= clip.Left || left >= clip.Right || bottom + reach <= clip.Top ||
      top >= clip.Bottom)
    return true;
  if (Id < 0 || static_cast<std::size_t>(Id) >= FSprites.size() || !FTracking ||
      !TKeptSprite::MovesWhole(FRatio))
    return false;
  Sprite& sprite = FSprites[static_cast<std::size_t>(Id)];
  if (sprite.Kept.Kept() && sprite.Generation == FPaletteGeneration && sprite.Ratio == FRatio) {
    // What goes back at the next paint is the box, in one piece.
    Mark(std::max<std::int64_t>(left, clip.Left), std::min<std::int64_t>(right, clip.Right),
         std::max<std::int64_t>(top, clip.Top), std::min<std::int64_t>(bottom, clip.Bottom));
    const bool tracking = std::exchange(FTracking, false);
    sprite.Kept.Show(left, top, clip,
                     [this](std::int64_t y, std::int64_t l, std::int64_t r, const TRgba* from) {
                       std::copy(from, from + (r - l), FPixels.data() + y * FDeviceWidth + l);
                     });
    FTracking = tracking;
    Pen = sprite.Kept.Pen;
    Brush = sprite.Kept.Brush;
    MoveTo(SaturatingAdd(Bounds.Left, sprite.Kept.PenOffset.X),
           SaturatingAdd(Bounds.Top, sprite.Kept.PenOffset.Y));
    return true;
  }
  // Kept only when all of it can be seen now.
  if (left < clip.Left || right > clip.Right || top < clip.Top || bottom > clip.Bottom)
    return false;
  FDrawing = &sprite;
  sprite.Kept.Record();
  FSpriteBounds = Bounds;
  FSpriteLeft = left;
  FSpriteTop = top;
  return false;
}

void WebCanvas::EndSprite() {
  Sprite* sprite = std::exchange(FDrawing, nullptr);
  if (!sprite) return;
  sprite->Kept.Keep(Device(FSpriteBounds.Right) - FSpriteLeft,
                    Device(FSpriteBounds.Bottom) - FSpriteTop);
  sprite->Generation = FPaletteGeneration;
  sprite->Ratio = FRatio;
  sprite->Kept.Pen = Pen;
  sprite->Kept.Brush = Brush;
  sprite->Kept.PenOffset =
      Point(WrapSub(PenPos().X, FSpriteBounds.Left), WrapSub(PenPos().Y, FSpriteBounds.Top));
}

void WebCanvas::Mark(std::int64_t Left, std::int64_t Right, std::int64_t Top, std::int64_t Bottom) {
  if (FTracking && Left < Right && Top < Bottom)
    FOver.push_back({static_cast<std::int32_t>(Left), static_cast<std::int32_t>(Right),
                     static_cast<std::int32_t>(Top), static_cast<std::int32_t>(Bottom)});
}

void WebCanvas::Fill(std::int64_t Left, std::int64_t Right, std::int64_t Top, std::int64_t Bottom,
                     TRgba Colour) {
  Prepare();
  Mark(Left, Right, Top, Bottom);
  if (FDrawing)
    FDrawing->Kept.Fill(Left - FSpriteLeft, Right - FSpriteLeft, Top - FSpriteTop,
                        Bottom - FSpriteTop, Colour);
  for (std::int64_t y = Top; y < Bottom; ++y) {
    TRgba* row = FPixels.data() + y * FDeviceWidth;
    std::fill(row + Left, row + Right, Colour);
  }
}

// Where two logical pixels share three device ones (1.5) or so, a line round(ratio) device pixels
// thick reaches into its neighbour's row; when that neighbour is ink drawn before the decoration,
// the ink keeps its pixels. Chosen pixel by pixel, as on the desktop.
void WebCanvas::GuardedFill(std::int64_t Left, std::int64_t Right, std::int64_t Top,
                            std::int64_t Bottom, TRgba Colour) {
  Prepare();
  Mark(Left, Right, Top, Bottom);
  for (std::int64_t y = Top; y < Bottom; ++y) {
    TRgba* row = FPixels.data() + y * FDeviceWidth;
    for (std::int64_t x = Left; x < Right; ++x)
      if (row[x] != FColours.Ink) row[x] = Colour;
  }
}

void WebCanvas::FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) {
  FillBlock(X0, X1, Y, Y + 1, Color);
}

// The default tab ticks take their own colour, the bevels keep the shadow's.
void WebCanvas::FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color) {
  Fill(X0, X1, Y0, Y1, IsDefaultTabTick(Color, Y0, Y1) ? FColours.DefaultTabTicks : Rgb(Color));
}

void WebCanvas::FillStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color,
                           bool Across) {
  const bool tick = Across && IsDefaultTabTick(Color, Y0, Y1, Device(kDefaultTabTickTop),
                                               Device(kDefaultTabTickBottom));
  const TRgba colour = tick ? FColours.DefaultTabTicks : Rgb(Color);
  if (!FGuardInk || colour == FColours.Ink)
    Fill(X0, X1, Y0, Y1, colour);
  else
    GuardedFill(X0, X1, Y0, Y1, colour);
}

// Each pixel once, however many of the rectangles hold it, as a region is filled.
void WebCanvas::Tint(std::span<const TRect> Rects, TRgba Colour, int Alpha) {
  const TRect& clip = DeviceClip();
  std::vector<std::array<std::int64_t, 4>> boxes;  // left, right, top, bottom
  for (const TRect& r : Rects) {
    const std::array<std::int64_t, 4> box = {std::max<std::int64_t>(Device(r.Left), clip.Left),
                                             std::min<std::int64_t>(Device(r.Right), clip.Right),
                                             std::max<std::int64_t>(Device(r.Top), clip.Top),
                                             std::min<std::int64_t>(Device(r.Bottom), clip.Bottom)};
    if (box[0] < box[1] && box[2] < box[3]) boxes.push_back(box);
  }
  if (boxes.empty()) return;
  const auto a = static_cast<std::uint32_t>(std::clamp(Alpha, 0, 255));
  Prepare();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [left, right, top, bottom] = boxes[i];
    Mark(left, right, top, bottom);
    for (std::int64_t y = top; y < bottom; ++y) {
      TRgba* row = FPixels.data() + y * FDeviceWidth;
      for (std::int64_t x = left; x < right; ++x) {
        const bool earlier = std::any_of(
            boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(i),
            [&](const auto& b) { return x >= b[0] && x < b[1] && y >= b[2] && y < b[3]; });
        if (!earlier) row[x] = BlendCoverage(Colour, row[x], a);
      }
    }
  }
}

// Four lines of the pen's width just inside the rectangle's device pixels.
void WebCanvas::Frame(const TRect& R, TRgba Colour) {
  const TRect& clip = DeviceClip();
  const std::int64_t stroke = StrokeWidth();
  const std::int64_t l = Device(R.Left), r = Device(R.Right), t = Device(R.Top),
                     b = Device(R.Bottom);
  const auto fill = [&](std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1) {
    x0 = std::max<std::int64_t>(x0, clip.Left);
    x1 = std::min<std::int64_t>(x1, clip.Right);
    y0 = std::max<std::int64_t>(y0, clip.Top);
    y1 = std::min<std::int64_t>(y1, clip.Bottom);
    if (x0 < x1 && y0 < y1) Fill(x0, x1, y0, y1, Colour);
  };
  fill(l, r, t, t + stroke);
  fill(l, r, b - stroke, b);
  fill(l, l + stroke, t, b);
  fill(r - stroke, r, t, b);
}

// The point size is taken at 96 dpi, the platform's logical resolution, so that the ruler's text
// has the same pixel size on every screen.
void WebCanvas::SyncFont() {
  if (FPixelSize != 0 && Font.Size == FFontSize && Font.Name == FFontName) return;
  FFontName = Font.Name;
  FFontSize = Font.Size;
  const std::int64_t points = std::abs(std::int64_t{Font.Size});
  FPixelSize = static_cast<Integer>(std::clamp<std::int64_t>(points * 96 / 72, 1, 512));
  const int metrics =
      zirv_font_metrics(FFontName.data(), static_cast<int>(FFontName.size()), FPixelSize);
  FAscent = metrics >> 16;
  FCellHeight = FAscent + (metrics & 0xFFFF);
  FTexts.clear();
}

WebCanvas::TextImage& WebCanvas::Text(std::string_view Text) {
  SyncFont();
  const std::string key(Text);
  if (const auto found = FTexts.find(key); found != FTexts.end()) return found->second;
  if (FTexts.size() >= kMaxCachedTexts) FTexts.clear();
  TextImage image;
  image.Width = zirv_text_width(FFontName.data(), static_cast<int>(FFontName.size()), FPixelSize,
                                Text.data(), static_cast<int>(Text.size()));
  return FTexts.emplace(key, std::move(image)).first->second;
}

// Drawn once at the device ratio, with room around the cell for glyphs that reach past their
// advance; only the coverage is kept.
void WebCanvas::Render(TextImage& Image, std::string_view Text) const {
  Image.Pad = static_cast<Integer>(std::ceil(2 * FRatio));
  Image.Columns = static_cast<Integer>(std::ceil(Image.Width * FRatio)) + 2 * Image.Pad;
  Image.Rows = static_cast<Integer>(std::ceil(FCellHeight * FRatio)) + 2 * Image.Pad;
  Image.Coverage.assign(
      static_cast<std::size_t>(Image.Columns) * static_cast<std::size_t>(Image.Rows), 0);
  zirv_text_render(FFontName.data(), static_cast<int>(FFontName.size()), FPixelSize, FRatio,
                   Text.data(), static_cast<int>(Text.size()), Image.Coverage.data(), Image.Columns,
                   Image.Rows, Image.Pad, FAscent);
  Image.Rendered = true;
}

void WebCanvas::Blend(const TextImage& Image, std::int64_t Left, std::int64_t Top, TRgba Ink) {
  const TRect& clip = DeviceClip();
  const std::int64_t x0 = Left - Image.Pad;
  const std::int64_t y0 = Top - Image.Pad;
  const std::int64_t firstRow = std::max<std::int64_t>(0, clip.Top - y0);
  const std::int64_t lastRow = std::min<std::int64_t>(Image.Rows, clip.Bottom - y0);
  const std::int64_t firstColumn = std::max<std::int64_t>(0, clip.Left - x0);
  const std::int64_t lastColumn = std::min<std::int64_t>(Image.Columns, clip.Right - x0);
  Prepare();
  Mark(x0 + firstColumn, x0 + lastColumn, y0 + firstRow, y0 + lastRow);
  for (std::int64_t r = firstRow; r < lastRow; ++r) {
    TRgba* row = FPixels.data() + (y0 + r) * FDeviceWidth + x0;
    const std::uint8_t* coverage = Image.Coverage.data() + r * Image.Columns;
    for (std::int64_t c = firstColumn; c < lastColumn; ++c) {
      const std::uint32_t a = coverage[c];
      if (a == 255)
        row[c] = Ink;
      else if (a != 0)
        row[c] = BlendCoverage(Ink, row[c], a);
    }
  }
}

Integer WebCanvas::TextWidth(std::string_view Text) {
  return this->Text(Text).Width;
}

// The cell first, in the brush colour and by the same rules as FillRect; then the glyphs.
void WebCanvas::TextOut(Integer X, Integer Y, std::string_view Text) {
  TextImage& image = this->Text(Text);
  const TRect cell = Rect(X, Y, SaturatingAdd(X, image.Width), SaturatingAdd(Y, FCellHeight));
  FCells.push_back(cell);
  const TRect& clip = ClipRect();
  // Texts wholly outside the surface cost nothing, whatever their coordinates. The margin covers
  // glyphs that reach past their cell.
  constexpr std::int64_t margin = 4;
  if (X - margin >= clip.Right || Y - margin >= clip.Bottom ||
      std::int64_t{cell.Right} + margin <= clip.Left ||
      std::int64_t{cell.Bottom} + margin <= clip.Top) {
    FillRect(cell);
    return;
  }
  if (!image.Rendered) Render(image, Text);
  if (FGuardInk) {
    const TRect& dclip = DeviceClip();
    GuardedFill(std::max<std::int64_t>(Device(cell.Left), dclip.Left),
                std::min<std::int64_t>(Device(cell.Right), dclip.Right),
                std::max<std::int64_t>(Device(cell.Top), dclip.Top),
                std::min<std::int64_t>(Device(cell.Bottom), dclip.Bottom), Rgb(Brush.Color));
  } else {
    FillRect(cell);
  }
  Blend(image, Device(X), Device(Y), Rgb(Font.Color));
}

}  // namespace zirv::web
