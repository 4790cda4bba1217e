#pragma once
// The hero's rope, as a texture drawn in code: three strands twisted round each other, lit from above and
// shaded toward the rope's edges, so a line drawn with it reads as a round, laid rope. The pattern repeats
// seamlessly along u (one twist per texture width) and runs across the rope along v.
#include <memory>

namespace tc {

struct Texture2D;

class RopeTexture {
 public:
  static constexpr int kWidth = 64;   // px along the rope, one twist
  static constexpr int kHeight = 16;  // px across it

  // A new texture each call: a material that owns it may tile it as it pleases.
  static std::shared_ptr<Texture2D> Make();
};

}  // namespace tc
