// SPDX-License-Identifier: MIT
// WebCanvas: the platform canvas on an RGBA buffer at device resolution, the pixels of an
// ImageData that the element shows with putImageData.
//
// Lines, rectangles and polygons follow the platform's rasterising rules (TRasterCanvas), and the
// colours the ruler's colours on the palette (TRulerColours): plain black is the palette's ink, the
// button face of a polygon the marker face, the default tab ticks their own role, and at ratios
// that are not whole the decoration lines leave the ink its extra device pixels. Text is measured
// and drawn by the browser's own font engine (the font the canvas asks for by name, its point size
// taken at 96 dpi): the page hands over each text's coverage once, and the canvas blends it from
// then on.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ZirvRuler/KeptSprite.h>
#include <ZirvRuler/Raster.h>
#include <ZirvRuler/ZirvRulColours.h>

#include "WebRoles.h"

namespace zirv::web {

class WebCanvas final : public TRasterCanvas {
 public:
  WebCanvas() : TRasterCanvas(Rect(0, 0, 0, 0)) {}

  // Paints a surface of Width x Height logical pixels at Ratio (as UsableRatio() takes it) from
  // now on, on Palette, with everything in the background colour first (the control's button
  // face).
  void Begin(Integer Width, Integer Height, double Ratio, const TPalette& Palette);

  // After the paint: what it left undrawn shows the background.
  void Finish() { Prepare(); }
  const std::vector<TRgba>& Pixels() const { return FPixels; }
  Integer DeviceWidth() const { return FDeviceWidth; }
  Integer DeviceHeight() const { return FDeviceHeight; }
  // The cells of the texts drawn since Begin, logical pixels.
  const std::vector<TRect>& TextCells() const { return FCells; }

  // Rectangles of Colour blended at Alpha of 255 over what is drawn, logical pixels, each pixel
  // once where they overlap; or a rectangle's outline one device stroke wide.
  void Tint(std::span<const TRect> Rects, TRgba Colour, int Alpha);
  void Frame(const TRect& R, TRgba Colour);

  TRgba Rgb(TColor Color) const;

  // The scale under the tabs and the markers is drawn the same for as long as its key stays (the
  // core's key with the surface, the ratio and the palette): kept as the pixels it left, and
  // shown again from them.
  bool BeginLayer(std::span<const std::int64_t> Key) override;
  void EndLayer() override;
  // At whole ratios, over a shown or kept layer, a sprite drawn wholly inside the surface is kept
  // as the device pixels it wrote and shown moved for as long as the palette and the ratio stay.
  // One wholly outside the surface is passed over.
  bool BeginSprite(Integer Id, const TRect& Bounds) override;
  void EndSprite() override;

  void Forget() {
    FLayer.Key.clear();
    FLastKey.clear();
    FHoldsLayer = false;
  }

  void TextOut(Integer X, Integer Y, std::string_view Text) override;
  Integer TextWidth(std::string_view Text) override;

 protected:
  void FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) override;
  void FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color) override;
  void FillStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color,
                  bool Across) override;

 private:
  // One text as the browser draws it: its advance and its glyphs' coverage over its cell and a
  // margin around it, at the ratio it was drawn at.
  struct TextImage {
    Integer Width = 0;  // logical pixels
    bool Rendered = false;
    Integer Pad = 0;  // device pixels around the cell
    Integer Columns = 0;
    Integer Rows = 0;
    std::vector<std::uint8_t> Coverage;
  };

  // The background goes in at the first write of a paint, unless a kept layer covers it all.
  void Prepare() {
    if (!FPrepared) Erase();
  }
  void Erase();
  void Fill(std::int64_t Left, std::int64_t Right, std::int64_t Top, std::int64_t Bottom,
            TRgba Colour);
  void GuardedFill(std::int64_t Left, std::int64_t Right, std::int64_t Top, std::int64_t Bottom,
                   TRgba Colour);
  void SyncFont();
  TextImage& Text(std::string_view Text);
  void Render(TextImage& Image, std::string_view Text) const;
  void Blend(const TextImage& Image, std::int64_t Left, std::int64_t Top, TRgba Ink);

  std::vector<TRgba> FPixels;
  Integer FDeviceWidth = 0;
  Integer FDeviceHeight = 0;
  double FRatio = 1;
  bool FGuardInk = false;
  TRulerColours FColours;
  std::vector<TRect> FCells;
  bool FPrepared = false;
  TPalette FPalette{};
  std::uint64_t FPaletteGeneration = 0;

  struct Layer {
    std::vector<std::int64_t> Key;
    std::vector<TRgba> Pixels;
    std::vector<TRect> Cells;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;
  };
  std::vector<std::int64_t> FLayerKey;  // of the layer being drawn
  std::vector<std::int64_t> FLastKey;   // of the layer drawn last and not kept
  Layer FLayer;
  // The buffer holds the kept layer but for what was drawn over it since, in these device
  // rectangles (left, right, top, bottom): a paint of the same layer puts back only those.
  void Mark(std::int64_t Left, std::int64_t Right, std::int64_t Top, std::int64_t Bottom);
  void ShowLayer();
  struct Sprite {
    TKeptSprite Kept;
    std::uint64_t Generation = 0;  // of the palette
    double Ratio = 0;
  };
  std::array<Sprite, 4> FSprites;
  Sprite* FDrawing = nullptr;
  TRect FSpriteBounds;
  std::int64_t FSpriteLeft = 0;  // its device corner
  std::int64_t FSpriteTop = 0;
  bool FHoldsLayer = false;
  bool FTracking = false;  // drawing over the layer
  std::vector<std::array<std::int32_t, 4>> FOver;

  std::string FFontName;
  Integer FFontSize = 0;
  double FFontRatio = 0;
  Integer FPixelSize = 0;
  Integer FAscent = 0;
  Integer FCellHeight = 0;
  std::unordered_map<std::string, TextImage> FTexts;
};

}  // namespace zirv::web
