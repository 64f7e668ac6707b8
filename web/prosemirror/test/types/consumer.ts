// SPDX-License-Identifier: MIT
// A program written against the declarations: it must type-check as it is.
import { Schema } from "prosemirror-model";
import { EditorState } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { schema as basic } from "prosemirror-schema-basic";
import { Editor } from "@tiptap/core";
import {
  addRulerAttributesToNodes,
  zirvRuler,
  tabLayout,
  tabLayoutStats,
  type TabStop,
  type RulerAttributes,
} from "zirv-ruler-prosemirror";
import { ZirvRuler } from "zirv-ruler-prosemirror/tiptap";

const schema = new Schema({ nodes: addRulerAttributesToNodes(basic.spec.nodes), marks: basic.spec.marks });
const stops: TabStop[] = [{ position: 72, style: "decimal" }];
const attrs: RulerAttributes = { firstLineIndent: 0, leftIndent: 18, rightIndent: 0, tabStops: stops };
const doc = schema.node("doc", null, [schema.node("paragraph", attrs, [schema.text("Tea\t1.50")])]);
const view = new EditorView(document.body, {
  state: EditorState.create({ doc, plugins: [...zirvRuler({ locale: "en-GB" }), tabLayout({ defTabPos: () => 720 })] }),
});
const passes: number | undefined = tabLayoutStats(view)?.passes;
const editor = new Editor({ extensions: [ZirvRuler.configure({ locale: "de-DE" })] });
export { passes, editor };
