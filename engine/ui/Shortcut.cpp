#include "engine/ui/Shortcut.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/Focus.h"

namespace engine {
namespace {
EnabledList<Shortcut>& enabledShortcuts() {
  // Never destroyed: a host torn down at exit still switches its widgets off into it.
  static auto* list = new EnabledList<Shortcut>(EnabledList<Shortcut>::Count::FirstOnObject);
  return *list;
}
}  // namespace

void Shortcut::OnEnable() { enabledShortcuts().add(*this); }
void Shortcut::OnDisable() { enabledShortcuts().remove(*this); }

int Shortcut::pressDown() {
  std::vector<Handle<Button>> due;
  for (const Shortcut* s : enabledShortcuts().inSceneOrder()) {
    const auto down = std::find_if(s->keys.begin(), s->keys.end(), [](const std::string& key) { return Input::keyDown(key); });
    if (down == s->keys.end()) continue;
    if (Button* b = s->gameObject().getComponent<Button>(); b && Focus::reachable(*b)) due.emplace_back(b);
  }
  int pressed = 0;
  for (const Handle<Button>& b : due)  // a press may switch panels: each is looked up again
    if (b && Focus::reachable(*b) && b->press()) ++pressed;
  return pressed;
}

void Shortcut::validate(const Shortcut& shortcut, Problems& problems) {
  if (!shortcut.gameObject().getComponent<Button>()) problems.add(shortcut.gameObject(), "Shortcut has no Button beside it");
  for (const std::string& key : shortcut.keys) {
    // Pad names are looked up without their four-character prefix: "pad.a" is checked as "a".
    const bool pad = key.rfind("pad.", 0) == 0;
    if (pad ? !Input::knownPadButton(key.substr(4)) : !Input::knownKey(key))
      problems.add(shortcut.gameObject(), "Shortcut key '" + key + "' is not one the game knows");
  }
}

}  // namespace engine
