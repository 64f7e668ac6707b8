// SPDX-License-Identifier: MIT
// The binding as a TipTap extension: the ruler's attributes on paragraphs and headings (or the
// node types given), the tab layout, the ruler and the Tab key.
import { Extension } from "@tiptap/core";
import { zirvRuler, insertTab } from "./index.js";
import { parseRulerAttributes, formatTabStops, indentStyle, rulerAttributes } from "./schema.js";

function numberAttribute(name, dataName, withStyle) {
  return {
    default: rulerAttributes[name].default,
    parseHTML: (element) => parseRulerAttributes(element)[name],
    renderHTML: (attrs) => {
      const out = {};
      if (attrs[name]) out[dataName] = String(attrs[name]);
      // The indent CSS needs all three; it is written once, with the left indent.
      if (withStyle) {
        const style = indentStyle(attrs);
        if (style) out.style = style;
      }
      return out;
    },
  };
}

export const ZirvRuler = Extension.create({
  name: "zirvRuler",

  addOptions() {
    return {
      types: ["paragraph", "heading"],
      ruler: null,
      mount: null,
      decimalSeparator: null,
      locale: null,
      defTabPos: null,
      tabKey: true,
      guideLine: true,
      onError: null,
    };
  },

  addGlobalAttributes() {
    return [
      {
        types: this.options.types,
        attributes: {
          firstLineIndent: numberAttribute("firstLineIndent", "data-first-line-indent", false),
          leftIndent: numberAttribute("leftIndent", "data-left-indent", true),
          rightIndent: numberAttribute("rightIndent", "data-right-indent", false),
          tabStops: {
            default: rulerAttributes.tabStops.default,
            parseHTML: (element) => parseRulerAttributes(element).tabStops,
            renderHTML: (attrs) => {
              const text = formatTabStops(attrs.tabStops);
              return text ? { "data-tab-stops": text } : {};
            },
          },
        },
      },
    ];
  },

  addProseMirrorPlugins() {
    const { ruler, mount, decimalSeparator, locale, defTabPos, guideLine, onError } = this.options;
    return zirvRuler({
      ruler: ruler ?? undefined,
      mount: mount ?? undefined,
      decimalSeparator: decimalSeparator ?? undefined,
      locale: locale ?? undefined,
      defTabPos: defTabPos ?? undefined,
      guideLine,
      onError: onError ?? undefined,
      tabKey: false,
    });
  },

  addKeyboardShortcuts() {
    if (!this.options.tabKey) return {};
    return { Tab: ({ editor }) => insertTab(editor.state, editor.view.dispatch) };
  },
});

export default ZirvRuler;
