#pragma once

namespace tc {

// How a rewarded video ended; only a video watched to the end pays.
enum class AdShowResult { Finished, Skipped, Failed };

}  // namespace tc
