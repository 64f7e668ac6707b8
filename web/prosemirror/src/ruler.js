// SPDX-License-Identifier: MIT
// A <zirv-ruler> that shows and edits the indents and tab stops of the paragraph at the
// selection.
//
// The ruler follows the selection's first paragraph: its indents, its stops and the place of
// its container (the editor's content box for top-level paragraphs) as leftOffset and
// rulerWidth. An edit on the ruler changes every selected paragraph in one transaction, one
// undo step. While a drag lasts its values are shown (indents and tab layout) through a plugin
// state beside the document, and a dotted guide line stands over the text at the dragged
// position; a drag cancelled with Escape leaves the document as it was.
import { Plugin } from "prosemirror-state";
import { closeHistory } from "prosemirror-history";
import { Decoration, DecorationSet } from "prosemirror-view";
import { previewKey, previewOf } from "./preview.js";
import { hasRulerAttributes, indentStyle, normalizeTabStops } from "./schema.js";
import { relayoutTabs } from "./layout.js";

// The ruler's pixels are CSS pixels: 1440 twips to the inch over 96 pixels to the inch.
const CSS_TWIPS_PER_PIXEL = 1440 / 96;
let previewCounter = 0;

// The selected textblocks that carry the ruler's attributes, in document order.
export function selectedParagraphs(state) {
  const { from, to, $from } = state.selection;
  const out = [];
  state.doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isTextblock) return true;
    if (hasRulerAttributes(node)) out.push({ node, pos });
    return false;
  });
  if (!out.length) {
    for (let depth = $from.depth; depth > 0; depth--) {
      const node = $from.node(depth);
      if (node.isTextblock && hasRulerAttributes(node)) {
        out.push({ node, pos: $from.before(depth) });
        break;
      }
    }
  }
  return out;
}

// The ruler's form of the indents (rich-edit mode: the first line from the zero point, the body
// from the first line, the right indent) and back, as positions from the zero point.
function rulerIndentsOf(attrs) {
  const first = Math.round(attrs.firstLineIndent || 0);
  return {
    firstIndent: first,
    leftIndent: Math.round(attrs.leftIndent || 0) - first,
    rightIndent: Math.round(attrs.rightIndent || 0),
  };
}

function positionsOf(indents) {
  return {
    first: indents.firstIndent,
    body: indents.firstIndent + indents.leftIndent,
    right: indents.rightIndent,
  };
}

function rulerStopsOf(attrs) {
  return normalizeTabStops(attrs.tabStops).map((s) => ({ position: Math.round(s.position), style: s.style }));
}

function sameStops(a, b) {
  return a.length === b.length && a.every((s, i) => s.position === b[i].position && s.style === b[i].style);
}

function sameIndents(a, b) {
  return a.firstIndent === b.firstIndent && a.leftIndent === b.leftIndent && a.rightIndent === b.rightIndent;
}

// Only what the edit moved is written; each paragraph keeps the rest of its own indents. A move
// of the left marker takes the first line along, so the paragraph's own first-line offset stays.
export function movedIndents(attrs, before, after) {
  const body = after.body !== before.body ? after.body : attrs.leftIndent;
  let first;
  if (after.first - after.body !== before.first - before.body) {
    first = after.first !== before.first ? after.first : attrs.firstLineIndent;
  } else {
    first = body + (attrs.firstLineIndent - attrs.leftIndent);
  }
  const right = after.right !== before.right ? after.right : attrs.rightIndent;
  return { firstLineIndent: first, leftIndent: body, rightIndent: right };
}

// The paragraph's stops after a ruler edit: each of the ruler's stops that the paragraph has (the
// same whole points and, where styles count, the same style) keeps the paragraph's exact
// position and style; the others are new or moved, and take the ruler's style, or, while the
// ruler shows no styles, the style of the stop the drag moved.
export function mergeStops(paragraphStops, rulerStops, stylesCount, movedStyle = "left") {
  const pool = normalizeTabStops(paragraphStops).map((stop) => ({ stop, used: false }));
  const out = [];
  for (const stop of rulerStops) {
    const match = pool.find(
      (entry) => !entry.used && Math.round(entry.stop.position) === stop.position && (!stylesCount || entry.stop.style === stop.style),
    );
    if (match) {
      match.used = true;
      out.push({ ...match.stop });
    } else {
      out.push({ position: stop.position, style: stylesCount ? stop.style : movedStyle });
    }
  }
  return normalizeTabStops(out);
}

function px(value) {
  return Number.parseFloat(value) || 0;
}

