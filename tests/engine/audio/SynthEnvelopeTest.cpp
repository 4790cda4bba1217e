/*
 * Samples envelopes at chosen times and checks the level against a range, covering times before
 * the first point and after the last. Straight segments get an exact value, while curved ones get
 * only bounds.
 */
#include <gtest/gtest.h>

#include "engine/audio/SynthEnvelope.h"
#include "tests/engine/audio/SynthTest.h"

namespace tc::test {
namespace {

TEST(SynthEnvelopeTest, LevelsAtTheirTimes) {
  // Attack ends at 0.1 s and decay at 0.3 s, then 0.5 holds until the note ends at 1.0 s; the 0.4
  // s release makes the length 1.4 s.
  const SynthEnvelope adsr = SynthEnvelope::Adsr(0.1f, 0.2f, 0.5f, 0.4f, 1.0f);
  const SynthEnvelope unsorted{{1, 0}, {0, 1}};
  const SynthEnvelope decay{{0, 1}, {1, 0, 3}};
  const SynthEnvelope swell{{0, 0}, {1, 1, -3}};
  struct Case {
    const char* name;
    // A reference, so the envelopes above must outlive the table.
    const SynthEnvelope& envelope;
    float time;  // s
    float low, high;
  };
  const Case cases[] = {
      {"adsr starts silent", adsr, 0, 0, 0},
      {"adsr half way up the attack", adsr, 0.05f, 0.5f, 0.5f},
      {"adsr at the top of the attack", adsr, 0.1f, 1, 1},
      {"adsr sustains", adsr, 0.7f, 0.5f, 0.5f},
      {"adsr holds to the end of the note", adsr, 1.0f, 0.5f, 0.5f},
      {"adsr released", adsr, 1.4f, 0, 0},
      {"adsr stays released", adsr, 9, 0, 0},
      {"before the first point", decay, -1, 1, 1},
      {"points in any order", unsorted, 0.25f, 0.75f, 0.75f},
      {"a decay curve falls fast first", decay, 0.5f, 0.0f, 0.1f},
      {"a swell curve rises slowly first", swell, 0.5f, 0.0f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GE(c.envelope.At(c.time), c.low - 1e-6f);
    EXPECT_LE(c.envelope.At(c.time), c.high + 1e-6f);
  }
  EXPECT_FLOAT_EQ(adsr.length(), 1.4f);
  EXPECT_FLOAT_EQ(SynthEnvelope::Hit(0.01f, 0.3f).length(), 0.31f);
}

}  // namespace
}  // namespace tc::test
