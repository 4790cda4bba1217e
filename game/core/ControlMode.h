#pragma once

namespace tc {

// The live input source every input-reading behaviour branches on.
enum class ControlMode {
  simple = 1,  // keyboard (and gamepad) through the engine's input axes
  touch = 2,   // the touch-input layer and on-screen buttons
};

}  // namespace tc
