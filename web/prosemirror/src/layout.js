// SPDX-License-Identifier: MIT
// Tab characters laid out to the paragraph's tab stops, as a word processor does.
//
// Each tab character of a paragraph with the ruler's attributes is wrapped (by an inline
// decoration) in a span; the character itself takes no room, the span's ::before takes the
// tab's width, so that the text after it stands where the stop says: left (the text starts at
// the stop), right (the text up to the next tab or the line's end ends there), center (that
// text is centred on the stop), decimal (its first decimal separator stands at the stop). Past
// the last stop the default stops every defTabPos apply. A tab whose stop lies beyond the
// line's end goes to the next line (its ::before becomes a line break, its ::after takes the
// width), where it advances from the line's start.
//
// The widths are never written into the editor's DOM: ProseMirror owns that DOM and would read
// a changed style back as an edit. They live in a stylesheet of the view's own, one rule per
// tab, keyed by an id the decoration gives the span as a class; the spans keep their ids while
// the text around them changes.
//
// A paragraph is laid out again when its node, the values a ruler drag shows, the editor's
// width, the fonts or the default stops change, synchronously in the view update (so in the
// frame that shows the change); after a change of its text only from the tab whose text holds
// the change. One pass measures each of those tabs once (all paragraphs of the update in one
// layout of the page), computes their widths from the measurements and then writes them; a
// second measurement checks the result only where a line may have broken differently, and the
// pass repeats from the first tab that moved to another line. Each repeat fixes at least one
// more tab, so the number of passes is bounded by the number of tabs and no layout feeds itself.
import { Plugin, PluginKey, TextSelection } from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import { hasRulerAttributes, normalizeTabStops } from "./schema.js";
import { shownAttrs, previewKey } from "./preview.js";
import { decimalSeparatorOf } from "./locale.js";

export const tabLayoutKey = new PluginKey("zirvTabLayout");

// CSS units: 96 pixels and 72 points to the inch; the ruler counts 1440 twips to the inch.
const PX_PER_PT = 96 / 72;
const TWIPS_PER_PX = 1440 / 96;
// How far past a stop the text may end and still count as standing on it (rounding of the
// browser's layout units).
const AT_STOP = 0.05;
// How far a tab may stand from where it was computed before its line is taken as broken
// differently.
const MOVED = 0.5;
// How much the tabs of a line may grow or shrink together before its end counts as moved: less
// than the browser's layout unit (1/64 px).
const SAME_WIDTH = 0.01;

const BASE_CSS = [
  // The tab character itself takes no room; its ::before takes the tab's width. A tab sent to
  // the next line gets a line break as its ::before and its width as its ::after.
  ".zr-tab { white-space: pre; tab-size: 0; -moz-tab-size: 0; }",
  ".zr-tab::before, .zr-tab::after { content: \"\"; display: inline-block; }",
  // The span's own background runs under its room and changes no layout.
  ".zr-tab-selected { background: Highlight; }",
];

let pluginCounter = 0;
const layoutViews = new WeakMap();

function tabDecoration(pos, id) {
  // The id is also a class: the browser finds a rule by class at once, by attribute only by
  // trying every rule.
  return Decoration.inline(pos, pos + 1, { class: `zr-tab ${id}`, "data-zr-tab": id }, { zrTab: id });
}

function eachTab(node, pos, visit) {
  node.forEach((child, offset) => {
    if (!child.isText) return;
    const text = child.text;
    for (let i = text.indexOf("\t"); i >= 0; i = text.indexOf("\t", i + 1)) {
      visit(pos + 1 + offset + i);
    }
  });
}

