// SPDX-License-Identifier: MIT
// ProseMirror binding of <zirv-ruler>: paragraph indents and real tab stops.
import { keymap } from "prosemirror-keymap";
import { tabLayout } from "./layout.js";
import { rulerPlugin } from "./ruler.js";
import { hasRulerAttributes } from "./schema.js";

export {
  TAB_STYLES,
  rulerAttributes,
  addRulerAttributes,
  addRulerAttributesToNodes,
  hasRulerAttributes,
  indentStyle,
  rulerDOMAttributes,
  parseRulerAttributes,
  formatTabStops,
  parseTabStops,
  normalizeTabStops,
} from "./schema.js";
export { tabLayout, tabLayoutKey, setTabLayoutEnabled, relayoutTabs, tabLayoutStats } from "./layout.js";
export { rulerPlugin, selectedParagraphs, movedIndents, mergeStops } from "./ruler.js";
export { previewKey } from "./preview.js";
export { decimalSeparatorOf } from "./locale.js";

// Tab types a tab character into a paragraph that has tab stops; elsewhere it is left to the
// other key bindings (focus moves on, as the browser does it).
export function insertTab(state, dispatch) {
  const { $from } = state.selection;
  if (!$from.parent.isTextblock || !hasRulerAttributes($from.parent)) return false;
  if (dispatch) dispatch(state.tr.insertText("\t").scrollIntoView());
  return true;
}

// Everything together: the tab layout, the ruler and the Tab key. The layout's default stops
// are the ruler's.
export function zirvRuler(options = {}) {
  const ruler = options.ruler ?? document.createElement("zirv-ruler");
  const plugins = [
    tabLayout({
      defTabPos: options.defTabPos ?? (() => ruler.defTabPos),
      decimalSeparator: options.decimalSeparator,
      locale: options.locale,
      onError: options.onError,
    }),
    rulerPlugin({ ...options, ruler, ownsRuler: !options.ruler }),
  ];
  if (options.tabKey !== false) plugins.push(keymap({ Tab: insertTab }));
  return plugins;
}
