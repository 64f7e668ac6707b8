// SPDX-License-Identifier: MIT
// Real pointer gestures in Chromium (mouse, pen and touch): the events and the values they leave
// are the desktop widget's for the same gestures. tests/qt/GestureSequenceTest.cpp holds the
// desktop widget to the same table of whole gestures; DragTest.cpp, PointerTest.cpp and
// NewTabStyleTest.cpp give the other gestures here with the same expectations.
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";
import { usePage } from "./harness.mjs";

const PORT = 8732;

// The desktop tests' ruler: 400 pixels wide, zero point at column 20, so that column 20 + 8n is n
// eighths of an inch; tab styles on, the left indent and the first line at 1.25 in, the right
// indent 0.25 in, a left tab at 1 in and a right tab at 2 in.
const DRAG = {
  enableTabStyles: true,
  indents: { firstIndent: 90, leftIndent: 0, rightIndent: 18 },
  tabStops: [
    { position: 72, style: "left" },
    { position: 144, style: "right" },
  ],
};

async function fresh(page, settings, later = {}) {
  await page.evaluate(async ([settings, later]) => {
    const old = document.getElementById("ruler");
    const ruler = document.createElement("zirv-ruler");
    ruler.style.width = "400px";
    ruler.leftOffset = 20;
    for (const [name, value] of Object.entries(settings)) ruler[name] = value;
    old.replaceWith(ruler);
    ruler.id = "ruler";
    await ruler.ready;
    for (const [name, value] of Object.entries(later)) ruler[name] = value;
    window.events = [];
  }, [settings, later]);
  return page.evaluate(() => {
    const box = document.getElementById("ruler").getBoundingClientRect();
    return { x: box.x, y: box.y };
  });
}

// Lets the input the page was given reach its handlers.
const settle = (page) =>
  page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function state(page) {
  await settle(page);
  return page.evaluate(() => {
    const ruler = document.getElementById("ruler");
    const tip = ruler.shadowRoot.getElementById("tip");
    return {
      events: window.events,
      indents: ruler.indents,
      tabStops: ruler.tabStops,
      tip: tip.hidden ? "" : tip.textContent,
    };
  });
}

// A pointer of each kind, at client pixels of the ruler.
function mouse(page, origin) {
  const at = (p) => [origin.x + p[0] + 0.5, origin.y + p[1] + 0.5];
  return {
    press: async (p) => {
      await page.mouse.move(...at(p));
      await page.mouse.down();
    },
    move: (p) => page.mouse.move(...at(p)),
    release: async (p) => {
      await page.mouse.move(...at(p));
      await page.mouse.up();
    },
  };
}

function pen(cdp, origin) {
  const send = (type, p, buttons) =>
    cdp.send("Input.dispatchMouseEvent", {
      type,
      x: origin.x + p[0] + 0.5,
      y: origin.y + p[1] + 0.5,
      button: type === "mouseMoved" && !buttons ? "none" : "left",
      buttons,
      clickCount: type === "mouseMoved" ? 0 : 1,
      pointerType: "pen",
    });
  return {
    press: async (p) => {
      await send("mouseMoved", p, 0);
      await send("mousePressed", p, 1);
    },
    move: (p) => send("mouseMoved", p, 1),
    release: (p) => send("mouseReleased", p, 0),
  };
}

function touch(cdp, origin) {
  const send = (type, p) =>
    cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : [{ x: origin.x + p[0] + 0.5, y: origin.y + p[1] + 0.5 }],
    });
  return {
    press: (p) => send("touchStart", p),
    move: (p) => send("touchMove", p),
    release: (p) => send("touchEnd", p),
  };
}

const indents = (firstIndent, leftIndent, rightIndent) => ({ firstIndent, leftIndent, rightIndent });

