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
  // After OnGUI: draw the screen-space overlay over the frame and present it.
  virtual void Present() {}
  // After end-of-frame routines and deferred destroys.
  virtual void EndFrame() {}
};

}  // namespace tc
