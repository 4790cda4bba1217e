#pragma once
// Where the steps of a piece of music fall, in frames: a tempo in beats per minute, a number of steps per
// beat (4: sixteenth notes) and an optional swing that delays every second step. Frames are worked out
// from the step number each time, never added up, so a long loop does not drift off the beat.
namespace tc {

class SynthTempo {
 public:
  // sampleRate in Hz; bpm in beats per minute; swing 0 (straight) .. 0.5 (a full triplet feel), as a
  // fraction of a step.
  SynthTempo(int sampleRate, float bpm, int stepsPerBeat = 4, float swing = 0);

  float stepSeconds() const;  // s
  float beatSeconds() const;  // s
  // First frame of step (fractional steps fall in between); steps past the loop keep counting.
  int FrameOfStep(float step) const;
  // Frames in steps steps: the length of a loop of that many steps.
  int FramesOfSteps(int steps) const;
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  double stepSeconds_;  // s
  int stepsPerBeat_;
  float swing_;
};

}  // namespace tc