// The decorations of one textblock: the ones that still sit on a tab keep their ids.
function rebuildBlock(decorations, doc, node, pos, nextId, prefix) {
  const end = pos + node.nodeSize;
  const old = decorations.find(pos, end);
  const kept = new Map();
  const dropped = [];
  for (const deco of old) {
    const onTab = deco.to - deco.from === 1 && doc.textBetween(deco.from, deco.to) === "\t";
    if (onTab && !kept.has(deco.from)) kept.set(deco.from, deco);
    else dropped.push(deco);
  }
  const added = [];
  if (hasRulerAttributes(node)) {
    eachTab(node, pos, (tabPos) => {
      if (!kept.has(tabPos)) added.push(tabDecoration(tabPos, `${prefix}${nextId.value++}`));
    });
  } else {
    for (const deco of kept.values()) dropped.push(deco);
  }
  let out = dropped.length ? decorations.remove(dropped) : decorations;
  if (added.length) out = out.add(doc, added);
  return out;
}

function changedRanges(tr) {
  const ranges = [];
  tr.mapping.maps.forEach((map, index) => {
    const rest = tr.mapping.slice(index + 1);
    map.forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      ranges.push([rest.map(newStart, -1), rest.map(newEnd, 1)]);
    });
  });
  return ranges;
}

function decorateDoc(doc, prefix, nextId) {
  const decorations = [];
  doc.descendants((node, pos) => {
    if (!node.isTextblock) return true;
    if (hasRulerAttributes(node)) {
      eachTab(node, pos, (tabPos) => decorations.push(tabDecoration(tabPos, `${prefix}${nextId.value++}`)));
    }
    return false;
  });
  return DecorationSet.create(doc, decorations);
}

function sameLine(a, b) {
  return Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;
}

function px(value) {
  return Number.parseFloat(value) || 0;
}

function resolveOption(value) {
  return typeof value === "function" ? value() : value;
}

class TabLayoutView {
  constructor(view, options) {
    this.view = view;
    this.options = options;
    this.seen = { doc: null, preview: null, context: null };
    this.version = -1;
    this.rules = new Map();
    this.widths = new Map();
    this.laidOut = new WeakMap();
    this.generation = 0;
    this.stats = { layouts: 0, paragraphs: 0, passes: 0, tabs: 0, ms: 0 };
    this.sheet = new CSSStyleSheet();
    for (const rule of BASE_CSS) this.sheet.insertRule(rule, this.sheet.cssRules.length);
    this.root = view.root;
    this.root.adoptedStyleSheets = [...this.root.adoptedStyleSheets, this.sheet];
    // The first report of the observer tells the width the first layout already saw.
    const style = getComputedStyle(view.dom);
    this.width = view.dom.clientWidth - px(style.paddingLeft) - px(style.paddingRight);
    this.resizeObserver = new ResizeObserver((entries) => {
      this.guarded(() => {
        const width = entries[entries.length - 1].contentRect.width;
        // Only the width matters: a height the layout itself changed must not start it again.
        if (width === this.width) return;
        this.width = width;
        this.invalidate();
      });
    });
    this.resizeObserver.observe(view.dom);
    this.onFonts = () => this.guarded(() => this.invalidate());
    document.fonts?.addEventListener?.("loadingdone", this.onFonts);
    // A browser cursor just inside a tab's span (before the tab character, after its room)
    // stands where the tab ends though it is before the tab: it is put before the span.
    this.onSelection = () => this.guarded(() => this.cursorBeforeTab());
    view.dom.ownerDocument.addEventListener("selectionchange", this.onSelection);
    layoutViews.set(view, this);
    this.guarded(() => this.layoutAll());
  }

  guarded(run) {
    try {
      run();
    } catch (error) {
      (this.options.onError ?? console.error)(error);
    }
  }

  update(view, prevState) {
    this.view = view;
    const before = tabLayoutKey.getState(prevState);
    const now = tabLayoutKey.getState(view.state);
    if (before && now && before.enabled !== now.enabled) this.generation++;
    this.guarded(() => this.layoutAll());
  }

