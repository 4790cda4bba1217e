/*
 * Checks how CityParams turns JSON into settings, both from the shipped file through Load and from
 * text handed straight to Parse. Good input gives a filled optional, bad input an empty one and a
 * single error line. The refusals share one parameterised test fed by a table, so a further bad
 * input needs just another row.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/city/CityParams.h"
#include "engine/core/Log.h"

namespace tc::test {
namespace {

TEST(CityParams, TheShippedFileLoadsWithItsOneWayStreets) {
  LogCapture log;
  const std::optional<CityParams> params = CityParams::Load();
  ASSERT_TRUE(params.has_value());
  EXPECT_TRUE(log.Lines().empty());
  // Parse accepts an empty list, as the next test shows, so a successful load alone would not
  // reveal that the streets were lost.
  EXPECT_FALSE(params->oneWayStreets.empty());
  // About 600 m a side, as the city's flight walls and navmesh are sized for.
  const float side = params->blocksX * (params->blockSize + params->twoWayRoadWidth);
  EXPECT_GT(side, 450.0f);
  EXPECT_LT(side, 750.0f);
}

TEST(CityParams, MissingValuesKeepTheirDefaults) {
  const std::optional<CityParams> params = CityParams::Parse(R"({"blocksX": 5, "oneWayStreets": []})");
  ASSERT_TRUE(params.has_value());
  EXPECT_EQ(params->blocksX, 5);
  EXPECT_EQ(params->blocksZ, CityParams{}.blocksZ);
  EXPECT_FLOAT_EQ(params->sidewalkWidth, 3.0f);
  EXPECT_TRUE(params->oneWayStreets.empty());
}

struct BadCase {
  const char* json;
  const char* fragment;  // in the one error line
};

class CityParamsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(CityParamsBad, IsRefusedWithOneLineNamingTheProblem) {
  LogCapture log;
  EXPECT_FALSE(CityParams::Parse(GetParam().json, "test.json").has_value());
  // Must hold before going on, because the failure messages below read Lines()[0].
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "test.json")) << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains(GetParam().fragment)) << log.Lines()[0].text;
}

// Some rows break a rule between two values: shares of 0.7 and 0.5 add up to 1.2, and a tall
// height of 125 passes a ceiling of 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityParamsBad,
    ::testing::Values(
        BadCase{"{\"blocksX\": 8,", "not valid JSON"}, BadCase{"[1, 2]", "one JSON object"},
        BadCase{R"({"blocksX": "eight"})", "'blocksX' must be a whole number"},
        BadCase{R"({"blocksX": 1})", "'blocksX'"}, BadCase{R"({"kerbHeight": 2})", "'kerbHeight'"},
        BadCase{R"({"midHeight": [30, 10]})", "'midHeight'"},
        BadCase{R"({"tallHeight": [40, 125], "flightCeiling": 120})", "below 'flightCeiling'"},
        BadCase{R"({"oneWayStreets": [{"axis": "y", "line": 2}]})", "neither x nor z"},
        BadCase{R"({"oneWayStreets": [{"axis": "x", "line": 8}]})", "'line'"},
        BadCase{R"({"oneWayStreets": [{"axis": "x", "line": 2}, {"axis": "x", "line": 2}]})", "listed twice"},
        BadCase{R"({"oneWayStreets": [{"axis": "z", "line": 2, "direction": 0}]})", "direction"},
        BadCase{R"({"lowShare": 0.7, "tallShare": 0.5})", "more than 1"}));

}  // namespace
}  // namespace tc::test
