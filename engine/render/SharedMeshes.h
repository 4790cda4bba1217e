#pragma once
// The procedural meshes of MeshFactory, one per set of parameters for the whole process. Parts that many
// objects repeat (a pedestrian's hair, a bike's fork, a crate, a bullet) then share their mesh, and the
// renderer draws all of them as instances of one batch instead of a draw each, which is what a software
// rasterizer pays for. A shared mesh is never edited: build a mesh of your own to change one.
#include "engine/math/MathTypes.h"
#include "engine/render/Mesh.h"

namespace tc::SharedMeshes {

MeshPtr Box(const Vector3& size = Vector3(1.0f));
MeshPtr RoundedBox(const Vector3& size, float radius, int segments = 4);
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshPtr Sphere(float radius = 0.5f, int segments = 16);
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
MeshPtr Quad(float width = 1.0f, float height = 1.0f);

}  // namespace tc::SharedMeshes
