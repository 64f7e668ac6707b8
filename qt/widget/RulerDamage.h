// SPDX-License-Identifier: MIT
// RulerDamage: which columns of the widget's back buffer no longer show the ruler as it is.
//
// The core asks for a repaint without saying of what. The buffer was painted from a state of the
// ruler that is kept here: the layout that shapes the whole picture (scale, offsets, width,
// units, sizes), the surface it was painted on (device size, ratio, palette) and the columns of
// the parts that move on their own, the three markers and every tab glyph. Compared with the
// ruler now, a changed marker or tab stop damages the columns it covered and the columns it
// covers; anything else that changed, or a tab entry that does not read, damages everything.
#pragma once

#include <QSize>
#include <QtGlobal>
#include <cstdint>
#include <string>
#include <vector>

#include <ZirvRuler/ZirvRul01.h>

namespace zirv::qt {

class RulerDamage {
 public:
  // What the buffer was painted on besides the ruler's own state.
  struct Surface {
    QSize device;
    qreal ratio = 1;
    qint64 palette = 0;
    friend bool operator==(const Surface&, const Surface&) = default;
  };
  // Columns Left..Right-1 of the client area.
  struct Span {
    int left = 0;
    int right = 0;
  };

  // Compares Ruler, to be painted on Surface, with what the buffer shows. False when the change
  // cannot be bounded (or nothing was painted yet): then everything is to be repainted. True
  // otherwise, with the damaged columns in spans(), in order, apart from each other and inside
  // the client area (none when nothing changed). Never throws. The paint compares again what
  // the repaint request compared: a ruler that did not change in between is not walked again.
  bool compare(const zirv::TZirvRuler& ruler, const Surface& surface);
  const std::vector<Span>& spans() const { return m_spans; }

  // The buffer now shows Ruler as it is, on Surface. Never throws: a state it cannot read is
  // forgotten, so that the next comparison repaints everything.
  void adopt(const zirv::TZirvRuler& ruler, const Surface& surface);
  // Nothing shown is known any more.
  void forget() {
    m_known = false;
    m_compared.valid = false;
  }

 private:
  struct Tab {
    std::string text;
    zirv::TObjectSlot slot = 0;
    zirv::TRect columns;
    bool sameEntry(const zirv::TStringList& list, zirv::Integer index) const {
      return slot == list.GetObject(index) && text == list.Get(index);
    }
  };

  // The ruler's state at the last comparison that bounded the change, while nothing was adopted
  // since: the same state damages the same spans.
  struct Compared {
    bool valid = false;
    zirv::TZirvRuler::TMarkerColumns markers;
    std::uint64_t tabsChange = 0;
  };

  void compareTabs(const zirv::TZirvRuler& ruler);
  void readTabs(const zirv::TZirvRuler& ruler, bool sameLayout);
  // Keeps what the entries one place further on or back still say when the list lost or gained
  // one entry (a tab dragged off, a new tab): only the entries that changed are read again.
  void followShift(const zirv::TZirvRuler& ruler);
  static void read(Tab& tab, const zirv::TZirvRuler& ruler, zirv::Integer index);
  void damage(const zirv::TRect& columns);
  void mergeSpans();

  bool m_known = false;
  Surface m_surface;
  zirv::TZirvRuler::TPaintLayout m_layout;
  zirv::TZirvRuler::TMarkerColumns m_markers;
  std::vector<Tab> m_tabs;
  std::uint64_t m_tabsChange = 0;  // the list's change count when m_tabs was read
  Compared m_compared;
  int m_width = 0;
  int m_shown = 0;  // columns 0..m_shown-1 show in the buffer, a part of the last one at least
  std::vector<Span> m_spans;
};

}  // namespace zirv::qt
