#include "engine/render/GlObject.h"

namespace engine {

GlObject GlObject::buffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return {id, [](GLuint i) { glDeleteBuffers(1, &i); }};
}

GlObject GlObject::vertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return {id, [](GLuint i) { glDeleteVertexArrays(1, &i); }};
}

GlObject GlObject::texture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return {id, [](GLuint i) { glDeleteTextures(1, &i); }};
}

GlObject GlObject::framebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return {id, [](GLuint i) { glDeleteFramebuffers(1, &i); }};
}

GlObject GlObject::renderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return {id, [](GLuint i) { glDeleteRenderbuffers(1, &i); }};
}

GlObject GlObject::sampler() {
  GLuint id = 0;
  glGenSamplers(1, &id);
  return {id, [](GLuint i) { glDeleteSamplers(1, &i); }};
}

}  // namespace engine
