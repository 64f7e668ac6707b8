// SPDX-License-Identifier: MIT
// The ruler plugin with the real <zirv-ruler> (built into ZIRV_WEB_DIST, out/web by default),
// driven by real pointer gestures in headless Chromium.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, startTestServer, openHarness, elementBuilt } from "./helpers.js";

const PT = 96 / 72;
// Rows of the 26-pixel ruler the gestures press: a tab stop's glyph (a left stop's is hit right
// of its stem, a right stop's left of it) and the left indent marker's box (it moves the first
// line along).
const TAB_ROW = 13;
const LEFT_TAB_GRIP = 1;
const RIGHT_TAB_GRIP = -3;
const LEFT_MARKER_ROW = 21;

let server;
let browser;
before(async () => {
  assert.ok(elementBuilt(), "the <zirv-ruler> element is built (./dev.sh web, or ZIRV_WEB_DIST)");
  server = await startTestServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function editorWithRuler(html, select = [0, 0]) {
  const session = await openHarness(browser, server);
  const { page } = session;
  const geometry = await page.evaluate(
    async ({ html, select }) => {
      makeEditor({ ruler: true, html });
      await ruler.ready;
      selectParagraphs(select[0], select[1]);
      await nextFrame();
      const box = ruler.getBoundingClientRect();
      return { left: box.left, top: box.top };
    },
    { html, select },
  );
  // Page x of a ruler position, as the element draws it.
  const xOf = (position) => page.evaluate((p) => ruler.getBoundingClientRect().left + ruler.positionToX(p), position);
  return { ...session, geometry, xOf };
}

test("the ruler shows the paragraph at the selection and the editor's content box", async () => {
  const { page, context } = await editorWithRuler(
    `<p data-first-line-indent="18" data-left-indent="36" data-right-indent="12" data-tab-stops="72 left,150.4 decimal">a\tb</p><p>plain</p>`,
  );
  try {
    const shown = await page.evaluate(async () => {
      const first = { indents: ruler.indents, tabStops: ruler.tabStops, leftOffset: ruler.leftOffset, rulerWidth: ruler.rulerWidth };
      selectParagraphs(1, 1);
      await nextFrame();
      return { first, second: { indents: ruler.indents, tabStops: ruler.tabStops } };
    });
    assert.deepEqual(shown.first.indents, { firstIndent: 18, leftIndent: 18, rightIndent: 12 });
    // the element shows styles only when they are enabled; the paragraph keeps its own
    assert.deepEqual(shown.first.tabStops, [
      { position: 72, style: "left" },
      { position: 150, style: "left" },
    ]);
    assert.equal(shown.first.leftOffset, 0);
    assert.equal(shown.first.rulerWidth, 620);
    assert.deepEqual(shown.second, { indents: { firstIndent: 0, leftIndent: 0, rightIndent: 0 }, tabStops: [] });
  } finally {
    await context.close();
  }
});

test("dragging a stop moves the text in the next frame, the release is one undo step", async () => {
  const { page, context, geometry, xOf } = await editorWithRuler(
    `<p data-tab-stops="72 right,216 left">item\tprice\tX</p><p>other</p>`,
  );
  try {
    await page.evaluate(() => (ruler.enableTabStyles = true));
    // typed just before the drag: it stays when the drag is undone
    await page.evaluate(() => view.dispatch(view.state.tr.insertText("s", 11)));
    const before = await page.evaluate(() => ({ doc: view.state.doc.toJSON(), depth: undoDepth(), end: probe(0, 0, "end") }));
    assert.ok(Math.abs(before.end - 72 * PT) <= 1);
    const y = geometry.top + TAB_ROW;
    const from = (await xOf(72)) + RIGHT_TAB_GRIP;
    await page.mouse.move(from, y);
    await page.mouse.down();
    await page.mouse.move(from + 40, y, { steps: 4 });
    const live = await page.evaluate(async () => {
      await nextFrame();
      const guide = document.querySelector(".zr-guide");
      return {
        end: probe(0, 0, "end"),
        stops: view.state.doc.firstChild.attrs.tabStops,
        depth: undoDepth(),
        position: ruler.tabStops[0].position,
        guide: guide && guide.style.display !== "none" ? { left: parseFloat(guide.style.left), style: getComputedStyle(guide).borderLeftStyle } : null,
        guideAt: ruler.getBoundingClientRect().left + ruler.positionToX(ruler.tabStops[0].position),
      };
    });
    assert.ok(live.position > 72, `the stop moved to ${live.position}`);
    assert.ok(Math.abs(live.end - live.position * PT) <= 1, `the text ends at ${live.end} while the stop is at ${live.position}pt`);
    // the drag is shown, not yet written
    assert.deepEqual(live.stops, [
      { position: 72, style: "right" },
      { position: 216, style: "left" },
    ]);
    assert.equal(live.depth, before.depth);
    assert.ok(live.guide, "a guide line while dragging");
    assert.equal(live.guide.style, "dotted");
    assert.ok(Math.abs(live.guide.left - Math.round(live.guideAt)) <= 1);
    await page.mouse.up();
    const released = await page.evaluate(async () => {
      await nextFrame();
      return {
        stops: view.state.doc.firstChild.attrs.tabStops,
        depth: undoDepth(),
        end: probe(0, 0, "end"),
        guideHidden: document.querySelector(".zr-guide").style.display === "none",
      };
    });
    assert.deepEqual(released.stops, [
      { position: live.position, style: "right" },
      { position: 216, style: "left" },
    ]);
    assert.equal(released.depth, before.depth + 1);
    assert.ok(Math.abs(released.end - live.position * PT) <= 1);
    assert.ok(released.guideHidden);
    const undone = await page.evaluate(async () => {
      undo();
      await nextFrame();
      return { doc: view.state.doc.toJSON(), end: probe(0, 0, "end"), shown: ruler.tabStops };
    });
    assert.deepEqual(undone.doc, before.doc);
    assert.ok(Math.abs(undone.end - 72 * PT) <= 1, `after undo the text ends at ${undone.end}`);
    assert.deepEqual(undone.shown, [
      { position: 72, style: "right" },
      { position: 216, style: "left" },
    ]);
  } finally {
    await context.close();
  }
});

test("a drag cancelled with Escape leaves the document unchanged", async () => {
  const { page, context, geometry, xOf } = await editorWithRuler(`<p data-tab-stops="72 left" data-left-indent="20" data-first-line-indent="20">a\tX</p>`);
  try {
    const before = await page.evaluate(() => ({ doc: view.state.doc.toJSON(), depth: undoDepth() }));
    for (const [position, row, grip] of [
      [72, TAB_ROW, LEFT_TAB_GRIP],
      [20, LEFT_MARKER_ROW, 0],
    ]) {
      const x = (await xOf(position)) + grip;
      await page.mouse.move(x, geometry.top + row);
      await page.mouse.down();
      await page.mouse.move(x + 30, geometry.top + row, { steps: 3 });
      const moved = await page.evaluate(async () => {
        await nextFrame();
        return { start: probe(0, 0, "start"), margin: getComputedStyle(view.dom.firstChild).marginLeft };
      });
      assert.ok(moved.start > 72 * PT + 5 || moved.margin !== "26.6667px", "the drag shows");
      await page.keyboard.press("Escape");
      await page.mouse.up();
      const after = await page.evaluate(async () => {
        await nextFrame();
        return {
          doc: view.state.doc.toJSON(),
          depth: undoDepth(),
          start: probe(0, 0, "start"),
          margin: getComputedStyle(view.dom.firstChild).marginLeft,
          guideHidden: document.querySelector(".zr-guide")?.style.display === "none",
          indents: ruler.indents,
          stops: ruler.tabStops,
        };
      });
      assert.deepEqual(after.doc, before.doc);
      assert.equal(after.depth, before.depth);
      assert.ok(Math.abs(after.start - 72 * PT) <= 1, `the text is back at ${after.start}`);
      assert.equal(after.margin, "26.6667px");
      assert.ok(after.guideHidden);
      assert.deepEqual(after.indents, { firstIndent: 20, leftIndent: 0, rightIndent: 0 });
      assert.deepEqual(after.stops, [{ position: 72, style: "left" }]);
    }
  } finally {
    await context.close();
  }
});

test("an edit with three paragraphs selected changes all three in one undo step", async () => {
  const { page, context, geometry, xOf } = await editorWithRuler(
    `<p data-left-indent="36" data-first-line-indent="36" data-tab-stops="100 decimal">one\t1.5</p>` +
      `<p data-left-indent="10" data-first-line-indent="30">two</p>` +
      `<p>three</p><p data-left-indent="5" data-first-line-indent="5">not selected</p>`,
    [0, 2],
  );
  try {
    const before = await page.evaluate(() => ({ attrs: paragraphAttrs(), depth: undoDepth() }));
    // the left marker's box: the body and the first line move together by the same distance
    const x = await xOf(36);
    await page.mouse.move(x, geometry.top + LEFT_MARKER_ROW);
    await page.mouse.down();
    await page.mouse.move(x + 24, geometry.top + LEFT_MARKER_ROW, { steps: 4 });
    await page.mouse.up();
    const after = await page.evaluate(async () => {
      await nextFrame();
      return { attrs: paragraphAttrs(), depth: undoDepth(), shown: ruler.indents };
    });
    const body = after.shown.firstIndent + after.shown.leftIndent;
    assert.ok(body > 36, `the marker moved to ${body}pt`);
    assert.equal(after.depth, before.depth + 1);
    const indents = (a) => [a.firstLineIndent, a.leftIndent, a.rightIndent];
    // the body goes where the marker is; each paragraph keeps its own first-line offset; the
    // stops stay
    assert.deepEqual(after.attrs.map(indents), [
      [body, body, 0],
      [body + 20, body, 0],
      [body, body, 0],
      [5, 5, 0],
    ]);
    assert.deepEqual(after.attrs[0].tabStops, [{ position: 100, style: "decimal" }]);
    const undone = await page.evaluate(() => {
      undo();
      return { attrs: paragraphAttrs(), depth: undoDepth() };
    });
    assert.deepEqual(undone.attrs, before.attrs);
    assert.equal(undone.depth, before.depth);
  } finally {
    await context.close();
  }
});

test("a ruler the plugin made goes with the view; a ruler the host gave stays", async () => {
  const { page, context } = await openHarness(browser, server);
  try {
    const result = await page.evaluate(async () => {
      const { EditorState } = await import("prosemirror-state");
      const { EditorView } = await import("prosemirror-view");
      const host = document.getElementById("host");
      host.innerHTML = "";
      const made = new EditorView(host, {
        state: EditorState.create({ schema, plugins: binding.zirvRuler() }),
      });
      const madeRuler = host.querySelector("zirv-ruler");
      await madeRuler.ready;
      const placed = madeRuler.nextElementSibling === made.dom;
      const readsRichEdit = madeRuler.useRichEdit === true && madeRuler.twipsPerPixel === 15;
      made.destroy();
      const given = document.createElement("zirv-ruler");
      host.appendChild(given);
      const other = new EditorView(host, { state: EditorState.create({ schema, plugins: binding.zirvRuler({ ruler: given }) }) });
      other.destroy();
      return { placed, readsRichEdit, madeGone: !madeRuler.isConnected, givenStays: given.isConnected };
    });
    assert.deepEqual(result, { placed: true, readsRichEdit: true, madeGone: true, givenStays: true });
  } finally {
    await context.close();
  }
});

test("a stop dragged off the ruler: the text goes to the default stop at once, the release removes it", async () => {
  const { page, context, geometry, xOf } = await editorWithRuler(`<p data-tab-stops="150 left">a\tX</p>`);
  try {
    const x = (await xOf(150)) + LEFT_TAB_GRIP;
    await page.mouse.move(x, geometry.top + TAB_ROW);
    await page.mouse.down();
    await page.mouse.move(x, geometry.top + 60, { steps: 4 });
    const live = await page.evaluate(async () => {
      await nextFrame();
      return { start: probe(0, 0, "start"), stops: view.state.doc.firstChild.attrs.tabStops };
    });
    // the first default stop: 720 twips, 48 px
    assert.equal(live.start, 48);
    assert.deepEqual(live.stops, [{ position: 150, style: "left" }]);
    await page.mouse.up();
    const released = await page.evaluate(async () => {
      await nextFrame();
      return { start: probe(0, 0, "start"), stops: view.state.doc.firstChild.attrs.tabStops, shown: ruler.tabStops };
    });
    assert.deepEqual(released, { start: 48, stops: [], shown: [] });
    const undone = await page.evaluate(async () => {
      undo();
      await nextFrame();
      return { start: probe(0, 0, "start"), stops: view.state.doc.firstChild.attrs.tabStops };
    });
    assert.ok(Math.abs(undone.start - 200) <= 1);
    assert.deepEqual(undone.stops, [{ position: 150, style: "left" }]);
  } finally {
    await context.close();
  }
});
