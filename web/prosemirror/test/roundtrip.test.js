// SPDX-License-Identifier: MIT
// Indents and stops survive toDOM/parseDOM of a whole document, HTML from other editors, and
// copy and paste through ProseMirror's clipboard handling.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, startTestServer, openHarness } from "./helpers.js";

let server;
let browser;
let session;
before(async () => {
  server = await startTestServer();
  browser = await launch();
  session = await openHarness(browser, server);
});
after(async () => {
  await session?.context.close();
  await browser?.close();
  await server?.close();
});

const DOC = {
  type: "doc",
  content: [
    {
      type: "heading",
      attrs: { level: 2, firstLineIndent: 0, leftIndent: 0, rightIndent: 0, tabStops: [{ position: 234, style: "center" }] },
      content: [{ type: "text", text: "\tCentred title" }],
    },
    {
      type: "paragraph",
      attrs: {
        firstLineIndent: -18,
        leftIndent: 36.5,
        rightIndent: 12.25,
        tabStops: [
          { position: 72, style: "left" },
          { position: 144.125, style: "right" },
          { position: 216, style: "center" },
          { position: 288, style: "decimal" },
        ],
      },
      content: [
        { type: "text", text: "a\t" },
        { type: "text", marks: [{ type: "strong" }], text: "b\t\tc" },
        { type: "text", text: "\t12.5" },
      ],
    },
    { type: "paragraph", attrs: { firstLineIndent: 0, leftIndent: 0, rightIndent: 0, tabStops: [] }, content: [{ type: "text", text: "plain text" }] },
    {
      type: "paragraph",
      attrs: { firstLineIndent: 20, leftIndent: 0, rightIndent: 0, tabStops: [{ position: 400, style: "right" }] },
      content: [{ type: "text", text: "Contents\t7" }],
    },
  ],
};

test("toDOM and parseDOM of a whole document keep indents, stops and tabs", async () => {
  const result = await session.page.evaluate((json) => {
    makeEditor({ html: "<p></p>" });
    const doc = schema.nodeFromJSON(json);
    view.updateState(view.state.apply(view.state.tr.replaceWith(0, view.state.doc.content.size, doc.content)));
    const html = serialize();
    return { html, back: parse(html) };
  }, DOC);
  assert.deepEqual(result.back, DOC);
  assert.match(
    result.html,
    /<p data-first-line-indent="-18" data-left-indent="36.5" data-right-indent="12.25" data-tab-stops="72 left,144.125 right,216 center,288 decimal" style="margin-left: 36.5pt; text-indent: -54.5pt; margin-right: 12.25pt;">/,
  );
  assert.match(result.html, /<h2 data-tab-stops="234 center">\tCentred title<\/h2>/);
  // a paragraph without stops or indents has no attributes of the ruler
  assert.match(result.html, /<p>plain text<\/p>/);
});

test("HTML from other editors: the indent CSS in points or pixels", async () => {
  const cases = [
    [`<p style="margin-left: 36pt; text-indent: -18pt">x</p>`, { firstLineIndent: 18, leftIndent: 36, rightIndent: 0, tabStops: [] }],
    [`<p style="margin-left: 48px; margin-right: 24px; text-indent: 16px">x</p>`, { firstLineIndent: 48, leftIndent: 36, rightIndent: 18, tabStops: [] }],
    [`<p data-tab-stops="90 decimal, 30 right,junk" style="text-indent: 1em">x</p>`, { firstLineIndent: 0, leftIndent: 0, rightIndent: 0, tabStops: [{ position: 30, style: "right" }, { position: 90, style: "decimal" }] }],
  ];
  for (const [html, attrs] of cases) {
    const json = await session.page.evaluate((html) => parse(html), html);
    assert.deepEqual(json.content[0].attrs, attrs, html);
  }
});

// A slice open at its ends (a selection inside paragraphs) pastes its text into the paragraph at
// the cursor, which keeps its own attributes, as ProseMirror pastes everything; a paragraph copied
// whole (a node or a select-all selection) arrives with its own.
test("copy and paste of a whole paragraph, and of a whole document, keep indents, stops and tabs", async () => {
  const result = await session.page.evaluate(async (json) => {
    const doc = schema.nodeFromJSON(json);
    const load = () => {
      makeEditor({ html: "<p></p>" });
      view.dispatch(view.state.tr.replaceWith(0, view.state.doc.content.size, doc.content.append(schema.node("doc", null, [schema.node("paragraph")]).content)));
    };
    const copy = () => {
      const data = new DataTransfer();
      view.dom.dispatchEvent(new ClipboardEvent("copy", { clipboardData: data, bubbles: true, cancelable: true }));
      return data;
    };
    const paste = (data) => view.dom.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    const { NodeSelection, TextSelection, AllSelection } = await import("prosemirror-state");
    load();
    // the second paragraph as a node, pasted into the empty last paragraph
    let pos = 0;
    view.state.doc.forEach((node, offset, index) => {
      if (index === 1) pos = offset;
    });
    view.dispatch(view.state.tr.setSelection(NodeSelection.create(view.state.doc, pos)));
    const data = copy();
    const end = view.state.doc.content.size - 1;
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, end)));
    paste(data);
    await nextFrame();
    const node = view.state.doc.toJSON();
    const last = view.dom.children.length - 1;
    const laidOut = probe(last, 0, "start");
    // everything, into a fresh editor
    load();
    view.dispatch(view.state.tr.setSelection(new AllSelection(view.state.doc)));
    const all = copy();
    makeEditor({ html: "<p></p>" });
    paste(all);
    return { html: data.getData("text/html"), plain: data.getData("text/plain"), node, laidOut, whole: view.state.doc.toJSON() };
  }, DOC);
  assert.match(result.html, /data-tab-stops="72 left,144.125 right,216 center,288 decimal"/);
  assert.equal(result.plain, "a\tb\t\tc\t12.5");
  assert.equal(result.node.content.length, 5);
  assert.deepEqual(result.node.content[4], DOC.content[1]);
  // and it is laid out like the original: the text after the first tab on the first stop
  assert.ok(Math.abs(result.laidOut - 72 * (96 / 72)) <= 1, `pasted text at ${result.laidOut}`);
  assert.deepEqual(result.whole.content.slice(0, 4), DOC.content);
});
