#pragma once
// A value that a copy does not take over: a control's pointer in progress belongs to the original, so an
// Instantiate copy of a list being dragged starts idle.
namespace tc {

template <class T, T kInitial = T{}>
class ResetOnCopy {
 public:
  ResetOnCopy() = default;
  ResetOnCopy(const ResetOnCopy&) {}
  ResetOnCopy& operator=(const ResetOnCopy&) { return *this; }
  ResetOnCopy& operator=(T value) {
    value_ = value;
    return *this;
  }
  operator T() const { return value_; }  // NOLINT(google-explicit-constructor)

 private:
  T value_ = kInitial;
};

}  // namespace tc
