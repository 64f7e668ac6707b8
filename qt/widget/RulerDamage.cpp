// SPDX-License-Identifier: MIT
#include "RulerDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zirv::qt {

namespace {

using zirv::Integer;

// Spans closer than this are painted as one: each span costs a walk of the whole paint (clipped)
// besides its pixels, and a few dozen columns cost less than a walk.
constexpr int kJoinGap = 96;
// More spans than this (a list changed all over) are painted as their hull.
constexpr std::size_t kMaxSpans = 4;

}  // namespace

bool RulerDamage::compare(const zirv::TZirvRuler& ruler, const Surface& surface) {
  // Whatever bounded an earlier comparison no longer holds: a layout changed and changed back
  // (the binding's geometry while the document is laid out again) would otherwise meet the cache
  // below with no spans left.
  if (!m_known || !(surface == m_surface) || !(ruler.PaintLayout() == m_layout)) {
    m_spans.clear();
    m_compared.valid = false;
    return false;
  }
  try {
    const zirv::TZirvRuler::TMarkerColumns markers = ruler.MarkerColumns();
    const std::uint64_t tabsChange = ruler.GetTabList().ChangeCount();
    if (m_compared.valid && markers == m_compared.markers && tabsChange == m_compared.tabsChange)
      return true;
    m_compared.valid = false;
    m_spans.clear();
    for (const auto member :
         {&zirv::TZirvRuler::TMarkerColumns::First, &zirv::TZirvRuler::TMarkerColumns::Left,
          &zirv::TZirvRuler::TMarkerColumns::Right}) {
      if (markers.*member == m_markers.*member) continue;
      damage(m_markers.*member);
      damage(markers.*member);
    }
    // An unchanged list shows as it was read (the layout being the same).
    if (tabsChange != m_tabsChange) compareTabs(ruler);
    mergeSpans();
    m_compared = Compared{true, markers, tabsChange};
  } catch (...) {
    m_spans.clear();
    m_compared.valid = false;
    return false;
  }
  return true;
}

// The entries walked side by side: a pair that reads the same is the same glyph (the layout being
// the same), an entry taken out or put in (a tab dragged past others and sorted in again, one
// dragged off) shifts the rest by one without damaging it; anything else damages both.
void RulerDamage::compareTabs(const zirv::TZirvRuler& ruler) {
  const zirv::TStringList& list = ruler.GetTabList();
  const auto shown = static_cast<Integer>(m_tabs.size());
  const Integer now = list.Count();
  const auto at = [this](Integer i) -> const Tab& { return m_tabs[static_cast<std::size_t>(i)]; };
  Integer i = 0;
  Integer j = 0;
  while (i < shown || j < now) {
    if (i < shown && j < now && at(i).sameEntry(list, j)) {
      ++i;
      ++j;
    } else if (i + 1 < shown && j < now && at(i + 1).sameEntry(list, j)) {
      damage(at(i++).columns);
    } else if (i < shown && j + 1 < now && at(i).sameEntry(list, j + 1)) {
      damage(ruler.TabGlyphColumns(j++));
    } else {
      if (i < shown) damage(at(i++).columns);
      if (j < now) damage(ruler.TabGlyphColumns(j++));
    }
  }
}

// At a ratio that is not whole a one-pixel line, round(ratio) device pixels thick, can reach a
// device pixel into the next column (zirv::QtCanvas): that column is damaged too. The buffer's
// last device column can show a logical column past the client width (the widget's half device
// column, which Qt gives to the widget on the left): a glyph there damages the last client
// column, whose paint runs to the buffer's edge.
void RulerDamage::damage(const zirv::TRect& columns) {
  const std::int64_t margin = m_surface.ratio == std::floor(m_surface.ratio) ? 0 : 1;
  const int left = std::max<Integer>(columns.Left, 0);
  const int right = static_cast<int>(std::min<std::int64_t>(columns.Right + margin, m_shown));
  if (left < right) m_spans.push_back(Span{std::min(left, m_width - 1), std::min(right, m_width)});
}

