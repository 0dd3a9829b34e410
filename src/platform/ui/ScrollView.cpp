// ScrollView: dragging, wheel and scroll bars moving a content rect inside its viewport.
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {
// Turns drags, wheel notches and bar values into a scroll position, and stores it as the negated
// anchoredPosition of the content rather than in a field of its own. Each input path measures the
// extent, works out a wanted position and hands both to Move, which clamps, writes the content,
// syncs the bars and then notifies. Bars are set without notifying, so a bar that moves the view
// does not call back into it. The seen values recorded during the sync let Refresh skip frames
// where nothing changed.
bool Reversed(const Scrollbar& bar) {
  return bar.direction == ScrollbarDirection::RightToLeft || bar.direction == ScrollbarDirection::BottomToTop;
}
}  // namespace

void ScrollView::OnEnable() {
  // A measured max is never negative, so -1 cannot match and the next Refresh is sure to run.
  seenMax_ = glm::vec2(-1.0f);  // put the bars in step at the next layout step
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Register(*this);
}

void ScrollView::OnDisable() {
  Selectable::OnDisable();
  // A drag cut short by disabling must not keep its pointer, or OnPointerDown would refuse later
  // presses.
  dragPointer_.reset();
}

// Sizes are divided by the viewport's scale, so the result is in layout units: a window 400 high
// over content 1000 high gives max.y = 600. An axis that does not scroll, or a view without
// content, keeps max 0.
ScrollView::Extent ScrollView::Measure() const {
  Extent out;
  Engine& engine = object().engine();
  const SceneObject& window = viewport ? viewport->object() : object();
  out.viewport = RectTransform::Resolve(window, glm::vec2(engine.screenSize()), engine.safeArea());
  const RectTransform* c = content.get();
  if (c == nullptr) return out;
  // The floor keeps the divisions finite when something is scaled to zero.
  const glm::vec2 scale = glm::max(out.viewport.scale, glm::vec2(1e-6f));
  // The content is measured as a child of the viewport, whatever it is parented to.
  const glm::vec2 contentSize = c->Place(out.viewport).rect.size / scale;
  const glm::vec2 windowSize = out.viewport.rect.size / scale;
  for (int axis = 0; axis < 2; ++axis)
    if (Scrolls(axis)) out.max[axis] = std::max(contentSize[axis] - windowSize[axis], 0.0f);
  return out;
}

glm::vec2 ScrollView::scrollPosition() const {
  const RectTransform* c = content.get();
  if (c == nullptr) return glm::vec2(0.0f);
  return {horizontal ? -c->anchoredPosition.x : 0.0f, vertical ? -c->anchoredPosition.y : 0.0f};
}

glm::vec2 ScrollView::maxScroll() const { return Measure().max; }

// The extent comes from the caller, so one measurement serves both the caller's arithmetic and the
// clamp. A non-finite coordinate becomes 0, and an axis that does not scroll keeps its
// anchoredPosition.
void ScrollView::Move(glm::vec2 position, const Extent& extent) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  const glm::vec2 before = scrollPosition();
  glm::vec2 now = before;
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    const float p = std::isfinite(position[axis]) ? position[axis] : 0.0f;
    now[axis] = std::clamp(p, 0.0f, extent.max[axis]);
    c->anchoredPosition[axis] = -now[axis];
  }
  // The bars are in step before listeners run, and listeners hear only of a real change after
  // clamping.
  SyncBars(extent);
  if (now != before) onValueChanged.Invoke(now);
}

void ScrollView::SetScrollPosition(glm::vec2 position) { Move(position, Measure()); }

glm::vec2 ScrollView::normalizedPosition() const {
  const Extent extent = Measure();
  const glm::vec2 p = scrollPosition();
  glm::vec2 t{0.0f};
  for (int axis = 0; axis < 2; ++axis)
    if (extent.max[axis] > 0.0f) t[axis] = p[axis] / extent.max[axis];
  return t;
}

void ScrollView::SetNormalizedPosition(glm::vec2 t) {
  const Extent extent = Measure();
  Move(t * extent.max, extent);
}

