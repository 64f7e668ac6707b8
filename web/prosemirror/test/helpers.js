// SPDX-License-Identifier: MIT
// Shared set-up of the browser tests: one server on 127.0.0.1, headless Chromium from PATH.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { startServer, pageWithImportMap, elementDist } from "../../demo/server.js";

export function chromiumPath() {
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

export async function launch() {
  // The sandbox needs user namespaces that a root session does not have.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  return chromium.launch({ executablePath: chromiumPath(), args });
}

export const harnessPage = () =>
  pageWithImportMap(
    `<div id="host" style="width: 620px; margin: 20px; font: 16px 'Liberation Serif'"></div>`,
    {
      head: `<link rel="stylesheet" href="/pm/node_modules/prosemirror-view/style/prosemirror.css">
<style>body { margin: 0 } .ProseMirror { outline: none; padding: 0 } .ProseMirror p { margin: 0 0 4px }</style>
<script type="module" src="/pm/test/pages/harness.js"></script>`,
    },
  );

export async function startTestServer() {
  return startServer({
    pages: {
      "/harness.html": harnessPage,
      "/favicon.ico": "",
      // a web font that arrives after the first layout
      "/fonts/late.ttf": readFileSync("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
    },
  });
}

export function elementBuilt() {
  return existsSync(join(elementDist(), "zirv-ruler.js"));
}

export async function openHarness(browser, server, contextOptions = {}) {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(`${server.url}/harness.html`);
  await page.waitForFunction(() => window.harnessReady === true);
  return { context, page, errors };
}
