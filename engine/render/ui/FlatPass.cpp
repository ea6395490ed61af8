#include "engine/render/ui/FlatPass.h"

#include <string>

#include "engine/render/GpuProgram.h"

namespace engine {

FlatPass::FlatPass() = default;
FlatPass::~FlatPass() = default;

void FlatPass::set(ImDrawList& list, bool flat) {
  if (flat == flat_) return;
  flat_ = flat;
  if (flat) list.AddCallback(&FlatPass::useFlat, this);
  else list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);  // ImGui's own program and texture again
}

// Called by ImGui's renderer with its own program bound: ours reads the same vertex attributes
// and takes over its projection.
void FlatPass::useFlat(const ImDrawList*, const ImDrawCmd* command) {
  auto* self = static_cast<FlatPass*>(command->UserCallbackData);
  GLint imgui = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &imgui);
  if (imgui == 0) return;  // not inside ImGui's rendering: leave the commands textured
  if (!self->program_) {
    const std::string position = std::to_string(glGetAttribLocation(GLuint(imgui), "Position"));
    const std::string colour = std::to_string(glGetAttribLocation(GLuint(imgui), "Color"));
    const std::string vertex = "#version 330 core\nlayout(location = " + position + ") in vec2 Position;\n" +
                               "layout(location = " + colour + ") in vec4 Color;\n" +
                               "uniform mat4 ProjMtx;\nout vec4 colour;\n"
                               "void main() { colour = Color; gl_Position = ProjMtx * vec4(Position, 0.0, 1.0); }\n";
    const char* fragment =
        "#version 330 core\nin vec4 colour;\nout vec4 outColour;\nvoid main() { outColour = colour; }\n";
    self->program_ = std::make_unique<GpuProgram>(vertex.c_str(), fragment);
  }
  glm::mat4 projection(1.f);
  glGetUniformfv(GLuint(imgui), glGetUniformLocation(GLuint(imgui), "ProjMtx"), &projection[0][0]);
  self->program_->use();
  self->program_->set("ProjMtx", projection);
}

}  // namespace engine
