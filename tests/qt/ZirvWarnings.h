// SPDX-License-Identifier: MIT
// The warnings of the library's logging category, collected for a test's checks.
#pragma once

#include <QtGlobal>
#include <string>
#include <utility>
#include <vector>

// The warnings of the category "zirv.ruler" while the object lives; Qt's own go on as before.
class ZirvWarnings {
 public:
  ZirvWarnings() {
    seen().clear();
    previous() = qInstallMessageHandler(&ZirvWarnings::handle);
  }
  ~ZirvWarnings() { qInstallMessageHandler(previous()); }
  ZirvWarnings(const ZirvWarnings&) = delete;
  ZirvWarnings& operator=(const ZirvWarnings&) = delete;

  // Taken, so that the next check sees only what came after.
  using Messages = std::vector<std::string>;

  std::vector<std::string> take() { return std::exchange(seen(), {}); }

 private:
  static std::vector<std::string>& seen() {
    static std::vector<std::string> messages;
    return messages;
  }
  static QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
  }
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && std::string(context.category) == "zirv.ruler" && type == QtWarningMsg)
      seen().push_back(text.toStdString());
    else if (previous())
      previous()(type, context, text);
  }
};
