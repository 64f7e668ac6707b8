// SPDX-License-Identifier: MIT
// Whether a path, its links followed, is a regular file: the only kind that the library's PNG
// save, zirv-render and the demo editor write over or read from. A save renames a new file into
// the path's place, which would put a file where a FIFO or a device node was; a read from a FIFO
// blocks, and a device such as /dev/zero has no end. Header-only, so that the demo shares the rule
// without the library exporting it.
#pragma once

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cerrno>
#include <optional>

namespace zirv::qt {

enum class FileUse { Reading, Writing };

// Why Path is not a regular file (nothing when it is one, or when it does not exist and is to be
// written), in words for a message such as "Cannot save x: <why>".
inline std::optional<QString> notARegularFile(const QString& path, FileUse use) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
    const int error = errno;
    if (error == ELOOP)
      return QCoreApplication::translate(
          "RegularFile", "it is a symbolic link that leads back to itself in a loop");
    if (error != ENOENT) return qt_error_string(error);
    if (use == FileUse::Writing) return std::nullopt;
    struct stat link {};
    if (::lstat(QFile::encodeName(path).constData(), &link) == 0)
      return QCoreApplication::translate("RegularFile",
                                         "it is a symbolic link to a file that does not exist");
    return QCoreApplication::translate("RegularFile", "the file does not exist");
  }
  if (S_ISREG(status.st_mode)) return std::nullopt;
  if (S_ISDIR(status.st_mode))
    return QCoreApplication::translate("RegularFile", "it is a folder, not a file");
  if (S_ISFIFO(status.st_mode))
    return QCoreApplication::translate("RegularFile", "it is a named pipe, not a file");
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
    return QCoreApplication::translate("RegularFile", "it is a device, not a file");
  return QCoreApplication::translate("RegularFile", "it is not a regular file");
}

}  // namespace zirv::qt
