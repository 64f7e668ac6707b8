// SPDX-License-Identifier: MIT
/// \file
/// \brief The stored form of a component: its published properties as a readable text, in the style
/// of the classic form files.
///
/// ```
///   object ZirvRuler1: TZirvRuler
///     LeftOffset = 0
///     Units = rlInch
///     OnTabsChange = ZirvRuler1TabsChange
///   end
/// ```
///
/// A property table describes a class's published properties: name, kind, declared default,
/// reader and writer. Writing puts down, in declaration order, every property whose value read
/// through its reader differs from its declared default (a property without one always, a
/// reference or an event when assigned). Reading checks the whole text first, line by line as it
/// reads, and refuses it as a whole with EReadError; only a text that is valid throughout (every
/// value one the component can hold exactly) reaches the writers, in the table's order, the
/// properties left out getting their declared defaults.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <ZirvRuler/Classes.h>
#include <ZirvRuler/Int32.h>
#include <ZirvRuler/SysUtils.h>

namespace zirv {

/// A stored form that cannot be read. Nothing of it has been applied.
class ZIRV_PLATFORM_EXPORT EReadError : public Exception {
 public:
  /// Line counts from 1; Property is empty where the fault is not in a property's line.
  EReadError(int Line, std::string Property, const std::string& Reason);

  int Line() const { return FLine; }  ///< The line of the fault, from 1.
  /// The property of that line, or empty.
  const std::string& Property() const { return FProperty; }

 private:
  int FLine;
  std::string FProperty;
};

/// A component whose state cannot be put into a form that reads back: a referenced component or
/// a handler without a usable name, an enumeration value without an identifier.
class ZIRV_PLATFORM_EXPORT EWriteError : public Exception {
 public:
  using Exception::Exception;
};

/// The kind of a published property, which decides how its value is written.
enum TTypeKind : std::uint8_t { tkInteger, tkBoolean, tkEnumeration, tkClass, tkMethod };

/// What a form being read will restore, for the check of a property whose conversion depends on
/// others (a length in pixels, held in twips at the form's scale).
class ZIRV_PLATFORM_EXPORT TFormValues {
 public:
  /// The ordinal the restore writes into the property called Name: the form's value, or the
  /// declared default when the form leaves it out; nothing when the property is left as it is
  /// (or is not an ordinal one).
  virtual std::optional<Integer> Ordinal(std::string_view Name) const = 0;

 protected:
  ~TFormValues() = default;
};

/// Integer, Boolean (0 or 1) and enumeration (ordinal) properties.
struct ZIRV_PLATFORM_EXPORT TOrdinalAccess {
  std::function<Integer(const TComponent&)> Get;  ///< reads the ordinal
  std::function<void(TComponent&, Integer)> Set;  ///< writes the ordinal
  /// Optional: why Instance, restored with the rest of Form, cannot hold Value exactly (it would
  /// read back another value); empty when it can. Reading refuses such a form.
  std::function<std::string(const TComponent& Instance, Integer Value, const TFormValues& Form)>
      Unstorable;
};

/// A reference to another component, stored by that component's name.
struct ZIRV_PLATFORM_EXPORT TClassAccess {
  std::function<TComponent*(const TComponent&)> Get;  ///< the referenced component, or nullptr
  std::function<void(TComponent&, TComponent&)> Set;  ///< sets the reference
  std::function<bool(const TComponent&)> Fits;  ///< the referenced component has the right class
};

/// An event, stored by its handler's name. The handler travels in a std::any that holds exactly
/// the event's function type (TNotifyEvent, ...).
struct ZIRV_PLATFORM_EXPORT TMethodAccess {
  std::function<bool(const TComponent&)> Assigned;        ///< whether the event has a handler
  std::function<void(TComponent&, const std::any&)> Set;  ///< sets the handler
  const std::type_info* HandlerType = nullptr;            ///< the event's function type
};

/// One published property: its name, kind, defaults and access.
struct ZIRV_PLATFORM_EXPORT TPropInfo {
  std::string Name;                      ///< as the form writes it: LeftOffset
  TTypeKind Kind = tkInteger;            ///< how the value is written
  std::string TypeName;                  ///< named in error messages: Integer, TRLUnit, TPopupMenu
  std::vector<std::string> Identifiers;  ///< an enumeration's values, by ordinal
  std::optional<Integer> Default;        ///< ordinal kinds only; references and events have none
  /// Restored before all the others: a property that decides how others convert what they are
  /// given must be in force before they are written.
  bool RestoreFirst = false;
  std::variant<TOrdinalAccess, TClassAccess, TMethodAccess> Access;  ///< by kind
};

/// The published properties of a class.
struct ZIRV_PLATFORM_EXPORT TPropTable {
  std::string ClassName;              ///< as the form's header names it: TZirvRuler
  std::vector<TPropInfo> Properties;  ///< declaration order: the order of writing and restoring
};

/// What a form's names stand for. The defaults know no component and no handler, name a
/// referenced component by its Name() and a handler after its component and event.
class ZIRV_PLATFORM_EXPORT TFormBinder {
 public:
  virtual ~TFormBinder() = default;

