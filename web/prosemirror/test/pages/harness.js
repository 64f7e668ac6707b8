// SPDX-License-Identifier: MIT
// The page the browser tests drive: a schema with the ruler's attributes and a font mark (for
// mixed fonts), an editor factory and measuring helpers, all on window.
import { Schema, DOMParser, DOMSerializer } from "prosemirror-model";
import { EditorState, TextSelection } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { schema as basic } from "prosemirror-schema-basic";
import { history, undo, redo, undoDepth } from "prosemirror-history";
import { keymap } from "prosemirror-keymap";
import { baseKeymap } from "prosemirror-commands";
import * as binding from "zirv-ruler-prosemirror";

const marks = basic.spec.marks.addToEnd("font", {
  attrs: { family: { default: null }, size: { default: null } },
  parseDOM: [
    {
      tag: "span[data-font]",
      getAttrs: (dom) => ({ family: dom.style.fontFamily || null, size: dom.style.fontSize || null }),
    },
  ],
  toDOM: (mark) => [
    "span",
    {
      "data-font": "",
      style: [mark.attrs.family && `font-family: ${mark.attrs.family}`, mark.attrs.size && `font-size: ${mark.attrs.size}`]
        .filter(Boolean)
        .join("; "),
    },
    0,
  ],
});

export const schema = new Schema({
  nodes: binding.addRulerAttributesToNodes(basic.spec.nodes),
  marks,
});

let current = null;

// options: {html, defTabPos (twips), ruler: true for the real element, locale, decimalSeparator,
// layout: false to leave the tab layout out, width}
function makeEditor(options = {}) {
  if (current) current.destroy();
  const host = document.getElementById("host");
  host.innerHTML = "";
  if (options.width) host.style.width = `${options.width}px`;
  if (options.font) host.style.font = options.font;
  const content = document.createElement("div");
  content.innerHTML = options.html ?? "<p></p>";
  const doc = DOMParser.fromSchema(schema).parse(content);
  const plugins = [history(), keymap({ "Mod-z": undo, "Mod-y": redo, "Shift-Mod-z": redo }), keymap(baseKeymap)];
  let ruler = null;
  if (options.ruler) {
    ruler = document.createElement("zirv-ruler");
    host.appendChild(ruler);
    plugins.unshift(...binding.zirvRuler({ ruler, locale: options.locale, decimalSeparator: options.decimalSeparator }));
  } else if (options.layout !== false) {
    plugins.unshift(
      binding.tabLayout({ defTabPos: options.defTabPos ?? 720, locale: options.locale, decimalSeparator: options.decimalSeparator }),
      keymap({ Tab: binding.insertTab }),
    );
  }
  const mount = document.createElement("div");
  host.appendChild(mount);
  const view = new EditorView(mount, { state: EditorState.create({ doc, plugins }) });
  current = view;
  window.view = view;
  window.ruler = ruler;
  return view;
}

// The x (relative to the paragraph's zero point, the container's left edge) of characters in a
// paragraph: for each probe {paragraph, tab (the index of a tab in the paragraph), what:
// "start" | "end" | "center" | "char", char} the place the test compares with the stop.
function probe(paragraphIndex, tabIndex, what, char) {
  const dom = view.dom.children[paragraphIndex];
  const style = getComputedStyle(dom);
  const origin = dom.getBoundingClientRect().left - parseFloat(style.marginLeft);
  const tabs = dom.querySelectorAll("span[data-zr-tab]");
  const tab = tabs[tabIndex];
  const next = tabs[tabIndex + 1] ?? null;
  const range = document.createRange();
  range.setStartAfter(tab);
  if (next) range.setEndBefore(next);
  else range.setEnd(dom, dom.childNodes.length);
  const rects = Array.from(range.getClientRects()).filter((r) => r.width > 0);
  const tabRect = tab.getBoundingClientRect();
  const line = rects.filter((r) => Math.min(r.bottom, tabRect.bottom) - Math.max(r.top, tabRect.top) > 1);
  const left = Math.min(...line.map((r) => r.left));
  const right = Math.max(...line.map((r) => r.right));
  if (what === "start") return left - origin;
  if (what === "end") return right - origin;
  if (what === "center") return (left + right) / 2 - origin;
  // the first given character after the tab
  const walker = document.createTreeWalker(dom, NodeFilter.SHOW_TEXT);
  walker.currentNode = tab.lastChild;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const at = node.data.indexOf(char);
    if (at < 0) continue;
    const r = document.createRange();
    r.setStart(node, at);
    r.setEnd(node, at + char.length);
    return r.getClientRects()[0].left - origin;
  }
  return null;
}

// The line (0 = first) a tab's text starts on, from the tops of the tab spans' rects.
function tabTops(paragraphIndex) {
  const dom = view.dom.children[paragraphIndex];
  return Array.from(dom.querySelectorAll("span[data-zr-tab]")).map((t) => Math.round(t.getBoundingClientRect().top));
}

function serialize() {
  const box = document.createElement("div");
  box.appendChild(DOMSerializer.fromSchema(schema).serializeFragment(view.state.doc.content));
  return box.innerHTML;
}

function parse(html) {
  const box = document.createElement("div");
  box.innerHTML = html;
  return DOMParser.fromSchema(schema).parse(box).toJSON();
}

function selectParagraphs(first, last) {
  const doc = view.state.doc;
  let from = null;
  let to = null;
  doc.forEach((node, offset, index) => {
    if (index === first) from = offset + 1;
    if (index === last) to = offset + node.nodeSize - 1;
  });
  view.dispatch(view.state.tr.setSelection(TextSelection.create(doc, from, to)));
  view.focus();
}

function paragraphAttrs() {
  const out = [];
  view.state.doc.forEach((node) => out.push({ ...node.attrs }));
  return out;
}

Object.assign(window, {
  binding,
  schema,
  makeEditor,
  probe,
  tabTops,
  serialize,
  parse,
  selectParagraphs,
  paragraphAttrs,
  undo: () => undo(view.state, view.dispatch),
  undoDepth: () => undoDepth(view.state),
  nextFrame: () => new Promise((r) => requestAnimationFrame(() => r())),
});

async function loadElement() {
  try {
    await import("zirv-ruler");
    window.elementLoaded = true;
  } catch (error) {
    window.elementLoaded = false;
    window.elementError = String(error);
  }
}

loadElement().then(() => {
  window.harnessReady = true;
});
