// SPDX-License-Identifier: MIT
// Paragraph attributes for indents and tab stops, and their HTML form.
//
// Every position is in points from the zero point of the ruler, which is the left edge of the
// paragraph's container (the editor's content box for top-level paragraphs):
//   firstLineIndent  where the first line starts
//   leftIndent       where the other lines start
//   rightIndent      distance of the line ends from the container's right edge
//   tabStops         [{position, style}], style "left" | "right" | "center" | "decimal"
// The HTML form keeps each in a data- attribute (read back first) and shows the indents with
// CSS, so that copy and paste, serialisation and a page without the plugin agree.

export const TAB_STYLES = ["left", "right", "center", "decimal"];

export const rulerAttributes = {
  firstLineIndent: { default: 0 },
  leftIndent: { default: 0 },
  rightIndent: { default: 0 },
  tabStops: { default: [] },
};

const INDENT_DATA = {
  firstLineIndent: "data-first-line-indent",
  leftIndent: "data-left-indent",
  rightIndent: "data-right-indent",
};

// A number written without needless digits: whole points stay whole, fractions keep 1/1000 pt.
function formatNumber(value) {
  return String(Math.round(value * 1000) / 1000);
}

function finiteOr(value, fallback) {
  return typeof value === "number" && Number.isFinite(value) ? value : fallback;
}

// Stops sorted by position, styles checked; anything else is dropped.
export function normalizeTabStops(stops) {
  if (!Array.isArray(stops)) return [];
  const out = [];
  for (const stop of stops) {
    if (!stop || !Number.isFinite(stop.position)) continue;
    const style = TAB_STYLES.includes(stop.style) ? stop.style : "left";
    out.push({ position: stop.position, style });
  }
  out.sort((a, b) => a.position - b.position);
  return out;
}

// "36 left,72.5 decimal"
export function formatTabStops(stops) {
  return normalizeTabStops(stops)
    .map((stop) => `${formatNumber(stop.position)} ${stop.style}`)
    .join(",");
}

export function parseTabStops(text) {
  if (typeof text !== "string" || !text.trim()) return [];
  const stops = [];
  for (const part of text.split(",")) {
    const [position, style] = part.trim().split(/\s+/);
    const value = Number.parseFloat(position);
    if (Number.isFinite(value)) stops.push({ position: value, style: style ?? "left" });
  }
  return normalizeTabStops(stops);
}

// A CSS length in points; pixels are CSS pixels (96 to the inch, 72 points to the inch).
function cssLengthToPoints(text) {
  const match = /^\s*(-?[\d.]+)\s*(pt|px)?\s*$/.exec(text ?? "");
  if (!match) return null;
  const value = Number.parseFloat(match[1]);
  if (!Number.isFinite(value)) return null;
  return match[2] === "px" ? (value * 72) / 96 : match[2] === "pt" || value === 0 ? value : null;
}

// The CSS that shows the indents: the body's start as the left margin, the first line's offset
// from it as text-indent.
export function indentStyle(attrs) {
  const first = finiteOr(attrs.firstLineIndent, 0);
  const left = finiteOr(attrs.leftIndent, 0);
  const right = finiteOr(attrs.rightIndent, 0);
  const parts = [];
  if (left) parts.push(`margin-left: ${formatNumber(left)}pt`);
  if (first !== left) parts.push(`text-indent: ${formatNumber(first - left)}pt`);
  if (right) parts.push(`margin-right: ${formatNumber(right)}pt`);
  return parts.join("; ");
}

// The DOM attributes of a paragraph with these attributes (only what differs from the defaults).
export function rulerDOMAttributes(attrs) {
  const dom = {};
  for (const [name, dataName] of Object.entries(INDENT_DATA)) {
    const value = finiteOr(attrs[name], 0);
    if (value) dom[dataName] = formatNumber(value);
  }
  const stops = formatTabStops(attrs.tabStops);
  if (stops) dom["data-tab-stops"] = stops;
  const style = indentStyle(attrs);
  if (style) dom.style = style;
  return dom;
}

