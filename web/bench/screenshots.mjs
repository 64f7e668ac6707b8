// SPDX-License-Identifier: MIT
// Screenshots of the element in light, dark and forced colours, each at ratio 1 and 2, with a tab
// stop of each style, the focus frame on one and the hover highlight on another:
//   node bench/screenshots.mjs [OUT-FOLDER]   (default ../out/web-screenshots)
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { launch, open, repoDir, serve } from "../test/harness.mjs";

const out = path.resolve(process.argv[2] ?? path.join(repoDir, "out", "web-screenshots"));
mkdirSync(out, { recursive: true });
const server = await serve(8735);
const browser = await launch();
try {
  for (const [name, scheme, forced] of [
    ["light", "light", "none"],
    ["dark", "dark", "none"],
    ["forced-colors", "light", "active"],
    ["forced-colors-dark", "dark", "active"],
  ])
    for (const ratio of [1, 2]) {
      const { page, context } = await open(browser, 8735, { ratio, scheme, forced, width: 600 });
      const box = await page.evaluate(async () => {
        const ruler = document.getElementById("ruler");
        ruler.leftOffset = 20;
        ruler.enableTabStyles = true;
        ruler.indents = { firstIndent: 36, leftIndent: -18, rightIndent: 36 };
        ruler.tabStops = [
          { position: 72, style: "left" },
          { position: 144, style: "center" },
          { position: 216, style: "right" },
          { position: 288, style: "decimal" },
        ];
        await new Promise((r) => requestAnimationFrame(r));
        const b = ruler.getBoundingClientRect();
        return { x: b.x, y: b.y };
      });
      // The focus by the keyboard on the second tab stop, the pointer over the fourth.
      await page.focus("#before");
      await page.keyboard.press("Tab");
      await page.keyboard.press("ArrowDown");
      await page.evaluate(() => (document.getElementById("ruler").currentItem = 4));
      // The decimal tab at 4 in stands on column 404; its hit rectangle runs from 398 to 403.
      await page.mouse.move(box.x + 401.5, box.y + 13.5);
      await page.waitForTimeout(1200); // the tooltip
      const file = path.join(out, `${name}-${ratio}x.png`);
      await page.screenshot({ path: file, clip: { x: 0, y: box.y - 6, width: 640, height: 60 } });
      console.log(file);
      await context.close();
    }
  // The three schemes at ratio 1 one above the other, for the README.
  const page = await browser.newPage({ viewport: { width: 640, height: 200 } });
  const picture = (name) => `data:image/png;base64,${readFileSync(path.join(out, `${name}-1x.png`)).toString("base64")}`;
  await page.setContent(
    `<body style="margin:0;font:12px sans-serif">` +
      ["light", "dark", "forced-colors"].map((n) => `<div>${n}</div><img src="${picture(n)}" style="display:block">`).join("") +
      `</body>`,
  );
  const file = path.join(out, "web-element.png");
  await page.screenshot({ path: file, fullPage: true });
  console.log(file);
} finally {
  await browser.close();
  server.close();
}
