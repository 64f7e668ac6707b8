// SPDX-License-Identifier: MIT
// <zirv-ruler>: the paragraph ruler of the ZirvRuler core, compiled to WebAssembly, as a custom
// element. The module (zirv-ruler-core.js and .wasm beside this file) paints the ruler into an RGBA
// buffer at device resolution, which is shown on a <canvas> with putImageData; it also decides
// everything a pointer or a key does, names the items and formats their values. This file only
// hands it the browser's events, fonts and colours, and turns its news into DOM events and ARIA.
import createZirvRulerCore from "./zirv-ruler-core.js";

// The names of the core's tab styles, units and markers, each at the index of its value: the
// module's (zr_names), read when it is loaded.
let STYLES = [];
let UNITS = [];
let MARKERS = [];
// The CSS names of the palette roles, in the module's order (zr_role_names), and the stylesheet
// of their defaults made of the module's named palettes (see Colours): both read when it is
// loaded, before any element paints.
let ROLES = [];
let DEFAULTS = "";
// Settings by the module's numbers (Api.cpp), in the order pending ones are applied: the unit mode
// and the scale first, so that the geometry is read in their units, as the desktop restores them.
const SETTINGS = [
  ["useRichEdit", 7, "use-rich-edit", "bool"],
  ["twipsPerPixel", 6, "twips-per-pixel", "int"],
  ["leftOffset", 0, "left-offset", "int"],
  ["rulerWidth", 1, "ruler-width", "int"],
  ["units", 3, "units", "units"],
  ["enableTabStyles", 4, "enable-tab-styles", "bool"],
  ["defTabPos", 5, "def-tab-pos", "int"],
  ["scroll", 2, null, "int"],
  ["newTabStyle", 8, "new-tab-style", "style"],
  ["dragReadoutEnabled", 9, "drag-readout-enabled", "bool"],
];
const EVENTS = [
  "indentschange",
  "tabschange",
  "indentschanging",
  "tabmoving",
  "tabremoving",
  "dragfinished",
  "dragcancelled",
  "tabdblclick",
  "indentdblclick",
];
// Two presses closer than this in time and distance make a double click, as desktops count them.
const DOUBLE_CLICK_MS = 500;
const DOUBLE_CLICK_PX = 4;
// The tooltip comes after the pointer rests this long over an item.
const TOOLTIP_MS = 700;

// ---- The module, loaded once for every element ---------------------------------------------------

const rulers = new Map(); // id -> element
let nextId = 1;
let M = null;
const decoder = new TextDecoder();
const encoder = new TextEncoder();

function zirvString(ptr, length) {
  return decoder.decode(M.HEAPU8.subarray(ptr, ptr + length));
}

function cString(ptr) {
  const heap = M.HEAPU8;
  let end = ptr;
  while (heap[end]) ++end;
  return decoder.decode(heap.subarray(ptr, end));
}

// The browser's font engine, measured as the desktop measures: a text is as wide as the sum of
// its characters' whole-pixel advances, the cell as high as the font's ascent and descent.
const zirvText = (() => {
  let context = null;
  const advances = new Map();
  const ctx = () => {
    if (!context) {
      const canvas =
        typeof OffscreenCanvas === "function"
          ? new OffscreenCanvas(1, 1)
          : document.createElement("canvas");
      context = canvas.getContext("2d", { willReadFrequently: true });
    }
    return context;
  };
  const font = (name, pixels) => `${pixels}px "${name}"`;
  return {
    metrics(name, pixels) {
      const c = ctx();
      c.font = font(name, pixels);
      const m = c.measureText("0");
      const ascent = Math.max(0, Math.round(m.fontBoundingBoxAscent ?? pixels * 0.9));
      const descent = Math.max(0, Math.round(m.fontBoundingBoxDescent ?? pixels * 0.2));
      return (ascent << 16) | descent;
    },
    width(name, pixels, text) {
      const c = ctx();
      const f = font(name, pixels);
      c.font = f;
      let width = 0;
      for (const ch of text) {
        const key = f + "\u0000" + ch;
        let w = advances.get(key);
        if (w === undefined) {
          w = Math.round(c.measureText(ch).width);
          advances.set(key, w);
        }
        width += w;
      }
      return width;
    },
    render(name, pixels, ratio, text, coverage, columns, rows, pad, ascent) {
      const c = ctx();
      if (c.canvas.width < columns || c.canvas.height < rows) {
        c.canvas.width = Math.max(c.canvas.width, columns);
        c.canvas.height = Math.max(c.canvas.height, rows);
      }
      c.clearRect(0, 0, columns, rows);
      c.font = font(name, pixels * ratio);
      c.fillStyle = "#000";
      c.textBaseline = "alphabetic";
      let x = pad;
      // Character by character at their whole-pixel advances, as the widths were measured.
      for (const ch of text) {
        c.fillText(ch, x, pad + ascent * ratio);
        x += Math.round(c.measureText(ch).width / ratio) * ratio;
      }
      const data = c.getImageData(0, 0, columns, rows).data;
      const heap = M.HEAPU8;
      for (let i = 0, n = columns * rows; i < n; ++i) heap[coverage + i] = data[i * 4 + 3];
    },
  };
})();

