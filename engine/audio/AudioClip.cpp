/*
 * Checks sample data in Create and builds the immutable clip from it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace tc {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples) {
  if (sampleRate <= 0) {
    Log::Error("AudioClip '", name, "': sample rate must be positive, got ", sampleRate, " Hz");
    return nullptr;
  }
  if (channels < 1 || channels > kMaxChannels) {
    Log::Error("AudioClip '", name, "': ", channels, " channels; only mono and stereo are supported");
    return nullptr;
  }
  // The channel check has to come first, as a count of 0 would divide by zero here. Five stereo
  // samples leave a remainder of 1 and are refused; an empty vector passes and gives length 0.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("AudioClip '", name, "': ", samples.size(), " samples do not make whole ", channels,
               "-channel frames");
    return nullptr;
  }
  return std::make_shared<AudioClip>(Key{}, std::move(name), sampleRate, channels, std::move(samples));
}

// length_ is declared last, so frameCount() reads members already set: 88200 stereo samples at
// 44100 Hz give 1 s.
AudioClip::AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      length_(static_cast<float>(static_cast<double>(frameCount()) / sampleRate_)) {}

}  // namespace tc
