#pragma once
// The UI's place in the frame. Adopted by the current engine on first use (after the InputSystem, so it
// always runs after input is polled):
//   BeginFrame  lays every canvas out for the current screen, applies the scripted clicks, then hands the
//               frame's pointers (fingers, and the mouse as finger -1) to the controls under them. This is
//               before any behaviour runs, so the game can ask whether a pointer belongs to the UI.
//   Render      (after LateUpdate) lays out again and rebuilds each canvas's draw list, then empties the
//               immediate-mode overlay that OnGUI code fills through Gui.
//
// The renderer takes DrawLists(): one list per enabled canvas in sort order, then the overlay. They are
// complete once OnGUI has run (frame step 7), so the renderer should read them at EndFrame; read in its
// Render, the overlay would be a frame late.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerTracker.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"

namespace tc {

class Button;
class Canvas;
class GameObject;
class RectTransform;
class Selectable;

class UiSystem final : public EngineSystem {
 public:
  static constexpr int kMousePointerId = PointerTracker::kMouseId;
  // A pressed button hands its pointer to an enclosing scroll view after this much motion.
  static constexpr float kDragThresholdPx = 12.0f;

  struct PointerState {
    int id = 0;
    Vector2 positionPx{0, 0};       // screen px, origin bottom-left, y up
    Vector2 deltaPx{0, 0};          // px this frame
    Vector2 pressPositionPx{0, 0};  // px
    PointerPhase phase = PointerPhase::Began;
    bool pressedOnUi = false;  // went down on a UI element: it is not the game's, until it lifts
    bool dragging = false;     // moved past the drag threshold
    Ref<Selectable> captor;    // the control that owns it
  };

  // The topmost element that takes pointers at a point, and the control that answers for it.
  struct Hit {
    Ref<RectTransform> element;
    Ref<Selectable> handler;
    explicit operator bool() const { return static_cast<bool>(element); }
  };

  UiSystem();
  ~UiSystem() override;

  static UiSystem& Get();
  // The current engine's system, without creating it; null when there is none.
  static UiSystem* Find();

  // --- screen ---
  void SetSafeAreaInsets(const UiInsets& insetsPx) { safeArea_ = insetsPx; }
  const UiInsets& safeAreaInsets() const { return safeArea_; }
  Vector2 screenSizePx() const;

  // --- canvases (Canvas does this itself when enabled and disabled) ---
  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // --- frame ---
  void BeginFrame(float unscaledDeltaTime) override;
  void Render() override;
  // Lays every canvas out now (rects, hit areas) without drawing.
  void UpdateLayout() { Walk(false); }
  // Lays out and rebuilds the canvases' draw lists.
  void BuildDrawLists() { Walk(true); }
  const std::vector<const DrawList2D*>& DrawLists();
  DrawList2D& overlay() { return overlay_; }

  // --- pointers ---
  const std::vector<PointerState>& pointers() const { return pointers_; }
  const PointerState* FindPointer(int pointerId) const;
  // The pointer (the mouse by default, held or not) is over an element that takes pointers.
  bool IsPointerOverUi(int pointerId = kMousePointerId) const;
  // The pointer went down on the UI this press: a drag that started on a button is not a camera drag.
  bool IsPointerCapturedByUi(int pointerId) const;
  Hit Raycast(Vector2 screenPx) const;
  void CancelPointersOf(Selectable* control);

  // --- scripted clicks ---
  // The topmost interactable button of that object name under an enabled canvas; null when none.
  Button* FindButton(std::string_view name) const;
  // Queues a press and release of that button for the start of the next frame; false when none.
  bool QueueClick(std::string_view name);

 private:
  struct HitArea {
    Ref<RectTransform> rect;
    UiRect clip;  // canvas units
    bool clipped = false;
  };
  struct CanvasEntry {
    Ref<Canvas> canvas;
    int sequence = 0;
    DrawList2D list;
    std::vector<HitArea> hits;
  };
  struct WalkState;

  void Walk(bool draw);
  void WalkNode(WalkState& state, GameObject* object, const UiRect& parentRect,
                const Affine2D& parentToCanvas, const UiRect* clip, bool isRoot);
  void ProcessPointers();
  void Press(size_t index);
  void Move(size_t index);
  void Release(size_t index);
  bool ReleasedOver(const Selectable& control, Vector2 screenPx) const;
  UiPointerEvent EventFor(const PointerState& state) const;

  std::vector<std::unique_ptr<CanvasEntry>> canvases_;
  int nextSequence_ = 0;
  UiInsets safeArea_;
  PointerTracker tracker_;
  std::vector<PointerState> pointers_;
  std::vector<Ref<Button>> pendingClicks_;
  DrawList2D overlay_;
  std::vector<const DrawList2D*> drawLists_;
};

}  // namespace tc
