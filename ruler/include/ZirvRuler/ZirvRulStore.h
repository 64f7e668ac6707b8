// SPDX-License-Identifier: MIT
/// \file
/// \brief The ruler's stored form: its published properties as a form text (see FormStream.h).
///
/// ```
///   object ZirvRuler1: TZirvRuler
///     LeftOffset = 0
///     RulerWidth = 0
///     Units = rlInch
///   end
/// ```
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <string>
#include <string_view>

#include <ZirvRuler/FormStream.h>
#include <ZirvRuler/ZirvRul01.h>

namespace zirv {

/// The published properties in declaration order, with their declared defaults: Align alNone,
/// PopupMenu, LeftOffset 4, RulerWidth, Units, UseRichEdit True, EnableTabStyles False,
/// TwipsPerPixel 15, DefTabPos 720, OnIndentsChange, OnTabsChange.
ZIRV_CORE_EXPORT const TPropTable& ZirvRulerProperties();

/// The name a ruler without a Name() is stored under.
inline constexpr std::string_view kDefaultRulerName = "ZirvRuler1";

/// The ruler's form. A popup menu is stored by Binder->ComponentName (its Name() by default),
/// handlers by Binder->MethodName (ZirvRuler1TabsChange by default). Raises EWriteError when the
/// ruler, its menu or a handler has no name a form can carry.
ZIRV_CORE_EXPORT std::string SaveRulerToText(const TZirvRuler& Ruler,
                                             const TFormBinder* Binder = nullptr);

/// Restores a form written by SaveRulerToText (or by hand) onto Ruler, as a form is restored onto
/// a new ruler. UseRichEdit and TwipsPerPixel are written first, so that LeftOffset and RulerWidth
/// are converted with the mode and scale they were stored in; then the others in declaration
/// order. A property with a declared default that the form leaves out is written with that
/// default (LeftOffset 4: 4 pixels in rich-edit mode, not the constructor's 4 twips). A value a
/// writer refuses (TwipsPerPixel 0) is dropped by it. A form with any fault raises EReadError and
/// leaves the ruler untouched.
ZIRV_CORE_EXPORT void LoadRulerFromText(TZirvRuler& Ruler, std::string_view Text,
                                        const TFormBinder* Binder = nullptr);

}  // namespace zirv