  cursorBeforeTab() {
    const selection = this.root.getSelection ? this.root.getSelection() : document.getSelection();
    if (!selection || !selection.isCollapsed || selection.anchorOffset !== 0) return;
    const node = selection.anchorNode;
    const span = node && node.nodeType === 3 ? node.parentNode : null;
    if (!span || !span.classList?.contains("zr-tab") || !this.view.dom.contains(span)) return;
    const parent = span.parentNode;
    selection.collapse(parent, Array.prototype.indexOf.call(parent.childNodes, span));
  }

  destroy() {
    this.view.dom.ownerDocument.removeEventListener("selectionchange", this.onSelection);
    this.resizeObserver.disconnect();
    document.fonts?.removeEventListener?.("loadingdone", this.onFonts);
    this.root.adoptedStyleSheets = this.root.adoptedStyleSheets.filter((s) => s !== this.sheet);
    layoutViews.delete(this.view);
  }

  // Everything is laid out again: the width, the fonts or the default stops changed.
  invalidate() {
    this.generation++;
    this.layoutAll();
  }

  decimalSeparator() {
    const { decimalSeparator, locale } = this.options;
    if (decimalSeparator) return resolveOption(decimalSeparator);
    return locale ? decimalSeparatorOf(resolveOption(locale)) : ".";
  }

  layoutAll() {
    const { state } = this.view;
    const pluginState = tabLayoutKey.getState(state);
    if (!pluginState || !pluginState.enabled) return;
    const defTwips = resolveOption(this.options.defTabPos);
    const defaultStep = defTwips > 0 ? defTwips / TWIPS_PER_PX : 0;
    const separator = this.decimalSeparator();
    const context = `${this.generation}|${defaultStep}|${separator}`;
    // A selection change alone changes no layout.
    const preview = previewKey.getState(state);
    const seen = this.seen;
    if (seen.doc === state.doc && seen.preview === preview && seen.context === context) return;
    this.seen = { doc: state.doc, preview, context };
    this.stats.layouts++;
    const jobs = [];
    // The changes are known exactly when one transaction came since the last layout.
    const changes = pluginState.version === this.version + 1 ? pluginState.changes : null;
    this.version = pluginState.version;
    state.doc.descendants((node, pos) => {
      if (!node.isTextblock) return true;
      if (!hasRulerAttributes(node)) return false;
      const dom = this.view.nodeDOM(pos);
      if (!dom || dom.nodeType !== 1 || !dom.isConnected) return false;
      const attrs = shownAttrs(state, pos, node);
      const shown =
        attrs === node.attrs
          ? ""
          : JSON.stringify([attrs.firstLineIndent, attrs.leftIndent, attrs.rightIndent, attrs.tabStops]);
      const last = this.laidOut.get(dom);
      if (last && last.node === node && last.shown === shown && last.context === context) return false;
      // Only the text changed, by the one transaction since the last layout: the tabs before
      // the change stay as they are, from the tab whose text holds the change on.
      let firstTab = 0;
      if (changes && last && last.node.attrs === node.attrs && last.shown === shown && last.context === context) {
        const first = this.firstChange(changes, pos, node);
        if (first !== null) firstTab = Math.max(0, this.tabsBefore(node, first) - 1);
      }
      this.laidOut.set(dom, { node, shown, context });
      if (node.textContent.includes("\t")) {
        const job = this.paragraphJob(dom, attrs, firstTab);
        if (job) jobs.push(job);
      }
      return false;
    });
    if (jobs.length) {
      const started = performance.now();
      this.layoutJobs(jobs, defaultStep, separator);
      this.stats.ms += performance.now() - started;
    }
    this.prune(pluginState);
  }

  // The offset into a textblock's content of the first change there, or null when a change
  // reaches over its start (or none lies in it).
  firstChange(changes, pos, node) {
    const start = pos + 1;
    const end = pos + node.nodeSize - 1;
    let first = null;
    for (const [from, to] of changes) {
      if (to < start || from > end) continue;
      if (from < start) return null;
      if (first === null || from - start < first) first = from - start;
    }
    return first;
  }

