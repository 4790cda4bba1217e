/*
 * Lays out the registered canvases, fills their draw lists and routes pointers to controls. A walk
 * down each canvas tree stores rectangles and records, in drawing order, the elements that take
 * pointers; Raycast reads those records backwards to find the topmost one. BeginFrame refreshes
 * the layout first, then runs queued clicks, then pointers, so both act on current rectangles. A
 * control that accepts a press becomes the pointer's captor and receives its later events until
 * release, cancellation or a hand-over to a scroll view.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawContext.h"

namespace tc {
namespace {

// Measures where the rotation sends the x axis: a quarter turn about z gives (0, 1, 0), and
// atan2(1, 0) is pi/2.
float ZRotation(const Quaternion& q) {  // radians, counter-clockwise with y up
  const Vector3 x = q * Vector3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

// Rounds outward so partly covered pixels stay visible, and flips y. With scale 2 and screen
// height 100, x 10.2..20.3 and y 5..15 become x = 20, y = 70, width 21, height 20. The minimum of
// 1 matters because UiClipPx reads a width of 0 as no clipping.
UiClipPx ToPixels(const UiRect& clip, float scale, float screenHeight) {
  const int x0 = static_cast<int>(std::floor(clip.xMin() * scale));
  const int x1 = static_cast<int>(std::ceil(clip.xMax() * scale));
  const int y0 = static_cast<int>(std::floor(screenHeight - clip.yMax() * scale));
  const int y1 = static_cast<int>(std::ceil(screenHeight - clip.yMin() * scale));
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

bool IsInside(const GameObject* object, const GameObject* ancestor) {
  return object && ancestor && object->transform()->IsChildOf(ancestor->transform());
}

}  // namespace

// What stays constant during the walk of one canvas; the entry is borrowed from canvases_.
struct UiSystem::WalkState {
  CanvasEntry* entry = nullptr;
  bool draw = false;
  float scale = 1;         // px per canvas unit
  float screenHeight = 0;  // px
};

// The handler captures this, so the destructor has to take it off the router again.
UiSystem::UiSystem() {
  InputSystem::Get().router().SetClickHandler([this](std::string_view name) { return QueueClick(name); });
}

UiSystem::~UiSystem() {
  // While the engine shuts down its systems are already unlisted, and the input system may be gone.
  if (!Engine::HasCurrent()) return;
  if (auto* input = Engine::Current().FindSystem<InputSystem>()) input->router().SetClickHandler({});
}

UiSystem& UiSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.FindSystem<UiSystem>()) return *existing;
  InputSystem::Get();  // input first, so pointers are polled before the UI reads them
  return *engine.AdoptSystem(std::make_unique<UiSystem>());
}

// Unlike Get, never creates the system; returns null without an engine or before the first Get.
UiSystem* UiSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<UiSystem>() : nullptr;
}

Vector2 UiSystem::screenSizePx() const {
  const Input& input = Input::Active();
  return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void UiSystem::Register(Canvas* canvas) {
  for (const auto& e : canvases_) {
    if (e->canvas == canvas) return;
  }
  // Allocated separately so its address survives sorting and growth of canvases_; DrawLists hands
  // out pointers into entries.
  auto entry = std::make_unique<CanvasEntry>();
  entry->canvas = canvas;
  entry->sequence = nextSequence_++;
  canvases_.push_back(std::move(entry));
}

void UiSystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [&](const auto& e) { return e->canvas == canvas || !e->canvas; });
}

// ---------------------------------------------------------------- layout and drawing

void UiSystem::Walk(bool draw) {
  // Dead canvases go first, since the sort below dereferences every canvas.
  std::erase_if(canvases_, [](const auto& e) { return !e->canvas; });
  // Lowest sortOrder first, ties by registration: A, B, C with orders 0, 5, 0 end up as A, C, B.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const auto& a, const auto& b) {
    const int oa = a->canvas->sortOrder, ob = b->canvas->sortOrder;
    return oa != ob ? oa < ob : a->sequence < b->sequence;
  });
  const Vector2 screen = screenSizePx();
  for (auto& e : canvases_) {
    Canvas* canvas = e->canvas.Get();
    e->hits.clear();
    // A layout-only walk renews the hits but leaves the previous drawing in place.
    if (draw) e->list.Clear();
    const float scale = canvas->ScaleFor(screen, safeArea_);
    const UiRect root = canvas->RootRectFor(screen, safeArea_);
    canvas->StoreLayout(scale, root);
    WalkState state{e.get(), draw, scale, screen.y};
    WalkNode(state, canvas->gameObject(), root, Affine2D{}, nullptr, true);
  }
}

void UiSystem::WalkNode(WalkState& state, GameObject* object, const UiRect& parentRect,
                        const Affine2D& parentToCanvas, const UiRect* clip, bool isRoot) {
  // An inactive subtree keeps its last stored layout but adds no hits or quads.
  if (!object->activeInHierarchy()) return;
  UiRect rect = parentRect;
  Affine2D toCanvas = parentToCanvas;
  RectTransform* rt = object->GetComponent<RectTransform>();
  if (rt && !isRoot) {
    // Example on one axis: parent 0..400, anchors 0.25 and 0.75, sizeDelta -20, pivot 0.5,
    // anchoredPosition 10. The anchors land at 100 and 300, the size is 180, the pivot point is
    // 210, and the rectangle runs from 120 to 300.
    const Vector2 anchorLo = parentRect.min() + rt->anchorMin * parentRect.size();
    const Vector2 anchorHi = parentRect.min() + rt->anchorMax * parentRect.size();
    const Vector2 size = anchorHi - anchorLo + rt->sizeDelta;
    const Vector2 pivotPoint = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
    rect = {pivotPoint.x - size.x * rt->pivot.x, pivotPoint.y - size.y * rt->pivot.y, size.x, size.y};
    const Transform* t = object->transform();
    const Vector3 scale = t->localScale();
    const float angle = ZRotation(t->localRotation());
    if (angle != 0 || scale.x != 1 || scale.y != 1) {
      // Read right to left: the pivot moves to the origin, scale and rotation apply there, and it
      // moves back, so the pivot stays fixed. Children inherit the result through toCanvas.
      toCanvas = parentToCanvas * Affine2D::Translation(pivotPoint) * Affine2D::Rotation(angle) *
                 Affine2D::Scale(scale.x, scale.y) * Affine2D::Translation(-pivotPoint);
    }
  }
  // Stored before OnLayout and Populate, which are handed or can read this rectangle.
  if (rt) rt->StoreLayout(rect, toCanvas, state.scale);

  Selectable* control = object->GetComponent<Selectable>();
  if (control) {
    // Runs before the children are visited, so a child rectangle changed here takes effect in the
    // same walk.
    control->OnLayout();
    control->UpdateTint();
  }
  bool takesPointer = false;
  if (Graphic* g = object->GetComponent<Graphic>(); g && g->enabled() && rt) {
    takesPointer = g->raycastTarget;
    if (state.draw) {
      // Scales to pixels, then flips y: at scale 2 and screen height 1080, canvas point (100, 40)
      // lands on pixel (200, 1000).
      const Affine2D toPx =
          Affine2D{1, 0, 0, -1, 0, state.screenHeight} * Affine2D::Scale(state.scale, state.scale) * toCanvas;
      UiDrawContext context(state.entry->list, toPx,
                            clip ? ToPixels(*clip, state.scale, state.screenHeight) : UiClipPx{});
      g->Populate(context, *rt);
    }
  }
  if (control && control->enabled() && control->IsRaycastable()) takesPointer = true;
  // The clip is copied because the pointer may refer to a childClip on a caller's stack. An
  // element is tested against the clip of its ancestors, not its own.
  if (takesPointer && rt) state.entry->hits.push_back({rt, clip ? *clip : UiRect{}, clip != nullptr});

  UiRect childClip;
  const UiRect* passClip = clip;
  if (control && control->enabled() && control->ClipsChildren() && rt) {
    // Nested viewports can only narrow the clip: 0..100 with 50..150 inside leaves 50..100.
    // childClip must outlive the loop below, which passes its address down.
    childClip = clip ? Intersect(*clip, rt->canvasBounds()) : rt->canvasBounds();
    if (childClip.empty()) return;  // nothing of the content can show or be pressed
    passClip = &childClip;
  }
  Transform* t = object->transform();
  const int count = t->childCount();
  for (int i = 0; i < count; ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (child->GetComponent<Canvas>()) continue;  // a canvas of its own
    WalkNode(state, child, rect, toCanvas, passClip, false);
  }
}

// The order is that of the last walk's sort, with the overlay at the end. The returned vector is a
// member, refilled by the next call.
const std::vector<const DrawList2D*>& UiSystem::DrawLists() {
  drawLists_.clear();
  for (const auto& e : canvases_) {
    if (e->canvas) drawLists_.push_back(&e->list);
  }
  drawLists_.push_back(&overlay_);
  return drawLists_;
}

void UiSystem::Render() {
  BuildDrawLists();
  // Overlay content lasts for one Render; whatever should stay visible has to be added again.
  overlay_.Clear();
}

// ---------------------------------------------------------------- hit testing

UiSystem::Hit UiSystem::Raycast(Vector2 screenPx) const {
  // Both loops run backwards, so the canvas and element drawn last are tried first.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const CanvasEntry& e = **it;
    const Canvas* canvas = e.canvas.Get();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    const float scale = canvas->scaleFactor();
    // Canvas units share the bottom-left origin of screenPx, so no flip is needed. The check
    // avoids dividing by a zero scale.
    const Vector2 p = scale > 0 ? screenPx / scale : screenPx;
    for (auto h = e.hits.rbegin(); h != e.hits.rend(); ++h) {
      RectTransform* rt = h->rect.Get();
      // Hits date from the last walk; a click or pointer handler may have destroyed or hidden the
      // element since.
      if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
      if (h->clipped && !h->clip.Contains(p)) continue;
      if (!rt->ContainsCanvasPoint(p)) continue;
      Hit hit;
      hit.element = rt;
      // The nearest enabled control from the element up to the canvas answers for it.
      for (Transform* t = rt->transform(); t; t = t->parent()) {
        Selectable* s = t->gameObject()->GetComponent<Selectable>();
        if (s && s->isActiveAndEnabled()) {
          hit.handler = s;
          break;
        }
        if (t == canvas->transform()) break;
      }
      // The first element found ends the search even without a handler, so a plain image blocks
      // whatever lies beneath it.
      return hit;
    }
  }
  return {};
}

// ---------------------------------------------------------------- pointers

const UiSystem::PointerState* UiSystem::FindPointer(int pointerId) const {
  for (const PointerState& p : pointers_) {
    if (p.id == pointerId) return &p;
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
  if (const PointerState* p = FindPointer(pointerId)) return static_cast<bool>(Raycast(p->positionPx));
  // The mouse has a position without being pressed; other pointers are known only while tracked.
  if (pointerId != kMousePointerId) return false;
  const Vector3 mouse = Input::MousePosition();
  return static_cast<bool>(Raycast({mouse.x, mouse.y}));
}

bool UiSystem::IsPointerCapturedByUi(int pointerId) const {
  const PointerState* p = FindPointer(pointerId);
  // pressedOnUi also covers presses on elements with no control, or whose control declined the
  // press.
  return p != nullptr && (p->pressedOnUi || p->captor);
}

void UiSystem::CancelPointersOf(Selectable* control) {
  for (size_t i = 0; i < pointers_.size(); ++i) {
    if (pointers_[i].captor.Get() != control) continue;
    // Released before the callback, so a nested cancel for the same control does not notify it
    // twice.
    pointers_[i].captor.Reset();
    control->OnPointerCancel(pointers_[i].id);
  }
}

UiPointerEvent UiSystem::EventFor(const PointerState& state) const {
  return {state.id, state.positionPx, state.deltaPx, state.pressPositionPx};
}

// Tests the topmost element, so a release on a button's label counts for the button, while one on
// a panel covering it does not.
bool UiSystem::ReleasedOver(const Selectable& control, Vector2 screenPx) const {
  const Hit hit = Raycast(screenPx);
  return hit && IsInside(hit.element->gameObject(), control.gameObject());
}

void UiSystem::BeginFrame(float /*unscaledDeltaTime*/) {
  UpdateLayout();
  // Taken out of the member first, so a click queued by a Click handler waits for the next frame
  // instead of altering the list being iterated.
  std::vector<Ref<Button>> clicks = std::move(pendingClicks_);
  pendingClicks_.clear();
  for (const Ref<Button>& button : clicks) {
    if (Button* b = button.Get()) b->Click();
  }
  ProcessPointers();
}

