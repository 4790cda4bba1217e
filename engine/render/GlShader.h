#pragma once
// One GLSL program. Sources are written in the subset that GLSL 3.30 and GLSL ES 3.00 share; the version
// line (and the ES precision lines) are put in front here, for the context in use.
#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "engine/render/Shaders.h"

namespace tc {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // False (with the compiler's log in one error line) when either stage or the link fails. defines are
  // lines put after the version line ("#define TC_TEXTURED\n").
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
             std::string_view defines = {});
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  GLuint program() const { return program_; }
  // Sets uFogParams and uFogColor (the curve is the variant's); the program must be in use.
  void SetFog(const Shaders::Fog& fog) const;

 private:
  GLuint Compile(std::string_view name, GLenum stage, std::string_view source, std::string_view defines);
  GLuint program_ = 0;
};

}  // namespace tc