class RulerView {
  constructor(view, options) {
    this.view = view;
    this.options = options;
    this.ruler = options.ruler;
    this.shownIndents = null;
    this.shownStops = null;
    this.geometry = null;
    this.drag = null;
    this.guide = null;
    this.destroyed = false;
    this.mount();
    // The binding speaks points and CSS pixels: the ruler's rich-edit mode.
    this.ruler.useRichEdit = true;
    this.ruler.twipsPerPixel = CSS_TWIPS_PER_PIXEL;
    this.previewId = ++previewCounter;
    this.previewRules = [];
    this.sheet = new CSSStyleSheet();
    this.root = view.root;
    this.root.adoptedStyleSheets = [...this.root.adoptedStyleSheets, this.sheet];
    this.listeners = {
      indentschanging: (e) => this.onIndentsChanging(e.detail),
      tabmoving: (e) => this.onTabMoving(e.detail),
      tabremoving: (e) => this.onTabRemoving(e.detail),
      indentschange: (e) => this.onIndentsChange(e.detail),
      tabschange: (e) => this.onTabsChange(e.detail),
      dragfinished: () => this.endDrag(),
      dragcancelled: () => this.endDrag(),
    };
    for (const [type, listener] of Object.entries(this.listeners)) {
      const guarded = (event) => this.guarded(() => listener(event));
      this.listeners[type] = guarded;
      this.ruler.addEventListener(type, guarded);
    }
    this.resizeObserver = new ResizeObserver(() => this.guarded(() => this.sync(true)));
    this.resizeObserver.observe(view.dom);
    // The element drops the styles of stops written while styles are off: once they are turned
    // on, the paragraph's stops are written again.
    this.attributeObserver = new MutationObserver(() => this.guarded(() => this.sync(true)));
    this.attributeObserver.observe(this.ruler, { attributes: true, attributeFilter: ["enable-tab-styles"] });
    Promise.resolve(this.ruler.ready)
      .then(() => {
        if (this.destroyed) return;
        this.guarded(() => {
          // The ruler's default stops are known now.
          relayoutTabs(this.view);
          this.sync(true);
          options.onReady?.(this.view);
        });
      })
      .catch((error) => this.report(error));
    this.guarded(() => this.sync());
  }

  report(error) {
    (this.options.onError ?? console.error)(error);
  }

  guarded(run) {
    try {
      run();
    } catch (error) {
      this.report(error);
    }
  }

  mount() {
    if (this.ruler.isConnected) return;
    const { mount } = this.options;
    if (typeof mount === "function") mount(this.ruler, this.view);
    else if (mount) mount.appendChild(this.ruler);
    else if (this.view.dom.parentNode) this.view.dom.parentNode.insertBefore(this.ruler, this.view.dom);
  }

  update(view) {
    this.view = view;
    this.guarded(() => {
      this.mount();
      if (!this.drag) this.sync();
    });
  }

  destroy() {
    this.destroyed = true;
    for (const [type, listener] of Object.entries(this.listeners)) this.ruler.removeEventListener(type, listener);
    this.resizeObserver.disconnect();
    this.attributeObserver.disconnect();
    this.root.adoptedStyleSheets = this.root.adoptedStyleSheets.filter((s) => s !== this.sheet);
    this.hideGuide();
    this.guide?.remove();
    if (this.options.ownsRuler && this.ruler.parentNode) this.ruler.remove();
  }

  // The ruler shows the paragraph at the selection; host writes fire no change events.
  sync(force = false) {
    if (this.drag) return;
    const [first] = selectedParagraphs(this.view.state);
    if (!first) return;
    const indents = rulerIndentsOf(first.node.attrs);
    const stops = rulerStopsOf(first.node.attrs);
    if (force || !this.shownIndents || !sameIndents(indents, this.shownIndents)) {
      this.ruler.indents = indents;
      this.shownIndents = indents;
    }
    if (force || !this.shownStops || !sameStops(stops, this.shownStops)) {
      this.ruler.tabStops = stops;
      this.shownStops = stops;
    }
    this.syncGeometry(first.pos, force);
  }

