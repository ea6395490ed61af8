/*
 * Presses buttons in two passes: the scene walk gathers reachable buttons whose key went down, and
 * the presses follow once the walk is over, so no press runs during it.
 */
#include "engine/ui/Shortcut.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"

namespace engine {

int Shortcut::pressDown() {
  std::vector<Handle<Button>> due;
  Runtime::current().forEachObject([&](SceneObject& o) {
    const Shortcut* s = o.getComponent<Shortcut>();
    if (!s || !s->enabled() || !o.activeInHierarchy()) return;
    for (const std::string& key : s->keys)
      if (Input::keyDown(key)) {
        if (Button* b = o.getComponent<Button>(); b && Focus::reachable(*b)) due.emplace_back(b);
        // One key is enough: stopping here keeps an object with two keys down from being queued
        // twice.
        return;
      }
  });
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
