#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-6;  // frame times add up with rounding; a due time must not slip
constexpr int kMaxCallsPerFrame = 10000;

class LiveRefs final : public RefContext {
 public:
  SceneObject* resolve(const std::string& path) const override { return context().runtime().findPath(path); }
  std::string pathOf(const SceneObject& o) const override { return context().runtime().pathOf(o); }
};
const LiveRefs liveRefs;

// Visits a parent before its children. The child count is read again on each turn, so a child that
// visit appends to o is reached too.
template <class F> void walk(SceneObject& o, const F& visit) {
  visit(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), visit);
}

// Null when the id no longer resolves or belongs to an object, so callers need only one test after
// a hook has run.
Component* componentAt(EntityId id) {
  Entity* e = EntityTable::lookup(id);
  return e && e->kind() == Entity::Kind::Component ? static_cast<Component*>(e) : nullptr;
}
}  // namespace

Runtime::Runtime() {
  Time::time_ = Time::unscaledTime_ = 0;
  Time::stepAccumulator_ = 0;
  Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
  Time::timeScale_ = 1;
  Time::frame_ = Time::droppedSteps_ = 0;
  Time::inFixedStep_ = false;
}

Runtime::~Runtime() {
  // Components get OnDisable and OnDestroy, so subsystems must outlive the runtime.
  for (auto* list : {&roots_, &persistent_}) destroyAll(*list);
  invocations_.clear();
}

// ---- Objects -------------------------------------------------------------------------------

SceneObject& Runtime::createObject(std::string name, SceneObject* parent, bool staged) {
  auto* o = new SceneObject();
  EntityTable::add(o);
  o->name_ = std::move(name);
  // A child of a staged parent is staged whatever the caller passed.
  o->staged_ = staged || (parent && parent->staged_);
  o->parent_ = parent;
  if (parent) parent->children_.push_back(o);
  else if (!o->staged_) roots_.push_back(o);
  // No hooks are due here: the new object has no components yet, and attach() delivers Awake and
  // OnEnable when one is added to an active object.
  o->activeInHierarchy_ = !o->staged_ && (!parent || parent->activeInHierarchy_);
  return *o;
}

void Runtime::wake(SceneObject& root) {
  walk(root, [](SceneObject& o) { o.staged_ = false; });
}

// The flags are cleared and the root is listed before activation, so an Awake that searches the
// scene already finds this tree. An inactive root is only listed; its hooks wait until it is
// switched on.
void Runtime::spawn(SceneObject& root) {
  assert(root.staged_ && !root.parent_ && "spawn takes a staged root");
  wake(root);
  roots_.push_back(&root);
  if (root.activeSelf_) activateTree(root);
}

void Runtime::discard(SceneObject& root) {
  assert(root.staged_ && "only staged objects are discarded without their lifecycle");
  unlink(root);
  freeTree(root);
}

// Queues the id and not the pointer, so the target may vanish before its time. A negative delay
// counts as 0, which makes the target due at the next flushDestroys().
void Runtime::destroy(SceneObject& object, float delay) {
  pendingDestroys_.push_back({object.id(), Time::time() + std::max(0.f, delay)});
}

void Runtime::destroy(Component& component, float delay) {
  pendingDestroys_.push_back({component.id(), Time::time() + std::max(0.f, delay)});
}

// Persistence belongs to whole trees, so the object given stands for its root. A staged root only
// gets the flag here; replaceScene() reads it to pick the list.
void Runtime::dontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.root();
  if (root.persistent_) return;
  auto it = std::find(roots_.begin(), roots_.end(), &root);
  if (it != roots_.end()) roots_.erase(it);
  root.persistent_ = true;
  if (!root.staged_) persistent_.push_back(&root);
}

void Runtime::forEachObject(const std::function<void(SceneObject&)>& visit) const {
  for (const auto* list : {&roots_, &persistent_}) {
    // Copied because visit may add, move or drop roots, which would invalidate iteration over the
    // real list.
    const std::vector<SceneObject*> snapshot = *list;
    for (SceneObject* o : snapshot) walk(*o, visit);
  }
}

// The walk has no early exit: found keeps the first match, and the remaining objects are still
// visited.
SceneObject* Runtime::find(std::string_view name) const {
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (!found && o.activeInHierarchy_ && o.name_ == name) found = &o;
  });
  return found;
}

SceneObject* Runtime::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (!found && o.activeInHierarchy_ && o.tag_ == tag) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Runtime::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  forEachObject([&](SceneObject& o) {
    if (o.activeInHierarchy_ && o.tag_ == tag) found.push_back(&o);
  });
  return found;
}

