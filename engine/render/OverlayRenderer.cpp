/*
 * Gathers 2D draw lists during a frame and draws them with few GL calls. Add appends each list to
 * shared arrays, rebasing its indices and recording the area each command covers. Draw has Merge
 * group the commands into batches and write a reordered index array, uploads vertices and indices,
 * issues one call per batch and empties the lists. Init must succeed before the first Draw, and GL
 * work, including destruction, needs the context current.
 */
#include "engine/render/OverlayRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Shaders.h"
#include "engine/render/StreamingVertexArray.h"

namespace tc {

OverlayRenderer::~OverlayRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool OverlayRenderer::Init() {
  if (!shader_.Build("overlay", Shaders::kOverlayVertex, Shaders::kOverlayFragment)) return false;
  screenSize_ = shader_.Uniform("uScreenSize");
  texture_ = shader_.Uniform("uTexture");
  StreamingVertexArray buffers;
  buffers.Create(2, sizeof(Vertex2D), offsetof(Vertex2D, x), offsetof(Vertex2D, u),
                 offsetof(Vertex2D, color));
  // The names are copied out of the local helper; from here on this object owns them and its
  // destructor deletes them.
  vao_ = buffers.vao;
  vertexBuffer_ = buffers.vertexBuffer;
  indexBuffer_ = buffers.indexBuffer;
  return true;
}

void OverlayRenderer::Add(const DrawList2D& list) {
  const auto baseVertex = static_cast<uint32_t>(vertices_.size());
  const auto baseIndex = static_cast<uint32_t>(indices_.size());
  vertices_.insert(vertices_.end(), list.vertices.begin(), list.vertices.end());
  for (uint32_t i : list.indices) {
    // An index past the list's own vertices would reach into another list's: drop it to vertex 0.
    indices_.push_back(baseVertex + (i < list.vertices.size() ? i : 0));
  }
  for (DrawCommand2D c : list.commands) {
    // Must come before the subtraction below, which is unsigned and would wrap. With 12 indices, a
    // command starting at 6 and asking for 100 is cut to 6.
    if (c.firstIndex >= list.indices.size()) continue;
    c.indexCount =
        std::min<uint32_t>(c.indexCount, static_cast<uint32_t>(list.indices.size()) - c.firstIndex);
    c.firstIndex += baseIndex;
    // Starts inside out so that the first vertex sets all four sides. A command without indices
    // keeps it that way, and Merge skips it.
    Area area{1e30f, 1e30f, -1e30f, -1e30f};
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      const Vertex2D& v = vertices_[indices_[i]];
      area = {std::min(area.x0, v.x), std::min(area.y0, v.y), std::max(area.x1, v.x), std::max(area.y1, v.y)};
    }
    commands_.push_back(std::move(c));
    areas_.push_back(area);
  }
}

void OverlayRenderer::Merge() {
  const auto sameState = [](const DrawCommand2D& a, const DrawCommand2D& b) {
    if (a.texture != b.texture) return false;
    // A clip width of zero or less means no clipping, so the other clip fields are then ignored.
    if (a.clipW <= 0 || b.clipW <= 0) return a.clipW <= 0 && b.clipW <= 0;
    return a.clipX == b.clipX && a.clipY == b.clipY && a.clipW == b.clipW && a.clipH == b.clipH;
  };
  batches_.clear();
  batchOf_.assign(commands_.size(), ~size_t{0});
  for (size_t c = 0; c < commands_.size(); ++c) {
    if (commands_[c].indexCount == 0) continue;
    const Area& area = areas_[c];
    // The latest batch of the same state that nothing after it covers where this command draws.
    size_t into = batches_.size();
    // Walks back from the newest batch. State is tested before overlap because a command may cover
    // its own batch: it is appended and still drawn later. For sprite A, text A, sprite B, text B
    // with the two buttons apart, sprite B passes text A and joins the first batch, text B joins
    // the second, and four commands become two draws.
    for (size_t b = batches_.size(); b-- > 0;) {
      if (sameState(batches_[b].state, commands_[c])) {
        into = b;
        break;
      }
      if (batches_[b].area.Overlaps(area)) break;
    }
    if (into == batches_.size()) batches_.push_back({commands_[c], area});
    batchOf_[c] = into;
    Area& a = batches_[into].area;
    a = {std::min(a.x0, area.x0), std::min(a.y0, area.y0), std::max(a.x1, area.x1), std::max(a.y1, area.y1)};
  }
  // A batch's commands need not be neighbours, so their index ranges are copied together, in
  // command order, to make one continuous range.
  batchIndices_.clear();
  for (size_t b = 0; b < batches_.size(); ++b) {
    DrawCommand2D& state = batches_[b].state;
    state.firstIndex = static_cast<uint32_t>(batchIndices_.size());
    for (size_t c = 0; c < commands_.size(); ++c) {
      if (batchOf_[c] != b) continue;
      const DrawCommand2D& command = commands_[c];
      batchIndices_.insert(batchIndices_.end(), indices_.begin() + command.firstIndex,
                           indices_.begin() + command.firstIndex + command.indexCount);
    }
    state.indexCount = static_cast<uint32_t>(batchIndices_.size()) - state.firstIndex;
  }
}

int OverlayRenderer::Draw(int widthPx, int heightPx, GpuTextures& textures) {
  int draws = 0;
  // An empty frame or a zero-sized target skips the GL work, but the lists are still emptied
  // below, so they can't pile up.
  if (!commands_.empty() && widthPx > 0 && heightPx > 0) {
    Merge();
    glViewport(0, 0, widthPx, heightPx);
    // Depth, culling and blending stay as set here after Draw returns; scissor test, sampler and
    // vertex array are reset at the end.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by alpha; the frame's own alpha stays opaque underneath.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform2f(screenSize_, static_cast<float>(widthPx), static_cast<float>(heightPx));
    glUniform1i(texture_, 0);
    glBindVertexArray(vao_);
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so this one
    // is bound by hand before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex2D)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndices_.size() * sizeof(uint32_t)),
                 batchIndices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
      const DrawCommand2D& c = b.state;
      const GLuint texture = textures.Get(c.texture);
      glBindTexture(GL_TEXTURE_2D, texture ? texture : textures.white());
      glBindSampler(0, textures.Sampler(false, texture ? c.texture->filterLinear : false));
      if (c.clipW > 0) {
        glEnable(GL_SCISSOR_TEST);
        // Clip rectangles count rows from the top, GL from the bottom.
        const int clipH = std::max(c.clipH, 0);
        // In a 720 px high target, a clip at row 10 that is 100 high starts at 720 - 10 - 100 =
        // 610.
        glScissor(c.clipX, heightPx - c.clipY - clipH, c.clipW, clipH);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
      ++draws;
    }
    glDisable(GL_SCISSOR_TEST);
    // A bound sampler overrides the texture's own filtering, so leaving it would affect later
    // draws on unit 0.
    glBindSampler(0, 0);
    glBindVertexArray(0);
  }
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  areas_.clear();
  return draws;
}

}  // namespace tc
