#pragma once
// OpenAL in tests: never the developer's speakers. Before OpenAL reads its configuration (once per process)
// the default output is pointed at the wave-file writer in a folder of this process's own; tests that want
// exact timing use an offline backend, whose clock follows the frames.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "tests/support/TempFolder.h"

namespace tc::test {

// The file the process's default OpenAL output writes to.
inline const std::string& WaveOutputFile() {
  // One folder for the whole process: OpenAL reads its configuration once, at the first device.
  static const TempFolder folder;
  static const std::string file = [] {
    const std::string conf = folder.File("alsoft.conf");
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << folder.File("out.wav") << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return folder.File("out.wav");
  }();
  return file;
}

// A sine clip: mono, 22050 Hz; frequency in Hz, seconds in s. 441 Hz fills a 1 s loop with whole cycles.
inline std::shared_ptr<AudioClip> ToneClip(float seconds, float frequency = 441, float amplitude = 0.5f) {
  constexpr int kRate = 22050;
  std::vector<float> samples(static_cast<size_t>(std::lround(seconds * kRate)));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = amplitude *
                 static_cast<float>(std::sin(6.283185307179586 * frequency * static_cast<double>(i) / kRate));
  }
  return AudioClip::Create("tone", kRate, 1, std::move(samples));
}

// Level of one channel (0 left, 1 right) of interleaved stereo.
inline float ChannelRms(const std::vector<float>& stereo, int channel) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2, ++n)
    sum += double(stereo[i]) * stereo[i];
  return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

inline float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// An offline backend at 48 kHz that keeps what it renders.
inline std::unique_ptr<OpenAlAudioBackend> OfflineBackend(int maxVoices = 0) {
  WaveOutputFile();
  OpenAlAudioBackend::OfflineOptions options;
  options.maxVoices = maxVoices;
  options.keepOutput = true;
  return OpenAlAudioBackend::TryCreateOffline(options);
}

}  // namespace tc::test
