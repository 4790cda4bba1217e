/*
 * Copies a clip's samples into an AL buffer and ties that buffer's life to the object returned.
 * Upload makes the device current, creates the buffer and fills it, and only success yields an
 * object. Release, which the destructor also calls, deletes the buffer if the device still exists.
 */
#include "engine/audio/OpenAlClipBuffer.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlDevice.h"

namespace tc {

std::shared_ptr<OpenAlClipBuffer> OpenAlClipBuffer::Upload(const std::shared_ptr<OpenAlDevice>& device,
                                                           const AudioClip& clip, std::string& error) {
  device->MakeCurrent();
  // Reading the error also clears it; a leftover from an earlier call would otherwise pass for a
  // failure of alGenBuffers.
  alGetError();
  ALuint name = 0;
  alGenBuffers(1, &name);
  if (alGetError() != AL_NO_ERROR) {
    error = "no OpenAL buffer left";
    return nullptr;
  }
  const bool stereo = clip.channels() == 2;
  const std::vector<float>& samples = clip.samples();
  if (device->floatBuffers()) {
    alBufferData(name, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(float)), clip.sampleRate());
  } else {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
      // Clamping first keeps the result within 16 bits: 1.0 gives 32767, and 1.5 gives the same
      // instead of overflowing.
      return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    alBufferData(name, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sampleRate());
  }
  if (const ALenum e = alGetError(); e != AL_NO_ERROR) {
    alDeleteBuffers(1, &name);
    error = "OpenAL refused the samples (AL error " + std::to_string(e) + ")";
    return nullptr;
  }
  return std::make_shared<OpenAlClipBuffer>(Key{}, device, name);
}

OpenAlClipBuffer::OpenAlClipBuffer(Key, std::weak_ptr<OpenAlDevice> device, unsigned name)
    : device_(std::move(device)), name_(name) {}

OpenAlClipBuffer::~OpenAlClipBuffer() { Release(); }

bool OpenAlClipBuffer::IsOn(const std::shared_ptr<OpenAlDevice>& device) const {
  // Without the null test, a null argument would match an expired device_, since lock() then
  // returns null too.
  return name_ != 0 && device && device_.lock() == device;
}

void OpenAlClipBuffer::Release() {
  if (name_ == 0) return;
  if (auto device = device_.lock()) {
    device->MakeCurrent();
    const ALuint name = name_;
    alDeleteBuffers(1, &name);
  }
  name_ = 0;
}

}  // namespace tc
