#pragma once
// What a loader that can fail hands back: the value, or the one error line that says why there is none.
// Marked [[nodiscard]] so that a caller cannot drop a failure on the floor.
#include <optional>
#include <string>
#include <utility>

namespace tc {

template <class T>
class [[nodiscard]] LoadResult {
 public:
  LoadResult(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor): reads as a return
  static LoadResult Failure(std::string error) {
    LoadResult r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }
  // Only when ok().
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  LoadResult() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace tc
