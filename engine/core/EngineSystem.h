#pragma once
// A piece of the platform that the frame loop drives: the window and input, physics, rendering, audio.
// Systems run in the order they were added.
namespace tc {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Poll input: before any behaviour runs this frame. unscaledDeltaTime in s.
  virtual void BeginFrame(float /*unscaledDeltaTime*/) {}
  virtual void BeginFixedStep() {}
  // After every FixedUpdate of the step: simulate, then send trigger and collision messages. dt in s.
  virtual void FixedStep(float /*dt*/) {}
  virtual void EndFixedStep() {}
  // After LateUpdate: draw (rendering reads interpolated transforms).
  virtual void Render() {}
  // After end-of-frame routines, deferred destroys and a scene load: the renderer draws the screen-space
  // overlay (which OnGUI filled) over the frame and shows it here.
  virtual void EndFrame() {}
};

}  // namespace tc
