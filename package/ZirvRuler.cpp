// SPDX-License-Identifier: MIT
#include "ZirvRuler.h"

#include <ZirvRuler/QZirvRuler.h>
#include "ZirvCmp.h"

namespace ZirvRuler {

// Describes the ruler in one ComponentClass record and hands it to the package. Registering builds
// no widget: that happens each time the record's create function is called, which passes its
// parent on to the new ruler.
void Register(ZirvCmpPackage& package) {
  const ComponentClass ruler{
      .name = QStringLiteral("TZirvRuler"),
      .className = QStringLiteral("QZirvRuler"),
      .includeFile = QStringLiteral("ZirvRuler/QZirvRuler.h"),
      .iconResource = QStringLiteral(":/TZIRVRULER"),
      .description = QStringLiteral(
          "paragraph ruler for a rich-text editor, with the indent markers and tab stops of "
          "the paragraph under the cursor"),
      .initialSize = QSize(400, 26),
      .create = [](QWidget* parent) { return new QZirvRuler(parent); },
  };
  package.registerComponents(QStringLiteral("ZirvComps"), {ruler});
}

}  // namespace ZirvRuler