  // leftOffset: the container's content-box left edge from the ruler's left border edge;
  // rulerWidth: the container's content width. Both in whole CSS pixels.
  syncGeometry(pos, force) {
    const dom = this.view.nodeDOM(pos);
    if (!dom || dom.nodeType !== 1 || !this.ruler.isConnected) return;
    // Measured again only for another paragraph, other indents or a resize: typing moves
    // neither edge.
    const attrs = this.view.state.doc.nodeAt(pos)?.attrs;
    if (!force && this.measured && this.measured.dom === dom && this.measured.attrs === attrs) return;
    this.measured = { dom, attrs };
    const style = getComputedStyle(dom);
    const box = dom.getBoundingClientRect();
    const rulerBox = this.ruler.getBoundingClientRect();
    const left = box.left - px(style.marginLeft);
    const width = box.width + px(style.marginLeft) + px(style.marginRight);
    const geometry = { leftOffset: Math.round(left - rulerBox.left), rulerWidth: Math.round(width) };
    if (!force && this.geometry && this.geometry.leftOffset === geometry.leftOffset && this.geometry.rulerWidth === geometry.rulerWidth) return;
    this.geometry = geometry;
    this.ruler.leftOffset = geometry.leftOffset;
    this.ruler.rulerWidth = geometry.rulerWidth;
  }

  startDrag() {
    if (this.drag) return this.drag;
    const paragraphs = selectedParagraphs(this.view.state);
    this.drag = { paragraphs, shownStops: this.shownStops ?? [], index: -1, marker: null };
    return this.drag;
  }

  // The drag's values over the selected paragraphs: their indent rules first, so that the
  // layout, which runs in the same update, measures the paragraphs as they will look.
  showPreview(attrsAt) {
    const drag = this.drag;
    const positions = drag.paragraphs.map((p) => p.pos);
    const current = previewOf(this.view.state);
    const merged = (node) => ({ ...(current?.attrsAt ? current.attrsAt(node) : {}), ...attrsAt(node) });
    const { doc } = this.view.state;
    positions.forEach((pos, index) => {
      const node = doc.nodeAt(pos);
      if (node) this.previewRule(index, { ...node.attrs, ...merged(node) });
    });
    const preview = { id: this.previewId, positions, attrsAt: merged };
    this.view.dispatch(this.view.state.tr.setMeta(previewKey, preview).setMeta("addToHistory", false));
  }

  previewRule(index, attrs) {
    const selector = `.zr-preview-${this.previewId}-${index}`;
    const text = `margin-left: ${attrs.leftIndent}pt !important; text-indent: ${attrs.firstLineIndent - attrs.leftIndent}pt !important; margin-right: ${attrs.rightIndent}pt !important;`;
    let rule = this.previewRules[index];
    if (!rule) {
      const at = this.sheet.cssRules.length;
      this.sheet.insertRule(`${selector} {}`, at);
      rule = this.sheet.cssRules[at];
      this.previewRules[index] = rule;
    }
    if (rule.style.cssText !== text) rule.style.cssText = text;
  }

  onIndentsChanging(detail) {
    const drag = this.startDrag();
    const before = positionsOf(this.shownIndents ?? detail);
    const now = positionsOf(detail);
    this.showPreview((node) => movedIndents(node.attrs, before, now));
    if (now.body !== before.body) drag.marker = "body";
    else if (now.first !== before.first) drag.marker = "first";
    else if (now.right !== before.right) drag.marker = "right";
    if (drag.marker === "body") this.showGuideAtPosition(now.body);
    else if (drag.marker === "first") this.showGuideAtPosition(now.first);
    else if (drag.marker === "right") this.showGuideAtRightEdge();
  }

  stylesCount() {
    return !!this.ruler.enableTabStyles;
  }

  // The style the dragged stop has in the paragraph the ruler shows.
  movedStyle() {
    const drag = this.drag;
    const shown = drag && drag.index >= 0 ? drag.shownStops[drag.index] : null;
    return shown ? shown.style : this.stylesCount() ? this.ruler.newTabStyle || "left" : "left";
  }

  // The ruler's stops as the drag has them now (it keeps the dragged stop at its index).
  liveStops(change) {
    const stops = (this.ruler.tabStops ?? []).map((s) => ({ ...s }));
    change(stops);
    const stylesCount = this.stylesCount();
    const movedStyle = this.movedStyle();
    this.showPreview((node) => ({ tabStops: mergeStops(node.attrs.tabStops, stops, stylesCount, movedStyle) }));
  }

  onTabMoving({ index, position }) {
    const drag = this.startDrag();
    drag.index = index;
    this.liveStops((stops) => {
      if (index >= 0 && index < stops.length) stops[index].position = position;
      else stops.push({ position, style: this.stylesCount() ? this.ruler.newTabStyle || "left" : "left" });
    });
    this.showGuideAtPosition(position);
  }

  onTabRemoving({ index }) {
    const drag = this.startDrag();
    drag.index = index;
    this.liveStops((stops) => {
      if (index >= 0 && index < stops.length) stops.splice(index, 1);
    });
    this.hideGuide();
  }

