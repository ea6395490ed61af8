#pragma once
// One GL object name (a buffer, vertex array, texture, framebuffer, renderbuffer or sampler), deleted with
// its owner as GpuProgram deletes its program. Moves, never copies. Needs a current context.
#include <epoxy/gl.h>
#include <utility>

namespace engine {

class GlObject {
 public:
  GlObject() = default;
  ~GlObject() { reset(); }
  GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)), delete_(other.delete_) {}
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
      delete_ = other.delete_;
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  static GlObject buffer();
  static GlObject vertexArray();
  static GlObject texture();
  static GlObject framebuffer();
  static GlObject renderbuffer();
  static GlObject sampler();

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) delete_(id_);
    id_ = 0;
  }

 private:
  using Delete = void (*)(GLuint);
  GlObject(GLuint id, Delete d) : id_(id), delete_(d) {}
  GLuint id_ = 0;
  Delete delete_ = nullptr;
};

}  // namespace engine
