// SPDX-License-Identifier: MIT
// Types of zirv-ruler-prosemirror: paragraph indents and tab stops for ProseMirror, edited from a
// <zirv-ruler> element.
import type { Node as PMNode, NodeSpec, AttributeSpec } from "prosemirror-model";
import type { EditorState, Plugin, PluginKey, Transaction, Command } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";

export type TabStyle = "left" | "right" | "center" | "decimal";

/** A tab stop: position in points from the zero point (the paragraph container's left edge). */
export interface TabStop {
  position: number;
  style: TabStyle;
}

/** The attributes the binding adds to paragraphs and headings, in points from the zero point. */
export interface RulerAttributes {
  /** Where the first line starts. */
  firstLineIndent: number;
  /** Where the other lines start. */
  leftIndent: number;
  /** Distance of the line ends from the container's right edge. */
  rightIndent: number;
  tabStops: TabStop[];
}

export declare const TAB_STYLES: readonly TabStyle[];
export declare const rulerAttributes: { [K in keyof RulerAttributes]: AttributeSpec };

/** A NodeSpec with the ruler's attributes: written by toDOM (data- attributes and indent CSS),
 *  read by every parse rule; an element holding a tab is read with its white space kept. */
export declare function addRulerAttributes(nodeSpec: NodeSpec): NodeSpec;
/** The NodeSpecs (an OrderedMap or a plain object) with the attributes added to the named nodes. */
export declare function addRulerAttributesToNodes<T extends object>(nodes: T, names?: string[]): T;
export declare function hasRulerAttributes(node: PMNode): boolean;
/** The CSS that shows the indents (margin-left, text-indent, margin-right in points). */
export declare function indentStyle(attrs: Partial<RulerAttributes>): string;
export declare function rulerDOMAttributes(attrs: Partial<RulerAttributes>): Record<string, string>;
export declare function parseRulerAttributes(element: HTMLElement): RulerAttributes;
/** "36 left,72.5 decimal" */
export declare function formatTabStops(stops: readonly TabStop[]): string;
export declare function parseTabStops(text: string | null | undefined): TabStop[];
export declare function normalizeTabStops(stops: unknown): TabStop[];

export interface TabLayoutOptions {
  /** Spacing of the default stops in twips (1/1440 inch), or a function returning it. */
  defTabPos: number | (() => number);
  /** The character decimal tabs align on ("." when neither this nor locale is given). */
  decimalSeparator?: string | (() => string);
  /** A locale whose decimal separator decimal tabs align on. */
  locale?: string | (() => string);
  onError?: (error: unknown) => void;
}

export interface TabLayoutStats {
  layouts: number;
  paragraphs: number;
  passes: number;
  tabs: number;
}

export declare const tabLayoutKey: PluginKey;
/** Lays every tab character of a paragraph with the ruler's attributes out to its stops. */
export declare function tabLayout(options: TabLayoutOptions): Plugin;
export declare function setTabLayoutEnabled(view: EditorView, enabled: boolean): void;
export declare function relayoutTabs(view: EditorView): void;
export declare function tabLayoutStats(view: EditorView): TabLayoutStats | null;

/** The part of the <zirv-ruler> element the binding uses (see the element's own declarations). */
export interface RulerElementLike extends HTMLElement {
  readonly ready?: Promise<void>;
  leftOffset: number;
  rulerWidth: number;
  twipsPerPixel: number;
  defTabPos: number;
  enableTabStyles: boolean;
  newTabStyle: TabStyle;
  indents: { firstIndent: number; leftIndent: number; rightIndent: number };
  tabStops: TabStop[];
  positionToX(position: number): number;
}

export interface RulerPluginOptions {
  /** The element to use; one is created (document.createElement("zirv-ruler")) when absent, so
   *  the element's module must be imported. */
  ruler?: RulerElementLike;
  /** Where a ruler that is not in the page yet goes: an element to append it to, or a function;
   *  before the editor by default. */
  mount?: HTMLElement | ((ruler: RulerElementLike, view: EditorView) => void);
  /** false: no dotted guide line while dragging. */
  guideLine?: boolean;
  /** Where the guide line element goes (document.body by default). */
  guideParent?: HTMLElement;
  onReady?: (view: EditorView) => void;
  onError?: (error: unknown) => void;
}

export declare function rulerPlugin(options?: RulerPluginOptions): Plugin;
export declare function selectedParagraphs(state: EditorState): { node: PMNode; pos: number }[];
export declare function movedIndents(
  attrs: Pick<RulerAttributes, "firstLineIndent" | "leftIndent" | "rightIndent">,
  before: { first: number; body: number; right: number },
  after: { first: number; body: number; right: number },
): Pick<RulerAttributes, "firstLineIndent" | "leftIndent" | "rightIndent">;
export declare function mergeStops(
  paragraphStops: readonly TabStop[],
  rulerStops: readonly TabStop[],
  stylesCount: boolean,
  movedStyle?: TabStyle,
): TabStop[];
export declare const previewKey: PluginKey;
export declare function decimalSeparatorOf(locale?: string): string;

/** Tab types a tab character into a paragraph with the ruler's attributes. */
export declare const insertTab: Command;

export interface ZirvRulerOptions extends RulerPluginOptions, Partial<Omit<TabLayoutOptions, "onError">> {
  /** false: leave the Tab key alone. */
  tabKey?: boolean;
}

/** The tab layout, the ruler and the Tab key; the default stops are the ruler's. */
export declare function zirvRuler(options?: ZirvRulerOptions): Plugin[];

export type { Transaction };
