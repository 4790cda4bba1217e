#pragma once
// A sound: float samples in -1..1, interleaved by channel (mono or stereo), at a sample rate. Clips are
// immutable once made and shared between sources (std::shared_ptr); the synthesiser and the content code
// make them from sample vectors.
#include <memory>
#include <string>
#include <vector>

namespace tc {

class AudioBackend;

class AudioClip {
  struct Key {};

 public:
  static constexpr int kMaxChannels = 2;

  // Null (and one error line) when the sample rate is not positive, the channel count is not 1 or 2, or
  // the samples do not fill whole frames. sampleRate in Hz.
  static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                           std::vector<float> samples);

  AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // Hz
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  int frameCount() const { return static_cast<int>(samples_.size()) / channels_; }  // samples per channel
  float length() const { return length_; }                                          // s

  // Whatever a backend keeps for this clip (an uploaded buffer). The owner tag lets a backend tell its own
  // data from a previous backend's; the data is released with the clip, so its deleter must cope with its
  // backend being gone already.
  struct BackendHandle {
    const AudioBackend* owner = nullptr;
    std::shared_ptr<void> data;
  };
  BackendHandle backendHandle;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
  float length_;
};

}  // namespace tc
