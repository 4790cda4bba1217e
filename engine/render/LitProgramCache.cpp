/*
 * Compiles the lit shader once per set of variant bits and looks up its uniform locations. Get
 * keys programs_ by the whole bit set, so two sets that differ in one bit are separate programs.
 * Build runs inside the first Get for a set, and ok then tells whether the program can be used.
 */
#include "engine/render/LitProgramCache.h"

#include <string>

#include "engine/render/Shaders.h"

namespace tc {

void LitProgram::Build(int variant) {
  std::string defines;
  if (variant & kTextured) defines += "#define TC_TEXTURED\n";
  if (variant & kVertexColors) defines += "#define TC_VERTEX_COLOR\n";
  if (variant & kFlatColors) defines += "#define TC_FLAT_COLOR\n";
  if (variant & kFlatLight) defines += "#define TC_FLAT_LIGHT\n";
  if (variant & kWorldSpace) defines += "#define TC_WORLD_SPACE\n";
  if (variant & kPixelLight) defines += "#define TC_PIXEL_LIGHT\n";
  if (variant & kShadows) defines += "#define TC_SHADOWS\n";
  if (variant & kSoftShadows) defines += "#define TC_SOFT_SHADOWS\n";
  if (variant & kPointLights) defines += "#define TC_POINT_LIGHTS\n";
  if (variant & kUnlit) defines += "#define TC_UNLIT\n";
  // The fog mode sits in bits 7 and 8, so it is shifted down and masked: 129 is kTextured with fog
  // mode 1.
  defines += Shaders::FogDefines((variant >> kFogShift) & 3);
  ok = shader.Build("lit", Shaders::kLitVertex, Shaders::kLitFragment, defines);
  // After a failed build the locations stay -1, which GL ignores when a uniform is set.
  if (!ok) return;
  const auto at = [&](const char* name) { return shader.Uniform(name); };
  viewProj = at("uViewProj"), emission = at("uEmission"), texTransform = at("uTexTransform");
  texture = at("uTexture"), cameraPos = at("uCameraPos"), sunToLight = at("uSunToLight");
  sunColor = at("uSunColor"), ambientSky = at("uAmbientSky"), ambientGround = at("uAmbientGround");
  shadowMatrix = at("uShadowMatrix"), shadowNormalOffset = at("uShadowNormalOffset");
  shadowMap = at("uShadowMap"), shadowTexel = at("uShadowTexel"), lightCount = at("uLightCount");
  lightPosRange = at("uLightPosRange"), lightColor = at("uLightColor"), lightSpot = at("uLightSpot");
}

LitProgram& LitProgramCache::Get(int variant) {
  std::unique_ptr<LitProgram>& p = programs_[variant];
  // A failed program stays in the map too, so later calls return it with ok false and do not
  // compile again.
  if (!p) {
    p = std::make_unique<LitProgram>();
    p->Build(variant);
  }
  return *p;
}

}  // namespace tc
