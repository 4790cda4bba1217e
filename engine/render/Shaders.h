#pragma once
// The renderer's GLSL, in the subset GLSL 3.30 and GLSL ES 3.00 share (GlShader adds the version line).
// Attribute locations: 0 position, 1 normal, 2 texture coordinate, 3 colour, 4-6 instance placement rows,
// 7 instance tint (the material's colour). The lit shader comes in variants: TC_TEXTURED samples the
// material's texture, TC_VERTEX_COLOR multiplies the mesh's vertex colours in; without them the shader
// carries fewer values per pixel, which the software rasterizer feels.
#include <string>

namespace tc::Shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kGroundShadowVertex;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

inline constexpr int kMaxPointLights = 8;

// The fog of one camera: which curve (built into the shader variant) and its uniforms.
struct Fog {
  int mode = 0;           // 0 off, 1 linear, 2 exponential, 3 exponential squared
  float start = 0;        // m
  float inverseSpan = 0;  // 1/m: 1 / (end - start)
  float density = 0;      // 1/m
  float color[3] = {0, 0, 0};
};

// The defines that build a shader for the fog mode.
std::string FogDefines(int mode);

}  // namespace tc::Shaders