void RulerDamage::mergeSpans() {
  if (m_spans.empty()) return;
  std::sort(m_spans.begin(), m_spans.end(),
            [](const Span& a, const Span& b) { return a.left < b.left; });
  std::size_t last = 0;
  for (std::size_t k = 1; k < m_spans.size(); ++k) {
    if (m_spans[k].left <= m_spans[last].right + kJoinGap)
      m_spans[last].right = std::max(m_spans[last].right, m_spans[k].right);
    else
      m_spans[++last] = m_spans[k];
  }
  m_spans.resize(last + 1);
  if (m_spans.size() > kMaxSpans) {
    m_spans.front().right = m_spans.back().right;
    m_spans.resize(1);
  }
}

// The list is read again only where it changed since it was last read.
void RulerDamage::adopt(const zirv::TZirvRuler& ruler, const Surface& surface) {
  const zirv::TZirvRuler::TPaintLayout layout = ruler.PaintLayout();
  const bool sameLayout = m_known && surface == m_surface && layout == m_layout;
  m_known = false;
  m_compared.valid = false;
  try {
    m_markers = ruler.MarkerColumns();
    const zirv::TStringList& list = ruler.GetTabList();
    if (!sameLayout || list.ChangeCount() != m_tabsChange) readTabs(ruler, sameLayout);
    m_tabsChange = list.ChangeCount();
  } catch (...) {
    return;
  }
  m_surface = surface;
  m_layout = layout;
  m_width = layout.ClientWidth;
  // The logical columns with a device column in the buffer: the canvas's clip.
  m_shown = static_cast<int>(std::ceil(surface.device.width() / surface.ratio));
  m_known = true;
}

// Entries that read as they did keep their columns while the layout stays; the others are read.
void RulerDamage::readTabs(const zirv::TZirvRuler& ruler, bool sameLayout) {
  const zirv::TStringList& list = ruler.GetTabList();
  if (sameLayout) followShift(ruler);
  const auto count = static_cast<std::size_t>(list.Count());
  const std::size_t kept = sameLayout ? std::min(count, m_tabs.size()) : 0;
  m_tabs.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    Tab& tab = m_tabs[k];
    const auto index = static_cast<Integer>(k);
    if (k < kept && tab.sameEntry(list, index)) continue;
    read(tab, ruler, index);
  }
}

void RulerDamage::read(Tab& tab, const zirv::TZirvRuler& ruler, Integer index) {
  const zirv::TStringList& list = ruler.GetTabList();
  tab.text = list.Get(index);
  tab.slot = list.GetObject(index);
  tab.columns = ruler.TabGlyphColumns(index);
}

// From the first entry that differs: when the shown entries after it are the list's from the same
// place on, one went; when it is the list's next one, one came, and it is read here. The walk
// after it still compares every entry, so a wrong guess only costs reading them again.
void RulerDamage::followShift(const zirv::TZirvRuler& ruler) {
  const zirv::TStringList& list = ruler.GetTabList();
  const auto now = static_cast<std::size_t>(list.Count());
  const std::size_t shown = m_tabs.size();
  if (now + 1 != shown && now != shown + 1) return;
  std::size_t k = 0;
  while (k < std::min(now, shown) && m_tabs[k].sameEntry(list, static_cast<Integer>(k)))
    ++k;
  const auto at = m_tabs.begin() + static_cast<std::ptrdiff_t>(k);
  if (now + 1 == shown) {
    if (k + 1 < shown && m_tabs[k + 1].sameEntry(list, static_cast<Integer>(k))) m_tabs.erase(at);
  } else if (k < shown && m_tabs[k].sameEntry(list, static_cast<Integer>(k + 1))) {
    read(*m_tabs.insert(at, Tab{}), ruler, static_cast<Integer>(k));
  }
}

}  // namespace zirv::qt
