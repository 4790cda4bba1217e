#include "engine/render/Shaders.h"

namespace tc::Shaders {

// The software rasterizer runs both sides of every branch, so these shaders branch as little as they can:
// choices are made when a variant is built (the TC_ defines), not per pixel.

// Fog as RenderSettings::FogAmount defines it; TC_FOG_LINEAR, TC_FOG_EXP or TC_FOG_EXP2 picks the curve.
// uFogParams: start (m), 1 / (end - start) (1/m), density (1/m).
#define TC_FOG_GLSL                                                             \
  "#if defined(TC_FOG_LINEAR) || defined(TC_FOG_EXP) || defined(TC_FOG_EXP2)\n" \
  "#define TC_FOG\n"                                                            \
  "uniform vec3 uFogParams;\n"                                                  \
  "uniform vec3 uFogColor;\n"                                                   \
  "float FogAmount(float d) {\n"                                                \
  "#if defined(TC_FOG_LINEAR)\n"                                                \
  "  return clamp((d - uFogParams.x) * uFogParams.y, 0.0, 1.0);\n"              \
  "#elif defined(TC_FOG_EXP)\n"                                                 \
  "  return 1.0 - exp(-uFogParams.z * d);\n"                                    \
  "#else\n"                                                                     \
  "  float k = uFogParams.z * d;\n"                                             \
  "  return 1.0 - exp(-k * k);\n"                                               \
  "#endif\n"                                                                    \
  "}\n"                                                                         \
  "#endif\n"

// Variants (the TC_ defines):
//   TC_UNLIT          colour as given
//   TC_PIXEL_LIGHT    light worked out per pixel, with the point and spot lights (TC_POINT_LIGHTS) or for
//                     two-sided surfaces; otherwise ambient and sun are worked out per vertex, which is
//                     exact for flat faces and costs the rasterizer far less per pixel
//   TC_SHADOWS        the sun's shadow map (the static world's casters), TC_SOFT_SHADOWS with four taps
//   TC_TEXTURED, TC_VERTEX_COLOR (TC_FLAT_COLOR when each triangle's vertices share their colour: one
//   colour per triangle costs the rasterizer less than one interpolated), TC_FLAT_LIGHT likewise for the
//   per-vertex light of triangles whose vertices share their normal, TC_WORLD_SPACE for meshes already in
//   the world with unit normals (the static cells: no placement to apply), and the fog curve
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aRow0;
layout(location = 5) in vec4 aRow1;
layout(location = 6) in vec4 aRow2;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
// Every variant puts a vertex at the same depth: the ground drawn again without the sun under a moving
// thing's shadow meets its first drawing exactly.
invariant gl_Position;
#if defined(TC_FOG_LINEAR) || defined(TC_FOG_EXP) || defined(TC_FOG_EXP2) || defined(TC_PIXEL_LIGHT)
#define TC_NEEDS_WORLD
out vec3 vWorld;
#endif
#ifdef TC_PIXEL_LIGHT
out vec3 vNormal;
#elif !defined(TC_UNLIT)
uniform vec3 uSunToLight;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#ifdef TC_FLAT_LIGHT
flat out vec4 vLight;  // ambient light, and how squarely the sun falls on the surface (0..1)
#else
out vec4 vLight;
#endif
#endif
#if defined(TC_SHADOWS) && !defined(TC_PIXEL_LIGHT)
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
#ifdef TC_TEXTURED
out vec2 vUv;
#endif
#if defined(TC_VERTEX_COLOR) && !defined(TC_FLAT_COLOR)
out vec4 vColor;
#else
flat out vec4 vColor;
#endif
void main() {
#ifdef TC_WORLD_SPACE
  vec3 world = aPosition;
#else
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));
#endif
#ifdef TC_NEEDS_WORLD
  vWorld = world;
#endif
#ifndef TC_UNLIT
#ifdef TC_WORLD_SPACE
  vec3 n = aNormal;
