// UiSystem: pointer ray casts and control events, focus and typing, and the canvases' draw list.
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiMesh.h"

namespace platform::ui {

namespace {

// A map of screen pixels, p' = linear * p + offset: the turns of an object and its ancestors.
struct Turn {
  glm::mat2 linear{1.0f};
  glm::vec2 offset{0.0f};
  // Lets objects without a turn skip the matrix inverse in ray casts and the pass over their
  // vertices.
  bool identity = true;
  glm::vec2 Apply(glm::vec2 p) const { return linear * p + offset; }
  // The inverse exists because TurnOf only ever multiplies rotations together.
  glm::vec2 Undo(glm::vec2 p) const { return glm::inverse(linear) * (p - offset); }
};

// `outer` followed by the object's own turn about the view axis, about its pivot. A positive turn
// about z is anticlockwise on the screen, as the world's x turns towards its y (up).
Turn TurnOf(const SceneObject& object, const UiLayout& layout, const Turn& outer) {
  const glm::vec3 x = object.transform().localRotation() * glm::vec3(1, 0, 0);
  // An object without a turn of its own still inherits the outer one. The test on x.x keeps out
  // the half turn, where x.y is close to zero as well.
  if (std::abs(x.y) < 1e-6f && x.x > 0.0f) return outer;
  const float a = std::atan2(x.y, x.x);
  const float c = std::cos(a), s = std::sin(a);
  // Check with a quarter turn, c = 0 and s = 1: the point (1, 0) on the right goes to (0, -1),
  // which is up on the screen.
  const glm::mat2 r(glm::vec2(c, -s), glm::vec2(s, c));  // columns; screen y points down
  const auto* rt = object.GetComponent<RectTransform>();
  const glm::vec2 pivot = layout.rect.min + layout.rect.size * (rt != nullptr ? rt->pivot : glm::vec2(0.5f));
  Turn out;
  out.linear = outer.linear * r;
  // The own turn maps p to r * p + (pivot - r * pivot), which leaves the pivot in place. Putting
  // that into the outer map gives these two lines.
  out.offset = outer.linear * (pivot - r * pivot) + outer.offset;
  out.identity = false;
  return out;
}

// Depth-first over the live objects of a canvas in drawing order, with each object's placement, the
// clip rect its ancestors impose and the turn that carries its shapes to the screen.
template <class F>
void Visit(SceneObject& object, const UiLayout& layout, UiRect clip, const Turn& outer, F& f) {
  const Turn turn = TurnOf(object, layout, outer);
  // The object comes before its children, so children are drawn over it and win ray casts. It gets
  // the clip from its ancestors; its own clipChildren narrows the clip only for what is below it.
  f(object, layout, clip, turn);
  if (const Image* image = object.GetComponent<Image>();
      image != nullptr && image->clipChildren && image->isActiveAndEnabled())
    clip = clip.Intersect(layout.rect);
  for (Transform* child : object.transform().children()) {
    SceneObject& c = child->object();
    // Skipping a child skips its whole subtree.
    if (!c.activeInHierarchy() || c.isDestroyPending()) continue;
    const auto* rt = c.GetComponent<RectTransform>();
    // A child without a RectTransform passes its parent's placement on unchanged.
    Visit(c, rt != nullptr ? rt->Place(layout) : layout, clip, turn, f);
  }
}

template <class F>
void VisitCanvas(Canvas& canvas, glm::vec2 screen, glm::vec4 safeArea, F& f) {
  const UiLayout root = canvas.RootLayout(screen, safeArea);
  Visit(canvas.object(), root, UiRect{{0, 0}, screen}, Turn{}, f);
}

template <class T>
void RegisterOnce(std::vector<Ref<T>>& list, T& item) {
  // Entries whose component is gone are dropped here, so the list does not grow as scenes come and
  // go.
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  for (const auto& r : list)
    if (r.get() == &item) return;
  list.push_back(Ref<T>(item));
}

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) ++depth;
  return depth;
}

// Finds the nearest enabled control on the object or above it, up to and including the root
// canvas. Being interactable is not asked for: a control that is not interactable still receives
// the press and decides for itself.
Selectable* HandlerAbove(SceneObject& object) {
  for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    for (Selectable* s : t->object().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
    if (t->object().GetComponent<Canvas>() != nullptr && t->object().GetComponent<Canvas>()->isRootCanvas()) break;
  }
  return nullptr;
}

