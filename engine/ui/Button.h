#pragma once
// A button: a press released over it clicks. A click calls, in order, the listeners of onClick, those of
// onClickName with the button's object name (a screen controller answers all its buttons through one
// handler that dispatches on the name), and those of onClickInt with clickArgument.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tc {

class Button : public Selectable {
  TC_COMPONENT(Button)

 public:
  UiEvent<> onClick;
  UiEvent<const std::string&> onClickName;
  UiEvent<int> onClickInt;
  int clickArgument = 0;

  // Runs the click now if the button is interactable; the scripted input's clicks come here too.
  bool Click();
  int clickCount() const { return clickCount_; }

  void OnPointerUp(const UiPointerEvent& event, bool releasedOverSelf) override;

 private:
  int clickCount_ = 0;
};

}  // namespace tc
