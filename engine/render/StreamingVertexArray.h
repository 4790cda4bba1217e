#pragma once
// The vertex array both streamed renderers (effects, overlay) refill every frame: a position of 2 or 3 floats
// at attribute 0, a texture coordinate at 2 and an 8-bit RGBA colour at 3, in one interleaved buffer with
// an index buffer.
#include <epoxy/gl.h>

#include <cstddef>

namespace tc {

struct StreamingVertexArray {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;

  void Create(GLint positionComponents, GLsizei stride, size_t positionOffset, size_t uvOffset,
              size_t colorOffset);
};

}  // namespace tc
