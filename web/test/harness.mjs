// SPDX-License-Identifier: MIT
// What every browser test needs: the built package and the test pages served from 127.0.0.1 by a
// tiny HTTP server, and Debian's Chromium, headless, driven by playwright-core.
import { execFileSync } from "node:child_process";
import { readFile } from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { after, before } from "node:test";

const here = path.dirname(fileURLToPath(import.meta.url));
// The package as ./dev.sh web builds it; ZIRV_WEB_PACKAGE points elsewhere.
export const packageDir = path.resolve(
  process.env.ZIRV_WEB_PACKAGE ?? path.join(here, "..", "..", "out", "web"),
);
export const repoDir = path.resolve(here, "..", "..");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".json": "application/json",
};

// Files under /test/ come from this folder, everything else from the package.
export function serve(port) {
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const name = decodeURIComponent(url.pathname);
    const file = name.startsWith("/test/")
      ? path.join(here, name.slice("/test/".length))
      : path.join(packageDir, name);
    const root = name.startsWith("/test/") ? here : packageDir;
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "content-type": TYPES[path.extname(file)] ?? "application/octet-stream",
        "cache-control": "no-store",
        // Cross-origin isolation gives performance.now() its fine resolution for the benchmark.
        "cross-origin-opener-policy": "same-origin",
        "cross-origin-embedder-policy": "require-corp",
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], {
    encoding: "utf8",
  }).trim();
}

// Headless Chromium; its sandbox needs user namespaces that a root session lacks.
export async function launch(options = {}) {
  const args = [...(options.args ?? [])];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A page of the test folder with the element loaded and painted: the ruler is #ruler.
export async function open(browser, port, { ratio = 1, scheme = "light", forced = "none", width = 500, attributes = "" } = {}) {
  const context = await browser.newContext({
    deviceScaleFactor: ratio,
    colorScheme: scheme,
    forcedColors: forced,
    viewport: { width: Math.max(width + 40, 640), height: 200 },
  });
  const page = await context.newPage();
  page.on("pageerror", (e) => console.error("page error:", e));
  const query = new URLSearchParams({ width: String(width), attributes });
  await page.goto(`http://127.0.0.1:${port}/test/page.html?${query}`);
  await page.evaluate(async () => {
    await customElements.whenDefined("zirv-ruler");
    await document.getElementById("ruler").ready;
  });
  return { page, context };
}

// For the suite it is called in: a server on Port, a browser and a page of it (open()'s Options),
// there from the suite's first test on and closed after its last. The returned object holds them
// as server, browser, page and context once the suite has begun.
export function usePage(port, options) {
  const suite = {};
  before(async () => {
    suite.server = await serve(port);
    suite.browser = await launch();
    Object.assign(suite, await open(suite.browser, port, options));
  });
  after(async () => {
    await suite.context?.close();
    await suite.browser?.close();
    suite.server?.close();
  });
  return suite;
}
