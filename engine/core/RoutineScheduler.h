#pragma once
// Keeps the engine's running routines and resumes each when its wait is over.
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace tc {

class Behaviour;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Runs the routine to its first wait; keeps it if it is not finished yet.
  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Resumes every routine whose time, frame or condition wait is over.
  void ResumeFrameWaits(double gameTime, double realTime, int64_t frame);
  // Resumes routines waiting for the end of this frame.
  void ResumeEndOfFrame(int64_t frame);

 private:
  struct Record {
    uint64_t id;
    Behaviour* owner;
    Routine::Handle root;
  };
  enum class Stage { Frame, EndOfFrame };
  void ResumeStage(Stage stage, double gameTime, double realTime, int64_t frame);
  // Resumes the innermost awaited routine if its wait is over; returns true when the whole routine ended.
  static bool Step(Routine::Handle root, Stage stage, double gameTime, double realTime, int64_t frame);
  static bool Ready(const RoutineWait& wait, Stage stage, double gameTime, double realTime, int64_t frame);
  void Compact();

  std::vector<Record> records_;
  uint64_t nextId_ = 1;
  bool resuming_ = false;
};

}  // namespace tc
