// SPDX-License-Identifier: MIT
// The document the editor starts with: a few paragraphs, each formatted differently, and a small
// table of tabbed lines that waits for its tab stops.
#pragma once

class QTextDocument;

// Paragraph numbers in the sample, for the scripted session and the tests.
namespace Sample {
constexpr int kTitle = 0;
constexpr int kFirstLineIndent = 1;
constexpr int kHangingIndent = 2;
constexpr int kQuote = 3;
constexpr int kTableFirst = 4;  // the heading line of the table
constexpr int kTableLast = 8;

void write(QTextDocument& document);
}  // namespace Sample
