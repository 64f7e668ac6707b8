// SPDX-License-Identifier: MIT
#include "HtmlNesting.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace HtmlNesting {

namespace {

// Elements that never have content, and so never nest anything.
bool isVoid(QStringView name) {
  static const QStringView kVoid[] = {u"area",  u"base",   u"br",    u"col",  u"embed",
                                      u"hr",    u"img",    u"input", u"link", u"meta",
                                      u"param", u"source", u"track", u"wbr"};
  return std::ranges::find(kVoid, name) != std::end(kVoid);
}

// Elements whose end tag may be left out: another start tag of the same group ends the open one,
// unless an element that contains the group comes between them. Without this, a document of
// ten thousand paragraphs written <p>like this, without </p>, would count ten thousand deep.
struct ImpliedEnd {
  QStringView names[3];
  QStringView containers[5];
};
const ImpliedEnd kImpliedEnds[] = {
    {{u"p"}, {u"table", u"li", u"td", u"th", u"div"}},
    {{u"li"}, {u"ul", u"ol"}},
    {{u"dt", u"dd"}, {u"dl"}},
    {{u"td", u"th"}, {u"tr", u"table"}},
    {{u"tr"}, {u"table"}},
    {{u"thead", u"tbody", u"tfoot"}, {u"table"}},
    {{u"option"}, {u"select"}},
};

bool in(QStringView name, const auto& names) {
  return std::ranges::find(names, name) != std::end(names);
}

// Elements that Qt lays out as paragraphs of their own.
bool isBlock(QStringView name) {
  static const QStringView kBlocks[] = {u"p",  u"div", u"li",         u"dt",    u"dd",
                                        u"h1", u"h2",  u"h3",         u"h4",    u"h5",
                                        u"h6", u"pre", u"blockquote", u"center"};
  return std::ranges::find(kBlocks, name) != std::end(kBlocks);
}

// The text of raw elements is not markup.
bool isRawText(QStringView name) {
  return name == u"script" || name == u"style" || name == u"title" || name == u"textarea";
}

class Scanner {
 public:
  Scanner(QStringView html, double limit) : html_(html), limit_(limit) {}

  std::optional<QString> run() {
    const QString more =
        QCoreApplication::translate("DocumentFile", ", more than this editor can lay out");
    qsizetype text = 0;
    for (qsizetype i = html_.indexOf(u'<'); i >= 0; i = html_.indexOf(u'<', i)) {
      addText(text, i);
      i = tag(i + 1);
      text = i;
      if (depth() > kMaxElementDepth)
        return QCoreApplication::translate("HtmlNesting",
                                           "its elements are nested more than %1 deep")
                   .arg(kMaxElementDepth) +
               more;
      if (tables_ > kMaxTableDepth)
        return QCoreApplication::translate("HtmlNesting", "its tables are nested more than %1 deep")
                   .arg(kMaxTableDepth) +
               more;
      if (cost_ > limit_) return tooCostly();
    }
    addText(text, html_.size());
    if (cost_ > limit_) return tooCostly();
    return std::nullopt;
  }

  double cost() const { return cost_; }

 private:
  qsizetype depth() const { return open_.size(); }

  static QString tooCostly() {
    return QCoreApplication::translate(
        "HtmlNesting", "its tables hold more than this editor can lay out in a second");
  }

  // What lies in Tables tables is laid out 2^Tables times; what lies in none is laid out as it
  // is shown, a screen at a time.
  void add(double microseconds) {
    if (tables_ > 0) cost_ += microseconds * static_cast<double>(std::int64_t{1} << tables_);
  }
  // The text from Begin to End, but the white space, which Qt lays out as at most one space
  // between words (and as nothing between a table's rows and cells, where markup is indented).
  void addText(qsizetype begin, qsizetype end) {
    if (tables_ == 0) return;
    qsizetype characters = 0;
    for (qsizetype i = begin; i < end; ++i)
      if (!html_[i].isSpace()) ++characters;
    add(kCharacterMicroseconds * static_cast<double>(characters));
  }

  // The tag whose name starts at I; gives where the scan goes on.
  qsizetype tag(qsizetype i) {
    if (html_.mid(i).startsWith(u"!--")) return end(html_.indexOf(u"-->", i + 3), 3);
    if (i < html_.size() && (html_[i] == u'!' || html_[i] == u'?'))
      return end(html_.indexOf(u'>', i), 1);
    const bool closing = i < html_.size() && html_[i] == u'/';
    if (closing) ++i;
    qsizetype n = i;
    while (n < html_.size() && (html_[n].isLetterOrNumber() || html_[n] == u'-'))
      ++n;
    if (n == i) return i;  // a '<' that starts no tag is text
    const QString name = html_.mid(i, n - i).toString().toLower();
    const qsizetype after = endOfTag(n);
    if (closing) {
      close(name);
      return after;
    }
    const bool selfClosing = after >= 2 && html_[after - 2] == u'/' && html_[after - 1] == u'>';
    if (isVoid(name) || selfClosing) return after;
    if (isRawText(name)) {
      const qsizetype endTag =
          html_.indexOf(QStringLiteral("</") + name, after, Qt::CaseInsensitive);
      return endTag < 0 ? html_.size() : endTag;
    }
    open(name);
    return after;
  }

  qsizetype end(qsizetype found, qsizetype length) const {
    return found < 0 ? html_.size() : found + length;
  }

  // Past the '>' that ends a tag, skipping quoted attribute values.
  qsizetype endOfTag(qsizetype i) const {
    QChar quote;
    for (; i < html_.size(); ++i) {
      const QChar c = html_[i];
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();
      } else if (c == u'"' || c == u'\'') {
        quote = c;
      } else if (c == u'>') {
        return i + 1;
      }
    }
    return html_.size();
  }

  void open(const QString& name) {
    for (const ImpliedEnd& group : kImpliedEnds)
      if (in(name, group.names)) {
        for (qsizetype i = open_.size() - 1; i >= 0 && !in(open_[i], group.containers); --i)
          if (in(open_[i], group.names)) {
            popTo(i);
            break;
          }
      }
    open_.append(name);
    if (name == u"table") ++tables_;
    if (name == u"td" || name == u"th") {
      if (tables_ == 1)
        cost_ += kOutermostCellMicroseconds;
      else
        add(kCellMicroseconds);
    } else if (isBlock(name))
      add(kBlockMicroseconds);
  }

  // An end tag ends its element and every one still open inside it; one that matches no open
  // element is ignored, as browsers and Qt do.
  void close(const QString& name) {
    for (qsizetype i = open_.size() - 1; i >= 0; --i)
      if (open_[i] == name) {
        popTo(i);
        return;
      }
  }

  void popTo(qsizetype index) {
    while (open_.size() > index) {
      if (open_.back() == u"table") --tables_;
      open_.removeLast();
    }
  }

  QStringView html_;
  double limit_;
  QList<QString> open_;
  int tables_ = 0;
  double cost_ = 0;
};

}  // namespace

std::optional<QString> refusal(QStringView html) {
  return Scanner(html, kMaxLayoutMilliseconds * 1000).run();
}

double layoutMilliseconds(QStringView html) {
  Scanner scanner(html, std::numeric_limits<double>::infinity());
  static_cast<void>(scanner.run());
  return scanner.cost() / 1000;
}

}  // namespace HtmlNesting
