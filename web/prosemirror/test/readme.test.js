// SPDX-License-Identifier: MIT
// The README's page runs as it is: served beside node_modules, it shows the ruler over an editor
// whose prices stand on their decimal stop.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { launch, elementBuilt } from "./helpers.js";
import { startServer } from "../../demo/server.js";

function readmePage() {
  const readme = readFileSync(fileURLToPath(new URL("../../../README.md", import.meta.url)), "utf8");
  const section = readme.slice(readme.indexOf("## Using it with ProseMirror or TipTap"));
  const match = /```html\n([\s\S]*?)```/.exec(section);
  assert.ok(match, "the section has an HTML page");
  return match[1];
}

test("the README's ProseMirror page runs as it is", async () => {
  assert.ok(elementBuilt(), "the <zirv-ruler> element is built (./dev.sh web, or ZIRV_WEB_DIST)");
  const server = await startServer({ pages: { "/pm/readme.html": readmePage(), "/favicon.ico": "" } });
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(`${server.url}/pm/readme.html`);
    await page.waitForFunction(() => document.querySelector("zirv-ruler") && document.querySelector(".ProseMirror p"));
    const result = await page.evaluate(async () => {
      const ruler = document.querySelector("zirv-ruler");
      await ruler.ready;
      const decimalAt = (p) => {
        const text = Array.from(p.childNodes).find((n) => n.nodeType === 3 && n.data.includes("."));
        const range = document.createRange();
        range.setStart(text, text.data.indexOf("."));
        range.setEnd(text, text.data.indexOf(".") + 1);
        return range.getBoundingClientRect().left - p.getBoundingClientRect().left;
      };
      const paragraphs = document.querySelectorAll(".ProseMirror p");
      return {
        decimals: [decimalAt(paragraphs[0]), decimalAt(paragraphs[1])],
        stops: ruler.tabStops.map((s) => s.position),
        rulerBeforeEditor: ruler.nextElementSibling?.classList.contains("ProseMirror") ?? false,
      };
    });
    for (const x of result.decimals) assert.ok(Math.abs(x - 200 * (96 / 72)) <= 1, `decimal point at ${x}`);
    assert.deepEqual(result.stops, [36, 200]);
    assert.ok(result.rulerBeforeEditor);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
