#pragma once
// Test fixture: an Input that is the active one for the test's lifetime.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace tc::test {

class ActiveInput : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;  // s

  ActiveInput() { Input::SetActive(&input); }
  ~ActiveInput() override { Input::SetActive(nullptr); }

  Input input;
};

}  // namespace tc::test
