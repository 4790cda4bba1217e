/*
 * Turns each co_await inside a routine into a RoutineWait stored in the routine's promise, where
 * the scheduler reads it to decide when to resume. Deadlines and the current frame number are
 * fixed at the moment of the co_await. Awaiting another routine runs it at once and links it to
 * its parent only if it has to wait.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tc {
namespace {
RoutineWait Make(RoutineWait::Kind kind, double until = 0) {
  RoutineWait w;
  w.kind = kind;
  w.until = until;
  w.afterFrame = Time::frameCount();
  return w;
}
}  // namespace

// Rethrows to learn the exception's type, logs it and swallows it. The routine then reaches its
// final suspend and counts as finished, so an awaiting parent carries on without being told.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: ", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  // With game time at 10 s, a wait of 2 s is due at 12 s.
  return {this, Make(RoutineWait::Kind::GameTime, Time::timeAsDouble() + w.seconds)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return {this, Make(RoutineWait::Kind::RealTime, Time::realtimeSinceStartup() + w.seconds)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {this, Make(RoutineWait::Kind::NextFrame)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  return {this, Make(RoutineWait::Kind::EndOfFrame)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  RoutineWait until = Make(RoutineWait::Kind::Until);
  until.condition = std::move(w.condition);
  return {this, std::move(until)};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  RoutineWait whileWait = Make(RoutineWait::Kind::While);
  whileWait.condition = std::move(w.condition);
  return {this, std::move(whileWait)};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  // Release hands over the coroutine frame, so the temporary Routine does not destroy it.
  return {this, nested.Release()};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
  child.resume();
  if (child.done()) {
    child.destroy();
    // Returning false continues the parent without suspending it.
    return false;
  }
  // From here the parent's promise owns the child, and the Child kind tells the scheduler to look
  // further down the chain.
  promise->child = child;
  promise->wait.kind = RoutineWait::Kind::Child;
  return true;
}

}  // namespace tc
