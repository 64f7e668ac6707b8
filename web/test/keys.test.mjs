// SPDX-License-Identifier: MIT
// Keys and accessibility in Chromium: every key of the desktop's table edits as the gesture it
// stands for (tests/qt/KeyboardTest.cpp), and Chromium's accessibility tree shows the group, its
// sliders with their names, values, limits and value texts (tests/qt/AccessibilityTest.cpp).
import assert from "node:assert/strict";
import { before, describe, test } from "node:test";
import { usePage } from "./harness.mjs";

const PORT = 8733;

const indents = (firstIndent, leftIndent, rightIndent) => ({ firstIndent, leftIndent, rightIndent });
const left = (position) => ({ position, style: "left" });
const NONE = indents(0, 0, 0);
const BOTH = [left(72), left(144)];

// The desktop's ruler of the keyboard tests: 400 pixels, zero point at column 20, so that the
// text runs 5700 twips (285 points); tab stops at 72 and 144 points (items 3 and 4). The focus
// comes by Tab from the button before it.
async function fresh(page, settings = {}) {
  await page.evaluate(async (settings) => {
    const old = document.getElementById("ruler");
    const ruler = document.createElement("zirv-ruler");
    ruler.style.width = "400px";
    ruler.leftOffset = 20;
    ruler.tabStops = [{ position: 72, style: "left" }, { position: 144, style: "left" }];
    for (const [name, value] of Object.entries(settings)) ruler[name] = value;
    old.replaceWith(ruler);
    ruler.id = "ruler";
    await ruler.ready;
    document.getElementById("before").focus();
    window.events = [];
  }, settings);
  await page.keyboard.press("Tab");
}

const read = (page) =>
  page.evaluate(() => {
    const ruler = document.getElementById("ruler");
    const focused = ruler.shadowRoot.activeElement;
    return {
      indents: ruler.indents,
      tabStops: ruler.tabStops,
      current: ruler.currentItem,
      events: window.events.map(([type]) => type),
      indentsDetail: window.events.filter(([t]) => t === "indentschange").map(([, d]) => d),
      focused: document.activeElement === ruler && focused?.getAttribute("role") === "slider",
      focusedName: focused?.getAttribute("aria-label"),
    };
  });

