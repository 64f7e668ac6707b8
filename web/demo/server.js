// SPDX-License-Identifier: MIT
// A static server on 127.0.0.1 for the web demo and the binding's browser tests. It serves
//   /pm/...    the binding's package folder (its sources and node_modules)
//   /demo/...  this folder
//   /dist/...  the built <zirv-ruler> element (ZIRV_WEB_DIST, out/web of the repository), also
//              as /pm/node_modules/zirv-ruler/ (and the binding as
//              /pm/node_modules/zirv-ruler-prosemirror/), where a page beside node_modules finds
//              them once installed
// and an import map (/importmap.json, also inlined by pageWithImportMap) that lets a page import
// the ProseMirror and TipTap packages, the binding and the element by their package names.
import { createServer } from "node:http";
import { readFileSync, existsSync, statSync, readdirSync } from "node:fs";
import { extname, join, resolve, normalize, dirname } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, "../..");
export const packageRoot = resolve(here, "../prosemirror");

export function elementDist() {
  return resolve(process.env.ZIRV_WEB_DIST || process.env.ZIRV_WEB_PACKAGE || join(repoRoot, "out/web"));
}

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".map": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
};

function importTarget(entry) {
  if (typeof entry === "string") return entry;
  if (entry && typeof entry === "object") {
    for (const key of ["browser", "import", "module", "default"]) {
      const target = importTarget(entry[key]);
      if (target) return target;
    }
  }
  return null;
}

function packageDirs() {
  const modules = join(packageRoot, "node_modules");
  const dirs = [];
  if (!existsSync(modules)) return dirs;
  for (const name of readdirSync(modules)) {
    if (name.startsWith(".")) continue;
    if (name.startsWith("@")) {
      for (const sub of readdirSync(join(modules, name))) dirs.push(`${name}/${sub}`);
    } else dirs.push(name);
  }
  return dirs;
}

// Bare specifiers of the packages in node_modules (with their subpath exports).
export function importMap() {
  const imports = {};
  for (const name of packageDirs()) {
    if (name === "playwright-core" || name === "typescript") continue;
    const file = join(packageRoot, "node_modules", name, "package.json");
    if (!existsSync(file)) continue;
    const pkg = JSON.parse(readFileSync(file, "utf8"));
    const base = `/pm/node_modules/${name}/`;
    if (pkg.exports && typeof pkg.exports === "object" && !Array.isArray(pkg.exports)) {
      const keys = Object.keys(pkg.exports);
      if (keys.some((k) => k.startsWith("."))) {
        for (const key of keys) {
          if (key.includes("*")) continue;
          const target = importTarget(pkg.exports[key]);
          if (!target || !target.endsWith("js")) continue;
          const specifier = key === "." ? name : `${name}/${key.slice(2)}`;
          imports[specifier] = base + target.replace(/^\.\//, "");
        }
        continue;
      }
      const target = importTarget(pkg.exports);
      if (target) imports[name] = base + target.replace(/^\.\//, "");
      continue;
    }
    const entry = pkg.module ?? pkg.main ?? "index.js";
    imports[name] = base + entry.replace(/^\.\//, "");
  }
  imports["zirv-ruler-prosemirror"] = "/pm/src/index.js";
  imports["zirv-ruler-prosemirror/tiptap"] = "/pm/src/tiptap.js";
  imports["zirv-ruler"] = "/dist/zirv-ruler.js";
  return { imports };
}

export function pageWithImportMap(body, { title = "zirv-ruler-prosemirror", head = "" } = {}) {
  return `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>${title}</title>
<script type="importmap">${JSON.stringify(importMap())}</script>
${head}</head><body>${body}</body></html>`;
}

function fileFor(url) {
  const path = decodeURIComponent(url.split("?")[0]);
  const roots = [
    // as a page beside node_modules sees the two packages once they are installed
    ["/pm/node_modules/zirv-ruler/", elementDist()],
    ["/pm/node_modules/zirv-ruler-prosemirror/", packageRoot],
    ["/pm/", packageRoot],
    ["/demo/", here],
    ["/dist/", elementDist()],
  ];
  for (const [prefix, root] of roots) {
    if (!path.startsWith(prefix)) continue;
    const file = normalize(join(root, path.slice(prefix.length)));
    if (!file.startsWith(root)) return null;
    return file;
  }
  return null;
}

// pages: extra routes {path: html string or () => string}
export function startServer({ port = 0, pages = {} } = {}) {
  const server = createServer((request, response) => {
    try {
      const path = request.url.split("?")[0];
      if (path === "/importmap.json") {
        response.writeHead(200, { "content-type": TYPES[".json"] });
        response.end(JSON.stringify(importMap()));
        return;
      }
      const page = pages[path];
      if (page !== undefined) {
        // a Buffer is a file (fonts for the tests), a string or a function a page
        const type = Buffer.isBuffer(page) ? TYPES[extname(path)] ?? "application/octet-stream" : TYPES[".html"];
        response.writeHead(200, { "content-type": type, "cache-control": "no-store" });
        response.end(typeof page === "function" ? page() : page);
        return;
      }
      const file = fileFor(path);
      if (!file || !existsSync(file) || !statSync(file).isFile()) {
        response.writeHead(404, { "content-type": "text/plain" });
        response.end("not found");
        return;
      }
      response.writeHead(200, {
        "content-type": TYPES[extname(file)] ?? "application/octet-stream",
        "cache-control": "no-store",
      });
      response.end(readFileSync(file));
    } catch (error) {
      response.writeHead(500, { "content-type": "text/plain" });
      response.end(String(error));
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const { port: actual } = server.address();
      resolvePromise({ server, port: actual, url: `http://127.0.0.1:${actual}`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

// The demo page with the import map put in.
export function demoPage() {
  const html = readFileSync(join(here, "index.html"), "utf8");
  return html.replace("<!-- importmap -->", `<script type="importmap">${JSON.stringify(importMap())}</script>`);
}

// The first free port of a range, on 127.0.0.1.
export async function startOnFreePort(first, last, pages) {
  for (let port = first; port <= last; port++) {
    try {
      return await startServer({ port, pages });
    } catch (error) {
      if (error.code !== "EADDRINUSE") throw error;
    }
  }
  throw new Error(`no free port in ${first}-${last}`);
}
