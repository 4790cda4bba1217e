#pragma once
#include "kits/ads/AdShowResult.h"

namespace tc {

// How a rewarded video ended, as the video network reports it.
using ShowResult = AdShowResult;

}  // namespace tc