// Item, key, tab styles, indents and tabs after, change events, current item after.
const KEYS = [
  ["RightMovesTheFirstLine", 0, "ArrowRight", false, indents(9, -9, 0), BOTH, 1, 0, 0],
  ["LeftAtTheZeroPointDoesNothing", 0, "ArrowLeft", false, NONE, BOTH, 0, 0, 0],
  ["EndTakesTheFirstLineAsFarAsADrag", 0, "End", false, indents(279, -279, 0), BOTH, 1, 0, 0],
  ["RightMovesBodyAndFirstLine", 1, "ArrowRight", false, indents(9, 0, 0), BOTH, 1, 0, 1],
  ["EndOnTheLeftIndentRemovesTheTabsItCovers", 1, "End", false, indents(279, 0, 0), [], 1, 1, 1],
  ["LeftMovesTheRightMarkerToTheGrid", 2, "ArrowLeft", false, indents(0, 0, 6), BOTH, 1, 0, 2],
  ["RightAtTheRightEndDoesNothing", 2, "ArrowRight", false, NONE, BOTH, 0, 0, 2],
  ["HomeOnTheRightIndentRemovesTheTabsItCovers", 2, "Home", false, indents(0, 0, 276), [], 1, 1, 2],
  ["RightMovesATab", 3, "ArrowRight", false, NONE, [left(81), left(144)], 0, 1, 3],
  ["LeftMovesATab", 4, "ArrowLeft", false, NONE, [left(72), left(135)], 0, 1, 4],
  ["ATabMovedPastAnotherStaysCurrent", 3, "End", false, NONE, [left(144), left(279)], 0, 1, 4],
  ["HomeTakesATabToOneStepInsideTheIndent", 4, "Home", false, NONE, [left(9), left(72)], 0, 1, 3],
  ["DeleteRemovesATab", 3, "Delete", false, NONE, [left(144)], 0, 1, 3],
  ["BackspaceRemovesTheLastTab", 4, "Backspace", false, NONE, [left(72)], 0, 1, 3],
  ["DeleteOnAMarkerDoesNothing", 1, "Delete", false, NONE, BOTH, 0, 0, 1],
  ["SpaceCyclesTheStyle", 3, "Space", true, NONE, [{ position: 72, style: "right" }, left(144)], 0, 1, 3],
  ["SpaceWithoutTabStylesDoesNothing", 3, "Space", false, NONE, BOTH, 0, 0, 3],
  ["InsertAddsATabOneStepRightOfTheFirstLine", 0, "Insert", false, NONE, [left(9), ...BOTH], 0, 1, 3],
  ["EnterAddsATabOneStepRightOfATab", 3, "Enter", false, NONE, [left(72), left(81), left(144)], 0, 1, 4],
  ["InsertBeyondTheRightIndentAddsNoTab", 2, "Insert", false, NONE, BOTH, 0, 0, 2],
  ["DownIsTheNextItem", 2, "ArrowDown", false, NONE, BOTH, 0, 0, 3],
  ["UpStopsAtTheFirstItem", 0, "ArrowUp", false, NONE, BOTH, 0, 0, 0],
  ["TabIsTheNextItem", 1, "Tab", false, NONE, BOTH, 0, 0, 2],
  ["ShiftTabIsThePreviousItem", 1, "Shift+Tab", false, NONE, BOTH, 0, 0, 0],
  ["ControlKeysAreLeftToTheWindow", 0, "Control+ArrowRight", false, NONE, BOTH, 0, 0, 0],
];

