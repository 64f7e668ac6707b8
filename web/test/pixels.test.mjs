// SPDX-License-Identifier: MIT
// The element's picture against the desktop's: at ratio 1 on the default palette the canvas holds
// zirv-render's PNG of the same settings pixel for pixel, outside the cells of the numbers (whose
// glyphs come from another font engine); at ratios 2 and 1.5 the same by the desktop's
// device-resolution rules.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, existsSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, open, repoDir, serve } from "./harness.mjs";
import { decodePng } from "./png.mjs";

const PORT = 8731;
const render =
  process.env.ZIRV_RENDER ?? path.join(repoDir, "build", "default", "tools", "zirv-render", "zirv-render");
// Named by dev.sh, the program must be there: only a run by hand without a desktop build skips.
const skipPixels = !process.env.ZIRV_RENDER && !existsSync(render) && `no ${render}`;
const scratch = mkdtempSync(path.join(tmpdir(), "zirv-web-pixels-"));

// zirv-render's options and the element's settings for the same picture. Indents are given to
// zirv-render as LEFT,RIGHT,FIRST.
const CASES = [
  { name: "defaults", width: 500, args: [], set: {} },
  { name: "centimetres", width: 500, args: ["--units", "cm"], set: { units: "cm" } },
  {
    name: "offset and indents",
    width: 500,
    args: ["--left-offset", "20", "--indents", "18,36,36"],
    set: { leftOffset: 20, indents: { firstIndent: 36, leftIndent: 18, rightIndent: 36 } },
  },
  {
    name: "first line left of the body",
    width: 500,
    args: ["--left-offset", "30", "--indents", "-18,0,54"],
    set: { leftOffset: 30, indents: { firstIndent: 54, leftIndent: -18, rightIndent: 0 } },
  },
  {
    name: "scroll with left tabs",
    width: 500,
    args: ["--scroll", "40", "--tab", "72", "--tab", "144"],
    set: { scroll: 40, tabStops: [{ position: 72, style: "left" }, { position: 144, style: "left" }] },
  },
  {
    name: "every tab style",
    width: 500,
    args: ["--left-offset", "10", "--styles", "--tab", "72:left", "--tab", "144:center", "--tab", "216:right", "--tab", "288:decimal"],
    set: {
      leftOffset: 10,
      enableTabStyles: true,
      tabStops: [
        { position: 72, style: "left" },
        { position: 144, style: "center" },
        { position: 216, style: "right" },
        { position: 288, style: "decimal" },
      ],
    },
  },
  {
    name: "styles off draws left tabs",
    width: 500,
    args: ["--tab", "72:left", "--tab", "144:center", "--tab", "216:right", "--tab", "288:decimal"],
    set: {
      tabStops: [
        { position: 72, style: "left" },
        { position: 144, style: "center" },
        { position: 216, style: "right" },
        { position: 288, style: "decimal" },
      ],
    },
  },
  {
    name: "fine scale in centimetres",
    width: 700,
    args: ["--units", "cm", "--twips-per-pixel", "10", "--indents", "0,28,14"],
    set: { twipsPerPixel: 10, units: "cm", indents: { firstIndent: 14, leftIndent: 0, rightIndent: 28 } },
  },
  {
    name: "coarse scale",
    width: 400,
    args: ["--twips-per-pixel", "30", "--tab", "100", "--tab", "500"],
    set: { twipsPerPixel: 30, tabStops: [{ position: 100, style: "left" }, { position: 500, style: "left" }] },
  },
  {
    name: "ruler width and right indent",
    width: 500,
    args: ["--ruler-width", "300", "--indents", "0,72,0"],
    set: { rulerWidth: 300, indents: { firstIndent: 0, leftIndent: 0, rightIndent: 72 } },
  },
  {
    name: "twips mode with default tab spacing",
    width: 500,
    args: ["--twips", "--left-offset", "300", "--def-tab-pos", "500", "--indents", "1440,720,-360", "--styles", "--tab", "2880:right", "--tab", "4000:decimal"],
    set: {
      useRichEdit: false,
      leftOffset: 300,
      defTabPos: 500,
      enableTabStyles: true,
      indents: { firstIndent: -360, leftIndent: 1440, rightIndent: 720 },
      tabStops: [{ position: 2880, style: "right" }, { position: 4000, style: "decimal" }],
    },
  },
  {
    name: "wide with many tabs",
    width: 1920,
    args: ["--styles", ...[36, 90, 200, 333, 512, 700, 950, 1200, 1400].flatMap((p, i) => ["--tab", `${p}:${["left", "center", "right", "decimal"][i % 4]}`])],
    set: {
      enableTabStyles: true,
      tabStops: [36, 90, 200, 333, 512, 700, 950, 1200, 1400].map((p, i) => ({ position: p, style: ["left", "center", "right", "decimal"][i % 4] })),
    },
  },
  {
    name: "far scroll and a tab past the end",
    width: 500,
    args: ["--scroll", "2000", "--tab", "1600", "--tab", "3000"],
    set: { scroll: 2000, tabStops: [{ position: 1600, style: "left" }, { position: 3000, style: "left" }] },
  },
  { name: "narrow", width: 60, args: ["--indents", "0,0,9"], set: { indents: { firstIndent: 9, leftIndent: 0, rightIndent: 0 } } },
  {
    name: "negative offset",
    width: 500,
    args: ["--left-offset", "-30", "--tab", "-10", "--tab", "20"],
    set: { leftOffset: -30, tabStops: [{ position: -10, style: "left" }, { position: 20, style: "left" }] },
  },
];