TextLayoutParams ParamsFor(const Text& text, const UiLayout& layout) {
  TextLayoutParams p;
  // Refers to the label's own string, so the label must outlive these params and keep its text
  // unchanged meanwhile.
  p.text = text.text;
  // A font size of 36 on a canvas scaled by 1.5 is laid out at 54 pixels.
  p.pixelSize = text.fontSize * layout.scale.y;
  p.rect = layout.rect;
  p.align = text.alignment;
  p.verticalAlign = text.verticalAlignment;
  p.wrap = text.wrap;
  p.lineSpacing = text.lineSpacing;
  // A missing or flat sprite still adds an entry, which keeps the aspects in line with the indices
  // used in the tags.
  for (const auto& s : text.spriteSet)
    p.spriteAspects.push_back(s && s->height > 0 ? static_cast<float>(s->width) / static_cast<float>(s->height) : 1.0f);
  return p;
}

void DrawImage(UiMesh& mesh, const Image& image, const UiLayout& layout) {
  UiBrush brush;
  brush.image = image.sprite;
  brush.renderTexture = image.renderTexture;
  brush.color = image.DrawColor();
  // A render texture's rows run bottom-up; the back end turns them over as it draws.
  if (brush.renderTexture) brush.image = nullptr;
  UiRect r = layout.rect;
  if (image.preserveAspect && image.sprite && image.sprite->width > 0 && image.sprite->height > 0) {
    const float aspect = static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height);
    glm::vec2 size = r.size;
    // Shrinks the side that is too long. A square sprite in a 200 by 100 rect has 2 > 1, so the
    // width becomes 100 and the image sits in the middle.
    if (size.x / std::max(size.y, 1e-6f) > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    r = {r.center() - size * 0.5f, size};
  }
  const float radius = image.cornerRadius * std::min(layout.scale.x, layout.scale.y);
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  switch (image.fillMethod) {
    case FillMethod::None: mesh.RoundedRect(r, radius, brush); break;
    case FillMethod::Horizontal: {
      UiRect part = r;
      part.size.x *= amount;
      // The right edge stays put and the left one moves.
      if (image.fillReverse) part.min.x = r.max().x - part.size.x;
      // The texture is cropped along with the rect, so filling uncovers the image instead of
      // stretching it. A reversed fill of 0.25 on a rect 200 wide covers 150 to 200 and takes u
      // from 0.75 to 1.
      const float u0 = (part.min.x - r.min.x) / r.size.x, u1 = (part.max().x - r.min.x) / r.size.x;
      UiBrush b = brush;
      b.uv0.x = brush.uv0.x + (brush.uv1.x - brush.uv0.x) * u0;
      b.uv1.x = brush.uv0.x + (brush.uv1.x - brush.uv0.x) * u1;
      mesh.RoundedRect(part, radius, b);
      break;
    }
    case FillMethod::Vertical: {
      UiRect part = r;
      part.size.y *= amount;
      // As y points down, keeping the bottom edge fixed means moving the top: with 0.25 of a
      // height of 100, the part starts 75 below the rect's top.
      if (!image.fillReverse) part.min.y = r.max().y - part.size.y;  // from the bottom
      const float v0 = (part.min.y - r.min.y) / r.size.y, v1 = (part.max().y - r.min.y) / r.size.y;
      UiBrush b = brush;
      b.uv0.y = brush.uv0.y + (brush.uv1.y - brush.uv0.y) * v0;
      b.uv1.y = brush.uv0.y + (brush.uv1.y - brush.uv0.y) * v1;
      mesh.RoundedRect(part, radius, b);
      break;
    }
    case FillMethod::Radial: mesh.RadialFill(r, amount, image.fillReverse, brush); break;
  }
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Install(Engine& engine) {
  auto system = std::make_unique<UiSystem>(engine);
  UiSystem& ref = *system;
  engine.modules().ui = std::move(system);
  // Picks up canvases, groups and scroll views that were enabled before the system existed. Should
  // both names mean the same scene, Register ignores the repeats.
  for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) ref.OnSceneActivated(*scene);
  return ref;
}

// Null when no UI module is installed or when it is of another type.
UiSystem* UiSystem::Of(Engine& engine) { return dynamic_cast<UiSystem*>(engine.modules().ui.get()); }

