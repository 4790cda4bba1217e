#include "engine/render/GroundShadows.h"

namespace tc {

bool GroundShadows::BeginMarks(const Matrix4& viewProj, const Vector3& sunTravel) {
  // The sun at or under the horizon lays no shadow on level ground.
  if (sunTravel.y > -1e-3f) return false;
  if (!built_) {
    built_ = true;
    ok_ = shader_.Build("ground shadow", Shaders::kGroundShadowVertex, Shaders::kShadowFragment);
    viewProj_ = shader_.Uniform("uViewProj");
    sunTravel_ = shader_.Uniform("uSunTravel");
  }
  if (!ok_) return false;
  shader_.Use();
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &viewProj[0][0]);
  glUniform3f(sunTravel_, sunTravel.x, sunTravel.y, sunTravel.z);
  // Flattened and seen from above, a face keeps the winding it shows the sun: those turned toward it are
  // the front faces here.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glDisable(GL_BLEND);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  // On the ground's own plane: pulled toward the eye so that it passes the depth test there.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xff);
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  return true;
}

void GroundShadows::BeginShading() const {
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_EQUAL, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GroundShadows::End() const {
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace tc
