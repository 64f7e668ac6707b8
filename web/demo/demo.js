// SPDX-License-Identifier: MIT
// The web demo: a ProseMirror editor with <zirv-ruler> above it, a few paragraphs with indents and
// the four kinds of tab stop, and switches for the units, the tab styles and the decimal
// separator. window.demo is there for the scripted session.
import "zirv-ruler";
import { Schema, DOMParser } from "prosemirror-model";
import { EditorState, Selection } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { schema as basic } from "prosemirror-schema-basic";
import { history, undo, redo } from "prosemirror-history";
import { keymap } from "prosemirror-keymap";
import { baseKeymap, toggleMark } from "prosemirror-commands";
import { addRulerAttributesToNodes, zirvRuler, relayoutTabs } from "zirv-ruler-prosemirror";

const schema = new Schema({ nodes: addRulerAttributesToNodes(basic.spec.nodes), marks: basic.spec.marks });

// Points: the text is 468 pt wide (700 px less the page's 38 px margins).
const CONTENT = `
<h2 data-tab-stops="234 center">\tCafé Zirv — price list</h2>
<p data-first-line-indent="18">Prices include service. The list below lines its prices up on the decimal
separator with a decimal tab stop; the title above is centred on a centre stop, and the page number
below stands at a right stop on the right edge.</p>
<p data-tab-stops="18 left,300 decimal,420 right">\tEspresso\t2.50\tsmall</p>
<p data-tab-stops="18 left,300 decimal,420 right">\tCappuccino, large\t3.75\tlarge</p>
<p data-tab-stops="18 left,300 decimal,420 right">\tPot of tea for two\t12.00\tpot</p>
<p data-tab-stops="18 left,300 decimal,420 right">\tCroissant\t1.9\tpiece</p>
<p data-tab-stops="18 left,300 decimal,420 right">\tCake of the day\t4\tslice</p>
<p data-first-line-indent="0" data-left-indent="54" data-tab-stops="54 left">Note:\tA hanging indent: the first line starts at the margin, the lines after it
at 54 pt, where the tab after “Note:” also goes.</p>
<p data-left-indent="36" data-right-indent="36" data-first-line-indent="36">An indented paragraph, 36 pt in from both sides, so that its lines wrap before the right margin
and start at the left indent.</p>
<p>No stops of its own:\tthe\truler’s\tdefault\tstops.</p>
<p data-tab-stops="468 right">Opening hours: 8 to 18\tPage 1</p>
`;

const ruler = document.createElement("zirv-ruler");
document.getElementById("ruler-place").appendChild(ruler);
ruler.units = "inch";
ruler.enableTabStyles = true;
ruler.newTabStyle = "decimal";

let locale = "en-GB";
const status = document.getElementById("status");
function say(text) {
  status.textContent = text;
}

// Nothing thrown in a handler leaves it: it is shown in the status line.
function guarded(handler) {
  return (event) => {
    try {
      handler(event);
    } catch (error) {
      say(`error: ${error}`);
    }
  };
}

const box = document.createElement("div");
box.innerHTML = CONTENT;
const doc = DOMParser.fromSchema(schema).parse(box);

const view = new EditorView(document.getElementById("editor"), {
  state: EditorState.create({
    doc,
    plugins: [
      ...zirvRuler({ ruler, locale: () => locale, onError: (e) => say(`error: ${e}`) }),
      history(),
      keymap({ "Mod-z": undo, "Mod-y": redo, "Shift-Mod-z": redo, "Mod-b": toggleMark(schema.marks.strong), "Mod-i": toggleMark(schema.marks.em) }),
      keymap(baseKeymap),
    ],
  }),
});

for (const type of ["indentschange", "tabschange", "dragcancelled"]) {
  ruler.addEventListener(
    type,
    guarded((event) => say(`${type} ${event.detail ? JSON.stringify(event.detail) : ""}`)),
  );
}

document.querySelectorAll('input[name="units"]').forEach((input) =>
  input.addEventListener("change", guarded(() => (ruler.units = input.value))),
);
document.getElementById("styles").addEventListener("change", guarded((e) => (ruler.enableTabStyles = e.target.checked)));
document.getElementById("new-style").addEventListener("change", guarded((e) => (ruler.newTabStyle = e.target.value)));
document.querySelectorAll('input[name="locale"]').forEach((input) =>
  input.addEventListener("change", guarded(() => {
    locale = input.value;
    // The prices are written anew with the locale's separator; the layout follows.
    const from = locale === "de-DE" ? "." : ",";
    const to = locale === "de-DE" ? "," : ".";
    const tr = view.state.tr;
    view.state.doc.descendants((node, pos) => {
      if (!node.isText) return;
      const re = new RegExp(`\\t(\\d+)\\${from}(\\d+)`, "g");
      for (const match of node.text.matchAll(re)) {
        const at = tr.mapping.map(pos + match.index + 1 + match[1].length);
        tr.insertText(to, at, at + 1);
      }
    });
    if (tr.docChanged) view.dispatch(tr);
    relayoutTabs(view);
  })),
);

// The cursor starts in the first price.
const start = view.state.doc.child(0).nodeSize + view.state.doc.child(1).nodeSize + 3;
view.dispatch(view.state.tr.setSelection(Selection.near(view.state.doc.resolve(start))));
view.focus();

window.demo = { view, ruler, schema, undo: () => undo(view.state, view.dispatch), ready: ruler.ready.then(() => true) };
