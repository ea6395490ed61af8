#pragma once
// A linked GL shader program with its uniforms looked up by name once. Needs a current context.
// Sources are GLSL 3.30 ("#version 330 core" first); on an OpenGL ES 3.0 context (a phone's, or
// --gles) the same sources compile as GLSL ES 3.00.
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine {

class GpuProgram {
 public:
  GpuProgram() = default;
  // A program that fails to compile or link throws std::runtime_error with GL's log.
  GpuProgram(const char* vertexSource, const char* fragmentSource);
  ~GpuProgram();
  GpuProgram(GpuProgram&& other) noexcept : id_(other.id_), uniforms_(std::move(other.uniforms_)) { other.id_ = 0; }
  GpuProgram& operator=(GpuProgram&& other) noexcept;
  GpuProgram(const GpuProgram&) = delete;
  GpuProgram& operator=(const GpuProgram&) = delete;

  void use() const { glUseProgram(id_); }
  GLint uniform(const std::string& name);
  void set(const std::string& name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
  void set(const std::string& name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
  void set(const std::string& name, const glm::vec4& v) { glUniform4fv(uniform(name), 1, &v[0]); }
  void set(const std::string& name, const glm::vec3& v) { glUniform3fv(uniform(name), 1, &v[0]); }
  void set(const std::string& name, const glm::vec2& v) { glUniform2fv(uniform(name), 1, &v[0]); }
  void set(const std::string& name, float v) { glUniform1f(uniform(name), v); }
  void set(const std::string& name, int v) { glUniform1i(uniform(name), v); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