// A name without a slash is searched for at any depth, while a path starts at the roots. For
// "A/B/C" the first root named "A" is asked for "B/C"; if that fails the result is null, and later
// roots named "A" are not tried.
SceneObject* Runtime::findPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
      if (!found && o.name_ == path) found = &o;
    });
    return found;
  }
  const std::string_view first = path.substr(0, slash);
  for (const auto* list : {&roots_, &persistent_})
    for (SceneObject* root : *list)
      if (root->name_ == first) return root->findChild(path.substr(slash + 1));
  return nullptr;
}

// Builds the path from the object upwards: for C below B below A, "C" becomes "B/C" and then
// "A/B/C".
std::string Runtime::pathOf(const SceneObject& object) const {
  std::string path = object.name_;
  for (const SceneObject* p = object.parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

const RefContext& Runtime::refs() const { return liveRefs; }

// ---- Lifecycle -----------------------------------------------------------------------------

void Runtime::activateTree(SceneObject& root) {
  // Works in two passes: the whole tree is flagged active before the first hook runs, so an Awake
  // sees its relatives in their new state. Handles are kept because a hook may destroy objects
  // still waiting in the list.
  std::vector<Handle<SceneObject>> woke;
  const auto mark = [&](auto& self, SceneObject& o) -> void {
    // An object that is switched off itself keeps its whole subtree inactive, so the descent stops
    // here.
    if (!o.activeSelf_) return;
    if (!o.activeInHierarchy_) {
      o.activeInHierarchy_ = true;
      woke.emplace_back(&o);
    }
    for (SceneObject* c : o.children_) self(self, *c);
  };
  mark(mark, root);
  for (const Handle<SceneObject>& h : woke) {
    // Copied, since a hook may add or remove components while this loop runs.
    std::vector<Handle<Component>> comps(h->components_.begin(), h->components_.end());
    for (const Handle<Component>& ch : comps) {
      if (!h || !h->activeInHierarchy_) break;  // a hook switched it off again
      Component* c = ch.get();
      if (!c) continue;
      // The flag is set before the call, so an Awake that toggles its own object does not bring on
      // a second one. Awake comes even to a disabled component; only OnEnable depends on enabled_.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have switched off the component or its object, or a nested activation may have
      // delivered OnEnable already, so all three are tested here.
      if (c->enabled_ && h->activeInHierarchy_ && !c->enableDelivered_) deliverEnable(*c);
    }
  }
}

// Mirror of activateTree(): the flags fall for the whole tree first, then the hooks run. Only
// objects that were active are listed, so a subtree that was already off is left alone.
void Runtime::deactivateTree(SceneObject& root) {
  std::vector<Handle<SceneObject>> slept;
  walk(root, [&](SceneObject& o) {
    if (o.activeInHierarchy_) {
      o.activeInHierarchy_ = false;
      slept.emplace_back(&o);
    }
  });
  for (const Handle<SceneObject>& h : slept) {
    if (!h) continue;
    std::vector<Handle<Component>> comps(h->components_.begin(), h->components_.end());
    for (const Handle<Component>& ch : comps) {
      Component* c = ch.get();
      if (!c) continue;
      // enableDelivered_ decides and not enabled_, so an OnDisable answers an OnEnable that was
      // really sent.
      if (c->enableDelivered_) deliverDisable(*c);
      c->stopAllCoroutines();  // sequences end with their object's activity
    }
  }
}

void Runtime::deliverEnable(Component& c) {
  c.enableDelivered_ = true;
  if (!c.started_) startsPending_ = true;
  addLive(c);
  c.OnEnable();
}

// The id stays in live_ for now; raising liveChanges_ makes the next liveSnapshot() remove it.
void Runtime::deliverDisable(Component& c) {
  c.enableDelivered_ = false;
  ++liveChanges_;
  c.OnDisable();
}

void Runtime::addLive(Component& c) {
  // A component disabled and enabled again before the next snapshot is still listed and keeps its
  // old place in the order.
  if (c.inLiveList_) return;
  c.inLiveList_ = true;
  live_.push_back(c.id());
  ++liveChanges_;
}

// Valid until the next call: each pass takes its snapshot as it begins, never inside another.
const Runtime::LiveSnapshot& Runtime::liveSnapshot() {
  if (snapshotOfChange_ == liveChanges_) return liveSnapshot_;
  std::erase_if(live_, [](EntityId id) {
    Component* c = componentAt(id);
    if (c && c->enableDelivered_) return false;
    if (c) c->inLiveList_ = false;
    return true;
  });
  liveSnapshot_.all.assign(live_.begin(), live_.end());
  liveSnapshot_.fixedUpdaters.clear();
  liveSnapshot_.updaters.clear();
  liveSnapshot_.lateUpdaters.clear();
  for (EntityId id : live_) {
    const TypeInfo& type = componentAt(id)->type();
    if (type.hasFixedUpdate) liveSnapshot_.fixedUpdaters.push_back(id);
    if (type.hasUpdate) liveSnapshot_.updaters.push_back(id);
    if (type.hasLateUpdate) liveSnapshot_.lateUpdaters.push_back(id);
  }
  snapshotOfChange_ = liveChanges_;
  return liveSnapshot_;
}

void Runtime::startPending(const std::vector<EntityId>& snapshot) {
  if (!startsPending_) return;  // nothing enabled since the last pass: it started everything it met
  startsPending_ = false;
  for (EntityId id : snapshot) {
    Component* c = componentAt(id);
    if (c && c->enableDelivered_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
}

// ---- Scheduler -----------------------------------------------------------------------------

void Runtime::trackTasks(Component& c) {
  // Keeps an owner from being listed twice, which would visit its sequences twice a frame.
  // runSequences() clears the flag once no tasks are left.
  if (c.inTaskList_) return;
  c.inTaskList_ = true;
  taskOwners_.push_back(c.id());
}

void Runtime::runSequences() {
  // Copied because a step may start sequences on another component, and trackTasks() then appends
  // to taskOwners_.
  const std::vector<EntityId> owners = taskOwners_;
  for (EntityId id : owners) {
    Component* c = componentAt(id);
    if (!c) continue;
    const std::size_t count = c->tasks_.size();  // sequences started now wait for the next frame
    // Both bounds matter: count leaves out sequences added during the loop, and the current size
    // covers a step that removed some.
    for (std::size_t i = 0; i < count && i < c->tasks_.size(); ++i) {
      if (c->tasks_[i].due()) c->tasks_[i].step();
      // The step may have destroyed the owner, so it is looked up before tasks_ is touched again.
      c = componentAt(id);
      if (!c) break;
    }
  }
  // Finished tasks are erased only after the stepping is over, so the indexes used above do not
  // shift.
  std::erase_if(taskOwners_, [](EntityId id) {
    Component* c = componentAt(id);
    if (!c) return true;
    std::erase_if(c->tasks_, [](const Task& t) { return t.done(); });
    if (!c->tasks_.empty()) return false;
    c->inTaskList_ = false;
    return true;
  });
}

void Runtime::schedule(Component& owner, const std::string& method, float delay, float every) {
  // afterFrame is set to the previous frame, so a call with delay 0 can still fire in the current
  // one. The running order number settles ties between equal due times.
  invocations_.push_back({owner.id(), method, Time::time() + double(std::max(0.f, delay)), every,
                          Time::frameCount() - 1, invocationOrder_++});
}

// A null method matches each call of the owner. Entries of the running round are only marked,
// because runInvocations() is iterating over that vector and erasing would break its loop.
void Runtime::cancel(const Component& owner, const std::string* method) {
  const auto match = [&](const Invocation& inv) {
    return inv.owner == owner.id() && (!method || inv.method == *method);
  };
  std::erase_if(invocations_, match);
  if (firingRound_)  // those taken out for this round are cancelled too
    for (Invocation& inv : *firingRound_)
      if (match(inv)) inv.cancelled = true;
}

// A one-time call leaves invocations_ before it fires, so asked from inside that call the answer
// is false unless it was scheduled again. A repeating call stays listed.
bool Runtime::invoking(const Component& owner, const std::string& method) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
    return inv.owner == owner.id() && inv.method == method;
  });
}

void Runtime::runInvocations() {
  const double now = Time::time() + kTimeSlack;
  int fired = 0;
  // Each round takes every call that is due, in time order; a repeating call that is due again
  // (a long frame) comes round again, so a long frame catches up.
  for (int round = 0; round < 64; ++round) {
    std::vector<Invocation> due;
    // The copy keeps the original due time for sorting while the listed entry moves on. With due
    // 1.0 and every 0.25 at time 1.6, successive rounds fire the calls of 1.0, 1.25 and 1.5, and
    // the entry then rests at 1.75.
    std::erase_if(invocations_, [&](Invocation& inv) {
      if (inv.due > now || inv.afterFrame >= Time::frameCount()) return false;
      due.push_back(inv);
      if (inv.every < 0) return true;
      inv.due += inv.every;
      // A zero interval leaves due where it was, so without this mark the entry would fire again
      // in each of the 64 rounds.
      if (inv.every == 0) inv.afterFrame = Time::frameCount();  // once a frame
      return false;
    });
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Lets cancel() reach the calls already copied out. It is reset after the round because due
    // goes out of scope.
    firingRound_ = &due;
    for (const Invocation& inv : due) {
      if (inv.cancelled) continue;  // by an earlier call of this round
      Component* c = componentAt(inv.owner);
      if (!c) continue;
      if (++fired > kMaxCallsPerFrame) {
        firingRound_ = nullptr;
        log::warn("more than ", kMaxCallsPerFrame, " delayed calls fell due in one frame; the rest wait");
        return;
      }
      const TypeInfo& type = c->type();
      const MethodInfo* m = type.method(inv.method);
      // Calls carry no arguments, so a method that takes some is refused like an unknown name.
      // cancel() also removes a repeating entry, which would otherwise log the same error at each
      // interval.
      if (!m || m->arity != 0) {
        log::error("no operation '", inv.method, "' without arguments on ", type.name, "; call dropped");
        cancel(*c, &inv.method);
        continue;
      }
      // An exception is logged with the type and method, and the loop goes on to the remaining
      // calls.
      try {
        m->call(type.self(c), json::array(), liveRefs);
      } catch (const std::exception& e) {
        log::error(type.name, ".", inv.method, ": ", e.what());
      }
    }
    firingRound_ = nullptr;
  }
}

// ---- Destruction ---------------------------------------------------------------------------

void Runtime::flushDestroys() {
  // An OnDestroy hook may queue further destroys, and new rounds take those without delay in the
  // same frame. The limit of 16 ends a chain in which each destroy queues another; what is left
  // waits for the next frame.
  for (int round = 0; round < 16 && !pendingDestroys_.empty(); ++round) {
    std::vector<EntityId> due;
    const double now = Time::time() + kTimeSlack;
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
      if (p.at > now) return false;
      due.push_back(p.target);
      return true;
    });
    if (due.empty()) return;
    for (EntityId id : due) {
      Entity* e = EntityTable::lookup(id);  // looked up again: it may be gone already
      if (!e) continue;
      if (e->kind() == Entity::Kind::Object) destroyNow(*static_cast<SceneObject*>(e));
      else destroyNow(*static_cast<Component*>(e));
    }
  }
}

