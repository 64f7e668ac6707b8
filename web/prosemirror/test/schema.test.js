// SPDX-License-Identifier: MIT
// The binding's pure rules, without a browser: the stops' text form, the CSS of the indents, what
// a ruler edit writes into each selected paragraph.
import { test } from "node:test";
import assert from "node:assert/strict";
import { formatTabStops, parseTabStops, indentStyle, rulerDOMAttributes } from "../src/schema.js";
import { movedIndents, mergeStops } from "../src/ruler.js";
import { decimalSeparatorOf } from "../src/locale.js";

test("tab stops as text and back", () => {
  const cases = [
    [[], ""],
    [[{ position: 72, style: "left" }], "72 left"],
    [[{ position: 144.12345, style: "decimal" }, { position: 36, style: "right" }], "36 right,144.123 decimal"],
    [[{ position: 10, style: "sideways" }], "10 left"],
  ];
  for (const [stops, text] of cases) assert.equal(formatTabStops(stops), text);
  assert.deepEqual(parseTabStops("36 right, 144.5 decimal,x,20"), [
    { position: 20, style: "left" },
    { position: 36, style: "right" },
    { position: 144.5, style: "decimal" },
  ]);
  assert.deepEqual(parseTabStops(null), []);
});

test("indents as CSS", () => {
  assert.equal(indentStyle({ firstLineIndent: 0, leftIndent: 0, rightIndent: 0 }), "");
  assert.equal(indentStyle({ firstLineIndent: 18, leftIndent: 36, rightIndent: 9 }), "margin-left: 36pt; text-indent: -18pt; margin-right: 9pt");
  assert.equal(indentStyle({ firstLineIndent: 20, leftIndent: 0, rightIndent: 0 }), "text-indent: 20pt");
  assert.deepEqual(rulerDOMAttributes({ firstLineIndent: 0, leftIndent: 0, rightIndent: 0, tabStops: [] }), {});
});

test("a ruler edit writes only what it moved into each paragraph", () => {
  const shown = { first: 36, body: 36, right: 0 };
  const cases = [
    // the left marker's box: body and first line together; each keeps its own first-line offset
    [{ firstLineIndent: 30, leftIndent: 10, rightIndent: 5 }, { first: 50, body: 50, right: 0 }, { firstLineIndent: 70, leftIndent: 50, rightIndent: 5 }],
    // the first-line marker alone
    [{ firstLineIndent: 30, leftIndent: 10, rightIndent: 5 }, { first: 12, body: 36, right: 0 }, { firstLineIndent: 12, leftIndent: 10, rightIndent: 5 }],
    // the right marker alone
    [{ firstLineIndent: 30, leftIndent: 10, rightIndent: 5 }, { first: 36, body: 36, right: 40 }, { firstLineIndent: 30, leftIndent: 10, rightIndent: 40 }],
  ];
  for (const [attrs, after, expected] of cases) assert.deepEqual(movedIndents(attrs, shown, after), expected);
});

test("the paragraph's stops after a ruler edit", () => {
  const own = [
    { position: 72.4, style: "right" },
    { position: 144, style: "decimal" },
  ];
  // styles shown: the ruler's word counts; untouched stops keep their exact position
  assert.deepEqual(mergeStops(own, [{ position: 72, style: "right" }, { position: 150, style: "center" }], true), [
    { position: 72.4, style: "right" },
    { position: 150, style: "center" },
  ]);
  // styles not shown: the moved stop keeps its style
  assert.deepEqual(mergeStops(own, [{ position: 72, style: "left" }, { position: 160, style: "left" }], false, "decimal"), [
    { position: 72.4, style: "right" },
    { position: 160, style: "decimal" },
  ]);
});

test("the decimal separator of a locale", () => {
  assert.equal(decimalSeparatorOf("en-US"), ".");
  assert.equal(decimalSeparatorOf("de-DE"), ",");
  assert.equal(decimalSeparatorOf("not a locale!"), ".");
});
