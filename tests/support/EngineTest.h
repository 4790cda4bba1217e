#pragma once
// A behaviour that writes its life-cycle calls to a shared journal, for order tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace tc::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Behaviour {
  TC_COMPONENT(Probe)

 public:
  Probe() { RegisterMethod("Ping", &Probe::Ping); }
  explicit Probe(std::string name) : Probe() { label = std::move(name); }

  std::string label;
  bool logFrames = false;  // FixedUpdate/Update/LateUpdate too
  int pings = 0;
  int updates = 0;
  int fixedUpdates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (logFrames) Note("FixedUpdate");
  }
  void Update() override {
    ++updates;
    if (logFrames) Note("Update");
  }
  void LateUpdate() override {
    if (logFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }

 private:
  void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

// A fresh engine per test, with an empty journal.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { Journal().clear(); }
  // Frames of 1/60 s, like the headless driver.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  Engine engine;
};

}  // namespace tc::test
