#include "tools/driver/Driver.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <iostream>

#include "engine/audio/AudioListener.h"
#include "engine/core/Commands.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "tools/autopilot/AutopilotRequest.h"

namespace tools {
namespace {

using engine::CommandError;
using engine::SceneObject;
using json = nlohmann::json;

constexpr float kDefaultDt = 1.f / 60.f;
constexpr int kMaxFrames = 1'000'000;

// Returns a reference into the request, which must outlive it. The typed readers below go through
// here, so a missing key gives the same error for all of them.
const json& need(const json& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end()) throw CommandError(std::string("missing \"") + key + "\"");
  return *it;
}

std::string needString(const json& request, const char* key) {
  const json& v = need(request, key);
  if (!v.is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

double needNumber(const json& request, const char* key) {
  const json& v = need(request, key);
  if (!v.is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
  return v.get<double>();
}

int needInt(const json& request, const char* key) {
  const json& v = need(request, key);
  if (!v.is_number_integer()) throw CommandError(std::string("\"") + key + "\" must be a whole number");
  // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so each
  // is compared in its own type before it is narrowed. Read as signed, 18446744073709551615 would
  // become -1 and pass.
  const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                           : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
  if (!fits) throw CommandError(std::string("\"") + key + "\" is out of range");
  return v.get<int>();
}

float optionalNumber(const json& request, const char* key, float fallback) {
  if (!request.contains(key)) return fallback;
  const double v = needNumber(request, key);
  // Checked while still a double: 1e39 is a valid double but beyond float's range, and must be
  // refused before the conversion. The negated form also refuses a NaN.
  if (!(std::abs(v) <= std::numeric_limits<float>::max())) throw CommandError(std::string("\"") + key + "\" is out of range");
  return float(v);
}

// A request, refused past kMaxDepth levels of nesting: a deeper one is no request we answer,
// and copying it would recurse once a level.
json parseRequest(const std::string& line) {
  constexpr int kMaxDepth = 64;
  // The callback throws while parsing is under way, so the tree never grows past the limit. The
  // exception is a CommandError, not a JSON one, so handle() reports it without the "not JSON"
  // prefix.
  return json::parse(line, [](int depth, json::parse_event_t, json&) {
    if (depth > kMaxDepth)
      throw CommandError("a request is nested at most " + std::to_string(kMaxDepth) + " deep");
    return true;
  });
}

json vec(engine::vec3 v) { return {v.x, v.y, v.z}; }

SceneObject& needObject(const json& request) {
  const std::string path = needString(request, "path");
  SceneObject* o = engine::context().runtime().findPath(path);
  if (!o) throw CommandError("no object at path '" + path + "'");
  return *o;
}

engine::Component& needComponent(SceneObject& o, const json& request) {
  const std::string type = needString(request, "component");
  engine::Component* c = o.getComponent(type);
  if (!c) throw CommandError("object '" + engine::context().runtime().pathOf(o) + "' has no component " + type);
  return *c;
}

const engine::FieldInfo& needField(const engine::Component& c, const json& request) {
  const std::string name = needString(request, "field");
  const engine::FieldInfo* f = c.type().field(name);
  if (!f) throw CommandError(c.type().name + " has no field '" + name + "'");
  return *f;
}

json describe(const SceneObject* o) {
  const engine::Runtime& rt = engine::context().runtime();
  json children = json::array();
  if (!o) {  // the scene itself: its roots are its children
    for (const SceneObject* r : rt.roots()) children.push_back(r->name());
    return {{"exists", true}, {"name", ""}, {"children", children}, {"components", json::array()}};
  }
  json components = json::array();
  for (const SceneObject* c : o->children()) children.push_back(c->name());
  for (const engine::Component* c : o->components()) components.push_back(c->type().name);
  return {{"exists", true},         {"active", o->activeSelf()}, {"activeInHierarchy", o->activeInHierarchy()},
          {"name", o->name()},      {"tag", o->tag()},           {"position", vec(o->position())},
          {"euler", vec(o->eulerAngles())}, {"children", children}, {"components", components}};
}

}  // namespace

Driver::Driver(app::GameHost& host) : host_(host) {
  // Recording goes on before the first request, for the "events" command to hand out later.
  engine::events::setRecording(true);
  host_.setWaitForLoads(true);
}

void Driver::step(int frames, float dt) {
  for (int i = 0; i < frames && !finished_; ++i) host_.frame(dt);
}

json Driver::handle(const std::string& line) {
  json request;
  try {
    request = parseRequest(line);
  } catch (const json::exception& e) {  // a syntax error, or a number out of double's range
    return {{"ok", false}, {"error", std::string("not JSON: ") + e.what()}};
  } catch (const CommandError& e) {
    return {{"ok", false}, {"error", e.what()}};
  }
  if (!request.is_object()) return {{"ok", false}, {"error", "a request is a JSON object"}};
  try {
    const std::string cmd = needString(request, "cmd");
    json reply = dispatch(cmd, request);
    json out = {{"ok", true}};
    // Commands with nothing to report return a null value, which update() would refuse, so only
    // objects are merged: {"value": 3} goes out as {"ok": true, "value": 3}.
    if (reply.is_object()) out.update(reply);
    return out;
  } catch (const std::exception& e) {
    // Bad requests (and values the game refuses) are answered; the driver goes on.
    return {{"ok", false}, {"error", e.what()}};
  }
}

json Driver::dispatch(const std::string& cmd, const json& r) {
  engine::Runtime& rt = host_.runtime();
  if (cmd == "quit") {
    // Only marks the end: run() still writes this request's reply, then leaves its loop.
    finished_ = true;
    return {};
  }
  if (cmd == "scene") return {{"scene", rt.sceneIndex()}};
  if (cmd == "load") {
    const int index = needInt(r, "scene");
    // The wait is capped at 600 frames, ten seconds of game time, so a load that never ends still
    // gets an answer. Whether it is done is asked before whether it failed, to tell a timeout from
    // a load error.
    const auto load = host_.loadScene(index);
    // Frames run until the new scene has had its first frame.
    for (int guard = 0; !load->isDone() && guard < 600; ++guard) host_.frame(kDefaultDt);
    if (!load->isDone()) throw CommandError("scene " + std::to_string(index) + " did not finish loading");
    if (load->failed()) throw CommandError("scene " + std::to_string(index) + ": " + load->error());
    host_.frame(kDefaultDt);
    return {{"scene", rt.sceneIndex()}};
  }
  if (cmd == "step") {
    const int frames = r.contains("frames") ? needInt(r, "frames") : 1;
    const float dt = optionalNumber(r, "dt", kDefaultDt);
    // Zero frames is a valid step: nothing runs and the reply gives the current frame number.
    if (frames < 0 || frames > kMaxFrames) throw CommandError("\"frames\" must be 0 to 1000000");
    if (!(dt > 0.f && dt <= 10.f)) throw CommandError("\"dt\" must be more than 0 and at most 10 seconds");
    step(frames, dt);
    return {{"frame", engine::Time::frameCount()}};
  }
  if (cmd == "wait") {
    const double seconds = needNumber(r, "seconds");
    // The cap equals a million frames, about 16,667 seconds, which also keeps the conversion to
    // int below in range.
    if (!(seconds >= 0 && seconds <= kMaxFrames * kDefaultDt)) throw CommandError("\"seconds\" out of range");
    // Rounds up to whole frames, so 0.51 s, or 30.6 frames, runs 31. The small subtraction absorbs
    // rounding noise: 0.016666668 s comes out a hair over one frame and would otherwise run two.
    step(int(std::ceil(seconds / kDefaultDt - 1e-6)), kDefaultDt);
    return {{"frame", engine::Time::frameCount()}};
  }
  if (cmd == "time") {
    return {{"timeScale", engine::Time::timeScale()}, {"time", engine::Time::time()},
            {"unscaledTime", engine::Time::unscaledTime()}, {"frame", engine::Time::frameCount()},
            {"listenerVolume", engine::AudioListener::volume()}};
  }
  if (cmd == "prefs.get") {
    const std::string key = needString(r, "key");
    // Both readings go back, since the request does not say which type the key was stored as.
    return {{"int", engine::Prefs::getInt(key)}, {"string", engine::Prefs::getString(key)}};
  }
  if (cmd == "prefs.set") {
    const std::string key = needString(r, "key");
    bool saved;
    // "int" is looked for first: a request with both keys stores the number and ignores the
    // string.
    if (r.contains("int")) saved = engine::Prefs::setInt(key, needInt(r, "int"));
    else if (r.contains("string")) saved = engine::Prefs::setString(key, needString(r, "string"));
    else throw CommandError("prefs.set needs \"int\" or \"string\"");
    if (!saved) throw CommandError("prefs.set: not saved: " + engine::Prefs::writeError());
    return {};
  }
  if (cmd == "object") {
    const std::string path = needString(r, "path");
    if (path.empty()) return describe(nullptr);
    const SceneObject* o = rt.findPath(path);
    // A missing object is an answer here, not an error as in needObject(), so a client can ask
    // whether something exists yet.
    return o ? describe(o) : json{{"exists", false}};
  }
  if (cmd == "find") {
    // One criterion applies, in the order name, tag, component; further ones in the same request
    // are ignored. The lambdas copy their string because the local one is gone by the time the
    // scene is walked.
    std::function<bool(const SceneObject&)> match;
    if (r.contains("name")) {
      const std::string name = needString(r, "name");
      match = [name](const SceneObject& o) { return o.name() == name; };
    } else if (r.contains("tag")) {
      const std::string tag = needString(r, "tag");
      match = [tag](const SceneObject& o) { return o.tag() == tag; };
    } else if (r.contains("component")) {
      const std::string type = needString(r, "component");
      match = [type](const SceneObject& o) { return o.getComponent(type) != nullptr; };
    } else {
      throw CommandError("find needs \"name\", \"tag\" or \"component\"");
    }
    json paths = json::array();
    rt.forEachObject([&](SceneObject& o) {
      if (match(o)) paths.push_back(rt.pathOf(o));
    });
    return {{"paths", paths}};
  }
  // Both share the lookup of object, component and field, so they fail with the same messages.
  if (cmd == "get" || cmd == "set") {
    engine::Component& c = needComponent(needObject(r), r);
    const engine::FieldInfo& f = needField(c, r);
    void* self = c.type().self(&c);
    if (cmd == "get") return {{"value", f.get(self, rt.refs())}};
    if (f.readOnly) throw CommandError(c.type().name + "." + f.name + " is read-only");
    try {
      f.set(self, need(r, "value"), rt.refs());
    } catch (const engine::FieldError& e) {
      throw CommandError(c.type().name + "." + f.name + ": " + e.what());  // the value names no field
    }
    // Read back from the field rather than echoed from the request, so the client sees what the
    // component now holds.
    return {{"value", f.get(self, rt.refs())}};
  }
  if (cmd == "call") {
    engine::Component& c = needComponent(needObject(r), r);
    const std::string name = needString(r, "method");
    const engine::MethodInfo* m = c.type().method(name);
    if (!m) throw CommandError(c.type().name + " has no operation '" + name + "'");
    // Leaving out "args" means a call without arguments; a single bare value is refused and must
    // be wrapped in a list.
    const json args = r.contains("args") ? need(r, "args") : json::array();
    if (!args.is_array()) throw CommandError("\"args\" must be a list");
    return {{"value", m->call(c.type().self(&c), args, rt.refs())}};
  }
  if (cmd == "key") {
    const std::string name = needString(r, "name");
    if (name != "back" && !engine::Input::knownKey(name))
      throw CommandError("unknown key '" + name + "'; the game knows \"back\", \"up\", \"down\", \"left\", \"right\", "
                         "\"enter\", \"tab\", \"backtab\", \"escape\", \"f11\", \"space\", letters and digits");
    // "escape" queues both the back key and its own key, "back" only the back key, and other names
    // only their key.
    if (name == "back" || name == "escape") engine::Input::queueBackKey();
    if (name != "back") engine::Input::queueKey(name);
    return {};
  }
  if (cmd == "axes") {
    // Axes left out are set to 0, not kept: a request with only "mouseX" also clears "mouseY" and
    // "scroll".
    engine::Input::setAxes(optionalNumber(r, "mouseX", 0.f), optionalNumber(r, "mouseY", 0.f),
                           optionalNumber(r, "scroll", 0.f));
    return {};
  }
  if (cmd == "events") {
    json list = json::array();
    for (json& e : engine::events::take()) list.push_back(std::move(e));
    return {{"events", list}};
  }
  if (cmd == "autopilot") return autopilotRequest(host_, r);
  // Registered handlers come last, so one registered under a built-in command's name is not
  // reached from here.
  if (const engine::CommandHandler* handler = engine::Commands::find(cmd)) return (*handler)(r);
  throw CommandError("unknown command '" + cmd + "'");
}

int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!finished_ && std::getline(in, line)) {
    // Blank lines get no reply, so a client that counts replies must not count them. The "\r"
    // covers input with Windows line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Invalid UTF-8 is replaced because dump() would otherwise throw, and here that is outside
    // handle()'s try blocks. Without indentation the reply stays on one line, and the flush
    // matters to a client that waits for it before sending more.
    out << handle(line).dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  }
  return 0;
}

}  // namespace tools
