// SPDX-License-Identifier: MIT
// The <zirv-ruler> element: a paragraph ruler with indents and tab stops.
//
// Units follow useRichEdit: on (the default), indents and tab positions are points and leftOffset,
// rulerWidth and scroll are CSS pixels; off, everything is twips (1/1440 inch).

export type ZirvRulerUnits = "inch" | "cm";
export type ZirvTabStyle = "left" | "right" | "center" | "decimal";
export type ZirvIndentMarker = "first" | "left" | "right";

/** firstIndent: the first line from the zero point (rich-edit) or relative to the body (twips);
 *  leftIndent: the body relative to the first line (rich-edit) or from the zero point (twips);
 *  rightIndent: the distance of the right edge inside the end of the ruler. */
export interface ZirvIndents {
  firstIndent: number;
  leftIndent: number;
  rightIndent: number;
}

export interface ZirvTabStop {
  position: number;
  style: ZirvTabStyle;
}

export interface ZirvRulerEventMap {
  /** After an edit of the indents ends (a release or a key). */
  indentschange: CustomEvent<ZirvIndents>;
  /** After an edit of the tab stops ends. */
  tabschange: CustomEvent<{ tabStops: ZirvTabStop[] }>;
  /** Live, at each move of a drag that changed the indents. */
  indentschanging: CustomEvent<ZirvIndents>;
  /** Live: the dragged tab stop's index and position. */
  tabmoving: CustomEvent<{ index: number; position: number }>;
  /** Live: the dragged tab stop is off the ruler; the release removes it. */
  tabremoving: CustomEvent<{ index: number }>;
  /** After the release of a gesture that pressed a marker or a tab stop. */
  dragfinished: CustomEvent<null>;
  /** Escape during a gesture: the values are back as at the press. */
  dragcancelled: CustomEvent<null>;
  tabdblclick: CustomEvent<{ index: number }>;
  indentdblclick: CustomEvent<{ marker: ZirvIndentMarker }>;
}

export interface ZirvRulerElement extends HTMLElement {
  /** Resolves when the WebAssembly module is loaded and the first paint is done. Properties set
   *  before that are kept and applied then; until then they read back as set (or undefined). */
  readonly ready: Promise<void>;

  leftOffset: number;
  /** 0: the ruler runs to the element's right edge. */
  rulerWidth: number;
  /** The horizontal scroll: a number. It shadows Element.scroll(), so it is typed as both for the
   *  element to stay an Element; read it as a number. */
  get scroll(): number & Element["scroll"];
  set scroll(value: number);
  units: ZirvRulerUnits;
  enableTabStyles: boolean;
  /** Spacing of the default tab ticks, twips; used in twips mode only. */
  defTabPos: number;
  twipsPerPixel: number;
  useRichEdit: boolean;
  /** A copy: assign a new object to change them. */
  indents: ZirvIndents;
  /** A copy, in position order: assign a new array to change them. */
  tabStops: ZirvTabStop[];
  /** The style of the tab stop a click on the strip creates (with tab styles enabled). */
  newTabStyle: ZirvTabStyle;
  /** The readout by the pointer during a drag. */
  dragReadoutEnabled: boolean;

  /** The keyboard's current item: 0 to 2 the first-line, left and right indent markers, then
   *  the tab stops in position order. */
  currentItem: number;
  readonly itemCount: number;

  /** The CSS pixel x, relative to the element's left border edge, at which a position (in the
   *  units of positions) is drawn. NaN before the module is loaded. */
  positionToX(position: number): number;
  /** Reads the colours again from the --zirv-ruler-* custom properties (done by itself when the
   *  colour scheme or forced colours change). */
  updateColors(): void;

  addEventListener<K extends keyof ZirvRulerEventMap>(
    type: K,
    listener: (this: ZirvRulerElement, event: ZirvRulerEventMap[K]) => unknown,
    options?: boolean | AddEventListenerOptions,
  ): void;
  addEventListener<K extends keyof HTMLElementEventMap>(
    type: K,
    listener: (this: ZirvRulerElement, event: HTMLElementEventMap[K]) => unknown,
    options?: boolean | AddEventListenerOptions,
  ): void;
  addEventListener(
    type: string,
    listener: EventListenerOrEventListenerObject,
    options?: boolean | AddEventListenerOptions,
  ): void;
  removeEventListener<K extends keyof ZirvRulerEventMap>(
    type: K,
    listener: (this: ZirvRulerElement, event: ZirvRulerEventMap[K]) => unknown,
    options?: boolean | EventListenerOptions,
  ): void;
  removeEventListener<K extends keyof HTMLElementEventMap>(
    type: K,
    listener: (this: ZirvRulerElement, event: HTMLElementEventMap[K]) => unknown,
    options?: boolean | EventListenerOptions,
  ): void;
  removeEventListener(
    type: string,
    listener: EventListenerOrEventListenerObject,
    options?: boolean | EventListenerOptions,
  ): void;
}

export declare const ZirvRulerElement: {
  prototype: ZirvRulerElement;
  new (): ZirvRulerElement;
  readonly observedAttributes: string[];
};

declare global {
  interface HTMLElementTagNameMap {
    "zirv-ruler": ZirvRulerElement;
  }
}