  /// Reading: the component called Name, or nullptr when there is none.
  virtual TComponent* FindComponent(std::string_view Name) const;
  /// Reading: puts the handler called Name for the event Event (OnTabsChange, ...) into Handler,
  /// as the event's own function type; false when there is no handler of that name.
  virtual bool FindMethod(std::string_view Event, std::string_view Name, std::any& Handler) const;
  /// Writing: the name a reference to Component is stored with.
  virtual std::string ComponentName(const TComponent& Component) const;
  /// Writing: the name of the handler that event Event of the component called Component holds;
  /// by default the component's name and the event's without "On": ZirvRuler1TabsChange.
  virtual std::string MethodName(std::string_view Component, std::string_view Event) const;
};

/// A binder that knows the components and handlers registered with it. Names are matched
/// ignoring case, as every identifier of a form is.
class ZIRV_PLATFORM_EXPORT TFormNames : public TFormBinder {
 public:
  /// Under its own Name().
  void AddComponent(TComponent& Component) { AddComponent(Component.Name(), Component); }
  /// Under \a Name.
  void AddComponent(std::string Name, TComponent& Component);
  /// F is the event's function type and must be given: AddMethod<TNotifyEvent>("Name", lambda).
  /// An event whose type differs refuses the handler when a form is read.
  template <class F>
  void AddMethod(std::string Name, std::type_identity_t<F> Handler) {
    FMethods.emplace_back(std::move(Name), std::any(std::move(Handler)));
  }

  TComponent* FindComponent(std::string_view Name) const override;
  bool FindMethod(std::string_view Event, std::string_view Name, std::any& Handler) const override;

