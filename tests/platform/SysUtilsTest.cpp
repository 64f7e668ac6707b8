// SPDX-License-Identifier: MIT
#include <ZirvRuler/SysUtils.h>

#include <gtest/gtest.h>

#include <ZirvRuler/Int32.h>

namespace zirv {
namespace {

// Checks conversion between 32-bit integers and text, and the integer arithmetic around it:
// scaling, wrapping, division and rounding. Most tests compare single calls or small tables with
// worked results, chosen mainly at the ends of the range and next to rounding boundaries. Div is
// first checked by itself and then serves as the reference for TDivider over a wide sweep.
TEST(IntToHex, WritesTheThirtyTwoBitPatternInUpperCase) {
  EXPECT_EQ(IntToHex(720, 8), "000002D0");
  EXPECT_EQ(IntToHex(-100, 8), "FFFFFF9C");
  EXPECT_EQ(IntToHex(INT32_MIN, 8), "80000000");
  EXPECT_EQ(IntToHex(0xABC, 2), "ABC");  // never cut below the value's own digits
}

TEST(StrToInt, ReadsDecimalAndDollarHexadecimal) {
  struct Case {
    const char* text;
    Integer value;
  };
  // After a dollar sign the digits are a bit pattern, so $FFFFFF9C reads back as the -100 that
  // IntToHex wrote. Leading zeros may take the text past eight digits.
  for (const Case& c :
       {Case{"0", 0}, Case{"-20", -20}, Case{"+7", 7}, Case{"2147483647", INT32_MAX},
        Case{"-2147483648", INT32_MIN}, Case{"$000002D0", 720}, Case{"$FFFFFF9C", -100},
        Case{"$ffffff9c", -100}, Case{"$0000000080000000", INT32_MIN}}) {
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  }
}

TEST(StrToInt, RefusesWhatIsNotANumberNamingTheText) {
  // Includes the first decimal beyond each end of the range and $100000000, which needs 33 bits.
  for (const char* text :
       {"", "-", "$", "12a", " 1", "2147483648", "-2147483649", "$100000000", "$G0", "0x10"}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      // The quotes give even the empty text something to look for: two quotes side by side.
      EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos)
          << e.what();
    }
  }
}

TEST(MulDiv, RoundsAHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(567, 1, 4), 142);  // 141.75
  EXPECT_EQ(MulDiv(567, 2, 4), 284);  // 283.5
  EXPECT_EQ(MulDiv(567, 3, 4), 425);  // 425.25
  // -283.5 goes to -284, so a half moves away from zero on both sides.
  EXPECT_EQ(MulDiv(-567, 2, 4), -284);
  EXPECT_EQ(MulDiv(1440, 7, 8), 1260);
  // A zero divisor gives -1, which is also a possible true quotient.
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(INT32_MAX, 4, 1), -1);  // does not fit
}

TEST(Int32, WrapsWithoutOverflowAndTruncatesTowardZero) {
  EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
  // The product is 0x9FFFFFFEC; its low 32 bits are 0xFFFFFFEC, or -20.
  EXPECT_EQ(WrapMul(0x7FFFFFFF, 20), static_cast<Integer>(0xFFFFFFEC));
  EXPECT_EQ(WrapNeg(INT32_MIN), INT32_MIN);
  EXPECT_EQ(Div(29, 15), 1);
  EXPECT_EQ(Div(-7, 15), 0);
  EXPECT_EQ(Div(-20, 15), -1);
  // The true quotient, 2147483648, does not fit and wraps; the plain C++ division would be
  // undefined.
  EXPECT_EQ(Div(INT32_MIN, -1), INT32_MIN);
}

TEST(Int32, TheDividerTruncatesTowardZeroLikeDiv) {
  struct Case {
    Integer A;
    Integer B;
    Integer Quotient;
  };
  for (const Case c :
       {Case{29, 15, 1}, Case{30, 15, 2}, Case{-14, 15, 0}, Case{-15, 15, -1}, Case{-16, 15, -1},
        Case{1439, 1440, 0}, Case{-1440, 1440, -1}, Case{INT32_MAX, 1, INT32_MAX},
        Case{INT32_MIN, 1, INT32_MIN}, Case{INT32_MAX, 15, 143165576},
        Case{INT32_MIN, 15, -143165576}, Case{INT32_MAX, INT32_MAX, 1},
        Case{INT32_MAX - 1, INT32_MAX, 0}, Case{INT32_MIN, INT32_MAX, -1},
        Case{INT32_MIN + 1, INT32_MAX, -1}, Case{-2147483647, 3, -715827882}})
    EXPECT_EQ(TDivider(c.B)(c.A), c.Quotient) << c.A << " div " << c.B;
  // Around every multiple of a few divisors, where a quotient in double is one off if anywhere.
  for (const Integer b : {1, 3, 15, 16, 567, 1440, 100000, 1 << 30, INT32_MAX}) {
    const TDivider divide(b);
    // The step grows with the range, which keeps each divisor to about 195 multiples at most.
    for (std::int64_t q = -(INT32_MAX / b) - 1; q <= INT32_MAX / b; q += 1 + (INT32_MAX / b) / 97)
      for (const std::int64_t d : {-1, 0, 1}) {
        // Computed in 64 bits because the outermost multiples can leave the 32-bit range, as -2
        // times INT32_MAX does; the next line skips those.
        const std::int64_t a = q * b + d;
        if (a < INT32_MIN || a > INT32_MAX) continue;
        const auto a32 = static_cast<Integer>(a);
        ASSERT_EQ(divide(a32), Div(a32, b)) << a << " div " << b;
      }
  }
}

TEST(Int32, NearestGoesToTheEvenNeighbourOnAHalf) {
  EXPECT_EQ(Nearest(8.5), 8);
  EXPECT_EQ(Nearest(9.5), 10);
  EXPECT_EQ(Nearest(283.5), 284);
  // Here the rule differs from MulDiv, which would round 850.5 to 851.
  EXPECT_EQ(Nearest(850.5), 850);
  EXPECT_EQ(Nearest(-0.5), 0);
  EXPECT_EQ(Nearest(-1.5), -2);
  EXPECT_EQ(Nearest(22.4), 22);
}

}  // namespace
}  // namespace zirv
