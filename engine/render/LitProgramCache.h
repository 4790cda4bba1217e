#pragma once
// The lit shader's variants, each built the first time a batch needs it, with its uniform locations. Lives
// in the GL context (the renderer's Gpu).
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/GlShader.h"

namespace tc {

// The lit shader's variants, by what a batch needs.
enum LitVariant {
  kTextured = 1,
  kVertexColors = 2,
  kPixelLight = 4,
  kShadows = 8,
  kSoftShadows = 16,
  kPointLights = 32,
  kUnlit = 64,
  kFogShift = 7,  // two bits: the fog mode
  kFlatColors = 512,
  kFlatLight = 1024,
  kWorldSpace = 2048,
};

// One variant of the lit shader with its uniform locations.
struct LitProgram {
  GlShader shader;
  bool ok = false;
  GLint viewProj = -1, emission = -1, texTransform = -1, texture = -1, cameraPos = -1, sunToLight = -1,
        sunColor = -1, ambientSky = -1, ambientGround = -1, shadowMatrix = -1, shadowNormalOffset = -1,
        shadowMap = -1, shadowTexel = -1, lightCount = -1, lightPosRange = -1, lightColor = -1,
        lightSpot = -1;
  uint64_t cameraStamp = 0;  // which camera pass its shared uniforms were last set for

  void Build(int variant);
};

class LitProgramCache {
 public:
  // The variant (a set of LitVariant bits), built now if it is the first time; check its ok.
  LitProgram& Get(int variant);

 private:
  std::map<int, std::unique_ptr<LitProgram>> programs_;  // by variant
};

}  // namespace tc
