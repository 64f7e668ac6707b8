// SPDX-License-Identifier: MIT
#include <ZirvRuler/FormStream.h>

#include <cstdint>

#include <ZirvRuler/StringList.h>

namespace zirv {

namespace {

bool SameText(std::string_view A, std::string_view B) {
  return TStringList::CompareText(A, B) == 0;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

std::string_view Trim(std::string_view S) {
  while (!S.empty() && IsSpace(S.front()))
    S.remove_prefix(1);
  while (!S.empty() && IsSpace(S.back()))
    S.remove_suffix(1);
  return S;
}

// Takes the identifier at the start of S off S; empty when S does not start with one.
std::string_view TakeIdentifier(std::string_view& S) {
  std::size_t n = 0;
  if (!S.empty() && IsLetter(S.front()))
    while (n < S.size() && (IsLetter(S[n]) || IsDigit(S[n])))
      ++n;
  const std::string_view id = S.substr(0, n);
  S.remove_prefix(n);
  return id;
}

// Takes C, with the spaces around it, off the start of S.
bool TakeSymbol(std::string_view& S, char C) {
  S = Trim(S);
  if (S.empty() || S.front() != C) return false;
  S = Trim(S.substr(1));
  return true;
}

// What a message shows of a text from the form: its first bytes, with everything but printable
// ASCII escaped, so that a message stays a short line of plain text whatever the form held (a
// value of megabytes, a NUL, bytes that are not UTF-8).
std::string Shown(std::string_view S) {
  static constexpr std::size_t kShownBytes = 40;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : S.substr(0, kShownBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  if (S.size() > kShownBytes) out += "...";
  return out;
}

// Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict inside char_traits for the
// shorter "'" + Shown(S) + "'" (its bug 105329), which would stop a Release build with warnings
// as errors.
std::string Quoted(std::string_view S) {
  std::string quoted;
  quoted += '\'';
  quoted += Shown(S);
  quoted += '\'';
  return quoted;
}

const TFormBinder& BinderOrDefault(const TFormBinder* Binder) {
  static const TFormBinder kDefault;
  return Binder ? *Binder : kDefault;
}

// ---- Writing

std::string StorableName(const TPropInfo& Prop, std::string Name, std::string_view What) {
  if (!IsFormIdentifier(Name))
    throw EWriteError("property " + Prop.Name + ": the " + std::string(What) + " name " +
                      Quoted(Name) + " cannot be stored");
  return Name;
}

std::string OrdinalText(const TPropInfo& Prop, Integer Value) {
  switch (Prop.Kind) {
    case tkBoolean:
      return Value != 0 ? "True" : "False";
    case tkEnumeration:
      if (Value < 0 || Value >= static_cast<Integer>(Prop.Identifiers.size()))
        throw EWriteError("property " + Prop.Name + ": value " + IntToStr(Value) + " of " +
                          Prop.TypeName + " has no identifier");
      return Prop.Identifiers[static_cast<std::size_t>(Value)];
    default:
      return IntToStr(Value);
  }
}

// The text a property is stored with, or nothing when it is not stored.
std::optional<std::string> StoredValue(const TComponent& Instance, std::string_view Name,
                                       const TPropInfo& Prop, const TFormBinder& Binder) {
  if (const auto* ordinal = std::get_if<TOrdinalAccess>(&Prop.Access)) {
    const Integer value = ordinal->Get(Instance);
    if (Prop.Default && *Prop.Default == value) return std::nullopt;
    return OrdinalText(Prop, value);
  }
  if (const auto* reference = std::get_if<TClassAccess>(&Prop.Access)) {
    const TComponent* target = reference->Get(Instance);
    if (!target) return std::nullopt;
    return StorableName(Prop, Binder.ComponentName(*target), "component");
  }
  const auto& method = std::get<TMethodAccess>(Prop.Access);
  if (!method.Assigned(Instance)) return std::nullopt;
  return StorableName(Prop, Binder.MethodName(Name, Prop.Name), "handler");
}

// ---- Reading

struct TLine {
  int Number;
  std::string_view Text;  // trimmed
};

// The lines that are not blank, one at a time, with their numbers counted over all lines: the
// reader checks each as it comes, so that a text that is not a form is refused at its first
// line however long it is. The count stops short of the int range, leaving room for the line
// after the last, on texts of billions of lines.
class TLineReader {
 public:
  explicit TLineReader(std::string_view Text) : FRest(Text) {
    // A BOM, as editors on some systems put before a UTF-8 text, is not part of the form.
    if (FRest.starts_with("\xEF\xBB\xBF")) FRest.remove_prefix(3);
  }

  std::optional<TLine> Next() {
    while (!FRest.empty()) {
      if (FNumber < INT32_MAX - 1) ++FNumber;
      const std::size_t end = FRest.find('\n');
      const std::string_view text = Trim(FRest.substr(0, end));
      FRest.remove_prefix(end == std::string_view::npos ? FRest.size() : end + 1);
      if (!text.empty()) return TLine{FNumber, text};
    }
    return std::nullopt;
  }

  // The number of the line after the last one read.
  int After() const { return FNumber + 1; }

 private:
  std::string_view FRest;
  int FNumber = 0;
};

// One property as the form gives it, checked and bound, waiting for its writer.
struct TAssignment {
  int Line = 0;
  Integer Ordinal = 0;
  TComponent* Reference = nullptr;
  std::any Handler;
};

class TFormReader {
 public:
  TFormReader(const TComponent& Instance, const TPropTable& Table, const TFormBinder& Binder)
      : FInstance(Instance), FTable(Table), FBinder(Binder), FValues(Table.Properties.size()) {}

  void Parse(std::string_view Text) {
    TLineReader lines(Text);
    const std::optional<TLine> header = lines.Next();
    if (!header)
      Fail(1, {}, "the form is empty; " + Quoted("object Name: " + FTable.ClassName) + " expected");
    ReadHeader(*header);
    std::string last;
    std::optional<TLine> line;
    while ((line = lines.Next()) && !SameText(line->Text, "end"))
      last = ReadProperty(*line);
    if (!line) Fail(lines.After(), last, "the form ends before its " + Quoted("end"));
    FEndLine = line->Number;
    if (const std::optional<TLine> after = lines.Next())
      Fail(after->Number, {}, "text after " + Quoted("end"));
    CheckStorable();
  }

  // The modes and scales first, so that the others are converted as they were when stored.
  // A property left out with a declared default was at that default when the form was written,
  // and is written with it: a constructor may set another value (the ruler's left offset of 4
  // twips reads 0 pixels, not its default 4), which would otherwise survive the restore.
  void Apply(TComponent& Instance) const {
    for (const bool first : {true, false})
      for (std::size_t i = 0; i < FValues.size(); ++i) {
        const TPropInfo& prop = FTable.Properties[i];
        if (prop.RestoreFirst != first) continue;
        if (FValues[i])
          Write(Instance, prop, *FValues[i]);
        else if (prop.Default)
          std::get<TOrdinalAccess>(prop.Access).Set(Instance, *prop.Default);
      }
  }

 private:
  [[noreturn]] static void Fail(int Line, std::string Property, const std::string& Reason) {
    throw EReadError(Line, std::move(Property), Reason);
  }

  void ReadHeader(const TLine& Line) const {
    std::string_view s = Line.Text;
    const std::string_view keyword = TakeIdentifier(s);
    s = Trim(s);
    const std::string_view name = TakeIdentifier(s);
    const bool colon = TakeSymbol(s, ':');
    const std::string_view className = TakeIdentifier(s);
    if (!SameText(keyword, "object") || name.empty() || !colon || className.empty() || !s.empty())
      Fail(Line.Number, {}, Quoted("object Name: " + FTable.ClassName) + " expected");
    if (!SameText(className, FTable.ClassName))
      Fail(Line.Number, {}, "the form holds a " + Shown(className) + ", not a " + FTable.ClassName);
  }

  // Returns the property's name, for the message of a form that ends too early.
  std::string ReadProperty(const TLine& Line) {
    std::string_view s = Line.Text;
    const std::string_view name = TakeIdentifier(s);
    if (name.empty())
      Fail(Line.Number, {}, Quoted("Name = value") + " or " + Quoted("end") + " expected");
    if (SameText(name, "end"))
      Fail(Line.Number, {},
           Quoted("end") + " stands alone on its line, not as " + Quoted(Line.Text));
    if (!TakeSymbol(s, '=')) {
      if (SameText(name, "object"))
        Fail(Line.Number, std::string(name),
             "a form holds one component, without nested objects; " + Quoted("=") +
                 " expected after a property's name");
      Fail(Line.Number, Shown(name), Quoted("=") + " expected after the property's name");
    }
    const std::size_t index = IndexOf(name);
    if (index == FValues.size())
      Fail(Line.Number, Shown(name), "no such published property of " + FTable.ClassName);
    const TPropInfo& prop = FTable.Properties[index];
    if (FValues[index])
      Fail(Line.Number, prop.Name, "given twice, first on line " + IntToStr(FValues[index]->Line));
    FValues[index] = ReadValue(prop, s, Line.Number);
    return prop.Name;
  }

  std::size_t IndexOf(std::string_view Name) const {
    std::size_t i = 0;
    while (i < FTable.Properties.size() && !SameText(FTable.Properties[i].Name, Name))
      ++i;
    return i;
  }

  TAssignment ReadValue(const TPropInfo& Prop, std::string_view Value, int Line) const {
    if (Value.empty()) Fail(Line, Prop.Name, "the value is missing");
    TAssignment a;
    a.Line = Line;
    switch (Prop.Kind) {
      case tkInteger:
        a.Ordinal = ReadIntegerValue(Prop, Value, Line);
        break;
      case tkBoolean:
      case tkEnumeration:
        a.Ordinal = ReadIdentifierValue(Prop, Value, Line);
        break;
      case tkClass:
        a.Reference = &ReadReference(Prop, Value, Line);
        break;
      case tkMethod:
        a.Handler = ReadHandler(Prop, Value, Line);
        break;
    }
    return a;
  }

  [[noreturn]] static void FailWrongType(const TPropInfo& Prop, std::string_view Value, int Line) {
    Fail(Line, Prop.Name, Quoted(Value) + " is not of type " + Prop.TypeName);
  }

  static Integer ReadIntegerValue(const TPropInfo& Prop, std::string_view Value, int Line) {
    Integer v = 0;
    const TDecimalRead read = ReadDecimal(Value, v);
    if (read == TDecimalRead::NotANumber) FailWrongType(Prop, Value, Line);
    if (read == TDecimalRead::OutOfRange)
      Fail(Line, Prop.Name, Shown(Value) + " is outside the 32-bit range");
    return v;
  }

  // A Boolean is the enumeration False, True.
  static Integer ReadIdentifierValue(const TPropInfo& Prop, std::string_view Value, int Line) {
    static const std::vector<std::string> kBooleans{"False", "True"};
    const std::vector<std::string>& names = Prop.Kind == tkBoolean ? kBooleans : Prop.Identifiers;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (SameText(names[i], Value)) return static_cast<Integer>(i);
    FailWrongType(Prop, Value, Line);
  }

  TComponent& ReadReference(const TPropInfo& Prop, std::string_view Value, int Line) const {
    if (!IsFormIdentifier(Value)) FailWrongType(Prop, Value, Line);
    TComponent* target = FBinder.FindComponent(Value);
    if (!target) Fail(Line, Prop.Name, "no component named " + Quoted(Value));
    if (!std::get<TClassAccess>(Prop.Access).Fits(*target))
      Fail(Line, Prop.Name, "the component " + Quoted(Value) + " is not a " + Prop.TypeName);
    return *target;
  }

  std::any ReadHandler(const TPropInfo& Prop, std::string_view Value, int Line) const {
    if (!IsFormIdentifier(Value)) FailWrongType(Prop, Value, Line);
    std::any handler;
    if (!FBinder.FindMethod(Prop.Name, Value, handler))
      Fail(Line, Prop.Name, "no handler named " + Quoted(Value));
    if (handler.type() != *std::get<TMethodAccess>(Prop.Access).HandlerType)
      Fail(Line, Prop.Name, "the handler " + Quoted(Value) + " is not a " + Prop.TypeName);
    return handler;
  }

  // A value that parses may still be one the component cannot hold once the form's mode and
  // scale convert it (pixels times twips per pixel beyond 32 bits): refused here, before anything
  // is written, rather than restored wrapped. A default the form leaves in force is checked too,
  // and reported at the form's end.
  void CheckStorable() const {
    for (std::size_t i = 0; i < FValues.size(); ++i) {
      const TPropInfo& prop = FTable.Properties[i];
      const auto* ordinal = std::get_if<TOrdinalAccess>(&prop.Access);
      if (!ordinal || !ordinal->Unstorable) continue;
      const std::optional<Integer> value = RestoredOrdinal(i);
      if (!value) continue;
      const std::string why = ordinal->Unstorable(FInstance, *value, FRestored);
      if (why.empty()) continue;
      if (FValues[i])
        Fail(FValues[i]->Line, prop.Name, why);
      else
        Fail(FEndLine, prop.Name, "its default " + IntToStr(*value) + ", left in force: " + why);
    }
  }

  std::optional<Integer> RestoredOrdinal(std::size_t Index) const {
    if (FValues[Index]) return FValues[Index]->Ordinal;
    return FTable.Properties[Index].Default;
  }

  // The view of the form that a property's check gets.
  class TRestored : public TFormValues {
   public:
    explicit TRestored(const TFormReader& Reader) : FReader(Reader) {}
    std::optional<Integer> Ordinal(std::string_view Name) const override {
      const std::size_t index = FReader.IndexOf(Name);
      if (index == FReader.FValues.size() ||
          !std::holds_alternative<TOrdinalAccess>(FReader.FTable.Properties[index].Access))
        return std::nullopt;
      return FReader.RestoredOrdinal(index);
    }

   private:
    const TFormReader& FReader;
  };

  static void Write(TComponent& Instance, const TPropInfo& Prop, const TAssignment& Value) {
    if (const auto* ordinal = std::get_if<TOrdinalAccess>(&Prop.Access))
      ordinal->Set(Instance, Value.Ordinal);
    else if (const auto* reference = std::get_if<TClassAccess>(&Prop.Access))
      reference->Set(Instance, *Value.Reference);
    else
      std::get<TMethodAccess>(Prop.Access).Set(Instance, Value.Handler);
  }

  const TComponent& FInstance;
  const TPropTable& FTable;
  const TFormBinder& FBinder;
  std::vector<std::optional<TAssignment>> FValues;  // by the table's index
  int FEndLine = 0;
  TRestored FRestored{*this};
};

}  // namespace

EReadError::EReadError(int Line, std::string Property, const std::string& Reason)
    : Exception("line " + IntToStr(Line) + (Property.empty() ? "" : ", property " + Property) +
                ": " + Reason),
      FLine(Line),
      FProperty(std::move(Property)) {}

TComponent* TFormBinder::FindComponent(std::string_view) const {
  return nullptr;
}

bool TFormBinder::FindMethod(std::string_view, std::string_view, std::any&) const {
  return false;
}

std::string TFormBinder::ComponentName(const TComponent& Component) const {
  return Component.Name();
}

std::string TFormBinder::MethodName(std::string_view Component, std::string_view Event) const {
  if (Event.starts_with("On")) Event.remove_prefix(2);
  return std::string(Component) + std::string(Event);
}

void TFormNames::AddComponent(std::string Name, TComponent& Component) {
  FComponents.emplace_back(std::move(Name), &Component);
}

// The latest registration of a name wins.
TComponent* TFormNames::FindComponent(std::string_view Name) const {
  for (auto it = FComponents.rbegin(); it != FComponents.rend(); ++it)
    if (SameText(it->first, Name)) return it->second;
  return nullptr;
}

bool TFormNames::FindMethod(std::string_view, std::string_view Name, std::any& Handler) const {
  for (auto it = FMethods.rbegin(); it != FMethods.rend(); ++it)
    if (SameText(it->first, Name)) {
      Handler = it->second;
      return true;
    }
  return false;
}

bool IsFormIdentifier(std::string_view S) {
  std::string_view rest = S;
  return !TakeIdentifier(rest).empty() && rest.empty();
}

std::string WriteComponentText(const TComponent& Instance, std::string_view Name,
                               const TPropTable& Table, const TFormBinder* Binder) {
  if (!IsFormIdentifier(Name))
    throw EWriteError("the component name " + Quoted(Name) + " cannot be stored");
  const TFormBinder& binder = BinderOrDefault(Binder);
  std::string text = "object " + std::string(Name) + ": " + Table.ClassName + "\n";
  for (const TPropInfo& prop : Table.Properties)
    if (const auto value = StoredValue(Instance, Name, prop, binder))
      text += "  " + prop.Name + " = " + *value + "\n";
  return text + "end\n";
}

void ReadComponentText(TComponent& Instance, std::string_view Text, const TPropTable& Table,
                       const TFormBinder* Binder) {
  TFormReader reader(Instance, Table, BinderOrDefault(Binder));
  reader.Parse(Text);
  reader.Apply(Instance);
}

}  // namespace zirv
