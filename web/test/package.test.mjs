// SPDX-License-Identifier: MIT
// The package as a user gets it: its size, its files, its declarations.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { test } from "node:test";
import { packageDir } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

test("the module and its JavaScript are at most 120 KB gzipped in all", () => {
  const files = ["zirv-ruler-core.wasm", "zirv-ruler-core.js", "zirv-ruler.js"];
  const sizes = files.map((f) => gzipSync(readFileSync(path.join(packageDir, f)), { level: 9 }).length);
  const total = sizes.reduce((a, b) => a + b, 0);
  console.log(`gzip -9: ${files.map((f, i) => `${f} ${sizes[i]}`).join(", ")}; ${total} bytes in all`);
  assert.ok(total <= 120 * 1024, `${total} bytes`);
});

test("npm pack gives a tarball of the element's files and nothing else", () => {
  const out = execFileSync("npm", ["pack", "--dry-run", "--json"], { cwd: packageDir, encoding: "utf8" });
  const [info] = JSON.parse(out);
  assert.equal(info.name, "zirv-ruler");
  assert.deepEqual(
    info.files.map((f) => f.path).sort(),
    ["README.md", "package.json", "zirv-ruler-core.js", "zirv-ruler-core.wasm", "zirv-ruler.d.ts", "zirv-ruler.js"],
  );
  const manifest = JSON.parse(readFileSync(path.join(packageDir, "package.json"), "utf8"));
  assert.deepEqual(manifest.dependencies ?? {}, {}); // no runtime dependencies
  const cmake = readFileSync(path.join(here, "..", "..", "CMakeLists.txt"), "utf8");
  assert.equal(manifest.version, /project\(ZirvRuler VERSION ([0-9.]+)/.exec(cmake)[1]);
});

test("the tarball installs into a project", () => {
  const project = mkdtempSync(path.join(tmpdir(), "zirv-web-install-"));
  const [info] = JSON.parse(
    execFileSync("npm", ["pack", "--json", "--pack-destination", project], { cwd: packageDir, encoding: "utf8" }),
  );
  writeFileSync(path.join(project, "package.json"), JSON.stringify({ name: "host", private: true }));
  execFileSync("npm", ["install", "--offline", "--no-audit", "--no-fund", `./${info.filename}`], {
    cwd: project,
    stdio: "pipe",
  });
  const installed = path.join(project, "node_modules", "zirv-ruler");
  assert.deepEqual(readdirSync(installed).sort(), [
    "README.md",
    "package.json",
    "zirv-ruler-core.js",
    "zirv-ruler-core.wasm",
    "zirv-ruler.d.ts",
    "zirv-ruler.js",
  ]);
  rmSync(project, { recursive: true, force: true });
});

const tsc = path.join(here, "..", "node_modules", "typescript", "bin", "tsc");
test("the declarations type a host's use under --strict", { skip: !existsSync(tsc) && "no typescript" }, () => {
  execFileSync(
    process.execPath,
    [tsc, "--noEmit", "--strict", "--target", "es2022", "--module", "es2022", "--moduleResolution", "bundler",
      "--lib", "es2022,dom", "--allowJs", "false", path.join(here, "types", "use.ts")],
    { encoding: "utf8", stdio: "pipe" },
  );
});