function zirvEvent(id, kind, a, b, c) {
  const element = rulers.get(id)?.deref();
  if (element) element._news(kind, a, b, c);
}

// A ruler of the module lives as long as its element.
const finalizer = new FinalizationRegistry(({ handle, id }) => {
  rulers.delete(id);
  M._zr_destroy(handle);
});

let loading = null;
function loadCore() {
  if (!loading)
    loading = createZirvRulerCore({ zirvText, zirvEvent, zirvString }).then((module) => {
      M = module;
      [STYLES, UNITS, MARKERS] = [0, 1, 2].map((what) => cString(M._zr_names(what)).split(","));
      ROLES = cString(M._zr_role_names()).split(",");
      DEFAULTS = defaultsSheet();
      return module;
    });
  return loading;
}

// ---- Colours -------------------------------------------------------------------------------------

// The defaults of the roles, --zirv-ruler-NAME overriding each (defaultsSheet): the module's named
// palettes, the desktop's light one (the classic picture) and its dark one under
// prefers-color-scheme: dark, and the system colours under forced colours, where the module's
// contrast rules pick the marker face and the ticks' ink. The system colours are the browser's,
// named here.
const FORCED = {
  window: "Canvas", "window-text": "CanvasText", base: "Canvas", text: "CanvasText",
  "placeholder-text": "GrayText", button: "ButtonFace", "button-text": "ButtonText",
  light: "Canvas", midlight: "GrayText", mid: "GrayText", dark: "GrayText",
  shadow: "CanvasText", highlight: "Highlight", "highlighted-text": "HighlightText",
  "tooltip-base": "Canvas", "tooltip-text": "CanvasText",
};
const defaults = (roles) =>
  Object.entries(roles)
    .map(([name, value]) => `--_d-${name}: ${value};`)
    .join(" ");

// A colour of the module, 0xAABBGGRR, in CSS: #rrggbb, or #rrggbbaa where it is translucent.
function cssColour(c) {
  const hex = (v) => v.toString(16).padStart(2, "0");
  const [r, g, b, a] = [c & 0xff, (c >>> 8) & 0xff, (c >>> 16) & 0xff, c >>> 24];
  return `#${hex(r)}${hex(g)}${hex(b)}${a === 0xff ? "" : hex(a)}`;
}

// The module's palette of that name, {role: CSS colour}.
function namedPalette(name) {
  const at = M._zr_named_palette(cString(M._zr_palette_names()).split(",").indexOf(name)) >> 2;
  if (!at) throw new Error(`the module has no palette "${name}"`);
  return Object.fromEntries(ROLES.map((role, i) => [role, cssColour(M.HEAPU32[at + i])]));
}

// The stylesheet of the defaults, light first, so that the queries after it win where they hold.
function defaultsSheet() {
  return (
    `:host { ${defaults(namedPalette("light"))} }\n` +
    `@media (prefers-color-scheme: dark) { :host { ${defaults(namedPalette("dark"))} } }\n` +
    `@media (forced-colors: active) { :host { ${defaults(FORCED)} } }`
  );
}

