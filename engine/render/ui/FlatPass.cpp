#include "engine/render/ui/FlatPass.h"

#include <algorithm>
#include <string>

#include "engine/render/GpuProgram.h"

namespace engine {

FlatPass::FlatPass() = default;
FlatPass::~FlatPass() = default;

void FlatPass::begin(ImDrawList& list) {
  layer_.Split(&list, 2);
  flatStarted_ = false;
  textured_.clear();
}

void FlatPass::nextLayer(ImDrawList& list) {
  end(list);
  begin(list);
}

void FlatPass::end(ImDrawList& list) {
  if (flatStarted_) {  // ImGui's own program and texture again, for the textured pieces after
    layer_.SetCurrentChannel(&list, 0);
    list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
  }
  layer_.Merge(&list);
}

void FlatPass::set(ImDrawList& list, bool flat, ImVec2 min, ImVec2 max) {
  if (flat) {
    const bool under = std::any_of(textured_.begin(), textured_.end(), [&](const ImVec4& r) {
      return min.x < r.z && max.x > r.x && min.y < r.w && max.y > r.y;
    });
    if (under) nextLayer(list);
    layer_.SetCurrentChannel(&list, 0);
    if (!flatStarted_) list.AddCallback(&FlatPass::useFlat, this);
    flatStarted_ = true;
    return;
  }
  layer_.SetCurrentChannel(&list, 1);
  textured_.push_back(ImVec4(min.x, min.y, max.x, max.y));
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
