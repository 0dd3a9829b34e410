// RenderWorld: the per-kind lists with their holes closed on read.

#include "platform/render/RenderWorld.h"

#include <cassert>

namespace platform::render {

// Keeps a list per kind in which every component knows its own index, so Remove is a single store
// with no search. Items closes the gaps before handing a list out, preserving order. The
// destructor nulls the back pointers of components still listed, so they don't later call into a
// dead world.
RenderWorld::~RenderWorld() {
  for (Slots& list : lists_)
    for (RenderComponent* c : list.items)
      if (c != nullptr) c->world_ = nullptr;
}

void RenderWorld::Add(RenderComponent& component) {
  if (component.world_ == this) return;
  // A component has just one `world_` and `slot_`, so it must leave its old list before they are
  // overwritten.
  if (component.world_ != nullptr) component.world_->Remove(component);
  Slots& list = lists_[static_cast<std::size_t>(component.kind_)];
  component.world_ = this;
  component.slot_ = static_cast<std::uint32_t>(list.items.size());
  list.items.push_back(&component);
}

void RenderWorld::Remove(RenderComponent& component) {
  if (component.world_ != this) return;
  Slots& list = lists_[static_cast<std::size_t>(component.kind_)];
  assert(component.slot_ < list.items.size() && list.items[component.slot_] == &component);
  list.items[component.slot_] = nullptr;
  list.holes = true;
  component.world_ = nullptr;
}

const std::vector<RenderComponent*>& RenderWorld::Items(RenderKind kind) {
  Slots& list = lists_[static_cast<std::size_t>(kind)];
  if (list.holes) {
    std::size_t kept = 0;
    for (RenderComponent* c : list.items) {
      if (c == nullptr) continue;
      // The index must follow the move: in [A, null, C], C goes from slot 2 to 1, and Remove
      // relies on that.
      c->slot_ = static_cast<std::uint32_t>(kept);
      list.items[kept++] = c;
    }
    list.items.resize(kept);
    list.holes = false;
  }
  return list.items;
}

std::vector<RenderComponent*> RenderWorld::Everything() {
  std::vector<RenderComponent*> out;
  for (int k = 0; k < kRenderKindCount; ++k) {
    const std::vector<RenderComponent*>& items = Items(static_cast<RenderKind>(k));
    out.insert(out.end(), items.begin(), items.end());
  }
  return out;
}

}  // namespace platform::render