void Runtime::destroyNow(SceneObject& object) {
  if (object.destroyQueued_) return;
  // Everything below goes, even what a hook moves elsewhere before the end.
  std::vector<Handle<SceneObject>> doomed;
  walk(object, [&](SceneObject& o) {
    o.destroyQueued_ = true;
    doomed.emplace_back(&o);
  });
  // Comes before the components are gathered, so OnDisable precedes OnDestroy throughout the tree.
  if (object.activeInHierarchy_) deactivateTree(object);
  std::vector<Handle<Component>> dying;
  for (const Handle<SceneObject>& h : doomed)
    if (h) dying.insert(dying.end(), h->components_.begin(), h->components_.end());
  // A component that never had Awake gets no OnDestroy either.
  for (const Handle<Component>& ch : dying)
    if (ch && ch->awoken_) ch->OnDestroy();
  // The root comes first and freeTree() takes its descendants along, so their handles are null by
  // their turn. An object that a hook moved elsewhere still has a valid handle and is freed on its
  // own.
  for (const Handle<SceneObject>& h : doomed) {
    if (!h) continue;  // freed with an ancestor already
    unlink(*h);
    freeTree(*h);
  }
}

void Runtime::destroyNow(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  Handle<Component> h(&component);
  if (component.enableDelivered_) deliverDisable(component);
  if (h && component.awoken_) component.OnDestroy();
  if (!h) return;
  component.stopAllCoroutines();
  auto& list = component.object_->components_;
  list.erase(std::remove(list.begin(), list.end(), &component), list.end());
  component.object_->touchComponents();
  EntityTable::remove(component.id());
}

