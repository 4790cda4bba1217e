/*
 * Holds a run of mono floats and edits it in place: mixing, levels, fades, trimming and shaping,
 * until the samples are moved out into a clip. Every constructor ends in the one taking a vector,
 * which raises the rate to at least 1 so that later divisions by it never meet zero. Peak() is the
 * common yardstick: normalizing, trimming and saturating all measure against it, so their results
 * depend on what was mixed in before.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace tc {

// secondsPerFrame_ reads sampleRate_, so sampleRate_ must stay declared first in the class.
SynthBuffer::SynthBuffer(int sampleRate, std::vector<float> samples)
    : sampleRate_(std::max(1, sampleRate)),
      secondsPerFrame_(1.0 / sampleRate_),
      samples_(std::move(samples)) {}

// The rate is clamped here too, because the length is worked out from the raw argument. 0.5 s at
// 44100 Hz gives 22050 frames; a negative length gives an empty buffer.
SynthBuffer::SynthBuffer(int sampleRate, float seconds)
    : SynthBuffer(
          sampleRate,
          std::vector<float>(static_cast<size_t>(std::max(
              0l, std::lround(static_cast<double>(std::max(0.0f, seconds)) * std::max(1, sampleRate)))))) {}

SynthBuffer SynthBuffer::OfFrames(int sampleRate, int frames) {
  return SynthBuffer(sampleRate, std::vector<float>(static_cast<size_t>(std::max(0, frames))));
}

float SynthBuffer::length() const {
  return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

int SynthBuffer::FrameOf(float seconds) const {
  return static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate_));
}

bool SynthBuffer::SameRate(const SynthBuffer& other) const {
  if (other.sampleRate_ == sampleRate_) return true;
  Log::Error("SynthBuffer: cannot mix ", other.sampleRate_, " Hz samples into a ", sampleRate_, " Hz buffer");
  return false;
}

void SynthBuffer::Mix(const SynthBuffer& other, int atFrame, float gain) {
  if (!SameRate(other)) return;
  // The bounds are indices into other. With atFrame -3, 10 frames in other and 5 here, i runs from
  // 3 to 7 and lands on frames 0 to 4.
  const int first = std::max(0, -atFrame);
  const int last = std::min(other.frames(), frames() - atFrame);
  for (int i = first; i < last; ++i) (*this)[atFrame + i] += gain * other[i];
}

void SynthBuffer::MixWrapped(const SynthBuffer& other, int atFrame, float gain) {
  if (!SameRate(other) || samples_.empty()) return;
  const int n = frames();
  // % keeps the sign of atFrame: with 10 frames, -3 stays -3 and the next line makes it 7. A
  // source longer than the buffer goes round more than once and adds onto itself.
  int at = atFrame % n;
  if (at < 0) at += n;
  for (int i = 0; i < other.frames(); ++i) {
    samples_[static_cast<size_t>(at)] += gain * other[i];
    if (++at == n) at = 0;
  }
}

void SynthBuffer::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

float SynthBuffer::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::abs(s));
  return peak;
}

float SynthBuffer::Rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

void SynthBuffer::Normalize(float peak) {
  const float current = Peak();
  if (current > 0) Scale(peak / current);
}

void SynthBuffer::FadeIn(float seconds) {
  // A ramp of 4 frames multiplies by 0, 0.25, 0.5 and 0.75, so the frame after it is the first at
  // full level. A zero or negative time changes nothing.
  const int n = std::min(frames(), FrameOf(seconds));
  for (int i = 0; i < n; ++i) samples_[static_cast<size_t>(i)] *= static_cast<float>(i) / n;
}

void SynthBuffer::FadeOut(float seconds) {
  const int n = std::min(frames(), FrameOf(seconds));
  const int start = frames() - n;
  // Mirrors FadeIn: 4 frames get 0.75, 0.5, 0.25 and 0, so the last sample is exactly zero.
  for (int i = 0; i < n; ++i) (*this)[start + i] *= static_cast<float>(n - 1 - i) / n;
}

void SynthBuffer::TrimTail(float fraction, float keep) {
  const float floor = fraction * Peak();
  // If the last sample above the floor is frame 599 of 1000 and keep is worth 100 frames, 700
  // remain. In silence the floor is 0 and every sample counts as tail, which leaves only keep.
  int last = frames() - 1;
  while (last >= 0 && std::abs(samples_[static_cast<size_t>(last)]) <= floor) --last;
  const int end = std::min(frames(), last + 1 + FrameOf(keep));
  samples_.resize(static_cast<size_t>(std::max(0, end)));
}

void SynthBuffer::RemoveDc() {
  if (samples_.empty()) return;
  double mean = 0;
  for (float s : samples_) mean += s;
  mean /= static_cast<double>(samples_.size());
  for (float& s : samples_) s -= static_cast<float>(mean);
}

float SynthBuffer::SoftClip(float x) {
  // Beyond 3 the fraction would climb past 1, so the input is held first. At 3 it gives 3 * 36 /
  // 108 = 1.
  x = std::clamp(x, -3.0f, 3.0f);
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

void SynthBuffer::Saturate(float drive) {
  drive = std::clamp(drive, 0.01f, 3.0f);
  // Undoes the clipper's gain at the peak, so the loudest sample maps onto itself. With drive 1,
  // SoftClip gives 0.778 and scale is 1.286; a sample at half the peak comes out at about 0.6 of
  // it.
  const float scale = 1.0f / SoftClip(drive);
  // Relative to the current peak, so the drive means the same whatever the level.
  const float peak = Peak();
  if (peak <= 0) return;
  for (float& s : samples_) s = peak * scale * SoftClip(drive * s / peak);
}

std::shared_ptr<AudioClip> SynthBuffer::TakeClip(std::string name) {
  return AudioClip::Create(std::move(name), sampleRate_, 1, std::move(samples_));
}

}  // namespace tc
