#pragma once
// Routines: C++20 coroutines that behaviours start with StartCoroutine. Inside a routine:
//   co_await WaitForSeconds{2.0f};        // game time: stands still while the time scale is 0
//   co_await WaitForSecondsRealtime{1.0f};
//   co_await NextFrame{};                 // resumes in the next frame's routine stage
//   co_await EndOfFrame{};                // resumes after this frame's OnGUI
//   co_await WaitUntil{[&] { return ready; }};  co_await WaitWhile{...};
//   co_await OtherRoutine();              // runs the child at once; resumes when it finishes
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace tc {

struct WaitForSeconds {
  float seconds;  // s of game time
};
struct WaitForSecondsRealtime {
  float seconds;  // s of unscaled time
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, While, Child };
  Kind kind = Kind::None;
  double until = 0;        // s, for the two time waits
  int64_t afterFrame = 0;  // frame count at suspension, for NextFrame / EndOfFrame
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    Handle child;  // the routine this one awaits, owned here

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    ~promise_type() {
      if (child) child.destroy();
    }

    struct WaitAwaiter {
      promise_type* promise;
      RoutineWait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept { promise->wait = std::move(wait); }
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);

    struct ChildAwaiter {
      promise_type* promise;
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      // Runs the child at once, as a nested routine; the parent waits only if the child waited.
      bool await_suspend(Handle) noexcept;
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& nested);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Names a running routine for StopCoroutine. Zero means none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace tc
