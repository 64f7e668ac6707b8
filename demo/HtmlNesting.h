// SPDX-License-Identifier: MIT
// What an HTML text would cost Qt to lay out, estimated before Qt is given it.
//
// Qt lays out nested elements in time that grows with the square of their depth (10,000 nested
// <div> take a second and a half), and enough of them overflow its stack. A table in a cell is
// laid out twice each time the cell is: what lies in N tables is laid out 2^N times, so that
// 16 nested tables take three quarters of a second, 20 take twelve seconds, and a hundred chains
// of 12 nested tables (40 KB) eight seconds. Ordinary documents nest a few dozen elements and
// two or three tables, and hold a few thousand cells.
//
// The estimate counts, in every table at every depth, the cells, the paragraphs and the
// characters of text but white space, each weighed by what Qt takes to lay it out once (measured
// with Qt 6.4 in the demo's editor; bench/HtmlCost.cpp measures it again) and by 2^N. Text outside
// tables is laid out as the editor shows it, a screen at a time, and is bounded by the size of the
// file.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace HtmlNesting {

// About 16 ms to lay out at that depth.
inline constexpr int kMaxElementDepth = 1000;
// About 60 ms to lay out at that depth, for a single cell in each table.
inline constexpr int kMaxTableDepth = 12;
// What the editor lays out at most, in its own time: the estimate beyond which it refuses.
inline constexpr double kMaxLayoutMilliseconds = 1000;

// What the editor takes to lay out each of these once in a table, in microseconds, rounded up
// to what a tall document costs (it is laid out again when its scroll bar appears; a short one
// takes about half). A cell of an outermost table is counted with all its layouts at once: the
// editor's first layouts of a long table of bordered cells measure five times a nested cell's.
inline constexpr double kCellMicroseconds = 12;
inline constexpr double kOutermostCellMicroseconds = 60;
inline constexpr double kBlockMicroseconds = 8;          // a paragraph, a list item, a heading
inline constexpr double kCharacterMicroseconds = 0.375;  // but white space

// Why Html is refused ("its tables are nested more than 12 deep, more than this editor can lay
// out"), or nothing when it is within the limits. One pass over the text, which stops at the
// first element that goes beyond a limit.
[[nodiscard]] std::optional<QString> refusal(QStringView html);

// The estimate of what Qt takes to lay Html out, the tables' part, in milliseconds: up to the
// first element nested beyond a depth limit when there is one.
[[nodiscard]] double layoutMilliseconds(QStringView html);

}  // namespace HtmlNesting