const CSS = `
:host { display: block; position: relative; contain: layout; }
:host([hidden]) { display: none; }
#group { position: relative; outline: none; }
canvas { display: block; touch-action: none; user-select: none; -webkit-user-select: none; }
#items > div { position: absolute; pointer-events: none; outline: none; }
#tip { position: absolute; z-index: 2147483647; pointer-events: none; white-space: pre;
  font: 12px system-ui, sans-serif; padding: 2px 5px; border: 1px solid;
  background: var(--zirv-ruler-tooltip-base, var(--_d-tooltip-base));
  color: var(--zirv-ruler-tooltip-text, var(--_d-tooltip-text)); }
#probe { position: absolute; width: 0; height: 0; overflow: hidden; forced-color-adjust: none; }
`;

function parseColour(text) {
  const m = /rgba?\(([^)]*)\)/.exec(text);
  if (!m) return 0xff000000;
  const parts = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
  const [r, g, b] = parts;
  const a = parts.length > 3 ? Math.round(Math.min(1, Math.max(0, parts[3])) * 255) : 255;
  return ((a << 24) | (b << 16) | (g << 8) | r) >>> 0;
}

// ---- Attributes ----------------------------------------------------------------------------------

function parseAttribute(kind, text) {
  if (text === null) return undefined;
  switch (kind) {
    case "bool":
      return text !== "false" && text !== "0";
    case "units":
    case "style":
      return text;
    default: {
      const n = Number.parseInt(text, 10);
      return Number.isFinite(n) ? n : undefined;
    }
  }
}

function toModule(kind, value) {
  switch (kind) {
    case "bool":
      return value ? 1 : 0;
    case "units":
      return UNITS.indexOf(value);
    case "style":
      return STYLES.indexOf(value);
    default:
      return Number(value) | 0;
  }
}

function fromModule(kind, value) {
  switch (kind) {
    case "bool":
      return value !== 0;
    case "units":
      return UNITS[value];
    case "style":
      return STYLES[value];
    default:
      return value;
  }
}

const int16 = (v) => Math.max(-32768, Math.min(32767, Math.floor(Number.isFinite(v) ? v : 0)));

// ---- The element ---------------------------------------------------------------------------------

export class ZirvRulerElement extends HTMLElement {
  static get observedAttributes() {
    return SETTINGS.filter((s) => s[2]).map((s) => s[2]);
  }

  constructor() {
    super();
    this._h = 0;
    this._id = nextId++;
    this._pending = new Map();
    this._queue = [];
    this._reflecting = false;
    this._frame = 0;
    this._lastPress = null;
    this._tipTimer = 0;
    this._tipText = "";
    this._readout = false;
    this._sliders = [];
    this._image = null;
    this._width = 0;
    this._cssWidth = -1;
    this._cssHeight = -1;
    this._itemsSoon = 0;
    this._itemsKey = -1;
    const root = this.attachShadow({ mode: "open" });
    root.innerHTML =
      `<style id="defaults"></style><style>${CSS}</style>` +
      `<div id="group" role="group" aria-label="Ruler">` +
      `<canvas aria-hidden="true"></canvas><div id="items"></div></div>` +
      `<div id="tip" role="tooltip" hidden></div><div id="probe" aria-hidden="true"></div>`;
    this._group = root.getElementById("group");
    this._canvas = root.querySelector("canvas");
    this._items = root.getElementById("items");
    this._tip = root.getElementById("tip");
    this._probe = root.getElementById("probe");
    this._context = this._canvas.getContext("2d");
    let resolveReady;
    this.ready = new Promise((resolve) => (resolveReady = resolve));
    this._resolveReady = resolveReady;
    this._listen();
    loadCore().then(
      () => this._start(),
      (error) => console.error("zirv-ruler: the WebAssembly module did not load", error),
    );
  }

  // ---- Life ----

  _start() {
    this._h = M._zr_create(this._id);
    rulers.set(this._id, new WeakRef(this));
    finalizer.register(this, { handle: this._h, id: this._id });
    this.shadowRoot.getElementById("defaults").textContent = DEFAULTS;
    this._roles = ROLES;
    for (const [name, , attribute, kind] of SETTINGS) {
      const value = this._pending.has(name)
        ? this._pending.get(name)
        : attribute
          ? parseAttribute(kind, this.getAttribute(attribute))
          : undefined;
      const v = value === undefined ? -1 : toModule(kind, value);
      if (value !== undefined && (v >= 0 || kind === "int")) M._zr_set(this._h, SETTINGS.find((s) => s[0] === name)[1], v);
    }
    if (this._pending.has("indents")) this._setIndents(this._pending.get("indents"));
    if (this._pending.has("tabStops")) this._setTabs(this._pending.get("tabStops"));
    this._pending.clear();
    this._flush();
    if (this.isConnected) this._connect();
  }

