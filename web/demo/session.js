// SPDX-License-Identifier: MIT
// The scripted session of the web demo in headless Chromium: it clicks, types, drags a stop on
// the ruler with the pointer, switches units and styles, undoes, and writes a screenshot after
// each step.
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { execFileSync } from "node:child_process";
import { packageRoot } from "./server.js";

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH");
}

export async function runSession(address, outDir) {
  const { chromium } = await import(pathToFileURL(join(packageRoot, "node_modules/playwright-core/index.mjs")).href);
  const dir = resolve(outDir);
  mkdirSync(dir, { recursive: true });
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  try {
    const page = await browser.newPage({ viewport: { width: 800, height: 760 }, deviceScaleFactor: 1 });
    const problems = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    await page.goto(address);
    await page.waitForFunction(() => window.demo);
    await page.evaluate(() => window.demo.ready);
    let step = 0;
    const shot = async (name) => {
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const file = join(dir, `${String(++step).padStart(2, "0")}-${name}.png`);
      await page.screenshot({ path: file });
      console.log(`  ${file}`);
    };
    await shot("start");

    // Type into the first price: the decimal tab keeps the separator on its stop.
    const price = page.locator(".ProseMirror p", { hasText: "Espresso" });
    const box = await price.boundingBox();
    await page.mouse.click(box.x + box.width - 4, box.y + box.height / 2);
    await page.keyboard.press("End");
    await page.keyboard.type(" cup");
    await page.keyboard.press("Home");
    await shot("typing");

    // Select the price list and drag its decimal stop 36 pt to the right with the pointer.
    const first = await page.locator(".ProseMirror p", { hasText: "Espresso" }).boundingBox();
    const last = await page.locator(".ProseMirror p", { hasText: "Cake of the day" }).boundingBox();
    await page.mouse.click(first.x + 30, first.y + first.height / 2);
    await page.keyboard.down("Shift");
    await page.mouse.click(last.x + 60, last.y + last.height / 2);
    await page.keyboard.up("Shift");
    const stop = await page.evaluate(() => {
      const ruler = window.demo.ruler;
      const rect = ruler.getBoundingClientRect();
      const decimal = ruler.tabStops.find((s) => s.style === "decimal");
      return { x: rect.left + ruler.positionToX(decimal.position), y: rect.top + 13, shift: rect.left + ruler.positionToX(decimal.position + 36) - 3 };
    });
    // a decimal stop's glyph is hit on the columns left of its stem
    await page.mouse.move(stop.x - 3, stop.y);
    await page.mouse.down();
    await page.mouse.move(stop.shift, stop.y, { steps: 6 });
    await shot("dragging-decimal-stop");
    await page.mouse.up();
    await shot("after-drag");

    // Undo puts the stop back for all five lines.
    await page.keyboard.press("Control+z");
    await shot("undo");

    // A cancelled drag of the left indent of the hanging paragraph.
    const note = await page.locator(".ProseMirror p", { hasText: "Note:" }).boundingBox();
    await page.mouse.click(note.x + 200, note.y + 6);
    const marker = await page.evaluate(() => {
      const ruler = window.demo.ruler;
      const rect = ruler.getBoundingClientRect();
      const body = ruler.indents.firstIndent + ruler.indents.leftIndent;
      return { x: rect.left + ruler.positionToX(body), y: rect.top + 21 };
    });
    await page.mouse.move(marker.x, marker.y);
    await page.mouse.down();
    await page.mouse.move(marker.x + 60, marker.y, { steps: 5 });
    await shot("dragging-left-indent");
    await page.keyboard.press("Escape");
    await page.mouse.up();
    await shot("cancelled");

    // Centimetres, and the comma as the decimal separator.
    await page.check('input[name="units"][value="cm"]');
    await page.check('input[name="locale"][value="de-DE"]');
    await page.mouse.click(first.x + 30, first.y + first.height / 2);
    await shot("cm-and-comma");

    // The same page at a device pixel ratio of 2.
    const sharp = await browser.newPage({ viewport: { width: 800, height: 760 }, deviceScaleFactor: 2 });
    await sharp.goto(address);
    await sharp.waitForFunction(() => window.demo);
    await sharp.evaluate(() => window.demo.ready);
    await sharp.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const file = join(dir, `${String(++step).padStart(2, "0")}-device-pixel-ratio-2.png`);
    await sharp.screenshot({ path: file });
    console.log(`  ${file}`);
    if (problems.length) throw new Error(`the page reported: ${problems.join("; ")}`);
  } finally {
    await browser.close();
  }
}
