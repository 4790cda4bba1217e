// The game's catalogue of sounds as the game will use it: every clip there, sounding, clean at its ends and
// at its loop seam, and made identically on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/sounds/GameSounds.h"
#include "content/sounds/SoundMangerClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/core/SoundManger.h"

namespace tc::test {
namespace {

// The tests here read one shared catalogue through a const reference; the run-to-run test also
// builds a second one to compare with it.
const GameSounds& Sounds() { return GameSounds::Shared(); }

// Root mean square of the samples. The squares are summed in double, since a float total would
// lose small terms over a clip of many thousand samples; an empty clip gives 0 instead of dividing
// by zero.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(GameSoundsTest, EveryClipTheGameNeedsIsThereAndSounds) {
  struct Case {
    const char* name;
    bool loops;
  };
  const Case cases[] = {
      {"click", false},        {"click_mode", false},   {"coin", false},
      {"punch_1", false},      {"punch_2", false},      {"punch_3", false},
      {"kick_1", false},       {"kick_2", false},       {"kick_3", false},
      {"step_land_1", false},  {"step_land_2", false},  {"step_land_3", false},
      {"step_land_4", false},  {"step_water_1", false}, {"step_water_2", false},
      {"step_water_3", false}, {"step_water_4", false}, {"rope_throw", false},
      {"gun_pistol", false},   {"gun_rifle", false},    {"engine", true},
      {"bike", true},          {"nitro", true},         {"horn", false},
      {"crash", false},        {"door_open", false},    {"door_close", false},
      {"tyre_screech", true},  {"tyre_roll", true},     {"breathing", true},
      {"cry_hands_up", false}, {"crowd_scream", false}, {"woman_hit", false},
      {"hero_hit", false},     {"music_menu", true},    {"music_gameplay", true},
      {"music_race", true},    {"music_club", true},    {"radio_1", true},
      {"radio_2", true},       {"radio_3", true},       {"jingle_game_over", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = Sounds().Find(c.name);
    // Fatal, because the lines below dereference the clip: the first missing one ends the test,
    // and the trace names it.
    ASSERT_TRUE(clip);
    EXPECT_EQ(Sounds().IsLoop(c.name), c.loops);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    const auto& s = clip->samples();
    // The comparison goes by magnitude but yields the signed sample, hence the outer abs: of 0.2,
    // -0.9 and 0.5 it picks -0.9, a peak of 0.9.
    const float peak = std::abs(
        *std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_LE(peak, 1.0f) << "clips";
    EXPECT_GT(peak, 0.5f) << "too quiet";
    // Peak alone would pass a lone spike: one full-scale sample in a second of silence has an RMS
    // of 1 / sqrt(22050), about 0.007, and fails here.
    EXPECT_GT(Rms(s), 0.03f) << "silent";
    EXPECT_GE(clip->length(), c.loops ? 0.9f : 0.02f);
    EXPECT_LE(clip->length(), c.loops ? 12.0f : 6.0f);
  }
  // Mono at 22050 Hz keeps the whole catalogue small.
  EXPECT_LT(Sounds().sampleBytes(), 12u << 20);
}

// Builds a second catalogue and pairs the entries by index, so their order has to repeat as well
// as their samples.
TEST(GameSoundsTest, MadeTheSameOnEveryRun) {
  const GameSounds again;
  ASSERT_EQ(again.entries().size(), Sounds().entries().size());
  for (size_t i = 0; i < again.entries().size(); ++i) {
    const AudioClip& a = *Sounds().entries()[i].clip;
    const AudioClip& b = *again.entries()[i].clip;
    SCOPED_TRACE(a.name());
    // Equal sizes first, so that memcmp stays inside both buffers. It compares bits, not values
    // within a tolerance, so even a last-bit rounding difference fails.
    ASSERT_EQ(a.samples().size(), b.samples().size());
    EXPECT_EQ(std::memcmp(a.samples().data(), b.samples().data(), a.samples().size() * sizeof(float)), 0);
  }
}

TEST(GameSoundsTest, LoopsRunOnIntoTheirStartWithoutAClick) {
  for (const GameSounds::Entry& e : Sounds().entries()) {
    if (!e.loops) continue;
    SCOPED_TRACE(e.clip->name());
    const auto& s = e.clip->samples();
    const size_t n = s.size();
    // The step across the seam is no bigger than the steps around it (5 ms either side): a mismatched end
    // or a tail cut off stands out as a jump far above its neighbours.
    const size_t around = 110;
    float neighbours = 0;
    for (size_t i = 1; i < around; ++i) {
      // Takes the largest step between adjacent samples at both ends, the first 110 samples and
      // the last 110, so the clip must hold at least that many.
      neighbours = std::max({neighbours, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
    }
    // On repeat the last sample is followed by the first, so their difference is the step heard at
    // the seam. With neighbours at 0.02 it may reach 0.031; the added 1e-3 leaves room where the
    // ends are nearly flat.
    EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * neighbours + 1e-3f);
  }
}

TEST(GameSoundsTest, OneShotsStartAndEndInSilence) {
  for (const GameSounds::Entry& e : Sounds().entries()) {
    if (e.loops) continue;
    SCOPED_TRACE(e.clip->name());
    // A one-shot starts from silence and returns to it, so a first or last sample away from zero
    // would itself be a jump, heard as a click.
    EXPECT_LT(std::abs(e.clip->samples().front()), 1e-3f);
    EXPECT_LT(std::abs(e.clip->samples().back()), 1e-3f);
  }
}

TEST(GameSoundsTest, VariantsOfAFamilyAreDifferentSounds) {
  for (const char* family : {"punch", "kick", "step_land", "step_water"}) {
    SCOPED_TRACE(family);
    const auto variants = Sounds().Variants(family);
    ASSERT_GE(variants.size(), 3u);
    for (size_t i = 0; i < variants.size(); ++i) {
      // Starting j at i + 1 compares each pair once: four variants make six comparisons.
      for (size_t j = i + 1; j < variants.size(); ++j)
        EXPECT_NE(variants[i]->samples(), variants[j]->samples());
    }
  }
  EXPECT_TRUE(Sounds().Variants("nothing").empty());
}

TEST(GameSoundsTest, AnUnknownNameIsNullWithOneErrorLine) {
  LogCapture log;
  EXPECT_EQ(Sounds().Find("gun_banana"), nullptr);
  EXPECT_FALSE(Sounds().Has("gun_banana"));
  // The count covers both calls above: the failed Find logs its line, and Has must answer without
  // adding another.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no sound named 'gun_banana'"));
}

TEST(GameSoundsTest, TheSoundManagerGetsEveryClip) {
  // Built ahead of the log capture, so that only lines from the assignment count. A failed lookup
  // logs an error, so an empty log means no lookup failed.
  SoundManger manager;
  LogCapture log;
  AssignSoundMangerClips(manager, Sounds());
  EXPECT_TRUE(log.Lines().empty());
  // The empty log can't reveal a field that was never assigned, so the fields themselves are
  // checked too.
  for (const auto& clip :
       {manager.S_mainMenu, manager.S_Gameplay, manager.RaceModeSoundBg, manager.S_ClubeDance,
        manager.S_GameOver, manager.S_playerHitSound, manager.s_WomenHitedSound, manager.S_peopleCryOnShoot,
        manager.S_btnclick, manager.S_btnclickMode, manager.S_breathSound, manager.s_HandsUpSound,
        manager.S_OnBike}) {
    EXPECT_TRUE(clip);
  }
  // Fatal, as the elements are indexed next; checking the first and last names pins the order of
  // the radio clips.
  ASSERT_EQ(manager.S_InCar.size(), 3u);
  EXPECT_EQ(manager.S_InCar[0]->name(), "radio_1");
  EXPECT_EQ(manager.S_InCar[2]->name(), "radio_3");
}

}  // namespace
}  // namespace tc::test
