#pragma once
// A race rank as the HUD and the opponents' labels show it: the decimal rank followed by its suffix.
#include <string>

namespace tc {

// "st" for 1, "nd" for 2, "rd" for 3, "th" for every other value (11 gives 11th, 0 gives 0th).
inline const char* RankSuffix(int rank) {
  switch (rank) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

inline std::string RankWithSuffix(int rank) { return std::to_string(rank) + RankSuffix(rank); }

}  // namespace tc
