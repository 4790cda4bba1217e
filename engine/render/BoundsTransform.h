#pragma once
// Boxes through the renderer's matrices.
#include "engine/math/Bounds.h"
#include "engine/render/Matrix4.h"

namespace tc {

// The world box that holds the box after the matrix moves, turns and scales it.
Bounds TransformBounds(const Bounds& local, const Matrix4& m);

}  // namespace tc