describe("keys and accessibility", () => {
  const suite = usePage(PORT, { width: 400 });
  let page;
  let context;
  before(() => ({ page, context } = suite));

  test("each key edits as the gesture would", async () => {
    for (const [name, item, key, styles, ind, tabs, indentEvents, tabEvents, current] of KEYS) {
      await fresh(page, { enableTabStyles: styles });
      await page.evaluate((item) => (document.getElementById("ruler").currentItem = item), item);
      await page.keyboard.press(key);
      const s = await read(page);
      assert.deepEqual(s.indents, ind, name);
      assert.deepEqual(s.tabStops, tabs, name);
      assert.equal(s.events.filter((t) => t === "indentschange").length, indentEvents, name);
      if (indentEvents === 1) assert.deepEqual(s.indentsDetail[0], ind, name);
      assert.equal(s.events.filter((t) => t === "tabschange").length, tabEvents, name);
      assert.equal(s.events.length, indentEvents + tabEvents, name);
      assert.equal(s.current, current, name);
      assert.ok(s.focused, `${name}: the ruler keeps the focus`);
    }
  });

  test("Alt with the arrows moves by one pixel", async () => {
    await fresh(page, { useRichEdit: false });
    // In twips now: a pixel is 15 twips.
    await page.evaluate(() => {
      const ruler = document.getElementById("ruler");
      ruler.useRichEdit = false;
      ruler.currentItem = 1;
    });
    await page.keyboard.press("Alt+ArrowRight");
    const s = await read(page);
    assert.deepEqual(s.indents, { firstIndent: 0, leftIndent: 15, rightIndent: 0 });
  });

  test("a key waits while the pointer's own gesture is under way", async () => {
    await fresh(page);
    await page.evaluate(() => (document.getElementById("ruler").currentItem = 3));
    const box = await page.locator("#ruler").boundingBox();
    await page.mouse.move(box.x + 300, box.y + 22); // on the scale, away from every item
    await page.mouse.down();
    await page.keyboard.press("ArrowRight");
    assert.deepEqual((await read(page)).tabStops, BOTH);
    await page.mouse.up();
    await page.keyboard.press("ArrowRight"); // the same key once the pointer is up
    assert.deepEqual((await read(page)).tabStops, [left(81), left(144)]);
  });

  test("Tab leaves the ruler after the last item and Shift+Tab comes back to it", async () => {
    await fresh(page);
    await page.evaluate(() => (document.getElementById("ruler").currentItem = 4));
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "after");
    await page.keyboard.press("Shift+Tab");
    let s = await read(page);
    assert.ok(s.focused);
    assert.equal(s.current, 4);
    await page.evaluate(() => (document.getElementById("ruler").currentItem = 0));
    await page.keyboard.press("Shift+Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "before");
    // Coming in by Tab starts at the first item.
    await page.keyboard.press("Tab");
    s = await read(page);
    assert.equal(s.current, 0);
    assert.equal(s.focusedName, "First-line indent");
  });

  test("the accessibility tree shows the group and its sliders", async () => {
    await fresh(page);
    const cdp = await context.newCDPSession(page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
    const group = nodes.find((n) => n.role?.value === "group" && n.name?.value === "Ruler");
    assert.ok(group, "a group named Ruler");
    // Chromium's tree carries numbers as floats; it leaves aria-valuetext out of what the
    // DevTools protocol shows (an empty valuetext even for a plain slider), so the value texts are
    // read from the sliders themselves.
    const f = Math.fround;
    const sliders = nodes
      .filter((n) => n.role?.value === "slider")
      .map((n) => ({
        name: n.name?.value,
        now: n.value?.value,
        min: property(n, "valuemin"),
        max: property(n, "valuemax"),
        focused: property(n, "focused") === true,
      }));
    assert.deepEqual(sliders, [
      { name: "First-line indent", now: 0, min: 0, max: 3.875, focused: true },
      { name: "Left indent", now: 0, min: 0, max: 3.875, focused: false },
      { name: "Right indent", now: f(5700 / 1440), min: 0.125, max: f(5700 / 1440), focused: false },
      { name: "Left tab stop 1", now: 1, min: 0.125, max: 3.875, focused: false },
      { name: "Left tab stop 2", now: 2, min: 0.125, max: 3.875, focused: false },
    ]);
    assert.ok(group.childIds.length >= 1);
    const attributes = () =>
      page.evaluate(() =>
        [...document.getElementById("ruler").shadowRoot.querySelectorAll("[role=slider]")].map((s) => [
          Number(s.getAttribute("aria-valuenow")),
          s.getAttribute("aria-valuetext"),
        ]),
      );
    assert.deepEqual(await attributes(), [
      [0, "0 inches"],
      [0, "0 inches"],
      [5700 / 1440, "3.96 inches"],
      [1, "1 inch"],
      [2, "2 inches"],
    ]);
    // The slider of a tab stop lies on its hit rectangle: columns 114 to 119, rows 11 to 15.
    const box = await page.evaluate(() => {
      const ruler = document.getElementById("ruler");
      const slider = ruler.shadowRoot.querySelectorAll("[role=slider]")[3].getBoundingClientRect();
      const r = ruler.getBoundingClientRect();
      return [slider.x - r.x, slider.y - r.y, slider.width, slider.height];
    });
    assert.deepEqual(box, [114, 11, 6, 5]);
    // Down makes the next item current, and the focus follows it.
    await page.keyboard.press("ArrowDown");
    const after = (await cdp.send("Accessibility.getFullAXTree")).nodes.find(
      (n) => n.role?.value === "slider" && property(n, "focused") === true,
    );
    assert.equal(after?.name?.value, "Left indent");
    await page.evaluate(() => (document.getElementById("ruler").units = "cm"));
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.deepEqual((await attributes())[3], [1440 / 567, "2.54 cm"]);
    console.log(await page.locator("#ruler").ariaSnapshot());
    await cdp.detach();
  });
});