function desktopPicture(c, ratio, palette = "light") {
  const file = path.join(scratch, `${c.name.replaceAll(" ", "-")}-${ratio}.png`);
  execFileSync(render, ["--palette", palette, "--width", String(c.width), "--dpr", String(ratio), ...c.args, file], {
    env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
    stdio: ["ignore", "ignore", "pipe"],
  });
  return decodePng(readFileSync(file));
}

async function elementPicture(page, c) {
  return page.evaluate(
    ({ width, set }) => {
      const ruler = document.getElementById("ruler");
      // A fresh element for every case, so that no setting of the one before stays.
      const fresh = document.createElement("zirv-ruler");
      fresh.style.width = `${width}px`;
      for (const [name, value] of Object.entries(set)) fresh[name] = value;
      ruler.replaceWith(fresh);
      fresh.id = "ruler";
      return fresh.ready.then(() => {
        fresh._paintNow();
        const canvas = fresh.shadowRoot.querySelector("canvas");
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        return { width: canvas.width, height: canvas.height, rgba: Array.from(data), cells: fresh._textCells() };
      });
    },
    { width: c.width, set: c.set },
  );
}

function differences(desktop, web, cells, ratio) {
  const device = (v) => Math.floor(v * ratio);
  // At a ratio that is not whole, glyphs drawn at a fractional pixel size reach a device pixel
  // past the cell's last whole one.
  const reach = Number.isInteger(ratio) ? 0 : 1;
  const inCell = (x, y) =>
    cells.some(
      ([l, t, r, b]) => x >= device(l) - reach && x < device(r) + reach && y >= device(t) && y < device(b),
    );
  const wrong = [];
  for (let y = 0; y < desktop.height; ++y)
    for (let x = 0; x < desktop.width; ++x) {
      if (inCell(x, y)) continue;
      const i = (y * desktop.width + x) * 4;
      const a = desktop.rgba.subarray(i, i + 3).join(",");
      const b = web.rgba.slice(i, i + 3).join(",");
      if (a !== b) wrong.push(`(${x},${y}) desktop ${a} web ${b}`);
    }
  return wrong;
}

// The element's palette as a palette file of zirv-render: QPalette's role names, #aarrggbb.
function paletteFile(palette, name) {
  const role = (css) => css.split("-").map((w) => (w === "tooltip" ? "ToolTip" : w[0].toUpperCase() + w.slice(1))).join("");
  const hex = (v) => v.toString(16).padStart(2, "0");
  const lines = Object.entries(palette).map(([css, c]) => {
    const [r, g, b, a] = [c & 0xff, (c >>> 8) & 0xff, (c >>> 16) & 0xff, c >>> 24];
    return `${role(css)}=#${hex(a)}${hex(r)}${hex(g)}${hex(b)}`;
  });
  const file = path.join(scratch, `${name}.palette`);
  writeFileSync(file, lines.join("\n") + "\n");
  return file;
}

