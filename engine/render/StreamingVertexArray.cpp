/*
 * Records the interleaved layout and both buffers once in a vertex array, so that binding vao
 * later brings them back together.
 */
#include "engine/render/StreamingVertexArray.h"

namespace tc {

void StreamingVertexArray::Create(GLint positionComponents, GLsizei stride, size_t positionOffset,
                                  size_t uvOffset, size_t colorOffset) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The element buffer binding is stored in the vertex array itself, so it has to happen while vao
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, positionComponents, GL_FLOAT, GL_FALSE, stride, at(positionOffset));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(uvOffset));
  glEnableVertexAttribArray(3);
  // Normalised: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(colorOffset));
  glBindVertexArray(0);
}

}  // namespace tc