  // The number of tab characters before an offset into a textblock's content.
  tabsBefore(node, offset) {
    let count = 0;
    node.forEach((child, at) => {
      if (!child.isText || at >= offset) return;
      const text = at + child.nodeSize > offset ? child.text.slice(0, offset - at) : child.text;
      for (let i = text.indexOf("\t"); i >= 0; i = text.indexOf("\t", i + 1)) count++;
    });
    return count;
  }

  // Rules of tabs that no longer exist are dropped once they outnumber the living ones.
  prune(pluginState) {
    if (this.rules.size < 256) return;
    const live = new Set(pluginState.decorations.find().map((d) => d.spec.zrTab));
    if (this.rules.size < 2 * live.size) return;
    const keep = [];
    for (const [id, key] of this.widths) if (live.has(id)) keep.push([id, key]);
    while (this.sheet.cssRules.length > BASE_CSS.length) this.sheet.deleteRule(BASE_CSS.length);
    this.rules.clear();
    this.widths.clear();
    for (const [id, key] of keep) this.setTab(id, key < 0 ? -key - 1 : key, key < 0);
  }

  setTab(id, width, broken) {
    const key = broken ? -width - 1 : width;
    if (this.widths.get(id) === key) return;
    this.widths.set(id, key);
    const value = `${width.toFixed(3)}px`;
    let rules = this.rules.get(id);
    if (!rules) {
      const selector = `.${id}`;
      const at = this.sheet.cssRules.length;
      this.sheet.insertRule(`${selector}::before {}`, at);
      this.sheet.insertRule(`${selector}::after {}`, at + 1);
      rules = [this.sheet.cssRules[at], this.sheet.cssRules[at + 1]];
      this.rules.set(id, rules);
    }
    const [before, after] = rules;
    if (broken) {
      before.style.cssText = 'content: "\\A"; white-space: pre; display: inline;';
      after.style.cssText = `width: ${value};`;
    } else {
      before.style.cssText = `width: ${value};`;
      after.style.cssText = "display: none;";
    }
  }

  // x of the end of the text after a tab on the tab's line: up to the next tab or the line's end.
  segmentEnd(dom, tab, nextTab, tabRect) {
    const range = document.createRange();
    range.setStartAfter(tab);
    if (nextTab) range.setEndBefore(nextTab);
    else range.setEnd(dom, dom.childNodes.length);
    let end = tabRect.right;
    for (const rect of range.getClientRects()) {
      if (rect.width > 0 && sameLine(rect, tabRect) && rect.right > end) end = rect.right;
    }
    return end;
  }

