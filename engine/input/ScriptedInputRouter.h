#pragma once
// Where scripted axis, button and click events go. The engine knows none of those names: the touch-input
// layer and the UI register a handler here, and each handler answers false for a name it does not know.
#include <functional>
#include <string_view>
#include <utility>

namespace tc {

class ScriptedInputRouter {
 public:
  using AxisHandler = std::function<bool(std::string_view name, float value)>;
  using ButtonHandler = std::function<bool(std::string_view name, bool down)>;
  using ClickHandler = std::function<bool(std::string_view name)>;

  // An empty handler unregisters.
  void SetAxisHandler(AxisHandler handler) { axis_ = std::move(handler); }
  void SetButtonHandler(ButtonHandler handler) { button_ = std::move(handler); }
  void SetClickHandler(ClickHandler handler) { click_ = std::move(handler); }

  // False when no handler is registered or the handler does not know the name.
  bool RouteAxis(std::string_view name, float value) const { return axis_ && axis_(name, value); }
  bool RouteButton(std::string_view name, bool down) const { return button_ && button_(name, down); }
  bool RouteClick(std::string_view name) const { return click_ && click_(name); }

 private:
  AxisHandler axis_;
  ButtonHandler button_;
  ClickHandler click_;
};

}  // namespace tc
