// SPDX-License-Identifier: MIT
// The module's interface to zirv-ruler.js: plain C functions on a ruler handle. Every call that an
// event handler of the page makes catches what the core throws and reports it on the console, so
// that no error crosses into the browser's event loop; a pointer gesture it interrupts ends there.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string>

#include <ZirvRuler/ZirvRul01.h>

#include "WebRoles.h"
#include "WebRuler.h"

EM_JS(void, zirv_report, (const char* where, const char* what),
      { console.warn("zirv-ruler: " + UTF8ToString(where) + ": " + UTF8ToString(what)); });

namespace {

using zirv::Integer;
using zirv::web::WebRuler;

// The strings handed out stay valid until the next call that returns one.
std::string gText;

const char* Out(std::string Text) {
  gText = std::move(Text);
  return gText.c_str();
}

template <class F, class R>
R Guarded(const char* Where, R Fallback, F&& Body) {
  try {
    return Body();
  } catch (const std::exception& e) {
    zirv_report(Where, e.what());
  } catch (...) {
    zirv_report(Where, "unknown error");
  }
  return Fallback;
}

WebRuler& R(std::uintptr_t Handle) {
  return *reinterpret_cast<WebRuler*>(Handle);
}

// The settings by number, in the order zirv-ruler.js gives them.
enum TSetting : int {
  stLeftOffset,
  stRulerWidth,
  stScroll,
  stUnits,  // TRLUnit
  stEnableTabStyles,
  stDefTabPos,
  stTwipsPerPixel,
  stUseRichEdit,
  stNewTabStyle,
  stDragReadoutEnabled,
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uintptr_t zr_create(int Id) {
  return Guarded("create", std::uintptr_t{0},
                 [&] { return reinterpret_cast<std::uintptr_t>(new WebRuler(Id)); });
}

EMSCRIPTEN_KEEPALIVE void zr_destroy(std::uintptr_t H) {
  delete &R(H);
}

EMSCRIPTEN_KEEPALIVE const char* zr_role_names() {
  return zirv::web::RoleNames();
}

// The named palettes the element's default colours are taken from: their names, and each by its
// index among them, 0xAABBGGRR per role in the order of zr_role_names (null past the last).
EMSCRIPTEN_KEEPALIVE const char* zr_palette_names() {
  return zirv::web::PaletteNames();
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* zr_named_palette(int Index) {
  const zirv::web::TPalette* palette = zirv::web::NamedPalette(Index);
  return palette ? palette->data() : nullptr;
}

// The names the element uses for the core's enumerations, each at the index of its value:
// What 0 the tab styles, 1 the units, 2 the indent markers of a double click.
EMSCRIPTEN_KEEPALIVE const char* zr_names(int What) {
  static_assert(zirv::tsLeft == 0 && zirv::tsRight == 1 && zirv::tsCenter == 2 &&
                zirv::tsDecimal == 3);
  static_assert(zirv::rlCm == 0 && zirv::rlInch == 1);
  switch (What) {
    case 0:
      return "left,right,center,decimal";
    case 1:
      return "cm,inch";
    default:
      return "first,left,right";
  }
}

// The ruler's height in CSS pixels, as the core keeps it.
EMSCRIPTEN_KEEPALIVE int zr_height(std::uintptr_t H) {
  return R(H).Ruler().Height();
}

// Where the page writes the palette, 0xAABBGGRR per role.
EMSCRIPTEN_KEEPALIVE std::uint32_t* zr_palette(std::uintptr_t H) {
  return R(H).Palette().data();
}

EMSCRIPTEN_KEEPALIVE int zr_get(std::uintptr_t H, int Setting) {
  return Guarded("get", 0, [&] {
    zirv::TZirvRuler& r = R(H).Ruler();
    switch (Setting) {
      case stLeftOffset:
        return r.GetLeftOffset();
      case stRulerWidth:
        return r.GetRulerWidth();
      case stScroll:
        return r.GetScroll();
      case stUnits:
        return static_cast<int>(r.Units());
      case stEnableTabStyles:
        return static_cast<int>(r.EnableTabStyles());
      case stDefTabPos:
        return r.DefTabPos();
      case stTwipsPerPixel:
        return r.TwipsPerPixel();
      case stUseRichEdit:
        return static_cast<int>(r.UseRichEdit());
      case stNewTabStyle:
        return R(H).NewTabStyle;
      case stDragReadoutEnabled:
        return static_cast<int>(R(H).ReadoutEnabled);
      default:
        return 0;
    }
  });
}

// As the desktop widget writes them: the core refuses what it refuses, and repaints itself
// where the value shows, but for the tab styles, whose glyphs the host repaints.
EMSCRIPTEN_KEEPALIVE void zr_set(std::uintptr_t H, int Setting, int Value) {
  Guarded("set", 0, [&] {
    WebRuler& w = R(H);
    zirv::TZirvRuler& r = w.Ruler();
    switch (Setting) {
      case stLeftOffset:
        r.SetLeftOffset(Value);
        break;
      case stRulerWidth:
        r.SetRulerWidth(Value);
        break;
      case stScroll:
        r.SetScroll(Value);
        break;
      case stUnits:
        if (Value == zirv::rlCm || Value == zirv::rlInch)
          r.SetUnit(static_cast<zirv::TRLUnit>(Value));
        break;
      case stEnableTabStyles:
        if (r.EnableTabStyles() != (Value != 0)) {
          r.SetEnableTabStyles(Value != 0);
          w.Invalidate();
        }
        break;
      case stDefTabPos:
        r.SetDefTabPos(Value);
        break;
      case stTwipsPerPixel:
        r.SetTwPPix(Value);
        break;
      case stUseRichEdit:
        r.SetUseRichEdit(Value != 0);
        break;
      case stNewTabStyle:
        if (Value >= zirv::tsLeft && Value <= zirv::tsDecimal) w.NewTabStyle = Value;
        break;
      case stDragReadoutEnabled:
        w.ReadoutEnabled = Value != 0;
        break;
      default:
        break;
    }
    return 0;
  });
}

// Which: 0 first, 1 left, 2 right.
EMSCRIPTEN_KEEPALIVE int zr_indent(std::uintptr_t H, int Which) {
  const zirv::TIndents i = R(H).Ruler().GetIndents();
  return Which == 0 ? i.FirstIndent : Which == 1 ? i.LeftIndent : i.RightIndent;
}

EMSCRIPTEN_KEEPALIVE void zr_set_indents(std::uintptr_t H, int First, int Left, int Right) {
  Guarded("indents", 0, [&] {
    R(H).Ruler().SetIndents(zirv::TIndents{Left, Right, First});
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int zr_tab_count(std::uintptr_t H) {
  return R(H).Ruler().GetTabCount();
}

// Position in the units of positions; an entry that cannot be read gives 0.
EMSCRIPTEN_KEEPALIVE int zr_tab_position(std::uintptr_t H, int Index) {
  return Guarded("tab stops", 0, [&] { return R(H).Ruler().GetTabPos(Index); });
}

EMSCRIPTEN_KEEPALIVE int zr_tab_style(std::uintptr_t H, int Index) {
  return Guarded("tab stops", 0, [&] {
    return static_cast<int>(zirv::TabStyleOf(R(H).Ruler().GetTabList().GetObject(Index)));
  });
}

// The tab stops are built in a list of the core's form and handed over whole, so that the core
// sorts them and drops the styles when they are disabled, as for any list assigned to it.
namespace {
zirv::TStringList gTabs;
}

EMSCRIPTEN_KEEPALIVE void zr_tabs_begin() {
  gTabs.Clear();
}

EMSCRIPTEN_KEEPALIVE void zr_tabs_add(std::uintptr_t H, int Position, int Style) {
  Guarded("tab stops", 0, [&] {
    gTabs.AddObject(zirv::TabEntryText(R(H).Ruler().PositionToTwips(Position)),
                    static_cast<zirv::TObjectSlot>(Style));
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE void zr_tabs_end(std::uintptr_t H) {
  Guarded("tab stops", 0, [&] {
    R(H).Ruler().SetTabList(gTabs);
    gTabs.Clear();
    return 0;
  });
}

// The CSS pixel column at which a position in the units of positions is drawn.
EMSCRIPTEN_KEEPALIVE int zr_position_x(std::uintptr_t H, int Position) {
  return Guarded("positionToX", 0, [&] {
    const zirv::TZirvRuler& r = R(H).Ruler();
    return r.TwipsColumn(r.PositionToTwips(Position));
  });
}

EMSCRIPTEN_KEEPALIVE void zr_resize(std::uintptr_t H, int Width) {
  Guarded("resize", 0, [&] {
    R(H).Resize(Width);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int zr_dirty(std::uintptr_t H) {
  return R(H).Dirty() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zr_invalidate(std::uintptr_t H) {
  R(H).Invalidate();
}

// Paints at Ratio and returns the RGBA pixels, zr_device_width x zr_device_height of them.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* zr_paint(std::uintptr_t H, double Ratio) {
  return Guarded("paint", static_cast<const std::uint32_t*>(nullptr), [&] {
    R(H).Paint(Ratio);
    return R(H).Canvas().Pixels().data();
  });
}

// The next paint keeps nothing of the ones before.
EMSCRIPTEN_KEEPALIVE void zr_forget(std::uintptr_t H) {
  R(H).Canvas().Forget();
  R(H).Invalidate();
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* zr_pixels(std::uintptr_t H) {
  return R(H).Canvas().Pixels().data();
}

EMSCRIPTEN_KEEPALIVE int zr_device_width(std::uintptr_t H) {
  return R(H).Canvas().DeviceWidth();
}

EMSCRIPTEN_KEEPALIVE int zr_device_height(std::uintptr_t H) {
  return R(H).Canvas().DeviceHeight();
}

// The text cells of the last paint: Count, then Left, Top, Right, Bottom of each.
EMSCRIPTEN_KEEPALIVE int zr_cell_count(std::uintptr_t H) {
  return static_cast<int>(R(H).Canvas().TextCells().size());
}

EMSCRIPTEN_KEEPALIVE int zr_cell(std::uintptr_t H, int Index, int Side) {
  const zirv::TRect& c = R(H).Canvas().TextCells().at(static_cast<std::size_t>(Index));
  return Side == 0 ? c.Left : Side == 1 ? c.Top : Side == 2 ? c.Right : c.Bottom;
}

// Kind: 0 press, 1 move, 2 release, 3 leave, 4 cancel by the page. Flags: 1 Alt, 2 a button is
// down, 4 a second, quick press.
EMSCRIPTEN_KEEPALIVE void zr_pointer(std::uintptr_t H, int Kind, int X, int Y, int Flags) {
  WebRuler& w = R(H);
  try {
    switch (Kind) {
      case 0:
        w.Press(X, Y, (Flags & 4) != 0);
        break;
      case 1:
        w.Move(X, Y, (Flags & 1) != 0, (Flags & 2) != 0);
        break;
      case 2:
        w.Release(X, Y);
        break;
      case 3:
        w.Leave();
        break;
      default:
        w.Abort();
        break;
    }
  } catch (const std::exception& e) {
    zirv_report("pointer", e.what());
    Guarded("pointer", 0, [&] {
      w.Abort();
      return 0;
    });
  } catch (...) {
    zirv_report("pointer", "unknown error");
    Guarded("pointer", 0, [&] {
      w.Abort();
      return 0;
    });
  }
}

EMSCRIPTEN_KEEPALIVE int zr_in_gesture(std::uintptr_t H) {
  return R(H).InGesture() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int zr_cancel(std::uintptr_t H) {
  return Guarded("Escape", 0, [&] { return R(H).Cancel() ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE int zr_over_item(std::uintptr_t H, int X, int Y) {
  return Guarded("hover", 0, [&] { return R(H).OverItem(X, Y) ? 1 : 0; });
}

// Key is KeyboardEvent.key in UTF-8; whether the ruler took it.
EMSCRIPTEN_KEEPALIVE int zr_key(std::uintptr_t H, const char* Key, int Alt) {
  return Guarded("key", 0, [&] { return R(H).Key(Key, Alt != 0) ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE void zr_focus(std::uintptr_t H, int Keyboard, int Direction) {
  Guarded("focus", 0, [&] {
    R(H).Focus(Keyboard != 0, Direction);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE void zr_blur(std::uintptr_t H) {
  R(H).Blur();
}

EMSCRIPTEN_KEEPALIVE int zr_item_count(std::uintptr_t H) {
  return R(H).Items().Count();
}

EMSCRIPTEN_KEEPALIVE int zr_current(std::uintptr_t H) {
  return R(H).Items().Current();
}

EMSCRIPTEN_KEEPALIVE void zr_set_current(std::uintptr_t H, int Index) {
  if (R(H).Items().SetCurrent(Index)) R(H).Invalidate();
}

// Changes whenever what the items tell may have changed: their number, values, limits, names and
// places, and the current one.
EMSCRIPTEN_KEEPALIVE std::uint32_t zr_items_key(std::uintptr_t H) {
  return Guarded("item", std::uint32_t{0}, [&] {
    const WebRuler& w = R(H);
    zirv::TZirvRuler& r = const_cast<WebRuler&>(w).Ruler();
    const zirv::TIndents i = r.GetIndents();
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const std::int64_t v :
         {std::int64_t{i.FirstIndent}, std::int64_t{i.LeftIndent}, std::int64_t{i.RightIndent},
          static_cast<std::int64_t>(r.GetTabList().ChangeCount()), std::int64_t{r.Units()},
          std::int64_t{r.TwipsPerPixel()}, std::int64_t{r.GetLeftOffset()},
          std::int64_t{r.GetScroll()}, std::int64_t{r.GetRulerWidth()}, std::int64_t{r.Width()},
          std::int64_t{r.EnableTabStyles()}, std::int64_t{r.UseRichEdit()},
          std::int64_t{const_cast<WebRuler&>(w).Items().Current()}})
      mix(static_cast<std::uint64_t>(v));
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  });
}

// What: 0 value, 1 minimum, 2 maximum, 3 grid step; in the ruler's unit.
EMSCRIPTEN_KEEPALIVE double zr_item_number(std::uintptr_t H, int Index, int What) {
  return Guarded("item", 0.0, [&] {
    const zirv::TZirvRulerItems& items = R(H).Items();
    switch (What) {
      case 0:
        return items.Value(Index);
      case 1:
        return items.Minimum(Index);
      case 2:
        return items.Maximum(Index);
      default:
        return items.Step();
    }
  });
}

// Side: 0 left, 1 top, 2 right, 3 bottom of the rectangle a press on the item takes.
EMSCRIPTEN_KEEPALIVE int zr_item_rect(std::uintptr_t H, int Index, int Side) {
  return Guarded("item", 0, [&] {
    const zirv::TRect r = R(H).Items().ItemRect(Index);
    return Side == 0 ? r.Left : Side == 1 ? r.Top : Side == 2 ? r.Right : r.Bottom;
  });
}

// What: 0 the item's name, 1 its value as a screen reader speaks it ("1.38 inches", "0.5 inch",
// "3.25 cm"), 2 the description at (X, Y) = (Index, Y), 3 the drag
// readout. UTF-8, valid until the next text.
EMSCRIPTEN_KEEPALIVE const char* zr_text(std::uintptr_t H, int What, int Index, int Y) {
  return Guarded("text", Out({}), [&] {
    WebRuler& w = R(H);
    switch (What) {
      case 0:
        return Out(w.Items().Name(Index));
      case 1:
        return Out(w.Items().SpokenValue(Index));
      case 2:
        return Out(w.Describe(Index, Y));
      default:
        return Out(w.Readout());
    }
  });
}

// Room for the page to write a key's name into.
EMSCRIPTEN_KEEPALIVE char* zr_scratch(int Size) {
  static std::string scratch;
  scratch.assign(static_cast<std::size_t>(Size > 0 ? Size : 1), '\0');
  return scratch.data();
}

}  // extern "C"
