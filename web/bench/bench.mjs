// SPDX-License-Identifier: MIT
// The element's speed in headless Chromium, each figure beside its baseline of the same run:
//   full paint   a paint of a 1920 x 26 ruler (the core's paint into the RGBA buffer, its copy
//                into the ImageData and putImageData) against a bare putImageData of that buffer;
//   drag move    a pointer move during a drag of the left marker, from the event to the painted
//                frame (the move through the core, the live event, the paint, putImageData).
// Each figure is the median over 60 batches of the mean of a batch of 25 runs, timed with
// performance.now() at the resolution that a cross-origin-isolated page gets (5 microseconds,
// which a single run would not resolve).
import { launch, open, serve } from "../test/harness.mjs";

const PORT = 8734;
const server = await serve(PORT);
const browser = await launch();
try {
  for (const ratio of [1, 2]) {
    const { page, context } = await open(browser, PORT, { width: 1920, ratio });
    const figures = await page.evaluate(async () => {
      const median = (values) => {
        const sorted = [...values].sort((a, b) => a - b);
        return sorted[Math.floor(sorted.length / 2)];
      };
      const BATCHES = 60;
      const BATCH = 25;
      // Each of Cases is [before, body]: Before(i) runs untimed before the i-th timed Body(i).
      // Their batches take turns, so that what else the machine does weighs on each alike.
      const time = (...cases) => {
        const means = cases.map(() => []);
        for (let b = 0; b < BATCHES; ++b)
          cases.forEach(([before, body], c) => {
            let spent = 0;
            for (let k = 0; k < BATCH; ++k) {
              const i = b * BATCH + k;
              before(i);
              const t = performance.now();
              body(i);
              spent += performance.now() - t;
            }
            means[c].push(spent / BATCH);
          });
        return means.map(median);
      };
      ruler.enableTabStyles = true;
      ruler.tabStops = Array.from({ length: 20 }, (_, i) => ({
        position: 36 + i * 70,
        style: ["left", "center", "right", "decimal"][i % 4],
      }));
      ruler.indents = { firstIndent: 36, leftIndent: -18, rightIndent: 36 };
      ruler._paintNow();
      const canvas = ruler.shadowRoot.querySelector("canvas");
      const context = canvas.getContext("2d");
      const image = context.getImageData(0, 0, canvas.width, canvas.height);
      const runs = BATCHES * BATCH;
      // The bare putImageData, the steady paint (the scale kept from the paint before, tabs and
      // markers drawn over it) and a paint of everything, the scale too.
      const core = ruler._core();
      const put = [() => {}, () => context.putImageData(image, 0, 0)];
      const [bare, full] = time(put, [() => core._zr_invalidate(ruler._h), () => ruler._paintNow()]);
      const [bareToo, scratch] = time(put, [() => ruler._forgetPicture(), () => ruler._paintNow()]);
      await new Promise((r) => setTimeout(r, 20)); // the sliders in place
      // A drag of the left marker, between two grid positions so that every move changes it.
      const box = canvas.getBoundingClientRect();
      const left = ruler.shadowRoot.querySelectorAll("[role=slider]")[1].getBoundingClientRect();
      const pointer = (type, x, buttons) =>
        canvas.dispatchEvent(
          new PointerEvent(type, {
            clientX: x,
            clientY: left.y + 3,
            buttons,
            button: 0,
            pointerId: 1,
            isPrimary: true,
            pointerType: "mouse",
            bubbles: true,
          }),
        );
      let moved = 0;
      ruler.addEventListener("indentschanging", () => ++moved);
      const start = left.x + left.width / 2;
      pointer("pointerdown", start, 1);
      const [move] = time([
        () => {},
        (i) => {
          pointer("pointermove", start + (i % 2 ? 0 : 12), 1);
          ruler._paintNow();
        },
      ]);
      pointer("pointerup", start, 0);
      return {
        isolated: crossOriginIsolated,
        size: `${canvas.width} x ${canvas.height}`,
        bare,
        full,
        bareToo,
        scratch,
        move,
        moved,
        runs,
      };
    });
    await context.close();
    const ms = (v) => `${v.toFixed(4)} ms`;
    console.log(
      `ratio ${ratio} (${figures.size} device pixels, ${figures.runs} runs, fine timer ${figures.isolated}):\n` +
        `  full paint         ${ms(figures.full)}  vs bare putImageData ${ms(figures.bare)}: ` +
        `${(figures.full / figures.bare).toFixed(2)}x (limit 2x)\n` +
        `  paint from nothing ${ms(figures.scratch)}  vs bare putImageData ${ms(figures.bareToo)}: ` +
        `${(figures.scratch / figures.bareToo).toFixed(2)}x\n` +
        `  drag move          ${ms(figures.move)} median (limit 0.5 ms; ${figures.moved} moves changed the indents)`,
    );
  }
} finally {
  await browser.close();
  server.close();
}
