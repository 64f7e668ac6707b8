// SPDX-License-Identifier: MIT
// The ruler's published properties and its stored form.
#include <ZirvRuler/ZirvRulStore.h>

#include <cstdint>

namespace zirv {

namespace {

// SetDefTabPos refuses every spacing in rich-edit mode, yet a ruler that was given its spacing
// in twips mode keeps it after switching back, and stores it because it differs from the default.
// Written in twips mode, it comes back; 0 and negative spacings are still refused.
void RestoreDefTabPos(TZirvRuler& Ruler, Integer Value) {
  const bool richEdit = Ruler.UseRichEdit();
  Ruler.SetUseRichEdit(false);
  Ruler.SetDefTabPos(Value);
  Ruler.SetUseRichEdit(richEdit);
}

// LeftOffset and RulerWidth are given in pixels in rich-edit mode and held in twips: a pixel
// count whose twips leave the 32-bit range would come back as another value.
std::string UnstorablePixels(const TComponent& Instance, Integer Value, const TFormValues& Form) {
  const auto& ruler = dynamic_cast<const TZirvRuler&>(Instance);
  if (Form.Ordinal("UseRichEdit").value_or(ruler.UseRichEdit()) == 0) return {};
  // SetTwPPix keeps the scale it has for a value it refuses.
  Integer scale = Form.Ordinal("TwipsPerPixel").value_or(ruler.TwipsPerPixel());
  if (scale <= 0) scale = ruler.TwipsPerPixel();
  const std::int64_t twips = std::int64_t{Value} * scale;
  if (twips >= INT32_MIN && twips <= INT32_MAX) return {};
  return IntToStr(Value) + " pixels at " + IntToStr(scale) +
         " twips per pixel are beyond the 32-bit range of twips";
}

TPropTable MakeRulerTable() {
  using R = TZirvRuler;
  TPropTable table{"TZirvRuler", {}};
  auto& p = table.Properties;
  p.push_back(EnumProperty<R, TAlign>(
      "Align", "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}, alNone,
      &R::Align, &R::SetAlign));
  p.push_back(
      ClassProperty<R, TPopupMenu>("PopupMenu", "TPopupMenu", &R::PopupMenu, &R::SetPopupMenu));
  p.push_back(IntegerProperty<R>("LeftOffset", TZirvRulerDefaults::LeftOffset, &R::GetLeftOffset,
                                 &R::SetLeftOffset));
  p.push_back(IntegerProperty<R>("RulerWidth", std::nullopt, &R::GetRulerWidth, &R::SetRulerWidth));
  p.push_back(EnumProperty<R, TRLUnit>("Units", "TRLUnit", {"rlCm", "rlInch"}, std::nullopt,
                                       &R::Units, &R::SetUnit));
  p.push_back(BooleanProperty<R>("UseRichEdit", TZirvRulerDefaults::UseRichEdit, &R::UseRichEdit,
                                 &R::SetUseRichEdit));
  p.push_back(BooleanProperty<R>("EnableTabStyles", TZirvRulerDefaults::EnableTabStyles,
                                 &R::EnableTabStyles, &R::SetEnableTabStyles));
  p.push_back(IntegerProperty<R>("TwipsPerPixel", TZirvRulerDefaults::TwipsPerPixel,
                                 &R::TwipsPerPixel, &R::SetTwPPix));
  p.push_back(IntegerProperty<R>("DefTabPos", TZirvRulerDefaults::DefTabPos, &R::DefTabPos,
                                 RestoreDefTabPos));
  p.push_back(MethodProperty<R, TIndentsEvent>("OnIndentsChange", "TIndentsEvent",
                                               &R::OnIndentsChange, &R::SetOnIndentsChange));
  p.push_back(MethodProperty<R, TNotifyEvent>("OnTabsChange", "TNotifyEvent", &R::OnTabsChange,
                                              &R::SetOnTabsChange));
  // LeftOffset and RulerWidth are read and written in the units of the mode and scale in force:
  // restored before these, they would be converted with the constructor's rich-edit mode at 15
  // twips per pixel, and a ruler stored in twips mode with LeftOffset 60 would come back with 900.
  for (TPropInfo& prop : p) {
    prop.RestoreFirst = prop.Name == "UseRichEdit" || prop.Name == "TwipsPerPixel";
    if (prop.Name == "LeftOffset" || prop.Name == "RulerWidth")
      std::get<TOrdinalAccess>(prop.Access).Unstorable = UnstorablePixels;
  }
  return table;
}

}  // namespace

const TPropTable& ZirvRulerProperties() {
  static const TPropTable kTable = MakeRulerTable();
  return kTable;
}

std::string SaveRulerToText(const TZirvRuler& Ruler, const TFormBinder* Binder) {
  const std::string_view name = Ruler.Name().empty() ? kDefaultRulerName : Ruler.Name();
  return WriteComponentText(Ruler, name, ZirvRulerProperties(), Binder);
}

void LoadRulerFromText(TZirvRuler& Ruler, std::string_view Text, const TFormBinder* Binder) {
  ReadComponentText(Ruler, Text, ZirvRulerProperties(), Binder);
}

}  // namespace zirv
