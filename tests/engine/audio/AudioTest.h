#pragma once
// A fresh engine with a null audio backend, clips of a given length and sources to play them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

class AudioTest : public EngineTest {
 protected:
  static constexpr float kFrame = 0.1f;  // s; frames long enough to count by hand

  AudioTest() : backend(AudioSystem::Get().SetBackend(std::make_unique<NullAudioBackend>())) {}

  // A silent mono clip of the given length (s) at 100 Hz.
  static std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::Create("clip", 100, 1,
                             std::vector<float>(static_cast<size_t>(std::lround(seconds * 100))));
  }

  AudioSource* NewSource(std::shared_ptr<AudioClip> clip = nullptr, const Vector3& position = {0, 0, 0}) {
    GameObject* o = GameObject::Create("speaker");
    o->transform()->SetPosition(position);
    auto* source = o->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    return source;
  }

  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame)), kFrame); }

  NullAudioBackend* backend;
};

}  // namespace tc::test