 private:
  std::vector<std::pair<std::string, TComponent*>> FComponents;
  std::vector<std::pair<std::string, std::any>> FMethods;
};

/// The form of Instance under the name Name, one property per line, "\n" line ends.
ZIRV_PLATFORM_EXPORT std::string WriteComponentText(const TComponent& Instance,
                                                    std::string_view Name, const TPropTable& Table,
                                                    const TFormBinder* Binder = nullptr);

/// Checks the whole of Text against Table and Binder, then writes the properties into Instance:
/// first those marked RestoreFirst, then the others, each group in the table's order. A property
/// that the form leaves out is written with its declared default, since that is what leaving it
/// out says; one without a default (a reference, an event) is left as it is. A text with any
/// fault raises EReadError and changes nothing. The header's name is checked, not applied: the
/// component keeps its own.
ZIRV_PLATFORM_EXPORT void ReadComponentText(TComponent& Instance, std::string_view Text,
                                            const TPropTable& Table,
                                            const TFormBinder* Binder = nullptr);

/// True for a name a form can carry: a letter or '_', then letters, digits and '_'.
ZIRV_PLATFORM_EXPORT bool IsFormIdentifier(std::string_view S);

/// Table entries. T is the class the table describes; Get and Set are anything std::invoke can
/// call with a T (member function pointers included).
template <class T, class G, class S>
/// An Integer property, in decimal in the form.
TPropInfo IntegerProperty(std::string Name, std::optional<Integer> Default, G Get, S Set) {
  TPropInfo p{std::move(Name), tkInteger, "Integer", {}, Default, false, {}};
  p.Access = TOrdinalAccess{
      [Get](const TComponent& c) { return Integer{std::invoke(Get, dynamic_cast<const T&>(c))}; },
      [Set](TComponent& c, Integer v) { std::invoke(Set, dynamic_cast<T&>(c), v); },
      {}};
  return p;
}

template <class T, class G, class S>
/// A Boolean property: False or True in the form.
TPropInfo BooleanProperty(std::string Name, std::optional<bool> Default, G Get, S Set) {
  TPropInfo p{std::move(Name), tkBoolean, "Boolean", {}, {}, false, {}};
  if (Default) p.Default = *Default ? 1 : 0;
  p.Access = TOrdinalAccess{
      [Get](const TComponent& c) {
        return Integer{std::invoke(Get, dynamic_cast<const T&>(c)) ? 1 : 0};
      },
      [Set](TComponent& c, Integer v) { std::invoke(Set, dynamic_cast<T&>(c), v != 0); },
      {}};
  return p;
}

/// Identifiers name E's values in ordinal order, from 0.
template <class T, class E, class G, class S>
TPropInfo EnumProperty(std::string Name, std::string TypeName, std::vector<std::string> Identifiers,
                       std::optional<E> Default, G Get, S Set) {
  TPropInfo p{
      std::move(Name), tkEnumeration, std::move(TypeName), std::move(Identifiers), {}, false, {}};
  if (Default) p.Default = static_cast<Integer>(*Default);
  p.Access = TOrdinalAccess{
      [Get](const TComponent& c) {
        return static_cast<Integer>(E{std::invoke(Get, dynamic_cast<const T&>(c))});
      },
      // Reading hands over only ordinals of the identifiers, which are E's values.
      [Set](TComponent& c, Integer v) { std::invoke(Set, dynamic_cast<T&>(c), static_cast<E>(v)); },
      {}};
  return p;
}

/// A reference to a component of class C (or one derived from it).
template <class T, class C, class G, class S>
TPropInfo ClassProperty(std::string Name, std::string TypeName, G Get, S Set) {
  TPropInfo p{std::move(Name), tkClass, std::move(TypeName), {}, {}, false, {}};
  p.Access =
      TClassAccess{[Get](const TComponent& c) -> TComponent* {
                     return std::invoke(Get, dynamic_cast<const T&>(c));
                   },
                   [Set](TComponent& c, TComponent& Ref) {
                     std::invoke(Set, dynamic_cast<T&>(c), &dynamic_cast<C&>(Ref));
                   },
                   [](const TComponent& Ref) { return dynamic_cast<const C*>(&Ref) != nullptr; }};
  return p;
}

/// An event whose handlers have the function type F.
template <class T, class F, class G, class S>
TPropInfo MethodProperty(std::string Name, std::string TypeName, G Get, S Set) {
  TPropInfo p{std::move(Name), tkMethod, std::move(TypeName), {}, {}, false, {}};
  p.Access =
      TMethodAccess{[Get](const TComponent& c) {
                      return static_cast<bool>(std::invoke(Get, dynamic_cast<const T&>(c)));
                    },
                    [Set](TComponent& c, const std::any& Handler) {
                      std::invoke(Set, dynamic_cast<T&>(c), std::any_cast<const F&>(Handler));
                    },
                    &typeid(F)};
  return p;
}

}  // namespace zirv
