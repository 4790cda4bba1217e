#pragma once
// An off-screen colour and depth buffer the 3D view is drawn into when the quality level draws it smaller
// than the screen; it is then stretched onto the screen, and the 2D overlay is drawn at full size on top.
#include <epoxy/gl.h>

namespace tc {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // (Re)allocates for the size; false when the GPU refuses the framebuffer.
  bool Ensure(int widthPx, int heightPx);
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
  // Stretches the colour onto the screen's framebuffer (0) of the given size.
  void BlitToScreen(int screenWidthPx, int screenHeightPx) const;

 private:
  void Release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;  // px
};

}  // namespace tc