void UiSystem::SetPlayerScale(float scale) {
  // NaN compares false with both limits and would pass through the clamp, so it is turned away
  // first and the old scale stays.
  if (!std::isfinite(scale)) return;
  playerScale_ = std::clamp(scale, kMinPlayerScale, kMaxPlayerScale);
}

void UiSystem::OnSceneActivated(Scene& scene) {
  for (const auto& object : scene.objects()) {
    if (Canvas* c = object->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) Register(*c);
    if (auto* g = object->GetComponent<LayoutGroup>(); g != nullptr && g->isActiveAndEnabled()) Register(*g);
    if (auto* v = object->GetComponent<ScrollView>(); v != nullptr && v->isActiveAndEnabled()) Register(*v);
  }
}

void UiSystem::Register(Canvas& canvas) {
  for (const auto& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.push_back(Ref<Canvas>(canvas));
}

void UiSystem::Register(LayoutGroup& group) { RegisterOnce(groups_, group); }
void UiSystem::Register(ScrollView& view) { RegisterOnce(scrollViews_, view); }

void UiSystem::UpdateLayout(Engine&) {
  // A group that fits its children may make the group around it need a pass again: a few rounds,
  // each parents first.
  std::vector<LayoutGroup*> due;
  // Usually ends early, once no group asks for layout. Groups that still ask after four rounds
  // wait for the next call, so two groups that keep upsetting each other cannot hang the frame.
  for (int round = 0; round < 4; ++round) {
    due.clear();
    for (const auto& ref : groups_)
      if (LayoutGroup* g = ref.get(); g != nullptr && g->isActiveAndEnabled() && g->NeedsLayout()) due.push_back(g);
    if (due.empty()) break;
    std::stable_sort(due.begin(), due.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
      return Depth(a->transform()) < Depth(b->transform());
    });
    for (LayoutGroup* g : due) g->LayOut();
  }
  // Comes after the groups, so the views work with the rects of this pass.
  for (const auto& ref : scrollViews_)
    if (ScrollView* v = ref.get(); v != nullptr && v->isActiveAndEnabled()) v->Refresh();
}

std::vector<Canvas*> UiSystem::LiveCanvases() const {
  std::vector<Canvas*> out;
  for (const auto& ref : canvases_)
    if (Canvas* c = ref.get();
        c != nullptr && c->isActiveAndEnabled() && !c->object().isDestroyPending() && c->isRootCanvas())
      out.push_back(c);
  // Canvases with the same sortOrder keep the order they were registered in, so the later one lies
  // on top.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

UiSystem::Hit UiSystem::RaycastHandler(glm::vec2 p) const {
  Hit hit;
  const glm::vec2 screen(engine_.screenSize());
  // Later in drawing order is on top, so the last graphic containing the point wins.
  auto visit = [&](SceneObject& object, const UiLayout& layout, const UiRect& clip, const Turn& turn) {
    // Layout rects are stored unturned, so the point is turned back before it is compared with
    // one. The clip is compared with the point as it is on the screen.
    if (!clip.Contains(p) || !layout.rect.Contains(turn.identity ? p : turn.Undo(p))) return;
    // Graphics that are no raycast target let the point through to whatever lies beneath.
    for (const Graphic* g : object.GetComponents<Graphic>())
      if (g->raycastTarget && g->isActiveAndEnabled()) {
        hit.object = &object;
        return;
      }
  };
  for (Canvas* canvas : LiveCanvases()) VisitCanvas(*canvas, screen, engine_.safeArea(), visit);
  // The object may have no control above it. The hit then still counts as UI, but no control
  // receives the press.
  if (hit.object != nullptr) hit.handler = HandlerAbove(*hit.object);
  return hit;
}

SceneObject* UiSystem::Raycast(glm::vec2 p) const { return RaycastHandler(p).object; }

bool UiSystem::IsPointerCaptured(int id) const {
  // Looked up with find, so that asking about an unknown pointer does not create a state for it.
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.captured;
}

bool UiSystem::IsAnyPointerCaptured() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& kv) { return kv.second.captured; });
}

void UiSystem::SetFocus(Selectable* selectable) {
  Selectable* old = focused_.get();
  if (old == selectable) return;
  // Focus moves before the callbacks run, so code called from OnBlur or OnFocus already sees the
  // new holder.
  focused_ = Ref<Selectable>(selectable);
  if (old != nullptr) old->OnBlur();
  if (selectable != nullptr) selectable->OnFocus();
  // Controls other than input fields can hold focus too, but only a field asks for typing.
  WantTyping(dynamic_cast<InputField*>(selectable) != nullptr);
}

