// SPDX-License-Identifier: MIT
#include <ZirvRuler/Classes.h>

#include <algorithm>

namespace zirv {

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  // Children unlink themselves while being destroyed, so take them off the back one at a time.
  while (!FComponents.empty())
    delete FComponents.back();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::RemoveComponent(TComponent* Child) {
  std::erase(FComponents, Child);
}

}  // namespace zirv