#else
  // Normals go through the inverse transpose; for rotation times scale that is the matrix itself with each
  // axis divided by its squared scale.
  vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
  vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
  vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
  vec3 m = aNormal / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-12));
  vec3 n = normalize(vec3(dot(aRow0.xyz, m), dot(aRow1.xyz, m), dot(aRow2.xyz, m)));
#endif
#ifdef TC_PIXEL_LIGHT
  vNormal = n;
#else
  vLight = vec4(mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5), max(dot(n, uSunToLight), 0.0));
#ifdef TC_SHADOWS
  // Pushed out along the normal by about a texel, so a surface does not shadow itself.
  vShadow = (uShadowMatrix * vec4(world + n * uShadowNormalOffset, 1.0)).xyz;
#endif
#endif
#endif
#ifdef TC_TEXTURED
  vUv = aUv;
#endif
#ifdef TC_VERTEX_COLOR
  vColor = aColor * aTint;
#else
  vColor = aTint;
#endif
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kLitFragment = R"(
#if defined(TC_FOG_LINEAR) || defined(TC_FOG_EXP) || defined(TC_FOG_EXP2) || defined(TC_PIXEL_LIGHT)
in vec3 vWorld;
#endif
#ifdef TC_PIXEL_LIGHT
in vec3 vNormal;
uniform vec3 uSunToLight;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#elif !defined(TC_UNLIT) && defined(TC_FLAT_LIGHT)
flat in vec4 vLight;
#elif !defined(TC_UNLIT)
in vec4 vLight;
#endif
#ifdef TC_TEXTURED
in vec2 vUv;
uniform vec4 uTexTransform;
uniform sampler2D uTexture;
#endif
#if defined(TC_VERTEX_COLOR) && !defined(TC_FLAT_COLOR)
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
out vec4 fragColor;
uniform vec3 uEmission;
uniform vec3 uCameraPos;
uniform vec3 uSunColor;
#ifdef TC_SHADOWS
#ifdef TC_PIXEL_LIGHT
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
#else
in vec3 vShadow;
#endif
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
#ifdef TC_POINT_LIGHTS
uniform int uLightCount;
uniform vec4 uLightPosRange[8];
uniform vec3 uLightColor[8];
uniform vec4 uLightSpot[8];
#endif
)" TC_FOG_GLSL R"(
#ifdef TC_SHADOWS
// How much of the sun the map lets through to the point s (shadow map coordinates).
float MapTaps(sampler2DShadow map, vec3 s) {
#ifdef TC_SOFT_SHADOWS
  // Four filtered taps half a texel apart: a soft 3x3 edge.
  float o = uShadowTexel * 0.5;
  return 0.25 * (textureLod(map, s + vec3(-o, -o, 0.0), 0.0) + textureLod(map, s + vec3(o, -o, 0.0), 0.0) +
                 textureLod(map, s + vec3(-o, o, 0.0), 0.0) + textureLod(map, s + vec3(o, o, 0.0), 0.0));
#else
  return textureLod(map, s, 0.0);
#endif
}
// How much of the sun reaches the point s: 0 in full shadow. Outside the mapped square nothing is known to
// block the sun: beside it the sampler's border says so, beyond its far end (a depth past 1) this does. The
// map has no mipmaps: saying so spares the sampler working out a level per pixel.
float SunShadow(vec3 s) {
  return max(MapTaps(uShadowMap, s), step(1.0, s.z));
}
#endif

void main() {
  vec4 base = vColor;
#ifdef TC_TEXTURED
  vec2 t = vUv * uTexTransform.xy + uTexTransform.zw;
  base *= texture(uTexture, vec2(t.x, 1.0 - t.y));
#endif
  vec3 color = base.rgb;
#if defined(TC_PIXEL_LIGHT)
  vec3 n = normalize(vNormal);
  n = gl_FrontFacing ? n : -n;
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float sun = max(dot(n, uSunToLight), 0.0);
#ifdef TC_SHADOWS
  sun *= SunShadow((uShadowMatrix * vec4(vWorld + n * uShadowNormalOffset, 1.0)).xyz);
#endif
  light += uSunColor * sun;
#ifdef TC_POINT_LIGHTS
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPosRange[i].xyz - vWorld;
    float d2 = dot(toLight, toLight);
    float r2 = uLightPosRange[i].w * uLightPosRange[i].w;
    vec3 l = toLight * inversesqrt(max(d2, 1e-8));
    // Falls to nothing at the light's range.
    float fall = max(1.0 - d2 / r2, 0.0);
    float cone = smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), dot(-l, uLightSpot[i].xyz));
    light += uLightColor[i] * (max(dot(n, l), 0.0) * fall * fall * cone);
  }