// Works from the back and reads the list afresh each time, since hooks may add or remove roots. A
// root whose destroyQueued_ is already set makes destroyNow() return at once; without the explicit
// free the loop would never end.
void Runtime::destroyAll(std::vector<SceneObject*>& list) {
  while (!list.empty()) {
    SceneObject* last = list.back();
    destroyNow(*last);
    if (!list.empty() && list.back() == last) {  // already on its way out: free it now
      unlink(*last);
      freeTree(*last);
    }
  }
}

// parent_ and persistent_ choose the list, so both must still describe where the object is. A
// staged root is in neither list, and the removal then finds nothing.
void Runtime::unlink(SceneObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : (object.persistent_ ? persistent_ : roots_);
  list.erase(std::remove(list.begin(), list.end(), &object), list.end());
  object.parent_ = nullptr;
}

void Runtime::freeTree(SceneObject& object) {
  for (SceneObject* child : std::vector<SceneObject*>(object.children_)) {
    child->parent_ = nullptr;
    freeTree(*child);
  }
  for (Component* c : std::vector<Component*>(object.components_)) {
    c->stopAllCoroutines();
    EntityTable::remove(c->id());
    ++liveChanges_;
  }
  object.components_.clear();
  object.touchComponents();
  EntityTable::remove(object.id());
}

