#pragma once
// Files a run writes at its end (--dump-state, --screenshot) are checked at its start: a typo in a folder
// name should cost one error line, not a whole run whose result is then lost.
#include <optional>
#include <string>

namespace tc {

// Why a file cannot be written at path (no such folder, a folder in its place, no permission), or nullopt
// when its folder takes new files. Quotes what it echoes through QuotedPath.
std::optional<std::string> OutputPathProblem(const std::string& path);

}  // namespace tc