// The attributes read back from an element: data- attributes first, the indent CSS (points or
// pixels, as other editors write it) otherwise.
export function parseRulerAttributes(element) {
  const attrs = {};
  const style = element.style ?? {};
  const cssLeft = cssLengthToPoints(style.marginLeft);
  const cssIndent = cssLengthToPoints(style.textIndent);
  const cssRight = cssLengthToPoints(style.marginRight);
  const data = (name) => {
    const text = element.getAttribute(INDENT_DATA[name]);
    if (text === null) return null;
    const value = Number.parseFloat(text);
    return Number.isFinite(value) ? value : null;
  };
  const left = data("leftIndent") ?? cssLeft ?? 0;
  attrs.leftIndent = left;
  attrs.firstLineIndent = data("firstLineIndent") ?? left + (cssIndent ?? 0);
  attrs.rightIndent = data("rightIndent") ?? cssRight ?? 0;
  attrs.tabStops = parseTabStops(element.getAttribute("data-tab-stops"));
  return attrs;
}

function isPlainObject(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value) && !value.nodeType;
}

function mergeStyles(a, b) {
  if (!a) return b;
  if (!b) return a;
  return `${a.replace(/;\s*$/, "")}; ${b}`;
}

// Adds the ruler's attributes to a DOMOutputSpec array as a node's toDOM returned it.
function withDOMAttributes(output, extra) {
  if (!Object.keys(extra).length || !Array.isArray(output)) return output;
  const [tag, maybeAttrs, ...rest] = output;
  if (isPlainObject(maybeAttrs)) {
    const merged = { ...maybeAttrs, ...extra };
    merged.style = mergeStyles(maybeAttrs.style, extra.style);
    if (!merged.style) delete merged.style;
    return [tag, merged, ...rest];
  }
  return maybeAttrs === undefined ? [tag, extra] : [tag, extra, maybeAttrs, ...rest];
}

function containsTab(element) {
  return (element.textContent ?? "").includes("\t");
}

// A NodeSpec (a paragraph's or a heading's) with the ruler's attributes added: they are
// written by toDOM, read by every parse rule, and an element holding a tab character is read
// with its white space kept, so that the tabs survive a paste.
export function addRulerAttributes(nodeSpec) {
  const toDOM = nodeSpec.toDOM;
  const rules = nodeSpec.parseDOM ?? [];
  const parseDOM = [];
  for (const rule of rules) {
    const getAttrs = (element) => {
      const own = rule.getAttrs ? rule.getAttrs(element) : rule.attrs ?? {};
      if (own === false) return false;
      return { ...(own ?? {}), ...parseRulerAttributes(element) };
    };
    if (rule.tag) {
      parseDOM.push({
        ...rule,
        preserveWhitespace: rule.preserveWhitespace ?? true,
        getAttrs: (element) => (containsTab(element) ? getAttrs(element) : false),
      });
    }
    parseDOM.push({ ...rule, getAttrs });
  }
  return {
    ...nodeSpec,
    attrs: { ...(nodeSpec.attrs ?? {}), ...rulerAttributes },
    parseDOM,
    toDOM: toDOM
      ? (node) => withDOMAttributes(toDOM(node), rulerDOMAttributes(node.attrs))
      : undefined,
  };
}

// The NodeSpecs of a schema (an OrderedMap or a plain object) with the ruler's attributes
// added to the named nodes that exist.
export function addRulerAttributesToNodes(nodes, names = ["paragraph", "heading"]) {
  if (typeof nodes.update === "function" && typeof nodes.get === "function") {
    let map = nodes;
    for (const name of names) {
      const nodeSpec = map.get(name);
      if (nodeSpec) map = map.update(name, addRulerAttributes(nodeSpec));
    }
    return map;
  }
  const out = { ...nodes };
  for (const name of names) if (out[name]) out[name] = addRulerAttributes(out[name]);
  return out;
}

// Whether a node carries the ruler's attributes.
export function hasRulerAttributes(node) {
  const attrs = node.type.spec.attrs;
  return !!attrs && "tabStops" in attrs && "leftIndent" in attrs;
}