// ---- Scenes --------------------------------------------------------------------------------

void Runtime::replaceScene(std::vector<SceneObject*> stagedRoots, int buildIndex) {
  destroyAll(roots_);
  // Entries for persistent objects still resolve and are kept; those of the destroyed scene go.
  std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !EntityTable::lookup(p.target); });
  std::erase_if(invocations_, [](const Invocation& inv) { return !EntityTable::lookup(inv.owner); });
  // Set between the two scenes' hooks: the old OnDestroy calls still see the old index, and the
  // new Awake calls see the new one.
  sceneIndex_ = buildIndex;
  // Every new object exists before the first Awake, so Awake can find any of them.
  for (SceneObject* root : stagedRoots) {
    wake(*root);
    (root->persistent_ ? persistent_ : roots_).push_back(root);
  }
  for (SceneObject* root : stagedRoots) {
    Handle<SceneObject> h(root);
    if (h && h->activeSelf_) activateTree(*h);
  }
}

// ---- Frame ---------------------------------------------------------------------------------

void Runtime::addSystem(System& system) { systems_.push_back(&system); }

void Runtime::removeSystem(System& system) { std::erase(systems_, &system); }

// One frame, in this order, the same headless and windowed:
//   input (systems' beginFrame)
//   → Start of components enabled since the last frame
//   → physics steps: fixed 0.02 s of scaled time each, as many as have accumulated, at most 8;
//     each step FixedUpdate, then the systems' fixed step (world step, trigger enter/stay/leave,
//     collision begin)
//   → Start of components enabled meanwhile → Update
//   → due timed sequences, then due delayed and repeating calls
//   → LateUpdate → systems' late frame (audio, navigation)
//   → end of frame: deferred destroys, then the systems' end frame (a finished scene load swaps in)
// One clamp for both clocks, before all of it: the whole steps a long frame (a hitch) has beyond
// those 8 are dropped (and counted) from game time as from the physics, so the countdown and the
// truck lose the same time. Real time runs on whole.
// Rendering comes after, outside the runtime.
void Runtime::frame(float realDelta) {
  const float dt = std::max(0.f, realDelta);
  Time::deltaTime_ = dt * Time::timeScale_;
  Time::stepAccumulator_ += Time::deltaTime_;
  const int due = int(std::floor(Time::stepAccumulator_ / Time::fixedDeltaTime + 1e-9));
  const int steps = std::min(due, Time::maxStepsPerFrame);
  Time::stepAccumulator_ -= due * double(Time::fixedDeltaTime);
  if (due > steps) {
    Time::droppedSteps_ += due - steps;
    Time::deltaTime_ -= float((due - steps) * double(Time::fixedDeltaTime));
  }
  Time::unscaledDeltaTime_ = dt;
  Time::unscaledTime_ += dt;
  Time::time_ += Time::deltaTime_;
  ++Time::frame_;

  const std::vector<System*> systems = systems_;
  for (System* s : systems) s->beginFrame();

  startPending(liveSnapshot().all);

  stepsLastFrame_ = steps;
  for (int i = 0; i < steps; ++i) {
    Time::inFixedStep_ = true;
    for (EntityId id : liveSnapshot().fixedUpdaters) {
      Component* c = componentAt(id);
      if (c && c->enableDelivered_ && c->started_) c->FixedUpdate();
    }
    for (System* s : systems) s->fixedStep(Time::fixedDeltaTime);
    Time::inFixedStep_ = false;
  }

  const LiveSnapshot& updating = liveSnapshot();
  startPending(updating.all);
  for (EntityId id : updating.updaters) {
    Component* c = componentAt(id);
    if (c && c->enableDelivered_ && c->started_) c->Update();
  }

  runSequences();
  runInvocations();

  for (EntityId id : liveSnapshot().lateUpdaters) {
    Component* c = componentAt(id);
    if (c && c->enableDelivered_ && c->started_) c->LateUpdate();
  }
  for (System* s : systems) s->lateFrame();

  flushDestroys();
  for (System* s : systems) s->endFrame();
}

}  // namespace engine
