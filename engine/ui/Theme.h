#pragma once
// The UI's one look, read from content/ui/theme.json, the file the menu and level generators read
// too: the army palette, the type scale, and the measures of the rounded plates (buttons, cards,
// the HUD's controls) with their pressed and disabled looks.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Theme : public Asset {
 public:
  static constexpr const char* kFile = "ui/theme.json";

  struct Palette {
    vec4 olive{0.33f, 0.38f, 0.22f, 1.f};
    vec4 khaki{0.64f, 0.59f, 0.42f, 1.f};
    vec4 sand{0.91f, 0.86f, 0.72f, 1.f};
    vec4 dark{0.11f, 0.12f, 0.09f, 1.f};
    vec4 amber{1.f, 0.7f, 0.12f, 1.f};
  } palette;
  struct TypeScale {
    float title = 60.f, heading = 38.f, body = 24.f, small = 18.f;  // reference pixels
  } type;
  struct Plate {
    float radius = 10.f;         // the corners, reference pixels
    float lip = 4.f;             // the darker edge under a raised plate; a pressed one sinks by it
    float pressedShade = 0.8f;   // a held plate's face, darker
    float disabledGrey = 0.65f;  // how far a plate that cannot be pressed fades to grey
    float disabledAlpha = 0.8f;
    float rim = 0.f;             // a light line round a plate's face, this wide; each costs a ring of triangles
  } plate;
  struct Card {
    vec4 backdrop{0.03f, 0.04f, 0.02f, 0.2f};   // over the whole screen behind a panel
    vec4 colour{0.03f, 0.035f, 0.02f, 0.58f};   // the card round a panel's contents
    float padding = 36.f, radius = 18.f;
  } card;

  // Throws std::runtime_error naming the file and the field when the file cannot be read.
  static std::shared_ptr<Theme> load(const std::filesystem::path& file, const std::string& name);
  // The game's theme, loaded once; the built-in look, with a logged error, when the file is bad.
  static const Theme& current();
};

}  // namespace engine