  // x of the first decimal separator after a tab, or null when there is none on the tab's line
  // before the next tab.
  separatorLeft(dom, tab, nextTab, tabRect, separator) {
    const walker = document.createTreeWalker(dom, NodeFilter.SHOW_TEXT);
    walker.currentNode = tab.lastChild ?? tab;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (nextTab && nextTab.contains(node)) return null;
      const at = node.data.indexOf(separator);
      if (at < 0) continue;
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + separator.length);
      const rect = range.getClientRects()[0];
      if (!rect || !sameLine(rect, tabRect)) return null;
      return rect.left;
    }
    return null;
  }

  // A tab's box: where it starts (before a line break it may have) and where its advance lies.
  measureTab(tab) {
    const rects = tab.getClientRects();
    if (!rects.length) {
      const rect = tab.getBoundingClientRect();
      return { start: rect, advance: rect };
    }
    return { start: rects[0], advance: rects[rects.length - 1] };
  }

  stopAfter(stops, x, defaultStep) {
    for (const stop of stops) if (stop.x > x + AT_STOP) return stop;
    if (defaultStep > 0) return { x: (Math.floor((x + AT_STOP) / defaultStep) + 1) * defaultStep, style: "left" };
    return null;
  }

  // The width that brings the text after a tab at x to the stop.
  widthTo(stop, x, textWidth, separatorOffset) {
    if (stop.style === "right") return stop.x - textWidth - x;
    if (stop.style === "center") return stop.x - textWidth / 2 - x;
    if (stop.style === "decimal") return stop.x - (separatorOffset ?? textWidth) - x;
    return stop.x - x;
  }

  // A paragraph's layout, in passes that only read (measure) and passes that only write, so
  // that all paragraphs of an update share each page layout the measurements force.
  paragraphJob(dom, attrs, firstTab) {
    const tabs = Array.from(dom.querySelectorAll("span[data-zr-tab]"));
    const count = tabs.length;
    if (!count) return null;
    this.stats.paragraphs++;
    return {
      dom,
      tabs,
      count,
      stops: normalizeTabStops(attrs.tabStops).map((s) => ({ x: s.position * PX_PER_PT, style: s.style })),
      bodyStart: (attrs.leftIndent || 0) * PX_PER_PT,
      lineStartLimit: Math.max(attrs.firstLineIndent || 0, attrs.leftIndent || 0) * PX_PER_PT + MOVED,
      style: getComputedStyle(dom),
      predicted: new Float64Array(count),
      widths: new Float64Array(count),
      broken: new Uint8Array(count),
      start: Math.min(firstTab, count - 1),
      passes: 0,
      // after a write: whether a measurement has to check that no line broke otherwise
      check: false,
      done: false,
    };
  }

  // Measures the paragraph and computes its tabs' widths; reads the page only.
  measureJob(job, defaultStep, separator) {
    const { dom, tabs, count, stops, style, predicted, widths, broken } = job;
    this.stats.passes++;
    job.passes++;
    const box = dom.getBoundingClientRect();
    const origin = box.left - px(style.marginLeft);
    const lineEnd = box.right - px(style.paddingRight) - px(style.borderRightWidth) - origin;
    const boxes = tabs.map((tab, j) => (j >= job.start ? this.measureTab(tab) : null));
    if (job.check) {
      // The result of the last pass: the first tab that does not start where it was computed
      // starts this pass; it is already where the tabs before it put it.
      let moved = -1;
      for (let j = job.start; j < count; j++) {
        if (Math.abs(boxes[j].start.left - origin - predicted[j]) > MOVED) {
          moved = j;
          break;
        }
      }
      job.check = false;
      if (moved < 0) {
        job.done = true;
        return;
      }
      job.start = moved;
    }
    const start = job.start;
    let x = boxes[start].start.left - origin;
    let oneLine = true;
    let settled = true;
    let lineGrowth = 0;
    for (let j = start; j < count; j++) {
      const here = boxes[j];
      if (j > start && !sameLine(here.start, boxes[j - 1].advance)) {
        x = here.start.left - origin;
        oneLine = false;
      }
      const next = j + 1 < count ? tabs[j + 1] : null;
      const textStart = here.advance.right;
      const textEnd =
        next && sameLine(boxes[j + 1].start, here.advance)
          ? boxes[j + 1].start.left
          : this.segmentEnd(dom, tabs[j], next, here.advance);
      const textWidth = Math.max(0, textEnd - textStart);
      const separatorOffset = () => {
        const at = this.separatorLeft(dom, tabs[j], next, here.advance, separator);
        return at === null ? null : at - textStart;
      };
      predicted[j] = x;
      broken[j] = 0;
      let stop = this.stopAfter(stops, x, defaultStep);
      let width = 0;
      if (stop && stop.x > lineEnd + MOVED && x > job.lineStartLimit) {
        // Beyond the line's end: the tab goes to the next line and advances from its start.
        broken[j] = 1;
        oneLine = false;
        x = job.bodyStart;
        stop = this.stopAfter(stops, x, defaultStep);
      }
      if (stop) {
        width = this.widthTo(stop, x, textWidth, stop.style === "decimal" ? separatorOffset() : null);
        // A stop out of reach even from the line's start: the tab fills the line.
        if (stop.x > lineEnd + MOVED) width = lineEnd - x;
      }
      width = Math.max(0, width);
      widths[j] = width;
      this.stats.tabs++;
      // A line ends where it ended before when its tabs together are as wide as they were
      // (and none changes lines): then no line of the paragraph can break otherwise.
      const key = this.widths.get(tabs[j].dataset.zrTab);
      const wasBroken = key !== undefined && key < 0;
      const oldWidth = key === undefined ? Number.NaN : wasBroken ? -key - 1 : key;
      if (broken[j] !== (wasBroken ? 1 : 0)) settled = false;
      else if (broken[j]) {
        // The line before ends in the tab's line break: it only has to hold what is before it.
        if (predicted[j] > lineEnd) settled = false;
        lineGrowth = 0;
      }
      lineGrowth += width - oldWidth;
      if (!next || !sameLine(boxes[j + 1].start, here.advance)) {
        if (!(Math.abs(lineGrowth) <= SAME_WIDTH)) settled = false;
        lineGrowth = 0;
      }
      x += width + textWidth;
    }
    // One line before and the text still ends inside it, or every line ends where it did: no
    // line can have broken otherwise. Each check fixes at least one more tab, so a paragraph
    // of n tabs takes at most n + 1 passes.
    job.check = !((oneLine && x <= lineEnd) || settled) && job.passes <= count;
    job.written = false;
  }

  // Writes what the last measurement computed; writes the page's style only.
  writeJob(job) {
    if (job.done || job.written) return;
    for (let j = job.start; j < job.count; j++) this.setTab(job.tabs[j].dataset.zrTab, job.widths[j], job.broken[j] === 1);
    job.written = true;
    if (!job.check) job.done = true;
  }

  // All paragraphs of an update: one measurement for all, then one write for all, repeated
  // for those whose lines may have broken otherwise.
  layoutJobs(jobs, defaultStep, separator) {
    let active = jobs;
    while (active.length) {
      for (const job of active) this.measureJob(job, defaultStep, separator);
      for (const job of active) this.writeJob(job);
      active = active.filter((job) => !job.done);
    }
  }
}

