// SPDX-License-Identifier: MIT
// The values a ruler drag shows while it lasts. They live in a plugin state beside the
// document, so that a drag changes no document, leaves no undo step and is gone when the drag
// ends or is cancelled; the tab layout and the indent CSS read them from here.
import { PluginKey } from "prosemirror-state";

export const previewKey = new PluginKey("zirvRulerPreview");

// {positions: number[], attrs: {firstLineIndent?, leftIndent?, rightIndent?, tabStops?}} or null
export function previewOf(state) {
  return previewKey.getState(state) ?? null;
}

// The attributes a textblock at pos shows now: its own, with a drag's values over them.
export function shownAttrs(state, pos, node) {
  const preview = previewOf(state);
  if (!preview || !preview.positions.includes(pos)) return node.attrs;
  return { ...node.attrs, ...(preview.attrsAt ? preview.attrsAt(node) : preview.attrs) };
}