// Also catches content moved by other code. If the content shrinks so that max drops from 600 to
// 200, a position of 500 is pulled back to 200 and listeners are told.
void ScrollView::Refresh() {
  const Extent extent = Measure();
  const glm::vec2 window = extent.viewport.rect.size / glm::max(extent.viewport.scale, glm::vec2(1e-6f));
  if (extent.max == seenMax_ && window == seenWindow_ && scrollPosition() == seenPosition_) return;
  Move(scrollPosition(), extent);
}

void ScrollView::SyncBars(const Extent& extent) {
  const glm::vec2 p = scrollPosition();
  const glm::vec2 window = extent.viewport.rect.size / glm::max(extent.viewport.scale, glm::vec2(1e-6f));
  seenMax_ = extent.max;
  seenWindow_ = window;
  seenPosition_ = p;
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars_[axis].get();
    if (bar == nullptr) continue;
    // Window plus max is the scrollable length: 400 + 600 gives a handle of 0.4, and position 150
    // gives t = 0.25, or 0.75 on a reversed bar.
    const float length = window[axis] + extent.max[axis];
    bar->SetSize(length > 0.0f ? window[axis] / length : 1.0f);
    const float t = extent.max[axis] > 0.0f ? p[axis] / extent.max[axis] : 0.0f;
    bar->SetValueWithoutNotify(Reversed(*bar) ? 1.0f - t : t);
  }
}

void ScrollView::SetScrollbar(int axis, Scrollbar* bar) {
  bars_[axis] = Ref<Scrollbar>(bar);
  if (bar == nullptr) return;
  // The listener stays on the bar after this call, so it holds Refs and checks them instead of
  // relying on raw pointers.
  const Ref<ScrollView> self(*this);
  const Ref<Scrollbar> mine(bar);
  bar->onValueChanged.Add([self, mine, axis](float) {
    // A bar handed to another view, or taken away, no longer moves this one.
    if (self && mine && self->bars_[axis].get() == mine.get()) self->FromBar(axis, *mine);
  });
  SyncBars(Measure());
}

void ScrollView::FromBar(int axis, const Scrollbar& bar) {
  const Extent extent = Measure();
  glm::vec2 p = scrollPosition();
  const float t = Reversed(bar) ? 1.0f - bar.value() : bar.value();
  p[axis] = t * extent.max[axis];
  Move(p, extent);
}

void ScrollView::OnPointerDown(const PointerEvent& e) {
  if (dragPointer_ || !IsInteractable()) return;
  dragPointer_ = e.pointerId;
  dragStart_ = scrollPosition();
  // A press handed over by a control inside starts where that press went down.
  dragFrom_ = e.pressPosition;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (dragPointer_ != e.pointerId || !IsInteractable()) return;
  const Extent extent = Measure();
  // Measured from the start of the drag, not added up per frame, so clamping at an end loses
  // nothing. From 100, moving the pointer 60 pixels up at scale 2 gives 130.
  Move(dragStart_ - (e.position - dragFrom_) / glm::max(extent.viewport.scale, glm::vec2(1e-6f)), extent);
}

void ScrollView::OnPointerUp(const PointerEvent& e) {
  if (dragPointer_ == e.pointerId) dragPointer_.reset();
}

bool ScrollView::ClaimsDrag(const PointerEvent& e) {
  if (dragPointer_ || !IsInteractable()) return false;
  const Extent extent = Measure();
  // The threshold is in layout units: 16 at scale 2 takes more than 32 pixels.
  const glm::vec2 moved = glm::abs(e.position - e.pressPosition) / glm::max(extent.viewport.scale, glm::vec2(1e-6f));
  for (int axis = 0; axis < 2; ++axis)
    if (Scrolls(axis) && extent.max[axis] > 0.0f && moved[axis] > dragThreshold) return true;
  return false;
}

bool ScrollView::OnScroll(glm::vec2 notches) {
  if (!IsInteractable()) return false;
  const Extent extent = Measure();
  // With nothing to scroll the wheel is left for a control above. Once there is something, it is
  // consumed even at the end of the extent.
  if (extent.max.x <= 0.0f && extent.max.y <= 0.0f) return false;
  glm::vec2 p = scrollPosition();
  // Away from the user moves toward the start; a view that only scrolls sideways takes the wheel too.
  if (vertical) p.y -= notches.y * wheelStep;
  if (horizontal) p.x += (vertical ? notches.x : notches.x - notches.y) * wheelStep;
  Move(p, extent);
  return true;
}

}  // namespace platform::ui
