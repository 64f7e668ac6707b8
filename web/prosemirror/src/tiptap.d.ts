// SPDX-License-Identifier: MIT
import type { Extension } from "@tiptap/core";
import type { RulerElementLike, TabStyle } from "./index.js";

export interface ZirvRulerTipTapOptions {
  /** Node types that get the attributes. */
  types: string[];
  ruler: RulerElementLike | null;
  mount: HTMLElement | ((ruler: RulerElementLike, view: unknown) => void) | null;
  decimalSeparator: string | null;
  locale: string | null;
  /** Twips; the ruler's when null. */
  defTabPos: number | null;
  tabKey: boolean;
  guideLine: boolean;
  onError: ((error: unknown) => void) | null;
}

export declare const ZirvRuler: Extension<ZirvRulerTipTapOptions>;
export default ZirvRuler;
export type { TabStyle };
