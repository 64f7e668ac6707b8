// SPDX-License-Identifier: MIT
// Writes the palette image TZIRVRULER: a 24 x 24 device-independent bitmap with 16 colours
// (4 bits per pixel, a 16-entry colour table, BI_RGB, no compression), the format the form
// designer's palette expects. The picture is a little ruler with its scale, a tab stop and the
// three indent markers, drawn below as text, one character per pixel.
//
// Usage: zirvcmp_palette_bitmap OUTPUT.bmp
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

constexpr int kSize = 24;

// The 16 colours of the standard palette, in its usual order, as red, green, blue.
struct Rgb {
  std::uint8_t r, g, b;
};
constexpr std::array<Rgb, 16> kPalette{{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// '.' is the background (silver, index 7): the designer takes the colour of the bottom-left pixel
// as transparent, so nothing else in the picture may use it.
constexpr std::array<std::string_view, kSize> kPicture{{
    "........................",  //
    "........................",  //
    "...nnnnn................",  // first-line indent marker
    "....nnn.................",  //
    ".....n..................",  //
    ".######################.",  // the strip
    ".#www#w#w#w#w#w#w#w#ww#.",  // the scale: eighths,
    ".#www#www#www#www#wwww#.",  // quarters,
    ".#www#wwwwwww#wwwwwwww#.",  // the half inch
    ".#www#wwwwwwwwwwwwwwww#.",  // and the zero point
    ".#wwwwwwwwwwwwwwwwwwww#.",  //
    ".#wwwwwwwwwwwww#wwwwww#.",  // a left tab stop
    ".#wwwwwwwwwwwww#wwwwww#.",  //
    ".#wwwwwwwwwwwww###wwww#.",  //
    ".#wwwwwwwwwwwwwwwwwwww#.",  //
    ".######################.",  //
    ".....n.............n....",  // left and right indent markers
    "....nnn...........nnn...",  //
    "...nnnnn.........nnnnn..",  //
    "...nnnnn................",  //
    "...nnnnn................",  //
    "........................",  //
    "........................",  //
    "........................",  //
}};

int colourIndex(char c) {
  switch (c) {
    case '#':
      return 0;  // black
    case 'n':
      return 4;  // navy
    case 'w':
      return 15;  // white
    default:
      return 7;  // silver background
  }
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::vector<std::uint8_t> bitmap() {
  constexpr std::uint32_t rowBytes = ((kSize * 4 + 31) / 32) * 4;  // rows padded to 32 bits
  constexpr std::uint32_t imageBytes = rowBytes * kSize;
  constexpr std::uint32_t headerBytes = 14 + 40 + 4 * kPalette.size();

  std::vector<std::uint8_t> out;
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  put32(out, headerBytes + imageBytes);
  put32(out, 0);
  put32(out, headerBytes);
  // BITMAPINFOHEADER
  put32(out, 40);
  put32(out, kSize);  // width
  put32(out, kSize);  // height; positive: rows bottom-up
  put16(out, 1);      // planes
  put16(out, 4);      // bits per pixel
  put32(out, 0);      // BI_RGB
  put32(out, imageBytes);
  put32(out, 3780);  // 96 dpi, in pixels per metre
  put32(out, 3780);
  put32(out, kPalette.size());     // colours used
  put32(out, 0);                   // all important
  for (const Rgb& c : kPalette) {  // RGBQUAD: blue, green, red, reserved
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = kSize - 1; y >= 0; --y) {
    const std::string_view row = kPicture[static_cast<std::size_t>(y)];
    for (std::uint32_t x = 0; x < rowBytes * 2; x += 2) {
      const auto pixel = [&](std::uint32_t i) { return i < row.size() ? colourIndex(row[i]) : 0; };
      out.push_back(static_cast<std::uint8_t>(pixel(x) << 4 | pixel(x + 1)));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  for (const std::string_view row : kPicture) {
    if (row.size() != kSize) {
      std::fprintf(stderr, "picture row of %zu pixels, not %d\n", row.size(), kSize);
      return 1;
    }
  }
  const std::vector<std::uint8_t> bytes = bitmap();
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
