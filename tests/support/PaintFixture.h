// SPDX-License-Identifier: MIT
// A ruler in twips mode with its zero point on column 0, painted on a pixel or a recording canvas.
#pragma once

#include <memory>
#include <vector>

#include "PixelCanvas.h"
#include "RecordingCanvas.h"
#include "RulerFixture.h"

namespace zirv {

class PaintTest : public RulerTest {
 protected:
  // What the platform's erase leaves before a paint; Dump shows it as ' '.
  static constexpr TColor kErased = 0x00C0FFEE;

  explicit PaintTest(Integer ClientWidth = 500) : RulerTest(ClientWidth) {
    ruler.SetUseRichEdit(false);
    ruler.SetLeftOffset(0);
  }

  // A canvas Extra pixels wider than the control shows what lies beyond its right edge.
  const TPixelCanvas& Paint(Integer Extra = 0, bool StampGlyphs = false) {
    pixels = std::make_unique<TPixelCanvas>(ruler.ClientWidth() + Extra, 26, kErased);
    pixels->SetStampGlyphs(StampGlyphs);
    host.Paint(*pixels);
    return *pixels;
  }

  const TRecordingCanvas& Record() {
    recording = std::make_unique<TRecordingCanvas>();
    host.Paint(*recording);
    return *recording;
  }

  // The columns From..To-1 of Row that hold Color.
  static std::vector<Integer> ColumnsOf(const TPixelCanvas& Canvas, Integer Row, TColor Color,
                                        Integer From, Integer To) {
    std::vector<Integer> columns;
    for (Integer x = From; x < To; ++x)
      if (Canvas.Pixel(x, Row) == Color) columns.push_back(x);
    return columns;
  }

  // A tab stop at Twips with the stored style Style.
  void AddTab(Integer Twips, TObjectSlot Style = tsLeft) {
    const Integer index = ruler.GetTabCount();
    ruler.SetTabPos(index, Twips);
    ruler.GetTabList().PutObject(index, Style);
  }

  std::unique_ptr<TPixelCanvas> pixels;
  std::unique_ptr<TRecordingCanvas> recording;
};

}  // namespace zirv
