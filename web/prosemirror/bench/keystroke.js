#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Keystroke benchmark of the tab layout, in headless Chromium: a paragraph with 50 tabs and 20
// stops (the four styles), one character typed at a time in its middle. A keystroke is the
// transaction, ProseMirror's DOM update, the layout and the browser's layout of the page (forced
// in both runs, so that they pay the same). The same keystrokes with the layout off (tab
// characters as the browser draws them) are the baseline; both run interleaved in one page.
// Figures: median per keystroke over batches of 10 keystrokes, and the layout's share as the
// difference of the medians; once typing in the paragraph's middle, once before its first tab
// (every tab moves).
import { launch, startTestServer, openHarness } from "../test/helpers.js";

const BATCHES = Number(process.env.BATCHES ?? 60);
const PER_BATCH = 10;

const server = await startTestServer();
const browser = await launch();
try {
  for (const where of ["middle", "start"]) {
    const { page, context } = await openHarness(browser, server, { deviceScaleFactor: 1 });
    const result = await page.evaluate(
      async ({ batches, perBatch, where }) => {
        const styles = ["left", "right", "center", "decimal"];
        const stops = Array.from({ length: 20 }, (_, i) => `${24 + i * 22} ${styles[i % 4]}`).join(",");
        const words = ["a", "bb", "1.5", "ccc", "12.25", "d", "ee", "3", "fff", "0.5"];
        const text = Array.from({ length: 50 }, (_, i) => words[i % words.length]).join("\t");
        makeEditor({ html: `<p data-tab-stops="${stops}">${text}\tend</p><p>after</p>`, width: 900, font: "12px 'Liberation Serif'" });
        const tabs = view.state.doc.firstChild.textContent.split("\t").length - 1;
        const stopCount = view.state.doc.firstChild.attrs.tabStops.length;
        // where the keystrokes go
        let at = where === "start" ? 1 : 1 + Math.floor(view.state.doc.firstChild.content.size / 2);
        const keystroke = () => {
          view.dispatch(view.state.tr.insertText("x", at));
          at += 1;
          void view.dom.offsetHeight;
          void view.dom.firstChild.getBoundingClientRect();
        };
        const remove = (n) => {
          view.dispatch(view.state.tr.delete(at - n, at));
          at -= n;
        };
        const batch = () => {
          const t0 = performance.now();
          for (let i = 0; i < perBatch; i++) keystroke();
          const t1 = performance.now();
          remove(perBatch);
          return (t1 - t0) / perBatch;
        };
        const on = [];
        const off = [];
        const inside = [];
        // warm-up
        for (let i = 0; i < 5; i++) batch();
        binding.setTabLayoutEnabled(view, false);
        for (let i = 0; i < 5; i++) batch();
        const before = { on: null };
        for (let b = 0; b < batches; b++) {
          binding.setTabLayoutEnabled(view, true);
          await nextFrame();
          const stats0 = binding.tabLayoutStats(view);
          on.push(batch());
          const stats1 = binding.tabLayoutStats(view);
          before.on = { passes: stats1.passes - stats0.passes, tabs: stats1.tabs - stats0.tabs };
          inside.push((stats1.ms - stats0.ms) / perBatch);
          binding.setTabLayoutEnabled(view, false);
          await nextFrame();
          off.push(batch());
        }
        const median = (xs) => {
          const s = [...xs].sort((a, b) => a - b);
          return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
        };
        return {
          tabs,
          stops: stopCount,
          on: median(on),
          off: median(off),
          perBatch: before.on,
          inside: median(inside),
          onMin: Math.min(...on),
          offMin: Math.min(...off),
        };
      },
      { batches: BATCHES, perBatch: PER_BATCH, where },
    );
    await context.close();
    const ms = (x) => `${x.toFixed(3)} ms`;
    console.log(`paragraph: ${result.tabs} tabs, ${result.stops} stops; typing ${where === "start" ? "before its first tab" : "in its middle"}; ${BATCHES} batches of ${PER_BATCH} keystrokes each way`);
    console.log(`keystroke, layout on:  median ${ms(result.on)} (fastest batch ${ms(result.onMin)})`);
    console.log(`keystroke, layout off: median ${ms(result.off)} (fastest batch ${ms(result.offMin)})`);
    console.log(`layout per keystroke:  ${ms(result.on - result.off)} (median difference; budget 2 ms)`);
    console.log(`time inside the layout:  median ${ms(result.inside)} per keystroke (its measurements force the page's layout)`);
    console.log(`layout work per batch of ${PER_BATCH}: ${result.perBatch.passes} passes, ${result.perBatch.tabs} tab placements`);
  }
} finally {
  await browser.close();
  await server.close();
}