describe("pixels equal zirv-render's", { skip: skipPixels }, () => {
  let server;
  let browser;
  before(async () => {
    server = await serve(PORT);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  for (const ratio of [1, 2, 1.5]) {
    test(`at ratio ${ratio} on the default light palette`, async () => {
      const { page, context } = await open(browser, PORT, { ratio });
      try {
        for (const c of CASES) {
          const desktop = desktopPicture(c, ratio);
          const web = await elementPicture(page, c);
          assert.deepEqual([web.width, web.height], [desktop.width, desktop.height], c.name);
          const wrong = differences(desktop, web, web.cells, ratio);
          assert.equal(wrong.length, 0, `${c.name}: ${wrong.length} pixels differ, ${wrong.slice(0, 8).join("; ")}`);
        }
      } finally {
        await context.close();
      }
    });
  }
  // Dark: the desktop's own dark palette. Forced colours: the system colours Chromium gives,
  // handed to zirv-render as a palette file, so that the choices of the contrast rules (the
  // marker face, the ticks' ink) are the desktop's.
  for (const [scheme, forced] of [["dark", "none"], ["light", "active"], ["dark", "active"]])
    test(`${forced === "active" ? "forced colours" : "prefers-color-scheme"} ${scheme} paints as the desktop on the same palette`, async () => {
      for (const ratio of [1, 2]) {
        const { page, context } = await open(browser, PORT, { ratio, scheme, forced });
        try {
          const palette = await page.evaluate(() => document.getElementById("ruler")._palette());
          const file = forced === "active" ? paletteFile(palette, `forced-${scheme}`) : "dark";
          for (const c of CASES.filter((c) => ["defaults", "every tab style", "offset and indents", "twips mode with default tab spacing"].includes(c.name))) {
            const desktop = desktopPicture(c, ratio, file);
            const web = await elementPicture(page, c);
            const wrong = differences(desktop, web, web.cells, ratio);
            assert.equal(wrong.length, 0, `${c.name} at ${ratio}: ${wrong.length} pixels differ, ${wrong.slice(0, 8).join("; ")}`);
          }
        } finally {
          await context.close();
        }
      }
    });
  // The scale is kept from one paint to the next and only what was drawn over it is put back:
  // after edits of the markers and the tabs, and a hover highlight that came and went, the
  // picture is still the desktop's.
  test("paints over a kept scale equal the desktop's", async () => {
    for (const ratio of [1, 2]) {
      const { page, context } = await open(browser, PORT, { ratio });
      try {
        const steps = [
          { indents: { firstIndent: 36, leftIndent: -18, rightIndent: 36 }, tabStops: [{ position: 72, style: "center" }, { position: 200, style: "decimal" }] },
          { indents: { firstIndent: 0, leftIndent: 54, rightIndent: 0 }, tabStops: [{ position: 108, style: "right" }] },
          { indents: { firstIndent: 90, leftIndent: 0, rightIndent: 90 }, tabStops: [] },
        ];
        const args = (step) => [
          "--styles",
          "--indents", `${step.indents.leftIndent},${step.indents.rightIndent},${step.indents.firstIndent}`,
          ...step.tabStops.flatMap((t) => ["--tab", `${t.position}:${t.style}`]),
        ];
        await page.evaluate(async () => {
          const ruler = document.getElementById("ruler");
          ruler.enableTabStyles = true;
          ruler._paintNow();
          ruler._paintNow(); // the second paint of a scale keeps it
        });
        for (const [i, step] of steps.entries()) {
          const web = await page.evaluate(async (step) => {
            const ruler = document.getElementById("ruler");
            ruler.indents = step.indents;
            ruler.tabStops = step.tabStops;
            // The pointer over the first marker and away again, each painted.
            const box = ruler.getBoundingClientRect();
            const canvas = ruler.shadowRoot.querySelector("canvas");
            const hover = (x, y) =>
              canvas.dispatchEvent(new PointerEvent("pointermove", { clientX: box.x + x, clientY: box.y + y, bubbles: true }));
            hover(ruler.positionToX(step.indents.firstIndent) + 0.5, 4.5);
            ruler._paintNow();
            hover(300.5, 60.5);
            ruler._paintNow();
            const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            return { width: canvas.width, height: canvas.height, rgba: Array.from(data), cells: ruler._textCells() };
          }, step);
          const desktop = desktopPicture({ name: `kept-${i}`, width: 500, args: args(step) }, ratio);
          const wrong = differences(desktop, web, web.cells, ratio);
          assert.equal(wrong.length, 0, `step ${i} at ${ratio}: ${wrong.length} pixels differ, ${wrong.slice(0, 8).join("; ")}`);
        }
      } finally {
        await context.close();
      }
    }
  });
});