  // One transaction over the selected paragraphs; it also ends the drag's preview.
  commit(write) {
    const { state } = this.view;
    const tr = state.tr;
    for (const { node, pos } of selectedParagraphs(state)) {
      const attrs = { ...node.attrs, ...write(node.attrs) };
      tr.setNodeMarkup(pos, undefined, attrs);
    }
    if (previewOf(state)) tr.setMeta(previewKey, null);
    this.drag = null;
    this.hideGuide();
    if (!tr.docChanged && !previewOf(state)) return;
    // The edit is an undo step of its own: typing just before or after it is not joined to it.
    this.view.dispatch(closeHistory(tr));
    this.view.dispatch(closeHistory(this.view.state.tr));
  }

  onIndentsChange(detail) {
    const before = positionsOf(this.shownIndents ?? detail);
    const after = positionsOf(detail);
    this.commit((attrs) => movedIndents(attrs, before, after));
  }

  onTabsChange(detail) {
    const stops = detail.tabStops;
    const stylesCount = this.stylesCount();
    const movedStyle = this.drag ? this.movedStyle() : "left";
    this.commit((attrs) => ({ tabStops: mergeStops(attrs.tabStops, stops, stylesCount, movedStyle) }));
  }

  endDrag() {
    this.drag = null;
    this.hideGuide();
    if (previewOf(this.view.state)) this.view.dispatch(this.view.state.tr.setMeta(previewKey, null));
    this.sync(true);
  }

  showGuideAtPosition(position) {
    if (typeof this.ruler.positionToX !== "function") return;
    const x = this.ruler.getBoundingClientRect().left + this.ruler.positionToX(position);
    this.placeGuide(x);
  }

  // The right indent's line stands at the previewed paragraph's right edge.
  showGuideAtRightEdge() {
    const [first] = this.drag?.paragraphs ?? [];
    const dom = first && this.view.nodeDOM(first.pos);
    if (!dom || dom.nodeType !== 1) return;
    const style = getComputedStyle(dom);
    this.placeGuide(dom.getBoundingClientRect().right - px(style.paddingRight) - px(style.borderRightWidth));
  }

  placeGuide(x) {
    if (this.options.guideLine === false) return;
    if (!this.guide) {
      const guide = document.createElement("div");
      guide.className = "zr-guide";
      guide.setAttribute("aria-hidden", "true");
      Object.assign(guide.style, {
        position: "fixed",
        width: "0",
        borderLeft: "1px dotted currentColor",
        pointerEvents: "none",
        zIndex: "2147483647",
      });
      (this.options.guideParent ?? document.body).appendChild(guide);
      this.guide = guide;
    }
    const box = this.view.dom.getBoundingClientRect();
    Object.assign(this.guide.style, {
      display: "block",
      left: `${Math.round(x)}px`,
      top: `${box.top}px`,
      height: `${box.height}px`,
    });
  }

  hideGuide() {
    if (this.guide) this.guide.style.display = "none";
  }
}

// options.ruler: the <zirv-ruler> to use (created when absent, and removed with the view; the
// host imports the element's module); one plugin, one ruler, one view. The plugin keeps the
// ruler in rich-edit mode (points) with 15 twips to the CSS pixel. options.mount: where a
// created ruler goes (an element to append to, or a function), before the editor by default;
// options.guideLine: false for no guide line.
export function rulerPlugin(options = {}) {
  const ownsRuler = options.ownsRuler ?? !options.ruler;
  const ruler = options.ruler ?? document.createElement("zirv-ruler");
  return new Plugin({
    key: previewKey,
    state: {
      init: () => null,
      apply(tr, value) {
        const meta = tr.getMeta(previewKey);
        if (meta !== undefined) return meta;
        if (!value || !tr.docChanged) return value;
        // A document change during a drag (another user's, a script's) moves the paragraphs.
        const positions = value.positions.map((p) => tr.mapping.map(p));
        return { ...value, positions };
      },
    },
    props: {
      // The indents a drag shows, through classes whose rules the plugin view writes. (A style
      // attribute of a node decoration would, when removed, take the node's own margins along.)
      decorations(state) {
        const preview = previewOf(state);
        if (!preview) return null;
        const decorations = [];
        preview.positions.forEach((pos, index) => {
          const node = state.doc.nodeAt(pos);
          if (!node || !hasRulerAttributes(node)) return;
          decorations.push(Decoration.node(pos, pos + node.nodeSize, { class: `zr-preview-${preview.id}-${index}` }));
        });
        return DecorationSet.create(state.doc, decorations);
      },
    },
    view(view) {
      return new RulerView(view, { ...options, ruler, ownsRuler });
    },
  });
}

export { indentStyle };