  connectedCallback() {
    if (this._h) this._connect();
  }

  disconnectedCallback() {
    this._resizeObserver?.disconnect();
    for (const [query, listener] of this._media ?? []) query.removeEventListener("change", listener);
    this._media = null;
    this._endGestureKeys();
  }

  _connect() {
    if (this._media) return;
    this._media = [];
    const recolour = () => {
      try {
        this.updateColors();
      } catch (error) {
        console.warn("zirv-ruler: colours:", error);
      }
    };
    for (const q of ["(prefers-color-scheme: dark)", "(forced-colors: active)"]) {
      const query = matchMedia(q);
      query.addEventListener("change", recolour);
      this._media.push([query, recolour]);
    }
    // A query of the ratio as it is now, renewed at each change (a zoom, another screen).
    const ratio = () => {
      const query = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
      const listener = () => {
        query.removeEventListener("change", listener);
        this._media = this._media?.filter((entry) => entry[0] !== query) ?? null;
        if (!this._media) return;
        this._paintSoon();
        ratio();
      };
      query.addEventListener("change", listener);
      this._media.push([query, listener]);
    };
    ratio();
    this._resizeObserver = new ResizeObserver(() => {
      try {
        this._resize();
      } catch (error) {
        console.warn("zirv-ruler: resize:", error);
      }
    });
    this._resizeObserver.observe(this);
    this._readColours();
    this._resize();
    this._paintNow();
    this._syncItems(false);
    this._resolveReady();
  }

  _resize() {
    if (!this._h) return;
    this._width = Math.max(0, this.clientWidth);
    this._call(() => M._zr_resize(this._h, this._width));
    this._paintSoon();
  }

  // Reads the colours again from the CSS custom properties; the element does so by itself when
  // the colour scheme or forced colours change.
  updateColors() {
    if (!this._h) return;
    this._readColours();
    this._call(() => M._zr_invalidate(this._h));
    this._paintSoon();
  }

  _readColours() {
    const palette = M._zr_palette(this._h) >> 2;
    const probe = this._probe;
    this._roles.forEach((name, i) => {
      probe.style.color = `var(--zirv-ruler-${name}, var(--_d-${name}))`;
      M.HEAPU32[palette + i] = parseColour(getComputedStyle(probe).color);
    });
  }

  // ---- Calls into the module and the news they bring ----

  _call(body) {
    let result;
    try {
      result = body();
    } finally {
      this._flush();
    }
    return result;
  }

  _news(kind, a, b, c) {
    if (kind === 9) {
      this._queue.push({ current: a });
      return;
    }
    let detail = null;
    if (kind === 0 || kind === 2) detail = { firstIndent: a, leftIndent: b, rightIndent: c };
    else if (kind === 1) detail = { tabStops: this._readTabs() };
    else if (kind === 3) detail = { index: a, position: b };
    else if (kind === 4 || kind === 7) detail = { index: a };
    else if (kind === 8) detail = { marker: MARKERS[a] };
    this._queue.push({ type: EVENTS[kind], detail });
  }

  _flush() {
    if (this._h && M._zr_dirty(this._h)) this._paintSoon();
    const queue = this._queue;
    this._queue = [];
    for (const item of queue) {
      if (item.current !== undefined) {
        this._syncItems(true);
        continue;
      }
      this.dispatchEvent(
        new CustomEvent(item.type, { detail: item.detail, bubbles: true, composed: true }),
      );
    }
  }

  // ---- Painting ----

  _paintSoon() {
    if (this._frame || !this._h) return;
    this._frame = requestAnimationFrame(() => {
      this._frame = 0;
      try {
        this._paintNow();
      } catch (error) {
        console.warn("zirv-ruler: paint:", error);
      }
    });
  }