void UiSystem::WantTyping(bool on) {
  // Only changes are reported to textInputWanted, not every call.
  if (on == typing_) return;
  typing_ = on;
  if (textInputWanted) textInputWanted(on);
}

void UiSystem::ReleasePointer(int id, PointerState& state, glm::vec2 position, bool click) {
  PointerEvent e{id, position, state.pressPosition, position - state.lastPosition};
  Selectable* target = state.pressTarget.get();
  // The state is cleared before OnPointerUp, which runs the control's code, so the press is
  // already over by then.
  state.pressTarget.Reset();
  state.down = false;
  // The capture itself is kept here; DispatchEvents lifts it at the start of its next run.
  state.releaseSeen = true;
  if (target == nullptr) return;
  if (target->pressCount_ > 0) --target->pressCount_;
  // Tells afterwards whether the control was destroyed by its own OnPointerUp, in which case no
  // click follows.
  Ref<Selectable> keep(target);
  target->OnPointerUp(e);
  if (!click || !keep) return;
  // A click needs the release to land on the control that was pressed; letting go elsewhere ends
  // the press without one.
  if (RaycastHandler(position).handler == keep.get()) keep->OnPointerClick(e);
}

void UiSystem::HandlePointer(const UiPointer& p) {
  PointerState& state = pointers_[p.id];
  const bool isMouse = p.id < 0;
  Hit hit;
  // A touch needs a ray cast only when it goes down, since it does not hover. The mouse needs one
  // each frame.
  if (p.pressed || isMouse) hit = RaycastHandler(p.position);

  if (isMouse) {
    Selectable* hovered = hit.handler;
    Selectable* previous = state.hoverTarget.get();
    if (hovered != previous) {
      // Hover is a count, so the old control gives up its share before the new one takes its own.
      if (previous != nullptr && previous->hoverCount_ > 0) --previous->hoverCount_;
      if (hovered != nullptr) ++hovered->hoverCount_;
      state.hoverTarget = Ref<Selectable>(hovered);
    }
  }

  if (p.pressed) {
    if (state.down) ReleasePointer(p.id, state, p.position, false);  // a press we never saw end
    // Any graphic that takes the ray captures the pointer, with or without a control behind it, so
    // a press on a bare panel counts as the UI's.
    state.captured = hit.object != nullptr;
    state.releaseSeen = false;
    state.down = true;
    state.pressPosition = state.lastPosition = p.position;
    // Pressing something that does not want focus, or nothing at all, takes it from the current
    // holder.
    SetFocus(hit.handler != nullptr && hit.handler->wantsFocus() ? hit.handler : nullptr);
    if (hit.handler != nullptr) {
      // Stored before OnPointerDown runs, and as a Ref, so a control that is destroyed during the
      // press reads as null later.
      state.pressTarget = Ref<Selectable>(hit.handler);
      ++hit.handler->pressCount_;
      hit.handler->OnPointerDown({p.id, p.position, p.position, {0, 0}});
    }
  } else if (state.down && p.down && p.position != state.lastPosition) {
    const PointerEvent e{p.id, p.position, state.pressPosition, p.position - state.lastPosition};
    Selectable* target = state.pressTarget.get();
    // A control that keeps its drags is asked on every move whether it would give this one up; the
    // others can lose theirs whenever an ancestor claims it.
    if (target != nullptr && (!target->KeepsDrags() || target->MayHandOverDrag(e)))
      if (Selectable* claimer = DragClaimer(*target, e)) {
        // The press ends for the control (no click) and goes on as the claimer's.
        Ref<Selectable> next(claimer);
        state.pressTarget = next;
        if (target->pressCount_ > 0) --target->pressCount_;
        target->OnDragHandedOver(e);
        // Read back through the Ref, because OnDragHandedOver runs the old control's code and the
        // claimer may not survive it.
        target = next.get();
        if (target != nullptr) {
          ++target->pressCount_;
          // The claimer gets a press that carries the original press position, and then the same
          // event as a drag below, so the movement that triggered the handover is not lost.
          target->OnPointerDown(e);
        } else {
          state.pressTarget.Reset();
        }
      }
    if (target != nullptr) target->OnDrag(e);
  }
  // Released, it may click; no longer down without a release (a cancelled touch), it ends without.
  if (state.down && !p.down) ReleasePointer(p.id, state, p.position, p.released);
  // Updated last, because the deltas above are measured from the previous position.
  state.lastPosition = p.position;
}

