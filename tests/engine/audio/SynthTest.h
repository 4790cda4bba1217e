#pragma once
// Measuring synthesised sound: the amplitude of one frequency in it, its level, its period.
#include <cmath>
#include <vector>

namespace tc::test {

constexpr int kSynthRate = 22050;  // Hz

// Amplitude (peak, as of a sine) of the component at frequency (Hz) in samples; a single-bin DFT.
inline float Amplitude(const std::vector<float>& samples, float frequency, int rate = kSynthRate) {
  double re = 0, im = 0;
  const double w = 6.283185307179586 * frequency / rate;
  for (size_t i = 0; i < samples.size(); ++i) {
    re += samples[i] * std::cos(w * static_cast<double>(i));
    im -= samples[i] * std::sin(w * static_cast<double>(i));
  }
  return static_cast<float>(2 * std::sqrt(re * re + im * im) / static_cast<double>(samples.size()));
}

inline float Rms(const std::vector<float>& samples, size_t from = 0, size_t to = ~size_t{0}) {
  to = std::min(to, samples.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

inline float PeakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Upward zero crossings per second.
inline float CrossingRate(const std::vector<float>& samples, int rate = kSynthRate) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return static_cast<float>(crossings) * rate / static_cast<float>(samples.size());
}

// The period (samples, fractional) near expected (samples) at which the signal best matches itself.
inline double Period(const std::vector<float>& samples, double expected) {
  const int low = static_cast<int>(expected * 0.8), high = static_cast<int>(expected * 1.25) + 1;
  const size_t span = samples.size() - static_cast<size_t>(high) - 1;
  auto match = [&](int lag) {
    double sum = 0;
    for (size_t i = 0; i < span; ++i) sum += double(samples[i]) * samples[i + static_cast<size_t>(lag)];
    return sum;
  };
  int best = low;
  for (int lag = low; lag <= high; ++lag) best = match(lag) > match(best) ? lag : best;
  const double a = match(best - 1), b = match(best), c = match(best + 1);
  return best + 0.5 * (a - c) / (a - 2 * b + c);
}

template <class F>
std::vector<float> Render(int frames, F&& next) {
  std::vector<float> out(static_cast<size_t>(frames));
  for (float& s : out) s = next();
  return out;
}

}  // namespace tc::test