// Press, moves, release; the events in order and what stays.
const GESTURES = [
  {
    name: "the left marker, reported at each move that changed it",
    press: [140, 22],
    moves: [[148, 22], [149, 22], [156, 22], [160, 22]],
    tipBeforeRelease: "Left indent: 1.50 in",
    release: [160, 22],
    events: [
      ["indentschanging", indents(99, 0, 18)],
      ["indentschanging", indents(108, 0, 18)],
      ["indentschange", indents(108, 0, 18)],
      // The body now starts right of the tab at 1 in: the release takes it.
      ["tabschange", { tabStops: [{ position: 144, style: "right" }] }],
      ["dragfinished", null],
    ],
    indents: indents(108, 0, 18),
    tabStops: [{ position: 144, style: "right" }],
  },
  {
    name: "the first-line marker alone",
    press: [140, 3],
    moves: [[160, 3]],
    tipBeforeRelease: "First-line indent: 1.50 in",
    release: [160, 3],
    // The first line at 1.5 in, the body still at 1.25 in: 18 points left of the first line.
    events: [
      ["indentschanging", indents(108, -18, 18)],
      ["indentschange", indents(108, -18, 18)],
      ["dragfinished", null],
    ],
    indents: indents(108, -18, 18),
    tabStops: DRAG.tabStops,
  },
  {
    name: "a tab moved and left on the ruler",
    press: [116, 13],
    moves: [[150, 13]],
    tipBeforeRelease: "Left tab: 1.38 in",
    release: [150, 13],
    // Column 150 is 1950 twips from the zero point, on the grid 1980: 99 points.
    events: [
      ["tabmoving", { index: 0, position: 99 }],
      ["tabschange", { tabStops: [{ position: 99, style: "left" }, { position: 144, style: "right" }] }],
      ["dragfinished", null],
    ],
    indents: indents(90, 0, 18),
    tabStops: [{ position: 99, style: "left" }, { position: 144, style: "right" }],
  },
  {
    name: "a tab moved, then off the ruler",
    press: [209, 13],
    moves: [[215, 13], [221, 13], [222, 13], [233, 13], [233, 60]],
    tipBeforeRelease: "Release to remove the tab",
    release: [233, 60],
    events: [
      ["tabmoving", { index: 1, position: 153 }],
      ["tabmoving", { index: 1, position: 162 }],
      ["tabremoving", { index: 1 }],
      ["tabschange", { tabStops: [{ position: 72, style: "left" }] }],
      ["dragfinished", null],
    ],
    indents: indents(90, 0, 18),
    tabStops: [{ position: 72, style: "left" }],
  },
  {
    name: "a click on the strip adds a tab",
    press: [300, 8],
    moves: [],
    release: [300, 8],
    events: [
      [
        "tabschange",
        {
          tabStops: [
            { position: 72, style: "left" },
            { position: 144, style: "right" },
            { position: 207, style: "left" }, // column 300: 4200 twips, on the grid 4140
          ],
        },
      ],
    ],
    indents: indents(90, 0, 18),
    tabStops: [
      { position: 72, style: "left" },
      { position: 144, style: "right" },
      { position: 207, style: "left" },
    ],
  },
  {
    name: "a click on a tab cycles its style",
    press: [115, 13],
    moves: [],
    release: [115, 13],
    events: [["tabschange", { tabStops: [{ position: 72, style: "right" }, { position: 144, style: "right" }] }], ["dragfinished", null]],
    indents: indents(90, 0, 18),
    tabStops: [{ position: 72, style: "right" }, { position: 144, style: "right" }],
  },
  {
    name: "the right marker",
    press: [376, 17],
    moves: [[300, 17]],
    release: [300, 17],
    // Column 300 is 4200 twips from the zero point, on the grid 4140: 5700 - 4140 = 1560 twips
    // inside the end of the ruler's 5700.
    events: [
      ["indentschanging", indents(90, 0, 78)],
      ["indentschange", indents(90, 0, 78)],
      ["dragfinished", null],
    ],
    indents: indents(90, 0, 78),
    tabStops: DRAG.tabStops,
  },
];

