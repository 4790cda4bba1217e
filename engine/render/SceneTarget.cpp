/*
 * Keeps one framebuffer, with its colour and depth-stencil renderbuffers, at the size last asked
 * for, and stretches its colour onto the screen. BlitToScreen needs an earlier Ensure that
 * returned true, since until then the source is framebuffer 0 with an empty size.
 */
#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"

namespace tc {

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release harmless and make the next Ensure allocate afresh.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool SceneTarget::Ensure(int widthPx, int heightPx) {
  if (framebuffer_ && widthPx == width_ && heightPx == height_) return true;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, widthPx, heightPx);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Stencil shares the depth buffer, hence the combined attachment below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, widthPx, heightPx);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A rebuild leaves the screen bound, so Bind must follow Ensure.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("renderer: the GPU refuses a ", widthPx, "x", heightPx, " view buffer; drawing at full size");
    Release();
    return false;
  }
  width_ = widthPx;
  height_ = heightPx;
  return true;
}

void SceneTarget::BlitToScreen(int screenWidthPx, int screenHeightPx) const {
  // A scissor left on would clip the blit.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Linear filtering is allowed for colour only; 960x540 onto 1920x1080 spreads each pixel over
  // about 2x2.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidthPx, screenHeightPx, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tc
