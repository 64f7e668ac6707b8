#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Serves the web demo on 127.0.0.1 (the first free port of 8740-8749) and prints its address.
// With --session DIR it runs the scripted session in headless Chromium instead, writes its
// screenshots into DIR and stops.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { startOnFreePort, demoPage, elementDist } from "./server.js";

const args = process.argv.slice(2);
const sessionAt = args.indexOf("--session");

if (!existsSync(join(elementDist(), "zirv-ruler.js"))) {
  console.error(`the <zirv-ruler> element is not built in ${elementDist()} (./dev.sh web builds it)`);
  process.exit(1);
}

const server = await startOnFreePort(8740, 8749, { "/": demoPage, "/demo/": demoPage, "/favicon.ico": "" });
const address = `${server.url}/`;
console.log(`web demo: ${address}`);

if (sessionAt >= 0) {
  const { runSession } = await import("./session.js");
  try {
    await runSession(address, args[sessionAt + 1] ?? "out/web-demo");
  } finally {
    await server.close();
  }
} else {
  console.log("stop with Ctrl+C");
}
