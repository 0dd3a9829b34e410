// RenderComponent: joins its scene's render world while live.

#include "platform/render/RenderComponent.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"

namespace platform::render {

// Lists a component in its scene's world from enable until disable, destroy or destruction. Remove
// nulls `world_`, so whichever exit comes first does the work and later ones do nothing.
RenderComponent::~RenderComponent() {
  if (world_ != nullptr) world_->Remove(*this);
}

void RenderComponent::OnEnable() {
  if (RenderSystem* system = RenderSystem::Of(engine())) system->WorldFor(scene()).Add(*this);
}

void RenderComponent::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

void RenderComponent::OnDestroy() {
  if (world_ != nullptr) world_->Remove(*this);
}

}  // namespace platform::render
