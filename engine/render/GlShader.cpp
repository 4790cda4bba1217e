/*
 * Compiles and links a GLSL program from shared sources, putting the version header and the
 * variant's defines in front of each stage. Build works on temporary objects and replaces the held
 * program only after a successful link, so a failed rebuild leaves the earlier program usable.
 */
#include "engine/render/GlShader.h"

#include <vector>

#include "engine/core/Log.h"

namespace tc {
namespace {

std::string Header() {
  // The version line must come first in the source. ES has no default precision for fragment
  // floats or shadow samplers, so those are declared too.
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one zeroed char, so an empty log still reads as an empty string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string out(text.data());
  for (char& c : out) {
    if (c == '\n') c = ' ';
  }
  return out;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

GLuint GlShader::Compile(std::string_view name, GLenum stage, std::string_view source,
                         std::string_view defines) {
  const std::string text = Header() + std::string(defines) + std::string(source);
  const char* ptr = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &ptr, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    Log::Error("shader '", name, "' (", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
               ") does not compile: ", InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GlShader::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                     std::string_view defines) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
  // The fragment stage is skipped when the vertex stage failed, which leaves one error in the log.
  const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("shader '", name, "' does not link: ", InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

// Names the program does not use give location -1, which GL ignores.
void GlShader::SetFog(const Shaders::Fog& fog) const {
  glUniform3f(Uniform("uFogParams"), fog.start, fog.inverseSpan, fog.density);
  glUniform3fv(Uniform("uFogColor"), 1, fog.color);
}

}  // namespace tc
