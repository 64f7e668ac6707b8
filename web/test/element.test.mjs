// SPDX-License-Identifier: MIT
// The element's interface: attributes, properties set before the module is there, positionToX,
// host writes that fire nothing, what is drawn over the classic picture (the hover highlight,
// the focus frame) only while it should be, and the default colours.
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";
import { open, usePage } from "./harness.mjs";

const PORT = 8736;

// A new 400-pixel element with Settings in place of the page's; where it stands on the page.
async function freshRuler(page, settings) {
  await page.evaluate(async (settings) => {
    const old = document.getElementById("ruler");
    const ruler = document.createElement("zirv-ruler");
    ruler.style.width = "400px";
    Object.assign(ruler, settings);
    old.replaceWith(ruler);
    ruler.id = "ruler";
    await ruler.ready;
  }, settings);
  return page.evaluate(() => {
    const b = document.getElementById("ruler").getBoundingClientRect();
    return { x: b.x, y: b.y };
  });
}

// The canvas's RGBA bytes once the element has painted.
function canvasPixels(page) {
  return page.evaluate(async () => {
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const canvas = document.getElementById("ruler").shadowRoot.querySelector("canvas");
    return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

describe("the element", () => {
  const suite = usePage(PORT, {
    width: 400,
    attributes: 'units="cm" left-offset="20" enable-tab-styles twips-per-pixel="10"',
  });
  let page;
  let browser;
  before(() => ({ page, browser } = suite));

  test("attributes set the ruler and properties reflect to them", async () => {
    const seen = await page.evaluate(() => {
      const ruler = document.getElementById("ruler");
      const before = [ruler.units, ruler.leftOffset, ruler.enableTabStyles, ruler.twipsPerPixel, ruler.useRichEdit];
      ruler.units = "inch";
      ruler.enableTabStyles = false;
      ruler.newTabStyle = "decimal";
      ruler.setAttribute("use-rich-edit", "false");
      ruler.units = "furlong"; // refused
      return {
        before,
        attributes: ["units", "enable-tab-styles", "new-tab-style"].map((a) => ruler.getAttribute(a)),
        after: [ruler.units, ruler.enableTabStyles, ruler.newTabStyle, ruler.useRichEdit],
      };
    });
    assert.deepEqual(seen, {
      before: ["cm", 20, true, 10, true],
      attributes: ["inch", "false", "decimal"],
      after: ["inch", false, "decimal", false],
    });
  });

  test("properties set before the module is loaded are applied, the unit mode first", async () => {
    const seen = await page.evaluate(async () => {
      const ruler = document.createElement("zirv-ruler");
      ruler.leftOffset = 300; // twips, since the unit mode is set too
      ruler.useRichEdit = false;
      ruler.indents = { firstIndent: 0, leftIndent: 720, rightIndent: 0 };
      ruler.tabStops = [{ position: 1440, style: "left" }];
      const pending = [ruler.leftOffset, ruler.indents.leftIndent, ruler.tabStops.length];
      ruler.style.width = "400px";
      document.body.append(ruler);
      await ruler.ready;
      const result = {
        pending,
        leftOffset: ruler.leftOffset,
        indents: ruler.indents,
        tabStops: ruler.tabStops,
        // 1440 twips from a zero point at 300 twips, 15 twips a pixel: column 116.
        x: ruler.positionToX(1440),
      };
      ruler.remove();
      return result;
    });
    assert.deepEqual(seen, {
      pending: [300, 720, 1],
      leftOffset: 300,
      indents: { firstIndent: 0, leftIndent: 720, rightIndent: 0 },
      tabStops: [{ position: 1440, style: "left" }],
      x: 116,
    });
  });

  test("reads are copies and host writes fire no change events", async () => {
    const seen = await page.evaluate(async () => {
      const ruler = document.getElementById("ruler");
      ruler.useRichEdit = true;
      window.events = [];
      ruler.indents = { firstIndent: 36, leftIndent: 0, rightIndent: 0 };
      ruler.tabStops = [{ position: 144, style: "left" }, { position: 72, style: "left" }];
      const stops = ruler.tabStops;
      stops[0].position = 1;
      ruler.indents.firstIndent = 5;
      await new Promise((r) => requestAnimationFrame(r));
      return { events: window.events, tabStops: ruler.tabStops, first: ruler.indents.firstIndent };
    });
    assert.deepEqual(seen, {
      events: [],
      tabStops: [{ position: 72, style: "left" }, { position: 144, style: "left" }], // sorted by the core
      first: 36,
    });
  });

  test("the hover highlight tints each pixel once where a tab stop lies under a marker", async () => {
    const origin = await freshRuler(page, {
      leftOffset: 20,
      rulerWidth: 288, // the right marker on column 308
      tabStops: [{ position: 213, style: "left" }], // on column 304, its hit rectangle under the marker
    });
    const pixels = () => canvasPixels(page);
    await page.mouse.move(origin.x + 300, origin.y + 60); // away
    const classic = await pixels();
    await page.mouse.move(origin.x + 305.5, origin.y + 14.5); // on both
    const hovered = await pixels();
    // The highlight #308cc6 at 72 of 255, once, over what the picture has there.
    const once = (ground, highlight) => {
      const v = highlight * 72 + ground * 183 + 128;
      return (v + (v >> 8)) >> 8;
    };
    const at = (image, x, y) => image.slice((y * 400 + x) * 4, (y * 400 + x) * 4 + 3);
    for (const [x, y] of [[305, 14], [306, 15], [303, 12], [310, 17]]) {
      const ground = at(classic, x, y);
      assert.deepEqual(at(hovered, x, y), [once(ground[0], 0x30), once(ground[1], 0x8c), once(ground[2], 0xc6)], `${x},${y}`);
    }
  });

  test("the hover highlight and the focus frame cover only their item, and go", async () => {
    const origin = await freshRuler(page, { leftOffset: 20, tabStops: [{ position: 72, style: "left" }] });
    const pixels = () => canvasPixels(page);
    const changed = (a, b) => {
      const columns = new Set();
      const rows = new Set();
      for (let i = 0; i < a.length; i += 4)
        if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
          columns.add((i / 4) % 400);
          rows.add(Math.floor(i / 4 / 400));
        }
      return columns.size ? [Math.min(...columns), Math.max(...columns), Math.min(...rows), Math.max(...rows)] : [];
    };
    await page.mouse.move(origin.x + 300, origin.y + 60); // away
    const classic = await pixels();
    // The tab at 1 in: hit rectangle columns 114 to 119, rows 11 to 15.
    await page.mouse.move(origin.x + 116.5, origin.y + 13.5);
    assert.deepEqual(changed(classic, await pixels()), [114, 119, 11, 15]);
    await page.mouse.move(origin.x + 60.5, origin.y + 20.5); // over nothing
    assert.deepEqual(changed(classic, await pixels()), []);
    await page.mouse.move(origin.x + 300, origin.y + 60);
    // Focus by a click shows no frame; by the keyboard a frame just outside the current item.
    await page.mouse.click(origin.x + 116.5, origin.y + 13.5); // cycles nothing: styles are off
    await page.mouse.move(origin.x + 300, origin.y + 60);
    assert.deepEqual(changed(classic, await pixels()), []);
    await page.focus("#before");
    await page.keyboard.press("Tab"); // the first-line marker
    await page.evaluate(() => (document.getElementById("ruler").currentItem = 3));
    assert.deepEqual(changed(classic, await pixels()), [113, 120, 10, 16]);
    await page.focus("#after");
    assert.deepEqual(changed(classic, await pixels()), []);
  });

  // The defaults are the module's named palettes: a few roles as the module reads them back
  // (0xAABBGGRR: the light highlight is #308cc6, the placeholder text half opaque) and the
  // tooltip's colours, which come from the same defaults, from the first page on.
  test("the default colours are the module's light palette, and its dark one in a dark scheme", async () => {
    const seen = {};
    for (const scheme of ["light", "dark"]) {
      const opened = await open(browser, PORT, { scheme });
      try {
        seen[scheme] = await opened.page.evaluate(() => {
          const ruler = document.getElementById("ruler");
          const p = ruler._palette();
          const tip = getComputedStyle(ruler.shadowRoot.getElementById("tip"));
          return [p.base, p.button, p.dark, p["placeholder-text"], p.highlight, tip.backgroundColor, tip.color];
        });
      } finally {
        await opened.context.close();
      }
    }
    assert.deepEqual(seen, {
      light: [0xffffffff, 0xffefefef, 0xff9f9f9f, 0x80000000, 0xffc68c30, "rgb(255, 255, 220)", "rgb(0, 0, 0)"],
      dark: [0xff2a2a2a, 0xff353535, 0xff202020, 0x80ffffff, 0xffda822a, "rgb(42, 42, 42)", "rgb(255, 255, 255)"],
    });
  });
});