describe("pointer gestures", () => {
  const suite = usePage(PORT, { width: 400 });
  let page;
  let context;
  before(() => ({ page, context } = suite));

  for (const kind of ["mouse", "pen", "touch"])
    test(`by ${kind}: events and values as on the desktop`, async () => {
      const cdp = await context.newCDPSession(page);
      for (const g of GESTURES) {
        const origin = await fresh(page, DRAG);
        const pointer = kind === "mouse" ? mouse(page, origin) : kind === "pen" ? pen(cdp, origin) : touch(cdp, origin);
        await pointer.press(g.press);
        for (const p of g.moves) await pointer.move(p);
        if (g.tipBeforeRelease && kind !== "touch") assert.equal((await state(page)).tip, g.tipBeforeRelease, g.name);
        await pointer.release(g.release);
        const s = await state(page);
        assert.deepEqual(s.events, g.events, g.name);
        assert.deepEqual(s.indents, g.indents, g.name);
        assert.deepEqual(s.tabStops, g.tabStops, g.name);
      }
      await cdp.detach();
    });

  test("Escape restores the press and nothing fires", async () => {
    const cases = [
      { name: "left marker", press: [140, 22], moves: [[200, 22], [60, 22]] },
      { name: "right marker", press: [376, 17], moves: [[300, 17]] },
      { name: "tab across another", press: [116, 13], moves: [[260, 13]] },
      { name: "tab off the ruler", press: [209, 13], moves: [[260, 13], [260, 60]] },
      { name: "click on the strip", press: [60, 8], moves: [] },
    ];
    for (const c of cases) {
      const origin = await fresh(page, DRAG);
      const pointer = mouse(page, origin);
      await pointer.press(c.press);
      for (const p of c.moves) await pointer.move(p);
      await page.keyboard.press("Escape");
      await pointer.move([300, 22]);
      await pointer.release([300, 22]);
      const s = await state(page);
      const live = ["indentschanging", "tabmoving", "tabremoving"];
      assert.deepEqual(s.events.filter(([type]) => !live.includes(type)), [["dragcancelled", null]], c.name);
      assert.deepEqual(s.indents, DRAG.indents, c.name);
      assert.deepEqual(s.tabStops, DRAG.tabStops, c.name);
    }
    // The next gesture is an ordinary one.
    const pointer = mouse(page, await fresh(page, DRAG));
    await pointer.press([300, 8]);
    await pointer.release([300, 8]);
    const s = await state(page);
    assert.equal(s.tabStops.length, 3);
    assert.deepEqual(s.events.map(([type]) => type), ["tabschange"]);
  });

  test("two quick clicks on a tab cycle it twice and report one double click", async () => {
    for (const quick of [false, true]) {
      const origin = await fresh(page, DRAG);
      const at = [origin.x + 115.5, origin.y + 13.5];
      if (quick) await page.mouse.dblclick(...at);
      else {
        await page.mouse.click(...at);
        await page.waitForTimeout(700);
        await page.mouse.click(...at);
      }
      const s = await state(page);
      assert.equal(s.tabStops[0].style, "center"); // left, right, centre
      assert.equal(s.events.filter(([t]) => t === "tabschange").length, 2);
      assert.deepEqual(s.events.filter(([t]) => t === "tabdblclick"), quick ? [["tabdblclick", { index: 0 }]] : []);
      assert.equal(s.events.filter(([t]) => t === "indentdblclick").length, 0);
    }
  });

  test("a double click on a marker names it", async () => {
    const origin = await fresh(page, DRAG);
    await page.mouse.dblclick(origin.x + 376.5, origin.y + 17.5);
    const s = await state(page);
    assert.deepEqual(s.events.filter(([t]) => t === "indentdblclick"), [["indentdblclick", { marker: "right" }]]);
    assert.equal(s.events.filter(([t]) => t === "indentschange").length, 2); // each click reports
    assert.equal(s.events.filter(([t]) => t === "tabdblclick").length, 0);
  });

  test("Alt drags by whole pixels within the limits", async () => {
    const origin = await fresh(page, DRAG, { useRichEdit: false }); // twips from here
    const pointer = mouse(page, origin);
    const left = async () => (await state(page)).indents.leftIndent;
    await pointer.press([140, 22]);
    await page.keyboard.down("Alt");
    await pointer.move([150, 22]);
    assert.equal(await left(), 1950); // 150 x 15 - 300; the grid has 1980
    await pointer.move([399, 22]);
    assert.equal(await left(), 5160); // held at 6000 - 300 - 360 - 180
    await page.keyboard.up("Alt");
    await pointer.move([150, 22]);
    assert.equal(await left(), 1980);
    await page.keyboard.down("Alt");
    await pointer.move([151, 22]);
    await page.mouse.up();
    await page.keyboard.up("Alt");
    let s = await state(page);
    assert.deepEqual(s.indents, { firstIndent: 0, leftIndent: 1965, rightIndent: 360 });
    assert.equal(s.events.filter(([t]) => t === "indentschange").length, 1);
    // The release of the left marker took the tab at 1 in: the right tab is the first.
    await pointer.press([209, 13]);
    await page.keyboard.down("Alt");
    await pointer.move([230, 13]);
    await page.mouse.up();
    await page.keyboard.up("Alt");
    s = await state(page);
    assert.equal(s.tabStops[0].position, 3150); // the grid has 3240
  });

  test("the tooltip and the cursor name what a press takes", async () => {
    const origin = await fresh(page, {
      enableTabStyles: true,
      indents: DRAG.indents,
      tabStops: [
        { position: 72, style: "left" },
        { position: 144, style: "right" },
        { position: 180, style: "center" },
        { position: 252, style: "decimal" },
      ],
    });
    const cases = [
      [[140, 3], "ew-resize", "First-line indent: 1.25 in"],
      [[143, 6], "ew-resize", "First-line indent: 1.25 in"],
      [[136, 24], "ew-resize", "Left indent: 1.25 in"],
      [[379, 18], "ew-resize", "Right indent: 0.25 in"],
      [[114, 11], "ew-resize", "Left tab: 1.00 in"],
      [[119, 15], "ew-resize", "Left tab: 1.00 in"],
      [[120, 13], "", "Click to add a left tab"],
      [[211, 15], "ew-resize", "Right tab: 2.00 in"],
      [[256, 11], "ew-resize", "Centre tab: 2.50 in"],
      [[355, 15], "ew-resize", "Decimal tab: 3.50 in"],
      [[352, 16], "", "Click to add a left tab"],
      [[60, 20], "", ""],
    ];
    for (const [p, cursor, tip] of cases) {
      await page.mouse.move(origin.x + p[0] + 0.5, origin.y + p[1] + 0.5);
      const seen = await page.evaluate(
        ([x, y]) => {
          const ruler = document.getElementById("ruler");
          return { cursor: ruler.shadowRoot.querySelector("canvas").style.cursor, tip: ruler._describe(x, y) };
        },
        p,
      );
      assert.deepEqual(seen, { cursor, tip }, `at ${p}`);
    }
    // And the tooltip comes when the pointer rests.
    await page.mouse.move(origin.x + 116.5, origin.y + 13.5);
    await page.waitForTimeout(1000);
    assert.equal((await state(page)).tip, "Left tab: 1.00 in");
  });

  test("the readout turned off during a drag goes, and turned on comes back at the next move", async () => {
    const origin = await fresh(page, DRAG);
    const pointer = mouse(page, origin);
    await pointer.press([209, 13]);
    await pointer.move([221, 13]);
    assert.equal((await state(page)).tip, "Right tab: 2.13 in");
    await page.evaluate(() => (document.getElementById("ruler").dragReadoutEnabled = false));
    assert.equal((await state(page)).tip, "");
    await pointer.move([233, 13]);
    assert.equal((await state(page)).tip, "");
    await page.evaluate(() => (document.getElementById("ruler").dragReadoutEnabled = true));
    await pointer.move([234, 13]); // the same place: the readout comes back all the same
    let s = await state(page);
    assert.equal(s.tip, "Right tab: 2.25 in");
    assert.deepEqual(s.events.filter(([t]) => t === "tabmoving").length, 2);
    await pointer.release([234, 13]);
    s = await state(page);
    assert.equal(s.tip, "");
  });

  test("a click gives the created tab the new tab style only with tab styles", async () => {
    for (const [styles, style] of [[true, "decimal"], [false, "left"]]) {
      const origin = await fresh(page, { enableTabStyles: styles, newTabStyle: "decimal" });
      const pointer = mouse(page, origin);
      await pointer.press([116, 10]);
      await pointer.release([116, 10]);
      const s = await state(page);
      assert.deepEqual(s.tabStops, [{ position: 72, style }]);
      assert.deepEqual(s.events, [["tabschange", { tabStops: [{ position: 72, style }] }]]);
    }
  });
});