void UiSystem::ProcessPointers() {
  // Ended pointers stay listed until the next update, so queries later in the frame of release
  // still find them.
  std::erase_if(pointers_, [](const PointerState& p) { return p.phase == PointerPhase::Ended; });
  tracker_.Update();
  const std::vector<UiPointer>& now = tracker_.pointers();
  // A pointer that vanished without ending (the input was reset) lets its control go.
  for (size_t i = 0; i < pointers_.size();) {
    const bool seen = std::ranges::any_of(now, [&](const UiPointer& p) { return p.id == pointers_[i].id; });
    if (seen) {
      ++i;
      continue;
    }
    if (Selectable* c = pointers_[i].captor.Get()) c->OnPointerCancel(pointers_[i].id);
    pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const UiPointer& p : now) {
    auto it = std::ranges::find(pointers_, p.id, &PointerState::id);
    if (it == pointers_.end()) {
      if (p.phase == PointerPhase::Ended) continue;  // never seen down
      pointers_.push_back({p.id});
      it = pointers_.end() - 1;
    } else if (p.phase == PointerPhase::Began) {
      // The id began again with no end reported: the old captor is cancelled and the state starts
      // afresh.
      if (Selectable* c = it->captor.Get()) c->OnPointerCancel(p.id);
      *it = PointerState{p.id};
    }
    it->positionPx = p.positionPx;
    it->deltaPx = p.deltaPx;
    it->phase = p.phase;
    const size_t index = static_cast<size_t>(it - pointers_.begin());
    switch (p.phase) {
      case PointerPhase::Began:
        Press(index);
        break;
      case PointerPhase::Moved:
      case PointerPhase::Stationary:
        Move(index);
        break;
      case PointerPhase::Ended:
        Release(index);
        break;
    }
  }
}

