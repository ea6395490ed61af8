#include "game/objectives/barierrScript.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/objectives/TriggerVolume.h"

namespace game {
namespace {
constexpr const char* kEnter = "Enter";
constexpr const char* kExit = "Exit";
}  // namespace

bool barierrScript::ready() {
  const char* missing = !anim                               ? "its animator (anim)"
                        : !anim->parameters.contains(kEnter) ? "the animator parameter \"Enter\""
                        : !anim->parameters.contains(kExit)  ? "the animator parameter \"Exit\""
                                                             : nullptr;
  if (missing && !told_)
    engine::log::error("barierrScript on '", engine::context().runtime().pathOf(gameObject()), "' lacks ", missing,
                       "; the gate stays as it is");
  told_ = told_ || missing;
  return !missing;
}

// No tag is looked at: the truck, a cargo item or an animal opens the gate alike.
void barierrScript::OnTriggerEnter(engine::Collider&) {
  if (ready()) anim->SetBool(kEnter, true);
}

void barierrScript::OnTriggerExit(engine::Collider&) {
  if (!ready()) return;
  anim->SetBool(kExit, true);
  // Enter is not lowered here, so after an entry both parameters stay true until ll runs.
  invoke("ll", kClearDelay);
}

void barierrScript::ll() {
  if (!ready()) return;
  anim->SetBool(kEnter, false);
  anim->SetBool(kExit, false);
}

void barierrScript::validate(const barierrScript& gate, engine::Problems& problems) {
  const engine::SceneObject& o = gate.gameObject();
  expectTriggerVolume(o, "barierrScript", problems);
  if (!gate.anim) return;
  for (const char* p : {kEnter, kExit})
    if (!gate.anim->parameters.contains(p))
      problems.add(o, std::string("barierrScript's animator has no parameter \"") + p + "\"");
}

void barierrScript::reflect(engine::TypeBuilder<barierrScript>& t) {
  SR_FIELD(t, anim, engine::required("the gate's animator"));
  t.method("ll", &barierrScript::ll);
}

}  // namespace game