function inLaidOutBlock(view, pos) {
  return !!tabLayoutKey.getState(view.state)?.enabled && hasRulerAttributes(view.state.doc.resolve(pos).parent);
}

function stepOverTab(view, event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return false;
  const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
  if (!step) return false;
  const { selection, doc } = view.state;
  if (!(selection instanceof TextSelection)) return false;
  if (!event.shiftKey && !selection.empty) return false;
  const head = selection.head;
  const next = head + step;
  if (next < 0 || next > doc.content.size) return false;
  const [from, to] = step > 0 ? [head, next] : [next, head];
  if (doc.textBetween(from, to) !== "\t" || !inLaidOutBlock(view, head)) return false;
  const anchor = event.shiftKey ? selection.anchor : next;
  view.dispatch(view.state.tr.setSelection(TextSelection.create(doc, anchor, next)).scrollIntoView());
  return true;
}

function clickIntoTab(view, pos, event) {
  const { doc } = view.state;
  if (event.shiftKey || pos >= doc.content.size || doc.textBetween(pos, pos + 1) !== "\t") return false;
  if (!inLaidOutBlock(view, pos)) return false;
  const start = view.coordsAtPos(pos, -1);
  const end = view.coordsAtPos(pos + 1, -1);
  if (Math.abs(start.top - end.top) > 1 || event.clientX <= (start.left + end.left) / 2) return false;
  view.dispatch(view.state.tr.setSelection(TextSelection.create(doc, pos + 1)));
  return true;
}

