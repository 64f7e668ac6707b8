// SPDX-License-Identifier: MIT
// A ruler on a headless host, as every ruler test starts.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/ZirvRul01.h>
#include "ZirvRulState.h"

namespace zirv {

// Google Test finds this overload by argument-dependent lookup, so it belongs in the namespace of
// the type it prints.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TIndents& i, std::ostream* os) {
  *os << "{" << i.LeftIndent << ", " << i.RightIndent << ", " << i.FirstIndent << "}";
}

class RulerTest : public ::testing::Test {
 protected:
  // The invalidate count is reset last, so that a test counts only what it causes itself.
  explicit RulerTest(Integer ClientWidth = 500) : host(ruler) {
    host.SetClientWidth(ClientWidth);
    host.ResetInvalidateCount();
  }

  TZirvRulerInspector State() const { return TZirvRulerInspector{ruler}; }

  // Must stay declared before host, which is constructed from it and is destroyed first.
  TZirvRuler ruler{nullptr};
  THeadlessHost host;
};

}  // namespace zirv
