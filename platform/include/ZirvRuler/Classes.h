// SPDX-License-Identifier: MIT
/// \file
/// \brief Objects, components with an owner, and the plain notification event.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <functional>
#include <string>
#include <vector>

namespace zirv {

/// The root of the class tree: not copyable, destroyed through its virtual destructor.
class ZIRV_PLATFORM_EXPORT TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

/// A plain event: the object that fires it.
using TNotifyEvent = std::function<void(TObject& Sender)>;

/// A component belongs to its owner, which destroys it with itself (the components a form holds).
/// Without an owner, whoever created it destroys it.
class ZIRV_PLATFORM_EXPORT TComponent : public TObject {
 public:
  /// A component owned by \a AOwner, which then destroys it with itself; nullptr: owned by whoever
  /// created it.
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }  ///< The owner, or nullptr.
  /// The name a form stores it under; empty by default.
  const std::string& Name() const { return FName; }
  void SetName(std::string Value) { FName = std::move(Value); }  ///< Sets Name().
  /// The number of components it owns.
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  /// Owned component \a Index, in the order they were created; out of range raises
  /// std::out_of_range.
  TComponent* Component(int Index) const { return FComponents.at(static_cast<std::size_t>(Index)); }

 private:
  void RemoveComponent(TComponent* Child);

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;  ///< owned: destroyed by ~TComponent
};

}  // namespace zirv
