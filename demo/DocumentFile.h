// SPDX-License-Identifier: MIT
// The editor's files: HTML to open and save, plain text to open, ODF to export.
//
// Qt's HTML leaves the paragraphs' tab stops out and reads margins back in whole pixels. A saved
// file carries what it would lose in a meta element of its own, and each paragraph concerned names
// its record through Qt's -qt-user-state; opening the file puts it back. Qt cannot read ODF at
// all, so an .odt file is written for other programs and never reopened here.
#pragma once

#include <QString>
#include <optional>

class QTextDocument;

namespace DocumentFile {

enum class Format { Html, Odf };

// Reads the file into document. A file that cannot be read (missing, not a regular file, a
// link that loops, not a document, cut short, nested too deeply for Qt's layout, ODF) leaves
// document exactly as it was and gives the message to show. Indents and margins beyond
// ±100,000 pixels are brought back to that range.
[[nodiscard]] std::optional<QString> read(const QString& path, QTextDocument& document);

// Writes a temporary file beside path and renames it into place, so that a failed save (no
// permission, a full disk, the file size limit) leaves an existing file as it was; refuses a
// path that is not a regular file or a link to one (a FIFO, a device, a loop). Indents and
// margins beyond ±100,000 pixels are written at that limit. Gives the message on failure.
[[nodiscard]] std::optional<QString> write(const QTextDocument& document, const QString& path,
                                           Format format);

}  // namespace DocumentFile