// Begins at the parent, so a control cannot claim its own drag, and the nearest willing ancestor
// wins.
Selectable* UiSystem::DragClaimer(Selectable& target, const PointerEvent& e) const {
  for (Transform* t = target.transform().parent(); t != nullptr; t = t->parent()) {
    for (Selectable* s : t->object().GetComponents<Selectable>())
      if (s->isActiveAndEnabled() && s->ClaimsDrag(e)) return s;
    if (const Canvas* c = t->object().GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) break;
  }
  return nullptr;
}

// The hovered control is asked first, then its ancestors, until one returns true. A control that
// refuses the notches thus leaves them to a scroll view around it.
void UiSystem::Scroll(Selectable& hovered, glm::vec2 notches) {
  for (Transform* t = &hovered.transform(); t != nullptr; t = t->parent()) {
    for (Selectable* s : t->object().GetComponents<Selectable>())
      if (s->isActiveAndEnabled() && s->OnScroll(notches)) return;
    if (const Canvas* c = t->object().GetComponent<Canvas>(); c != nullptr && c->isRootCanvas()) break;
  }
}

void UiSystem::DispatchEvents(Engine& engine) {
  // Without a source the input is empty, and pointers still held are ended below as vanished.
  const UiInput input = inputSource ? inputSource(engine) : UiInput{};

  // A release is captured through its own frame; the frame after, the pointer is free again.
  for (auto& [id, state] : pointers_)
    if (state.releaseSeen) {
      // A release handled in frame 10 stays captured until this point in frame 11. Doing this
      // before the new pointers are handled lets a press in frame 11 capture again.
      state.captured = false;
      state.releaseSeen = false;
    }
  // Pointers that vanished while held (a touch cancelled) end without a click.
  for (auto& [id, state] : pointers_) {
    const bool present =
        std::any_of(input.pointers.begin(), input.pointers.end(), [&](const UiPointer& p) { return p.id == id; });
    // There is no current position for a pointer that vanished, so its last one stands in.
    if (!present && state.down) ReleasePointer(id, state, state.lastPosition, false);
  }
  for (const UiPointer& p : input.pointers) HandlePointer(p);

  // Runs after the pointers, so the notches go to what the mouse is over in this frame. Only
  // negative ids, the mouse, have a hover target.
  if (input.wheel != 0.0f || input.wheelX != 0.0f)
    for (auto& [id, state] : pointers_)
      if (id < 0)
        if (Selectable* s = state.hoverTarget.get()) Scroll(*s, {input.wheelX, input.wheel});

  // A focused field destroyed (its scene left) takes no blur; the typing it asked for ends here.
  if (!focused_) WantTyping(false);
  // Focus is read after the pointer events, so text typed in the same frame as a press goes to the
  // newly focused field.
  if (auto* field = dynamic_cast<InputField*>(focused_.get())) {
    if (!field->isActiveAndEnabled()) {
      SetFocus(nullptr);
    } else {
      if (!input.typedText.empty()) field->Type(input.typedText);
      if (input.backspaces > 0) field->Backspace(input.backspaces);
      // Submit comes after the text and the backspaces, so input from the same frame still reaches
      // the field before it loses focus.
      if (input.submit) SetFocus(nullptr);
    }
  }
}

void UiSystem::LoadFonts() {
  if (fontsLoaded_) return;
  // Set before the search, so a failed one is neither repeated nor logged again on every request.
  fontsLoaded_ = true;
  Log& log = engine_.log();
  if (auto file = Font::FindSystemFont(false)) regular_ = Font::Load(*file, log);
  if (!regular_) {
    log.Warn("ui", "No font found (DejaVu Sans): labels are drawn without glyphs");
    // Without a regular face the bold one is not looked for, and both getters return null.
    return;
  }
  if (auto file = Font::FindSystemFont(true)) bold_ = Font::Load(*file, log);
  if (!bold_) log.Info("ui", "No bold font found: bold labels use the regular face");
}

Font* UiSystem::RegularFont() {
  LoadFonts();
  return regular_.get();
}

Font* UiSystem::BoldFont() {
  LoadFonts();
  return bold_ ? bold_.get() : regular_.get();
}

Font* UiSystem::FontFor(const Text& text) { return text.bold ? BoldFont() : RegularFont(); }

