/*
 * Stores a source's geometry and area, and tells the navigation system when it appears, disappears
 * or changes. It uses Find rather than Get, so a source never creates the system.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavSystem.h"

namespace tc {

NavMeshSource::NavMeshSource(const NavMeshSource& other)
    : Behaviour(other),
      shape_(other.shape_),
      area_(other.area_),
      center_(other.center_),
      size_(other.size_),
      vertices_(other.vertices_),
      indices_(other.indices_) {}

void NavMeshSource::SetBox(const Vector3& center, const Vector3& size) {
  shape_ = Shape::Box;
  center_ = center;
  size_ = size;
  Changed();
}

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  shape_ = Shape::Mesh;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  Changed();
}

void NavMeshSource::SetArea(int area) {
  if (area < 0 || area >= kNavAreaCount) {
    Log::Warning("NavMeshSource on '", gameObject() ? gameObject()->name() : std::string(), "': area ", area,
                 " is outside 0..", kNavAreaCount - 1, "; kept area ", area_);
    return;
  }
  area_ = area;
  Changed();
}

// Without a navigation system there is no mesh yet, and the first one is built from whatever is there.
void NavMeshSource::OnEnable() {
  if (NavSystem* system = NavSystem::Find()) system->SourceEnabled(*this);
}

void NavMeshSource::OnDisable() {
  // The system compares builtInto_ with its current mesh, so it must be told before the serial is
  // cleared below.
  if (NavSystem* system = NavSystem::Find()) system->SourceDisabled(*this);
  builtInto_ = 0;
}

void NavMeshSource::Changed() {
  // Edits to an inactive source need no notice, because OnEnable reports it with whatever shape it
  // then has.
  if (!isActiveAndEnabled()) return;
  if (NavSystem* system = NavSystem::Find()) system->SourceReshaped(*this);
}

}  // namespace tc
