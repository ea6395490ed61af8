/*
 * Compiles and links a shader pair, owns the resulting program and remembers its uniform
 * locations. Failures leave as exceptions, so a constructed program is a linked one. The set()
 * calls write to whichever program is current in GL, so use() has to come first.
 */
#include "engine/render/GpuProgram.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core\n";
// GLSL ES 3.00 takes our 3.30 sources as they are once it has its version line and precisions.
constexpr std::string_view kEsVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";

GLuint compile(GLenum kind, const char* source) {
  std::string text(source);
  // Matches only when the version line, newline included, opens the source; other text is compiled
  // as it stands.
  if (!epoxy_is_desktop_gl() && text.starts_with(kDesktopVersion)) text.replace(0, kDesktopVersion.size(), kEsVersion);
  const GLuint s = glCreateShader(kind);
  const char* sourceText = text.c_str();
  glShaderSource(s, 1, &sourceText, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // One extra byte keeps the text terminated even when GL reports a length of 0.
    std::vector<char> log(std::size_t(length) + 1, '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    glDeleteShader(s);
    throw std::runtime_error(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data());
  }
  return s;
}

}  // namespace

GpuProgram::GpuProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // The destructor does not run when a constructor throws, so the program is deleted by hand.
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error(std::string("shader program: ") + log);
  }
}

GpuProgram::~GpuProgram() {
  if (id_) glDeleteProgram(id_);
}

GpuProgram& GpuProgram::operator=(GpuProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = other.id_;
    // Locations belong to one program, so they move together with its id.
    uniforms_ = std::move(other.uniforms_);
    // Leaves the source empty, or both destructors would delete the same program.
    other.id_ = 0;
  }
  return *this;
}

GLint GpuProgram::uniform(const std::string& name) {
  auto it = uniforms_.find(name);
  // A name GL does not know is remembered as -1, which the glUniform calls silently ignore.
  if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name.c_str())).first;
  return it->second;
}

}  // namespace engine
