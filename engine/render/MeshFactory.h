#pragma once
// Procedural meshes, centred on the object's origin, sizes in metres. Flat faces have flat normals, curved
// surfaces smooth ones; texture coordinates run 0..1 over each face (v up). Sizes are clamped to be
// positive and segment counts to a sensible minimum, so any input gives a drawable mesh.
#include "engine/math/MathTypes.h"
#include "engine/render/Mesh.h"

namespace tc::MeshFactory {

MeshPtr Box(const Vector3& size = Vector3(1.0f));
// A box whose edges and corners are rounded with radius (m, at most half the smallest side); segments
// steps across each rounded edge.
MeshPtr RoundedBox(const Vector3& size, float radius, int segments = 4);
// Upright along Y; height is the full height (m).
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshPtr Sphere(float radius = 0.5f, int segments = 16);
// Upright along Y; height is the full height including both caps (m), at least twice the radius.
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
// Ground plane in XZ facing +Y, width along X and depth along Z (m), split into subdivisions squares per
// side.
MeshPtr Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
// Upright quad in XY facing -Z, the way a camera at the default placement sees it.
MeshPtr Quad(float width = 1.0f, float height = 1.0f);

}  // namespace tc::MeshFactory
