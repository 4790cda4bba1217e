#pragma once
// GPU copies of meshes: one vertex array per mesh, uploaded again whenever the mesh's version changes
// (dynamic meshes), freed once the mesh is gone. Every vertex array also reads the per-instance placement
// rows and tint (attributes 4..7, laid out as InstanceData) from whichever instance buffer is bound when
// it is drawn.

#include <epoxy/gl.h>

#include "engine/render/GpuSlots.h"
#include "engine/render/Mesh.h"

namespace tc {

class GpuMeshes {
 public:
  struct Buffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    bool vertexColors = false;  // the mesh's colours reached the GPU
  };

  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  // The mesh's buffers, uploaded first if new or changed; indexCount 0 when it has nothing to draw.
  const Buffers& Get(const MeshPtr& mesh);
  // Points the instance attributes of the bound vertex array at byteOffset in the bound GL_ARRAY_BUFFER.
  static void PointInstances(size_t byteOffset);
  void Sweep();
  size_t liveCount() const { return slots_.liveCount(); }

  static constexpr GLuint kInstanceRow0 = 4;  // attribute locations 4, 5, 6: the rows of the 3x4 placement
  static constexpr GLuint kInstanceTint = 7;
  static constexpr size_t kInstanceStride = 16 * sizeof(float);

 private:
  void Upload(const Mesh& mesh, Buffers& b);
  GpuSlots<Mesh, Buffers> slots_;
};

}  // namespace tc
