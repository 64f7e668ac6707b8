// SPDX-License-Identifier: MIT
// The TipTap extension: the attributes in getHTML and setContent, the layout, the ruler.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, startTestServer, openHarness, elementBuilt } from "./helpers.js";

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

test("a TipTap editor with the extension keeps, lays out and edits indents and stops", async () => {
  const { page, context, errors } = await openHarness(browser, server);
  try {
    const result = await page.evaluate(async () => {
      const { Editor, Node, mergeAttributes } = await import("@tiptap/core");
      const { ZirvRuler } = await import("zirv-ruler-prosemirror/tiptap");
      const Document = Node.create({ name: "doc", topNode: true, content: "block+" });
      const Text = Node.create({ name: "text", group: "inline" });
      const Paragraph = Node.create({
        name: "paragraph",
        group: "block",
        content: "inline*",
        parseHTML: () => [{ tag: "p" }],
        renderHTML: ({ HTMLAttributes }) => ["p", mergeAttributes(HTMLAttributes), 0],
      });
      const host = document.getElementById("host");
      host.innerHTML = "";
      const mount = document.createElement("div");
      host.appendChild(mount);
      const html =
        `<p data-left-indent="36" data-first-line-indent="18" data-tab-stops="100 right,200 decimal" style="margin-left: 36pt; text-indent: -18pt;">Item\tcost\t12.5</p>` +
        `<p>plain</p>`;
      const editor = new Editor({
        element: mount,
        extensions: [Document, Text, Paragraph, ZirvRuler],
        content: html,
        parseOptions: { preserveWhitespace: "full" },
      });
      const ruler = host.querySelector("zirv-ruler");
      await ruler.ready;
      editor.commands.setTextSelection(2);
      await nextFrame();
      window.view = editor.view;
      const out = {
        html: editor.getHTML(),
        json: editor.getJSON().content[0].attrs,
        rightEnd: probe(0, 0, "end"),
        decimal: probe(0, 1, "char", "."),
        margin: getComputedStyle(editor.view.dom.firstChild).marginLeft,
        rulerIndents: ruler.indents,
        rulerStops: ruler.tabStops.map((s) => s.position),
      };
      // the Tab key types a tab into a paragraph; the new tab goes to the default stop past the text
      editor.commands.setTextSelection(editor.state.doc.content.size - 1);
      editor.view.focus();
      return out;
    });
    assert.equal(
      result.html,
      `<p data-first-line-indent="18" data-left-indent="36" data-tab-stops="100 right,200 decimal" style="margin-left: 36pt; text-indent: -18pt;">Item\tcost\t12.5</p><p>plain</p>`,
    );
    assert.deepEqual(result.json, {
      firstLineIndent: 18,
      leftIndent: 36,
      rightIndent: 0,
      tabStops: [
        { position: 100, style: "right" },
        { position: 200, style: "decimal" },
      ],
    });
    assert.ok(Math.abs(result.rightEnd - 100 * (96 / 72)) <= 1, `right tab text ends at ${result.rightEnd}`);
    assert.ok(Math.abs(result.decimal - 200 * (96 / 72)) <= 1, `decimal at ${result.decimal}`);
    assert.equal(result.margin, "48px");
    assert.deepEqual(result.rulerIndents, { firstIndent: 18, leftIndent: 18, rightIndent: 0 });
    assert.deepEqual(result.rulerStops, [100, 200]);
    await page.keyboard.type("x");
    await page.keyboard.press("Tab");
    await page.keyboard.type("y");
    const typed = await page.evaluate(() => ({ text: view.state.doc.lastChild.textContent, start: probe(1, 0, "start") }));
    assert.equal(typed.text, "plainx\ty");
    assert.equal(typed.start, 48);
    assert.deepEqual(errors.filter((e) => !e.includes("404")), []);
  } finally {
    await context.close();
  }
});
