// SPDX-License-Identifier: MIT
// The demo's own texts and Qt's in the language of the locale, for the program and for the
// scripted session that plays it.
#pragma once

class QApplication;

// Installs the translators on App, which owns them; the ruler loads its own.
void loadDemoTranslations(QApplication& app);