void UiSystem::Press(size_t index) {
  PointerState& p = pointers_[index];
  p.pressPositionPx = p.positionPx;
  const Hit hit = Raycast(p.positionPx);
  p.pressedOnUi = static_cast<bool>(hit);
  Selectable* handler = hit.handler.Get();
  if (handler == nullptr) return;
  const UiPointerEvent event = EventFor(p);
  // The handler may switch panels and so cancel other pointers; index stays valid, references may not.
  if (handler->OnPointerDown(event)) pointers_[index].captor = handler;
}

void UiSystem::Move(size_t index) {
  PointerState& p = pointers_[index];
  Selectable* captor = p.captor.Get();
  if (captor == nullptr) return;
  // Once set, dragging stays set for this press, even if the pointer returns to its start, so the
  // hand-over below is tried at most once.
  if (!p.dragging && glm::distance(p.positionPx, p.pressPositionPx) > kDragThresholdPx) {
    p.dragging = true;
    if (!captor->WantsDrag()) {
      // A button in a scrolling list: the motion was meant for the list.
      ScrollRect* scroll = nullptr;
      for (Transform* t = captor->transform()->parent(); t && !scroll; t = t->parent()) {
        auto* s = t->gameObject()->GetComponent<ScrollRect>();
        if (s && s->IsInteractable()) scroll = s;
      }
      // With no scroll view to take over, the captor keeps the pointer and the press can still end
      // on it.
      if (scroll == nullptr) return;
      // The scroll view is given the press where it really happened, then the whole motion since.
      // Pressed at (100, 100) and now at (100, 130), its first drag has delta (0, 30), so the
      // distance used up by the threshold is not lost.
      const UiPointerEvent atPress{p.id, p.pressPositionPx, {0, 0}, p.pressPositionPx};
      UiPointerEvent sincePress = EventFor(p);
      sincePress.deltaPx = p.positionPx - p.pressPositionPx;
      p.captor.Reset();
      captor->OnPointerCancel(p.id);
      if (scroll->OnPointerDown(atPress)) {
        pointers_[index].captor = scroll;
        scroll->OnPointerDrag(sincePress);
      }
      return;
    }
  }
  // Controls that want drags get them from the first movement, before the threshold; a stationary
  // pointer sends none.
  if (captor->WantsDrag() && p.phase == PointerPhase::Moved) captor->OnPointerDrag(EventFor(p));
}

