// SPDX-License-Identifier: MIT
// The registration unit of the ruler: what the package zirvcmp puts on Designer's palette.
#pragma once

class ZirvCmpPackage;

namespace ZirvRuler {

// Registers exactly one component class, TZirvRuler (the widget QZirvRuler), on the palette page
// "ZirvComps", with the palette image TZIRVRULER.
void Register(ZirvCmpPackage& package);

}  // namespace ZirvRuler