  _paintNow() {
    if (!this._h || !this.isConnected) return;
    const ratio = window.devicePixelRatio || 1;
    let ptr;
    try {
      ptr = M._zr_paint(this._h, ratio);
    } finally {
      this._flush();
    }
    if (!ptr) return;
    const width = M._zr_device_width(this._h);
    const height = M._zr_device_height(this._h);
    const canvas = this._canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const cssWidth = this._width; // as the last resize found it, without asking for a layout
    const cssHeight = M._zr_height(this._h);
    if (this._cssWidth !== cssWidth || this._cssHeight !== cssHeight) {
      canvas.style.width = `${cssWidth}px`;
      canvas.style.height = `${cssHeight}px`;
      this._cssWidth = cssWidth;
      this._cssHeight = cssHeight;
    }
    if (width !== 0 && height !== 0) {
      // The ImageData is a view of the module's buffer: nothing is copied on the way.
      const image = this._image;
      if (!image || image.width !== width || image.height !== height || image.data.buffer !== M.HEAPU8.buffer || image.data.byteOffset !== ptr)
        this._image = new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, ptr, width * height * 4), width, height);
      this._context.putImageData(this._image, 0, 0);
    }
    // The sliders follow once the frame is out, and only when what they tell changed.
    if (!this._itemsSoon) {
      this._itemsSoon = setTimeout(() => {
        this._itemsSoon = 0;
        try {
          if (this._h) this._syncItems(false);
        } catch (error) {
          console.warn("zirv-ruler: accessibility:", error);
        }
      }, 0);
    }
  }

  // ---- Accessibility: one slider per item, the current one focused ----

  _syncItems(moveFocus) {
    const h = this._h;
    const key = M._zr_items_key(h);
    if (!moveFocus && key === this._itemsKey) return;
    this._itemsKey = key;
    const count = M._zr_item_count(h);
    const current = M._zr_current(h);
    while (this._sliders.length < count) {
      const slider = document.createElement("div");
      slider.setAttribute("role", "slider");
      slider.setAttribute("aria-orientation", "horizontal");
      slider.tabIndex = -1;
      this._items.append(slider);
      this._sliders.push({ element: slider, state: {} });
    }
    // The focused slider stays when items go, so that the focus never falls out of the ruler:
    // the sliders are alike, and each takes the item of its place below.
    while (this._sliders.length > count) {
      const active = this.shadowRoot.activeElement;
      let i = this._sliders.length - 1;
      if (this._sliders[i].element === active && i > 0) i -= 1;
      this._sliders.splice(i, 1)[0].element.remove();
    }
    const text = (what, index) => cString(M._zr_text(h, what, index, 0));
    const fixed = (value) => String(value);
    this._sliders.forEach((slider, i) => {
      const next = {
        "aria-label": text(0, i),
        "aria-valuenow": fixed(M._zr_item_number(h, i, 0)),
        "aria-valuemin": fixed(M._zr_item_number(h, i, 1)),
        "aria-valuemax": fixed(M._zr_item_number(h, i, 2)),
        "aria-valuetext": text(1, i),
      };
      for (const [name, value] of Object.entries(next))
        if (slider.state[name] !== value) {
          slider.element.setAttribute(name, value);
          slider.state[name] = value;
        }
      const box = [0, 1, 2, 3].map((side) => M._zr_item_rect(h, i, side));
      const place = `${box[0]},${box[1]},${box[2] - box[0]},${box[3] - box[1]}`;
      if (slider.state.place !== place) {
        const style = slider.element.style;
        style.left = `${box[0]}px`;
        style.top = `${box[1]}px`;
        style.width = `${Math.max(0, box[2] - box[0])}px`;
        style.height = `${Math.max(0, box[3] - box[1])}px`;
        slider.state.place = place;
      }
      const tabIndex = i === current ? 0 : -1;
      if (slider.element.tabIndex !== tabIndex) slider.element.tabIndex = tabIndex;
    });
    const focused = this.shadowRoot.activeElement;
    if (moveFocus && focused && focused !== this._sliders[current]?.element) {
      this._movingFocus = true;
      this._sliders[current]?.element.focus({ preventScroll: true });
      this._movingFocus = false;
    }
  }

  // ---- Pointer, keys, focus ----

  _point(event) {
    const box = this._canvas.getBoundingClientRect();
    return [int16(event.clientX - box.left), int16(event.clientY - box.top)];
  }

  _listen() {
    const canvas = this._canvas;
    const guard = (body) => (event) => {
      try {
        if (this._h) body(event);
      } catch (error) {
        console.warn("zirv-ruler:", error);
      }
    };
    canvas.addEventListener("pointerdown", guard((e) => this._pointerDown(e)));
    canvas.addEventListener("pointermove", guard((e) => this._pointerMove(e)));
    canvas.addEventListener("pointerup", guard((e) => this._pointerUp(e)));
    canvas.addEventListener("pointercancel", guard(() => this._abort()));
    canvas.addEventListener("lostpointercapture", guard(() => this._abort()));
    canvas.addEventListener("pointerleave", guard((e) => this._pointerLeave(e)));
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    this._group.addEventListener("keydown", guard((e) => this._keyDown(e)));
    this._group.addEventListener("focusin", guard((e) => this._focusIn(e)));
    this._group.addEventListener("focusout", guard((e) => this._focusOut(e)));
    this._escape = guard((e) => {
      if (e.key !== "Escape" || !M._zr_in_gesture(this._h)) return;
      if (this._call(() => M._zr_cancel(this._h))) {
        e.preventDefault();
        e.stopPropagation();
        this._hideTip();
      }
    });
  }

  _pointerDown(event) {
    if (event.button !== 0 || !event.isPrimary || M._zr_in_gesture(this._h)) return;
    const [x, y] = this._point(event);
    const last = this._lastPress;
    const second =
      !!last &&
      !last.second &&
      event.timeStamp - last.time < DOUBLE_CLICK_MS &&
      Math.abs(x - last.x) <= DOUBLE_CLICK_PX &&
      Math.abs(y - last.y) <= DOUBLE_CLICK_PX;
    this._lastPress = { time: event.timeStamp, x, y, second };
    event.preventDefault();
    this._hideTip();
    try {
      this._canvas.setPointerCapture(event.pointerId);
    } catch {
      // A pointer the browser does not know as active (a synthetic event) has no capture.
    }
    this._pointerId = event.pointerId;
    // Escape reaches the ruler during a gesture wherever the focus is.
    document.addEventListener("keydown", this._escape, true);
    this._call(() => M._zr_pointer(this._h, 0, x, y, second ? 4 : 0));
    const current = this._sliders[M._zr_current(this._h)]?.element;
    this._syncItems(false);
    // Focus by the pointer shows no frame, whatever :focus-visible makes of a script's focus.
    this._pointerFocus = true;
    try {
      (this._sliders[M._zr_current(this._h)]?.element ?? current)?.focus({ preventScroll: true });
    } finally {
      this._pointerFocus = false;
    }
  }

  _pointerMove(event) {
    const inGesture = M._zr_in_gesture(this._h);
    if (inGesture && event.pointerId !== this._pointerId) return;
    // Every move the browser merged into this event reaches the ruler, as the desktop's do.
    const moves = event.getCoalescedEvents?.() ?? [];
    let x = 0;
    let y = 0;
    for (const move of moves.length ? moves : [event]) {
      [x, y] = this._point(move);
      const flags = (move.altKey ? 1 : 0) | (move.buttons !== 0 ? 2 : 0);
      this._call(() => M._zr_pointer(this._h, 1, x, y, flags));
    }
    if (inGesture) {
      const readout = cString(M._zr_text(this._h, 3, 0, 0));
      if (readout) this._showTip(readout, x);
      else if (this._readout) this._hideTip();
      this._readout = !!readout;
      return;
    }
    const over = M._zr_over_item(this._h, x, y) !== 0;
    this._canvas.style.cursor = over ? "ew-resize" : "";
    if (event.buttons !== 0) return;
    const description = cString(M._zr_text(this._h, 2, x, y));
    if (!this._tip.hidden) {
      if (description !== this._tipText) this._hideTip();
      return;
    }
    clearTimeout(this._tipTimer);
    if (description)
      this._tipTimer = setTimeout(() => this._showTip(description, x), TOOLTIP_MS);
  }

  _pointerUp(event) {
    if (event.button !== 0 || event.pointerId !== this._pointerId) return;
    const [x, y] = this._point(event);
    this._pointerId = undefined;
    this._endGestureKeys();
    this._hideTip();
    this._call(() => M._zr_pointer(this._h, 2, x, y, 0));
    if (this._canvas.hasPointerCapture(event.pointerId))
      this._canvas.releasePointerCapture(event.pointerId);
    // The cursor of the press stays for the drag; after it, the one of what lies under the pointer.
    this._canvas.style.cursor = M._zr_over_item(this._h, x, y) ? "ew-resize" : "";
  }

  _pointerLeave() {
    if (M._zr_in_gesture(this._h)) return;
    clearTimeout(this._tipTimer);
    this._hideTip();
    this._canvas.style.cursor = "";
    this._call(() => M._zr_pointer(this._h, 3, 0, 0, 0));
  }

  _abort() {
    if (this._pointerId === undefined) return;
    this._pointerId = undefined;
    this._endGestureKeys();
    this._hideTip();
    if (M._zr_in_gesture(this._h)) this._call(() => M._zr_pointer(this._h, 4, 0, 0, 0));
  }

  _endGestureKeys() {
    if (this._escape) document.removeEventListener("keydown", this._escape, true);
  }

  _keyDown(event) {
    if (event.ctrlKey || event.metaKey || M._zr_in_gesture(this._h)) return;
    if (event.key === "Tab") {
      const current = M._zr_current(this._h);
      const to = current + (event.shiftKey ? -1 : 1);
      if (to < 0 || to >= M._zr_item_count(this._h)) return;
      event.preventDefault();
      this._call(() => {
        M._zr_set_current(this._h, to);
        M._zr_focus(this._h, 1, 0);
      });
      this._syncItems(true);
      return;
    }
    const bytes = encoder.encode(event.key);
    const ptr = M._zr_scratch(bytes.length + 1);
    M.HEAPU8.set(bytes, ptr);
    M.HEAPU8[ptr + bytes.length] = 0;
    if (this._call(() => M._zr_key(this._h, ptr, event.altKey ? 1 : 0))) {
      event.preventDefault();
      this._syncItems(true);
    }
  }

  _focusIn(event) {
    if (this._movingFocus) return;
    const from = event.relatedTarget;
    if (from && (this.contains(from) || this.shadowRoot.contains(from))) return;
    const keyboard = !this._pointerFocus && event.target.matches(":focus-visible");
    let direction = 0;
    if (keyboard && from instanceof Node) {
      const position = this.compareDocumentPosition(from);
      direction = position & Node.DOCUMENT_POSITION_PRECEDING ? 1 : position & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 0;
    }
    this._call(() => M._zr_focus(this._h, keyboard ? 1 : 0, direction));
    this._syncItems(true);
  }

  _focusOut(event) {
    const to = event.relatedTarget;
    if (to && (this.contains(to) || this.shadowRoot.contains(to))) return;
    this._call(() => M._zr_blur(this._h));
  }

  _showTip(text, x) {
    const tip = this._tip;
    if (tip.textContent !== text) tip.textContent = text;
    this._tipText = text;
    tip.style.left = `${Math.max(0, x + 12)}px`;
    tip.style.top = `${this._canvas.clientHeight + 4}px`;
    tip.hidden = false;
  }

  _hideTip() {
    clearTimeout(this._tipTimer);
    this._tip.hidden = true;
    this._tipText = "";
    this._readout = false;
  }

  // ---- Attributes and properties ----

  attributeChangedCallback(attribute, _old, text) {
    if (this._reflecting) return;
    const setting = SETTINGS.find((s) => s[2] === attribute);
    const value = parseAttribute(setting[3], text);
    if (value !== undefined) this._write(setting, value, false);
  }

  _read(setting) {
    if (!this._h) return this._pending.get(setting[0]);
    return fromModule(setting[3], M._zr_get(this._h, setting[1]));
  }

  _write(setting, value, reflect) {
    if (!this._h) this._pending.set(setting[0], value);
    else {
      const v = toModule(setting[3], value);
      if (v < 0 && setting[3] !== "int") return; // a unit or style the core does not name
      this._call(() => M._zr_set(this._h, setting[1], v));
      // The readout goes with the setting, not at the next move.
      if (setting[0] === "dragReadoutEnabled" && !value && this._readout) this._hideTip();
    }
    if (reflect && setting[2]) {
      this._reflecting = true;
      try {
        this.setAttribute(setting[2], String(this._read(setting) ?? value));
      } finally {
        this._reflecting = false;
      }
    }
    this._paintSoon();
  }

  get indents() {
    if (!this._h) {
      const pending = this._pending.get("indents");
      return pending ? { ...pending } : undefined;
    }
    return {
      firstIndent: M._zr_indent(this._h, 0),
      leftIndent: M._zr_indent(this._h, 1),
      rightIndent: M._zr_indent(this._h, 2),
    };
  }

  set indents(value) {
    const v = {
      firstIndent: Number(value?.firstIndent) | 0,
      leftIndent: Number(value?.leftIndent) | 0,
      rightIndent: Number(value?.rightIndent) | 0,
    };
    if (!this._h) this._pending.set("indents", v);
    else this._setIndents(v);
  }

  _setIndents(v) {
    this._call(() => M._zr_set_indents(this._h, v.firstIndent, v.leftIndent, v.rightIndent));
    this._paintSoon();
  }

  get tabStops() {
    if (!this._h) return (this._pending.get("tabStops") ?? []).map((t) => ({ ...t }));
    return this._readTabs();
  }

  set tabStops(value) {
    const stops = Array.from(value ?? [], (t) => ({
      position: Number(t?.position) | 0,
      style: String(t?.style ?? ""),
    }));
    if (!this._h) this._pending.set("tabStops", stops);
    else this._setTabs(stops);
  }

  _readTabs() {
    const h = this._h;
    const stops = [];
    for (let i = 0, n = M._zr_tab_count(h); i < n; ++i)
      stops.push({ position: M._zr_tab_position(h, i), style: STYLES[M._zr_tab_style(h, i)] ?? STYLES[0] });
    return stops;
  }

  _setTabs(stops) {
    this._call(() => {
      M._zr_tabs_begin();
      // A style the core does not name is a left tab, as the core draws it.
      for (const t of stops) M._zr_tabs_add(this._h, t.position, Math.max(0, STYLES.indexOf(t.style)));
      M._zr_tabs_end(this._h);
    });
    this._paintSoon();
  }

  // The keyboard's current item: 0 to 2 the first-line, left and right indent markers, then the
  // tab stops in position order. The focused ruler focuses it.
  get currentItem() {
    return this._h ? M._zr_current(this._h) : 0;
  }

  set currentItem(index) {
    if (!this._h) return;
    this._call(() => M._zr_set_current(this._h, Number(index) | 0));
    this._syncItems(true);
  }

  get itemCount() {
    return this._h ? M._zr_item_count(this._h) : 0;
  }

  // For tests: the palette the ruler paints with, {role: 0xAABBGGRR}.
  _palette() {
    const palette = M._zr_palette(this._h) >> 2;
    return Object.fromEntries(this._roles.map((name, i) => [name, M.HEAPU32[palette + i]]));
  }

  // For benchmarks: the next paint draws everything afresh.
  _forgetPicture() {
    M._zr_forget(this._h);
  }

  // For tests and benchmarks: the module.
  _core() {
    return M;
  }

  // For tests: what the tooltip says at client pixel (x, y).
  _describe(x, y) {
    return cString(M._zr_text(this._h, 2, x, y));
  }

  // For tests: the text cells of the last paint, logical pixels [left, top, right, bottom].
  _textCells() {
    const cells = [];
    for (let i = 0, n = M._zr_cell_count(this._h); i < n; ++i)
      cells.push([0, 1, 2, 3].map((side) => M._zr_cell(this._h, i, side)));
    return cells;
  }

  positionToX(position) {
    if (!this._h) return Number.NaN;
    return M._zr_position_x(this._h, Number(position) | 0) + this.clientLeft;
  }
}

for (const setting of SETTINGS)
  Object.defineProperty(ZirvRulerElement.prototype, setting[0], {
    configurable: true,
    enumerable: true,
    get() {
      return this._read(setting);
    },
    set(value) {
      this._write(setting, value, true);
    },
  });

if (!customElements.get("zirv-ruler")) customElements.define("zirv-ruler", ZirvRulerElement);
