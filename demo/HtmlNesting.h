// SPDX-License-Identifier: MIT
// How deeply an HTML text nests its elements, measured before Qt is given it.
//
// Qt lays out nested elements in time that grows with the square of their depth (10,000 nested
// <div> take a second and a half), nested tables in time that doubles with every level (16 take
// three quarters of a second, 20 take twelve seconds), and enough of them overflow its stack. A
// document that nests deeper than the limits below is refused before Qt sees it; ordinary
// documents nest a few dozen elements and two or three tables.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace HtmlNesting {

// About 16 ms to lay out at that depth.
inline constexpr int kMaxElementDepth = 1000;
// About 60 ms to lay out at that depth.
inline constexpr int kMaxTableDepth = 12;

// What is too deep in Html, as a reason to show ("its tables are nested more than 12 deep"), or
// nothing when it is within the limits. One pass over the text, which stops at the first
// element that goes beyond a limit.
[[nodiscard]] std::optional<QString> tooDeep(QStringView html);

}  // namespace HtmlNesting