#endif
  color *= light;
#elif !defined(TC_UNLIT)
  float sun = vLight.w;
#ifdef TC_SHADOWS
  sun *= SunShadow(vShadow);
#endif
  color *= vLight.rgb + uSunColor * sun;
#endif
  color += uEmission;
#ifdef TC_FOG
  color = mix(color, uFogColor, FogAmount(distance(vWorld, uCameraPos)));
#endif
  fragColor = vec4(color, base.a);
}
)";

// A vertex's position placed in the world by its instance's rows.
#define TC_PLACEMENT_GLSL                                         \
  "layout(location = 0) in vec3 aPosition;\n"                     \
  "layout(location = 4) in vec4 aRow0;\n"                         \
  "layout(location = 5) in vec4 aRow1;\n"                         \
  "layout(location = 6) in vec4 aRow2;\n"                         \
  "vec3 PlacedPosition() {\n"                                     \
  "  vec4 p = vec4(aPosition, 1.0);\n"                            \
  "  return vec3(dot(aRow0, p), dot(aRow1, p), dot(aRow2, p));\n" \
  "}\n"

const char* const kShadowVertex = TC_PLACEMENT_GLSL R"(
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * vec4(PlacedPosition(), 1.0);
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// A moving caster's mesh flattened along the sun's rays onto the level ground under it (its height rides in
// the tint's first value); it only marks the stencil (with kShadowFragment).
const char* const kGroundShadowVertex = TC_PLACEMENT_GLSL R"(
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
uniform vec3 uSunTravel;  // unit, downward
void main() {
  vec3 world = PlacedPosition();
  float ground = aTint.x;
  // Along the ray down to the ground. What is already below it stays there, under the ground's own
  // surface, where the depth test hides it: a slab's underside marks nothing.
  if (world.y >= ground) {
    world += uSunTravel * ((world.y - ground) / -uSunTravel.y);
    world.y = ground;
  }
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Effects always sample a texture (a white one when the material has none). Additive effects fade out in
// fog (uFogToBlack 1) rather than turning the fog's colour.
const char* const kEffectFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec4 uTexTransform;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform float uFogToBlack;
)" TC_FOG_GLSL R"(
void main() {
  vec2 t = vUv * uTexTransform.xy + uTexTransform.zw;
  vec4 c = uColor * vColor * texture(uTexture, vec2(t.x, 1.0 - t.y));
#ifdef TC_FOG
  float f = FogAmount(distance(vWorld, uCameraPos));
  c.rgb = mix(mix(c.rgb, uFogColor, f), c.rgb * (1.0 - f), uFogToBlack);
#endif
  fragColor = c;
}
)";

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Plain colour draws sample a white texture.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

#undef TC_FOG_GLSL
#undef TC_PLACEMENT_GLSL

std::string FogDefines(int mode) {
  switch (mode) {
    case 1:
      return "#define TC_FOG_LINEAR\n";
    case 2:
      return "#define TC_FOG_EXP\n";
    case 3:
      return "#define TC_FOG_EXP2\n";
    default:
      return {};
  }
}

}  // namespace tc::Shaders
