/*
 * Keeps a GPU copy of each mesh in step with its CPU data. Get finds the mesh's slot and compares
 * versions; on a difference Upload interleaves the separate attribute arrays into one vertex
 * buffer and refills the index buffer. The instance attributes are only enabled here, so
 * PointInstances has to aim them at an instance buffer before a draw. Creating, sweeping and
 * destroying all call GL and need its context current.
 */
#include "engine/render/GpuMeshes.h"

#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace tc {
namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};
// Eight floats and four bytes make 32 + 4 = 36, with no padding; this size is the stride given to
// GL.
static_assert(sizeof(PackedVertex) == 36);

void Release(GpuMeshes::Buffers& b) {
  glDeleteVertexArrays(1, &b.vao);
  glDeleteBuffers(1, &b.vertices);
  glDeleteBuffers(1, &b.indices);
  b = {};
}

const void* At(size_t offset) { return reinterpret_cast<const void*>(offset); }

// Attributes 0..3 of vertices laid out as PackedVertex within a stride.
void PointVertexAttributes(GLsizei stride) {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(PackedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, At(offsetof(PackedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(PackedVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(offsetof(PackedVertex, color)));
}

}  // namespace

GpuMeshes::~GpuMeshes() { slots_.ReleaseAll(Release); }

const GpuMeshes::Buffers& GpuMeshes::Get(const MeshPtr& mesh) {
  auto& slot = slots_.Find(mesh, mesh->gpuHandle);
  if (slot.version != mesh->version()) {
    Upload(*mesh, slot.payload);
    slot.version = mesh->version();
  }
  return slot.payload;
}

// Attribute i starts i * 16 bytes past byteOffset, so the tint, the fourth, lies at byteOffset +
// 48. GL records the buffer bound at the time of the call, so bind both it and the vertex array
// first.
void GpuMeshes::PointInstances(size_t byteOffset) {
  for (GLuint i = 0; i < 4; ++i) {
    glVertexAttribPointer(kInstanceRow0 + i, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(kInstanceStride),
                          reinterpret_cast<const void*>(byteOffset + i * 4 * sizeof(float)));
  }
}

void GpuMeshes::Upload(const Mesh& mesh, Buffers& b) {
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vertices);
    glGenBuffers(1, &b.indices);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    // The pointers keep referring to this buffer's name, so later uploads can replace its contents
    // without setting them again.
    PointVertexAttributes(sizeof(PackedVertex));
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(kInstanceRow0 + i);
      // Divisor 1 advances these attributes once per instance instead of once per vertex.
      glVertexAttribDivisor(kInstanceRow0 + i, 1);
    }
  } else {
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, which is
    // why only the latter is bound again.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  }

  const size_t n = mesh.vertices().size();
  // An array counts only if it has one entry per vertex; otherwise the loop below fills in an
  // upward normal, zero uv or opaque white.
  const bool normals = mesh.normals().size() == n, uvs = mesh.uv().size() == n,
             colors = mesh.colors().size() == n;
  if ((!normals && !mesh.normals().empty()) || (!uvs && !mesh.uv().empty()) ||
      (!colors && !mesh.colors().empty())) {
    Log::Warning("mesh '", mesh.name(), "': an attribute array does not match its ", n,
                 " vertices and is left out");
  }
  std::vector<PackedVertex> packed(n);
  for (size_t i = 0; i < n; ++i) {
    PackedVertex& v = packed[i];
    std::memcpy(v.position, &mesh.vertices()[i], sizeof(v.position));
    const Vector3 normal = normals ? mesh.normals()[i] : Vector3(0, 1, 0);
    std::memcpy(v.normal, &normal, sizeof(v.normal));
    const Vector2 uv = uvs ? mesh.uv()[i] : Vector2(0.0f);
    std::memcpy(v.uv, &uv, sizeof(v.uv));
    const Color32 c = colors ? mesh.colors()[i] : Color32{};
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  b.indexCount = static_cast<GLsizei>(mesh.triangles().size());
  // With no vertices an empty colour array also matches in size, hence the test on n.
  b.vertexColors = colors && n > 0;
  // Unbound so that a later index buffer binding elsewhere cannot replace the one recorded in this
  // vertex array.
  glBindVertexArray(0);
}

void GpuMeshes::Sweep() { slots_.Sweep(Release); }

}  // namespace tc
