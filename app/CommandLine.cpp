#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/QuotedText.h"
#include "game/core/GameModes.h"

namespace tc {
namespace {

// Succeeds only when from_chars consumes the whole text and the value lies within min and max,
// both included: "12x", " 5" and an empty text fail, as does a number too large for T. out is
// written only on success, so a default such as fps = 60 survives a bad value.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

// The modes a game-play scene can set up, by the names --mode takes.
constexpr std::pair<const char*, int> kModes[] = {{"chase", kModeChase},       {"megaramp", kModeMegaRamp},
                                                  {"shooting", kModeShooting}, {"racing", kModeRacing},
                                                  {"stunt", kModeStunt},       {"openworld", kModeOpenWorld}};
constexpr const char* kModeNames = "chase, megaramp, shooting, racing, stunt or openworld";

}  // namespace

const char* UsageText() {
  return "usage: titancity [--headless] [--frames N] [--scene NAME|INDEX] [--save PATH] [--seed N]\n"
         "                 [--input FILE] [--dump-state PATH] [--fps N] [--screenshot PATH --at-frame N]\n"
         "                 [--network online|offline|auto] [--control simple|touch]\n"
         "                 [--mode chase|megaramp|shooting|racing|stunt|openworld]\n"
         "       titancity save list|get|set|delete [--save PATH] ...\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  GameOptions& o = r.options;
  // An option given twice is a script's mistake (which one did it mean?), as with `save`.
  std::set<std::string> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!seen.insert(a == "-h" ? "--help" : a).second) {
      r.error = a + " given twice";
      return r;
    }
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames" || a == "--at-frame") {
      const std::string* v = value("a number of frames");
      if (!v) return r;
      int64_t n = 0;
      // Frames count from 1: frame 0 is never run, so a screenshot there would never be written.
      if (!ParseNumber<int64_t>(*v, n, 1, std::numeric_limits<int32_t>::max())) {
        r.error = a + " needs a whole number of frames from 1, not " + QuotedText(*v);
        return r;
      }
      (a == "--frames" ? o.frames : o.atFrame) = n;
    } else if (a == "--fps") {
      const std::string* v = value("a frame rate");
      if (!v) return r;
      if (!ParseNumber<int>(*v, o.fps, 1, 1000)) {
        r.error = "--fps needs a frame rate from 1 to 1000, not " + QuotedText(*v);
        return r;
      }
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return r;
      uint32_t seed = 0;
      if (!ParseNumber<uint32_t>(*v, seed, 0, std::numeric_limits<uint32_t>::max())) {
        r.error = "--seed needs a whole number from 0 to 4294967295, not " + QuotedText(*v);
        return r;
      }
      o.seed = seed;
    } else if (a == "--network") {
      const std::string* v = value("online, offline or auto");
      if (!v) return r;
      if (*v != "online" && *v != "offline" && *v != "auto") {
        r.error = "--network needs online, offline or auto, not " + QuotedText(*v);
        return r;
      }
      o.network = *v;
    } else if (a == "--control") {
      const std::string* v = value("simple or touch");
      if (!v) return r;
      if (*v == "simple") {
        o.control = ControlMode::simple;
      } else if (*v == "touch") {
        o.control = ControlMode::touch;
      } else {
        r.error = "--control needs simple or touch, not " + QuotedText(*v);
        return r;
      }
    } else if (a == "--mode") {
      const std::string* v = value(kModeNames);
      if (!v) return r;
      for (const auto& [name, number] : kModes) {
        if (*v == name) o.mode = number;
      }
      if (!o.mode) {
        r.error = std::string("--mode needs ") + kModeNames + ", not " + QuotedText(*v);
        return r;
      }
    } else if (a == "--scene" || a == "--save" || a == "--input" || a == "--dump-state" ||
               a == "--screenshot") {
      const std::string* v = value(a == "--scene" ? "a scene name or build position" : "a path");
      if (!v) return r;
      if (a == "--scene") o.scene = *v;
      if (a == "--save") o.savePath = *v;
      if (a == "--input") o.inputTimeline = *v;
      if (a == "--dump-state") o.dumpState = *v;
      if (a == "--screenshot") o.screenshot = *v;
    } else {
      r.error = "unknown option " + QuotedText(a);
      return r;
    }
  }
  if (o.atFrame && !o.screenshot) r.error = "--at-frame goes with --screenshot";
  // The menu's flow always ends in the open world; a mode of one's choice is for testing the game-play scene.
  if (o.mode && o.scene != "GamePlay") r.error = "--mode goes with --scene GamePlay";
  return r;
}

}  // namespace tc
