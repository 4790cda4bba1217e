#pragma once
// Comparisons for maths tests that print both sides when they fail.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/MathTypes.h"

namespace tc::test {

inline std::string Show(const Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

inline std::string Show(const Quaternion& q) {
  std::ostringstream out;
  out << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
  return out.str();
}

// Use as EXPECT_PRED_FORMAT3(Vec3Near, actual, expected, tolerance). NaN never passes.
inline ::testing::AssertionResult Vec3Near(const char* actualText, const char* expectedText, const char*,
                                           const Vector3& actual, const Vector3& expected, float tolerance) {
  const bool close = std::abs(actual.x - expected.x) <= tolerance &&
                     std::abs(actual.y - expected.y) <= tolerance &&
                     std::abs(actual.z - expected.z) <= tolerance;
  if (close) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " = " << Show(actual) << ", expected " << expectedText
                                       << " = " << Show(expected) << " within " << tolerance;
}

// Same rotation (q and -q count as equal), judged by where each sends the three axes, so the check does not
// lean on the rotation code under test. Use as EXPECT_PRED_FORMAT3(SameRotation, actual, expected,
// tolerance).
inline ::testing::AssertionResult SameRotation(const char* actualText, const char* expectedText, const char*,
                                               const Quaternion& actual, const Quaternion& expected,
                                               float tolerance) {
  const Vector3 axes[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  for (const Vector3& axis : axes) {
    const Vector3 a = actual * axis;
    const Vector3 b = expected * axis;
    if (!(std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
          std::abs(a.z - b.z) <= tolerance)) {
      return ::testing::AssertionFailure()
             << actualText << " = " << Show(actual) << " and " << expectedText << " = " << Show(expected)
             << " send " << Show(axis) << " to " << Show(a) << " and " << Show(b);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tc::test
