// SPDX-License-Identifier: MIT
// The text after a tab stands where the stop says, in headless Chromium, for each style and the
// default stops, over texts, fonts and sizes, at zoom 1 and at a device pixel ratio of 2.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, startTestServer, openHarness } from "./helpers.js";

const PT = 96 / 72; // CSS pixels per point

// Each case: the paragraph's HTML, and probes [paragraph, tab, what, char, expected x in CSS px
// from the zero point]. Stops are in points; the default stops are every 720 twips = 48 px.
const CASES = [
  {
    name: "left",
    html: `<p data-tab-stops="100 left">ab\tword after</p><p data-tab-stops="100 left,200 left">x\ty\tzz</p>`,
    probes: [
      [0, 0, "start", null, 100 * PT],
      [1, 0, "start", null, 100 * PT],
      [1, 1, "start", null, 200 * PT],
    ],
  },
  {
    name: "right",
    html: `<p data-tab-stops="200 right">x\tright end</p><p data-tab-stops="150 right,300 right">Chapter\t12\t345</p>`,
    probes: [
      [0, 0, "end", null, 200 * PT],
      [1, 0, "end", null, 150 * PT],
      [1, 1, "end", null, 300 * PT],
    ],
  },
  {
    name: "center",
    html: `<p data-tab-stops="150 center">x\tcentred words</p><p data-tab-stops="120 center,330 center">\tTitle\tmid</p>`,
    probes: [
      [0, 0, "center", null, 150 * PT],
      [1, 0, "center", null, 120 * PT],
      [1, 1, "center", null, 330 * PT],
    ],
  },
  {
    name: "decimal",
    html:
      `<p data-tab-stops="250 decimal">Tea\t1234.56</p>` +
      `<p data-tab-stops="250 decimal">Coffee, large\t7.5</p>` +
      `<p data-tab-stops="250 decimal">No separator\t77</p>` +
      `<p data-tab-stops="120 left,300 decimal">a\tb\t0.125 kg</p>`,
    probes: [
      [0, 0, "char", ".", 250 * PT],
      [1, 0, "char", ".", 250 * PT],
      [2, 0, "end", null, 250 * PT],
      [3, 1, "char", ".", 300 * PT],
    ],
  },
  {
    name: "decimal with a locale's separator",
    locale: "de-DE",
    html: `<p data-tab-stops="250 decimal">Tee\t12,50 €</p><p data-tab-stops="250 decimal">Dots.ignored\t3,5</p>`,
    probes: [
      [0, 0, "char", ",", 250 * PT],
      [1, 0, "char", ",", 250 * PT],
    ],
  },
  {
    name: "default stops",
    html:
      `<p>ab\tx</p><p>ab\t\tx</p>` +
      `<p data-tab-stops="90 left">a\tb\tc</p>` +
      `<p data-left-indent="50" data-first-line-indent="50">\tin</p>`,
    probes: [
      [0, 0, "start", null, 48],
      [1, 1, "start", null, 96],
      [2, 0, "start", null, 90 * PT],
      [2, 1, "start", null, 144],
      // the body starts at 66.67 px: the next default stop is 96
      [3, 0, "start", null, 96],
    ],
  },
  {
    name: "mixed fonts",
    html:
      `<p data-tab-stops="100 left,250 decimal,380 right"><span data-font style="font-size: 28px">Big</span>\t` +
      `<span data-font style="font-family: 'DejaVu Sans Mono'; font-size: 11px">small 3.14</span>\t` +
      `<strong>9</strong><em>.75</em>\t<span data-font style="font-size: 9px">tiny</span> end</p>`,
    probes: [
      [0, 0, "start", null, 100 * PT],
      [0, 1, "char", ".", 250 * PT],
      [0, 2, "end", null, 380 * PT],
    ],
  },
  {
    name: "a second line of the paragraph",
    html: `<p data-tab-stops="100 left,200 right">first line<br>a\tb\tend</p>`,
    probes: [
      [0, 0, "start", null, 100 * PT],
      [0, 1, "end", null, 200 * PT],
    ],
  },
  {
    name: "a tab that cannot reach its stop goes to the next line",
    html: `<p data-tab-stops="100 left,500 left">a\tbbbb\tnext line</p>`,
    probes: [
      [0, 0, "start", null, 100 * PT],
      [0, 1, "start", null, 100 * PT],
    ],
    lines: [0, [0, 1]],
  },
];

const FONTS = ["Liberation Serif", "Liberation Sans", "DejaVu Sans Mono"];
const SIZES = [12, 16, 22];