void UiSystem::Release(size_t index) {
  PointerState& p = pointers_[index];
  Selectable* captor = p.captor.Get();
  if (captor == nullptr) return;
  const UiPointerEvent event = EventFor(p);
  // Worked out before the callback, which may hide or rearrange what lies under the pointer. The
  // captor is cleared first too, so a control that closes its own panel is not cancelled as well.
  const bool over = ReleasedOver(*captor, p.positionPx);
  p.captor.Reset();
  captor->OnPointerUp(event, over);
}

// ---------------------------------------------------------------- scripted clicks

Button* UiSystem::FindButton(std::string_view name) const {
  // Topmost canvas first, so among equal names the interactable button searched first wins.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const Canvas* canvas = (*it)->canvas.Get();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    const std::vector<Button*> buttons = canvas->GetComponentsInChildren<Button>();
    // Later in the tree draws on top.
    for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
      if ((*b)->gameObject()->name() == name && (*b)->IsInteractable()) return *b;
    }
  }
  return nullptr;
}

// Returns whether a button was found now; the click itself runs in the next BeginFrame, and is
// dropped if the button is gone by then.
bool UiSystem::QueueClick(std::string_view name) {
  Button* button = FindButton(name);
  if (button == nullptr) return false;
  pendingClicks_.emplace_back(button);
  return true;
}

}  // namespace tc