// options.defTabPos: spacing of the default stops in twips (a number or a function returning
// one; the ruler plugin passes its ruler's); options.decimalSeparator or options.locale: the
// separator decimal tabs align on (a string or a function; "." when neither is given).
export function tabLayout(options = {}) {
  const prefix = `zt${++pluginCounter}-`;
  const plugin = new Plugin({
    key: tabLayoutKey,
    state: {
      init(_config, state) {
        const nextId = { value: 0 };
        // version counts the document changes; changes: where the last one changed it
        return { decorations: decorateDoc(state.doc, prefix, nextId), nextId, enabled: true, version: 0, changes: null };
      },
      apply(tr, value, _oldState, newState) {
        try {
          return applyTransaction(tr, value, newState);
        } catch (error) {
          // Decorations made afresh are always right; only slower.
          (options.onError ?? console.error)(error);
          return value.enabled ? { ...value, decorations: decorateDoc(newState.doc, prefix, value.nextId) } : value;
        }
      },
    },
    props: {
      // A selected tab shows its room selected: the browser paints no selection over the
      // generated content that makes the room.
      decorations(state) {
        const { decorations } = tabLayoutKey.getState(state);
        const { from, to, empty } = state.selection;
        if (empty) return decorations;
        const selected = decorations
          .find(from, to)
          .filter((deco) => deco.from >= from && deco.to <= to)
          .map((deco) => Decoration.inline(deco.from, deco.to, { class: "zr-tab-selected" }));
        return selected.length ? decorations.add(state.doc, selected) : decorations;
      },
      // The cursor steps over a tab with one key press: the browser would stop once more at
      // the tab's end while the cursor is still before it.
      handleKeyDown(view, event) {
        try {
          return stepOverTab(view, event);
        } catch (error) {
          (options.onError ?? console.error)(error);
          return false;
        }
      },
      // A click into a tab's room puts the cursor on its nearer side, as in a word processor
      // (the browser would always put it before the tab).
      handleClick(view, pos, event) {
        try {
          return clickIntoTab(view, pos, event);
        } catch (error) {
          (options.onError ?? console.error)(error);
          return false;
        }
      },
    },
    view(view) {
      return new TabLayoutView(view, options);
    },
  });

  function applyTransaction(tr, value, newState) {
    const meta = tr.getMeta(tabLayoutKey);
    let { decorations, enabled } = value;
    if (meta && typeof meta.enabled === "boolean" && meta.enabled !== enabled) {
      enabled = meta.enabled;
      decorations = enabled ? decorateDoc(newState.doc, prefix, value.nextId) : DecorationSet.empty;
      return { ...value, decorations, enabled };
    }
    if (!tr.docChanged) return value;
    const changes = changedRanges(tr);
    if (!enabled) return { ...value, version: value.version + 1, changes };
    decorations = decorations.map(tr.mapping, tr.doc);
    const doc = newState.doc;
    const seen = new Set();
    for (const [from, to] of changes) {
      doc.nodesBetween(Math.max(0, from), Math.min(doc.content.size, to), (node, pos) => {
        if (!node.isTextblock) return true;
        if (!seen.has(pos)) {
          seen.add(pos);
          decorations = rebuildBlock(decorations, doc, node, pos, value.nextId, prefix);
        }
        return false;
      });
    }
    return { ...value, decorations, version: value.version + 1, changes };
  }
  return plugin;
}

// Turns the layout on or off (off: tab characters show as the browser draws them).
export function setTabLayoutEnabled(view, enabled) {
  view.dispatch(view.state.tr.setMeta(tabLayoutKey, { enabled }));
}

// Lays every paragraph out again, as after a change of the fonts or the default stops.
export function relayoutTabs(view) {
  layoutViews.get(view)?.invalidate();
}

// Counters of the layout work done in a view, for tests and benchmarks.
export function tabLayoutStats(view) {
  const layout = layoutViews.get(view);
  return layout ? { ...layout.stats, rules: layout.rules.size } : null;
}