let server;
let browser;
before(async () => {
  server = await startTestServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

for (const scale of [1, 2]) {
  test(`tab stops at device pixel ratio ${scale}`, async () => {
    const { context, page, errors } = await openHarness(browser, server, { deviceScaleFactor: scale });
    try {
      assert.equal(await page.evaluate(() => window.devicePixelRatio), scale);
      for (const font of FONTS) {
        for (const size of SIZES) {
          for (const c of CASES) {
            const result = await page.evaluate(
              ({ c, font, size }) => {
                makeEditor({ html: c.html, locale: c.locale, font: `${size}px '${font}'`, width: 620 });
                return {
                  values: c.probes.map(([p, t, what, char]) => probe(p, t, what, char)),
                  tops: c.lines ? tabTops(c.lines[0]) : null,
                };
              },
              { c, font, size },
            );
            c.probes.forEach(([p, t, what, char, expected], i) => {
              const actual = result.values[i];
              assert.ok(
                actual !== null && Math.abs(actual - expected) <= 1,
                `${c.name}, ${font} ${size}px: paragraph ${p} tab ${t} ${what}${char ? ` '${char}'` : ""} at ${actual}, stop at ${expected}`,
              );
            });
            if (c.lines) {
              const [firstTab, secondTab] = c.lines[1];
              assert.ok(result.tops[secondTab] > result.tops[firstTab], `${c.name}, ${font} ${size}px: the tab went to the next line`);
            }
          }
        }
      }
      assert.deepEqual(errors.filter((e) => !e.includes("404")), []);
    } finally {
      await context.close();
    }
  });
}

test("wrapped lines: a tab after a soft line break advances to the first stop past it on its line", async () => {
  const { context, page } = await openHarness(browser, server);
  try {
    const words = Array.from({ length: 40 }, (_, i) => (i % 3 ? "aa" : "bbb")).join(" ");
    const result = await page.evaluate((words) => {
      makeEditor({
        html: `<p data-tab-stops="60 left,120 left,180 left,240 left,300 left,360 left,420 left">${words}\tX</p>`,
        width: 400,
        font: "16px 'Liberation Serif'",
      });
      const dom = view.dom.children[0];
      const tab = dom.querySelector("span[data-zr-tab]");
      const origin = dom.getBoundingClientRect().left;
      return { tabLeft: tab.getBoundingClientRect().left - origin, tabTop: tab.getBoundingClientRect().top - dom.getBoundingClientRect().top, x: probe(0, 0, "start") };
    }, words);
    assert.ok(result.tabTop > 10, "the tab stands on a wrapped line");
    const stops = [60, 120, 180, 240, 300, 360, 420].map((p) => p * PT);
    const expected = stops.find((s) => s > result.tabLeft + 0.05);
    assert.ok(Math.abs(result.x - expected) <= 1, `X at ${result.x}, stop at ${expected}`);
  } finally {
    await context.close();
  }
});

test("typing, new stops and a narrower editor lay the paragraph out again at once, without a loop", async () => {
  const { context, page } = await openHarness(browser, server);
  try {
    const result = await page.evaluate(async () => {
      makeEditor({ html: `<p data-tab-stops="100 right">x\t12</p>`, width: 620 });
      const out = {};
      // typing before the right-aligned text: its end stays on the stop in the same task
      const before = binding.tabLayoutStats(view);
      view.dispatch(view.state.tr.insertText("345", 4));
      out.afterTyping = probe(0, 0, "end");
      const typed = binding.tabLayoutStats(view);
      out.passesForKeystroke = typed.passes - before.passes;
      out.tabsForKeystroke = typed.tabs - before.tabs;
      // new stops through the attributes
      view.dispatch(view.state.tr.setNodeAttribute(0, "tabStops", [{ position: 200, style: "center" }]));
      out.afterStops = probe(0, 0, "center");
      // a font change: larger text keeps its centre
      view.dom.style.fontSize = "30px";
      binding.relayoutTabs(view);
      out.afterFont = probe(0, 0, "center");
      // a narrower editor: the stop beyond the line's end sends the tab to the next line
      document.getElementById("host").style.width = "250px";
      await nextFrame();
      await nextFrame();
      out.topsAfterResize = tabTops(0);
      const settled = binding.tabLayoutStats(view).layouts;
      for (let i = 0; i < 5; i++) await nextFrame();
      out.layoutsWhileIdle = binding.tabLayoutStats(view).layouts - settled;
      return out;
    });
    assert.ok(Math.abs(result.afterTyping - 100 * PT) <= 1, `typed text ends at ${result.afterTyping}`);
    assert.equal(result.passesForKeystroke, 1);
    assert.equal(result.tabsForKeystroke, 1);
    assert.ok(Math.abs(result.afterStops - 200 * PT) <= 1, `centre at ${result.afterStops}`);
    assert.ok(Math.abs(result.afterFont - 200 * PT) <= 1, `centre after the font change at ${result.afterFont}`);
    assert.equal(result.topsAfterResize.length, 1);
    assert.equal(result.layoutsWhileIdle, 0);
  } finally {
    await context.close();
  }
});

test("a web font that arrives after the first layout: the text is laid out again with it", async () => {
  const { context, page } = await openHarness(browser, server);
  try {
    const result = await page.evaluate(async () => {
      const style = document.createElement("style");
      style.textContent = "@font-face { font-family: Late; src: url(/fonts/late.ttf); font-display: swap; }";
      document.head.appendChild(style);
      makeEditor({ html: `<p data-tab-stops="300 right">x\tWide words after</p>`, font: "16px Late, 'Liberation Serif'", width: 620 });
      const early = { loaded: document.fonts.check("16px Late"), start: probe(0, 0, "start"), end: probe(0, 0, "end") };
      const layouts = binding.tabLayoutStats(view).paragraphs;
      await document.fonts.load("16px Late");
      for (let i = 0; i < 3; i++) await nextFrame();
      return {
        early,
        late: { loaded: document.fonts.check("16px Late"), start: probe(0, 0, "start"), end: probe(0, 0, "end") },
        laidOutAgain: binding.tabLayoutStats(view).paragraphs - layouts,
      };
    });
    assert.equal(result.early.loaded, false);
    assert.equal(result.late.loaded, true);
    // another font, another width of the text: the right tab keeps its end on the stop
    assert.ok(Math.abs(result.early.start - result.late.start) > 5, `the text starts at ${result.early.start}, then ${result.late.start}`);
    assert.ok(Math.abs(result.late.end - 400) <= 1, `the text ends at ${result.late.end}`);
    assert.ok(result.laidOutAgain >= 1);
  } finally {
    await context.close();
  }
});

test("a click into a tab's room puts the cursor on its nearer side; the cursor stands at the tab's ends", async () => {
  const { context, page } = await openHarness(browser, server);
  try {
    const box = await page.evaluate(() => {
      makeEditor({ html: `<p data-tab-stops="100 left">ab\tcd</p>`, font: "16px 'Liberation Serif'" });
      const r = view.dom.firstChild.getBoundingClientRect();
      return { x: r.left, y: r.top + r.height / 2, tabStart: probe(0, 0, "start") };
    });
    const clicks = [];
    // "ab" ends near 15 px, the tab at 133.3 px: the middle of its room is near 74 px
    for (const dx of [40, 120, 131]) {
      await page.mouse.click(box.x + dx, box.y);
      clicks.push(await page.evaluate(() => view.state.selection.from));
    }
    assert.deepEqual(clicks, [3, 4, 4]);
    const caret = await page.evaluate(() => {
      const range = getSelection().getRangeAt(0);
      return range.getClientRects()[0].left - view.dom.firstChild.getBoundingClientRect().left;
    });
    assert.ok(Math.abs(caret - 100 * PT) <= 1, `the cursor after the tab stands at ${caret}`);
  } finally {
    await context.close();
  }
});

test("the arrow keys step over a tab in one press, and the cursor stands at its start or end", async () => {
  const { context, page } = await openHarness(browser, server);
  try {
    await page.evaluate(async () => {
      makeEditor({ html: `<p data-tab-stops="100 left">ab\tcd</p>`, font: "16px 'Liberation Serif'" });
      const { TextSelection } = await import("prosemirror-state");
      view.focus();
      view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, 3)));
    });
    const steps = [];
    for (const key of ["ArrowRight", "ArrowRight", "ArrowLeft", "ArrowLeft", "Shift+ArrowRight"]) {
      await page.keyboard.press(key);
      // ProseMirror reads a selection the browser moved a moment after the selectionchange event
      await page.waitForFunction(() => {
        const dom = getSelection();
        try {
          return view.posAtDOM(dom.focusNode, dom.focusOffset) === view.state.selection.head;
        } catch {
          return false;
        }
      });
      steps.push(
        await page.evaluate(async () => {
          await nextFrame();
          const { from, to } = view.state.selection;
          const range = getSelection().getRangeAt(0);
          const rect = range.collapsed ? range.getClientRects()[0] : null;
          const x = rect ? Math.round(rect.left - view.dom.firstChild.getBoundingClientRect().left) : null;
          return [from, to, x];
        }),
      );
    }
    // 133 px: the stop (100 pt), where the tab ends
    assert.deepEqual(steps.map(([from, to]) => [from, to]), [[4, 4], [5, 5], [4, 4], [3, 3], [3, 4]]);
    assert.equal(steps[0][2], 133);
    assert.equal(steps[2][2], 133);
    assert.ok(steps[3][2] < 20, `before the tab the cursor stands at ${steps[3][2]}`);
  } finally {
    await context.close();
  }
});

test("text typed before tabs that repeats what follows: every tab after it is laid out again", async () => {
  const { context, page } = await openHarness(browser, server);
  try {
    const result = await page.evaluate(() => {
      makeEditor({ html: `<p data-tab-stops="100 right,200 left">x\tab</p>`, font: "16px 'Liberation Serif'" });
      // "\tab" typed right after "x": the new text is the same as the text after it
      for (let i = 0; i < 3; i++) view.dispatch(view.state.tr.insertText("\tab", 2));
      return { text: view.state.doc.firstChild.textContent, end: probe(0, 0, "end"), second: probe(0, 1, "start"), third: probe(0, 2, "start") };
    });
    assert.equal(result.text, "x\tab\tab\tab\tab");
    assert.ok(Math.abs(result.end - 100 * PT) <= 1, `the right tab's text ends at ${result.end}`);
    assert.ok(Math.abs(result.second - 200 * PT) <= 1, `the second tab's text starts at ${result.second}`);
    // past the last stop: the default stops, 48 px apart
    assert.ok(Math.abs(result.third - 288) <= 1, `the third tab's text starts at ${result.third}`);
  } finally {
    await context.close();
  }
});