const render::UiDrawList* UiSystem::BuildDrawList(glm::ivec2 screenSize) {
  // A font atlas that grows or is cleared while the list is built moves the glyphs already placed:
  // then the list is built once more (the tints already stepped), with every glyph where it now is.
  auto generations = [this] {
    return std::pair(regular_ ? regular_->atlasGeneration() : 0, bold_ ? bold_->atlasGeneration() : 0);
  };
  const auto before = generations();
  BuildDrawListOnce(screenSize, engine_.time().unscaledDeltaTime());
  // The second pass uses a time step of zero so the tints do not advance twice in one frame. It is
  // not checked again.
  if (generations() != before) BuildDrawListOnce(screenSize, 0.0f);
  // Points to the member list, whose contents the next call replaces.
  return &drawList_;
}

void UiSystem::BuildDrawListOnce(glm::ivec2 screenSize, float dt) {
  drawList_.Clear();
  drawList_.screenSize = screenSize;
  UiMesh mesh(drawList_);
  // On during the first half of each second: at 7.3 the caret shows, at 7.8 it does not.
  const bool caretOn = std::fmod(engine_.time().unscaledTime(), 1.0) < 0.5;

  auto visit = [&](SceneObject& object, const UiLayout& layout, const UiRect& clip, const Turn& turn) {
    mesh.SetClip(clip);
    // Marks where this object's vertices begin, so the turn below is applied to them alone.
    const std::size_t firstVertex = drawList_.vertices.size();
    for (Selectable* s : object.GetComponents<Selectable>()) s->UpdateTint(dt);
    // Components are drawn in the order they are held, so a later one covers an earlier one on the
    // same object.
    for (const auto& component : object.components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(component.get())) {
        DrawImage(mesh, *image, layout);
      } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
        if (text->text.empty()) continue;
        Font* font = FontFor(*text);
        const TextLayoutResult result = TextLayout::Layout(ParamsFor(*text, layout), font);
        const glm::vec4 color = text->DrawColor();
        for (const TextQuad& q : result.quads) {
          UiBrush brush;
          if (q.kind == TextQuad::Kind::Glyph) {
            // The font is not null here, because the layout emits glyph quads only when it has
            // one.
            brush.image = font->atlas();
            brush.color = color;
            brush.uv0 = q.uv0;
            brush.uv1 = q.uv1;
          } else {
            // A tag naming an image that is not in the set draws nothing, though the layout has
            // kept its space.
            if (q.spriteIndex < 0 || q.spriteIndex >= static_cast<int>(text->spriteSet.size()) ||
                !text->spriteSet[q.spriteIndex])
              continue;
            brush.image = text->spriteSet[q.spriteIndex];
            // Images in the text keep their own colours and only fade with the label.
            brush.color = {1, 1, 1, color.a};
          }
          mesh.Quad(q.rect, brush);
        }
      } else if (const auto* field = dynamic_cast<const InputField*>(component.get())) {
        const Text* shown = field->textComponent.get();
        if (!field->isFocused() || !caretOn || shown == nullptr) continue;
        // The label may be on another object than the field, so its placement is worked out
        // separately instead of using this object's layout.
        const UiLayout textLayout = RectTransform::Resolve(shown->object(), glm::vec2(screenSize), engine_.safeArea());
        const TextLayoutResult result = TextLayout::Layout(ParamsFor(*shown, textLayout), FontFor(*shown));
        // The last entry is the boundary after the final code point, so the caret stands at the
        // end of the text.
        const glm::vec2 at = result.caretPositions.empty() ? textLayout.rect.min : result.caretPositions.back();
        UiBrush brush;
        brush.color = shown->DrawColor();
        // Three layout units wide but at least 2 pixels: at a scale of 0.5 the 1.5 is raised to 2.
        mesh.Quad({at, {std::max(2.0f, 3.0f * textLayout.scale.x), result.lineHeight}}, brush);
      }
    }
    // Shapes are built upright in their layout rect and turned only now, with the full turn of the
    // object and its ancestors.
    if (!turn.identity)
      for (std::size_t i = firstVertex; i < drawList_.vertices.size(); ++i)
        drawList_.vertices[i].position = turn.Apply(drawList_.vertices[i].position);
  };
  for (Canvas* canvas : LiveCanvases()) VisitCanvas(*canvas, glm::vec2(screenSize), engine_.safeArea(), visit);
}

}  // namespace platform::ui
