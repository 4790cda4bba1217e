#pragma once
// Mono samples being put together at one sample rate, then handed over as an AudioClip. Recipes render
// parts into buffers and mix them at frame offsets; a loop mixes wrapped, so a tail that runs past the
// end comes in again at the start, as it will when the clip loops.
#include <memory>
#include <string>
#include <vector>

namespace tc {

class AudioClip;

class SynthBuffer {
 public:
  // Silence of the given length (s), rounded to whole frames; sampleRate in Hz.
  SynthBuffer(int sampleRate, float seconds);
  static SynthBuffer OfFrames(int sampleRate, int frames);

  int sampleRate() const { return sampleRate_; }  // Hz
  int frames() const { return static_cast<int>(samples_.size()); }
  float length() const;                                                                   // s
  float TimeOf(int frame) const { return static_cast<float>(frame * secondsPerFrame_); }  // s
  int FrameOf(float seconds) const;                                                       // nearest frame

  float& operator[](int frame) { return samples_[static_cast<size_t>(frame)]; }
  float operator[](int frame) const { return samples_[static_cast<size_t>(frame)]; }
  const std::vector<float>& samples() const { return samples_; }

  // Fills every frame with make(frame, seconds).
  template <class F>
  void Fill(F&& make) {
    for (int i = 0; i < frames(); ++i) samples_[static_cast<size_t>(i)] = make(i, TimeOf(i));
  }
  // Replaces every sample s, in order, with process(s): filters, shapers.
  template <class F>
  void Process(F&& process) {
    for (float& s : samples_) s = process(s);
  }
  // For loops with memory (filters, delays): runs make(frame, seconds) over the frames twice and keeps the
  // second pass, which starts from the state the first one ended in, so the end meets the start. make must
  // restart its inputs whenever frame is 0 (seeded white noise, oscillators with whole cycles in the loop)
  // and keep any colouring of noise in its filters, whose state is what carries over.
  template <class F>
  void FillLoop(F&& make) {
    for (int i = 0; i < frames(); ++i) make(i, TimeOf(i));
    Fill(make);
  }

  // Adds other x gain from atFrame on; what falls outside this buffer is dropped. Buffers at another
  // sample rate are not mixed (one error line).
  void Mix(const SynthBuffer& other, int atFrame, float gain = 1);
  // The same, wrapped around the end (and before the start) for loops.
  void MixWrapped(const SynthBuffer& other, int atFrame, float gain = 1);

  void Scale(float gain);
  float Peak() const;
  float Rms() const;
  // Scales so that the loudest sample reaches peak; silence stays silence.
  void Normalize(float peak);
  // Linear ramps over the first or last seconds (s): no click where a one-shot starts or is cut.
  void FadeIn(float seconds);
  void FadeOut(float seconds);
  // Cuts the tail that stays below fraction x the peak, keeping keep (s) of it for the fade.
  void TrimTail(float fraction, float keep);
  // Takes out any offset (a loop with an offset thumps when it starts and stops).
  void RemoveDc();
  // Soft saturation: drive 1 is gentle, 4 and up distorts; the peak stays where it was.
  void Saturate(float drive);
  // A smooth clipper shaped like tanh (a rational approximation, cheap per sample): about x for small x,
  // reaching exactly +-1 at +-3 and held there.
  static float SoftClip(float x);

  // The clip of these samples (mono); the buffer is left empty.
  std::shared_ptr<AudioClip> TakeClip(std::string name);

 private:
  SynthBuffer(int sampleRate, std::vector<float> samples);
  bool SameRate(const SynthBuffer& other) const;

  int sampleRate_;
  double secondsPerFrame_;  // s
  std::vector<float> samples_;
};

}  // namespace tc
