#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"

namespace engine {

void Keyframe::reflect(TypeBuilder<Keyframe>& t) { SR_FIELD(t, time); SR_FIELD(t, value); }

void AnimationCurve::reflect(TypeBuilder<AnimationCurve>& t) {
  SR_FIELD(t, target); SR_FIELD(t, property);
  SR_FIELD(t, keys);
}

void AnimationClip::reflect(TypeBuilder<AnimationClip>& t) {
  SR_FIELD(t, name); SR_FIELD(t, length);
  SR_FIELD(t, parameter); SR_FIELD(t, property);
  SR_FIELD(t, startOffset); SR_FIELD(t, offset);
  SR_FIELD(t, mode); SR_FIELD(t, curves);
}

void Animator::SetBool(const std::string& name, bool value) {
  auto it = parameters.find(name);
  if (it == parameters.end())
    return log::warn("animator on '", context().runtime().pathOf(gameObject()), "' has no parameter '", name, "'");
  it->second = value;
}

bool Animator::GetBool(const std::string& name) {
  auto it = parameters.find(name);
  if (it != parameters.end()) return it->second;
  log::warn("animator on '", context().runtime().pathOf(gameObject()), "' has no parameter '", name, "'");
  return false;
}

std::vector<float> Animator::clipLengths() const {
  std::vector<float> lengths;
  for (const AnimationClip& c : clips) lengths.push_back(c.length);
  return lengths;
}

void Animator::setClipLengths(std::vector<float> lengths) {
  // Clips that remain keep their curves and other settings, and a shorter list drops clips from
  // the end. The states are matched to the new count by the next atRest.
  clips.resize(lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) clips[i].length = lengths[i];
}

float Animator::progress(std::size_t clip) const {
  // The states may lag behind the clip list, as before the first atRest; such a clip reads as
  // being at its start.
  if (clip >= state_.size() || clip >= clips.size()) return 0.f;
  const float length = clips[clip].length;
  // A clip of no length has no fraction to compute, so its time serves as a flag: advance sets it
  // to 1 for done and 0 for not. Otherwise 0.5 s into a 2 s clip gives 0.25.
  return length > 0.f ? clamp01(state_[clip].time / length) : (state_[clip].time > 0.f ? 1.f : 0.f);
}

float Animator::normalizedTime(std::size_t clip) const { return progress(clip); }

std::vector<float> Animator::normalizedTimes() const {
  std::vector<float> out(clips.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = normalizedTime(i);
  return out;
}

std::optional<vec3> AnimationCurve::sample(float time) const {
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().time) return keys.front().value;
  // Finds the first key at or after the time, which relies on the keys being in time order. Two
  // keys at the same time make a jump: that exact time gives the earlier key's value, and later
  // times start from the other.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    if (time > b.time) continue;
    const float span = b.time - a.time;
    // With values 0 at 1 s and 10 at 3 s, a time of 1.5 s is a quarter of the way and gives 2.5.
    return span > 0.f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
  }
  return keys.back().value;
}

void Animator::Awake() {
  // OnDisable puts this copy back. The channels are bound here, before any clip has written to a
  // target, so the poses they record are unanimated.
  wokeWith_ = parameters;
  bindChannels();
}

// Applies the pose at once, so the object does not show unanimated until its first Update.
void Animator::OnEnable() {
  applyToWidget();
  applyToObjects();
}

void Animator::OnDisable() {
  parameters = wokeWith_;
  // The states must be emptied first, because atRest only adds missing ones and would leave the
  // running clips where they stand. The fresh states are then applied, which takes the clips'
  // movement off the targets again.
  state_.clear();
  atRest();
  applyToWidget();
  applyToObjects();
}

void Animator::Update() {
  advance(Time::deltaTime());
  applyToWidget();
  applyToObjects();
}

// A clip without a parameter counts as on, and one naming an undeclared parameter as off.
bool Animator::parameterOn(const AnimationClip& clip) const {
  if (clip.parameter.empty()) return true;
  auto it = parameters.find(clip.parameter);
  return it != parameters.end() && it->second;
}

void Animator::atRest() {
  // Loops and once clips show nothing until their parameter is true; hold clips show their start.
  for (std::size_t i = state_.size(); i < clips.size(); ++i)
    state_.push_back({0.f, clips[i].mode == ClipMode::Hold ? 1.f : 0.f, false});
  // Drops the states of clips cut from the end of the list; clips still there keep theirs.
  state_.resize(clips.size());
}

void Animator::advance(float dt) {
  // A looping clip lets go of its pose over this many seconds once its parameter is false.
  constexpr float kLetGo = 0.2f;
  // The clip list may have changed since the last frame, and the loop below indexes the states by
  // clip.
  atRest();
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const AnimationClip& clip = clips[i];
    ClipState& s = state_[i];
    const bool on = parameterOn(clip);
    const float length = std::max(clip.length, 0.f);
    switch (clip.mode) {
      // Runs both ways from wherever it stands: turned off 0.6 s into a 1 s clip, it goes back
      // from 0.6 and not from the end. The weight stays 1, so the start pose shows even while the
      // parameter is false.
      case ClipMode::Hold:
        // A clip of no length jumps to its end or its start.
        s.time = length > 0.f ? std::clamp(s.time + (on ? dt : -dt), 0.f, length) : (on ? 1.f : 0.f);
        s.weight = 1.f;
        break;
      case ClipMode::Loop:
        if (on) {
          s.weight = 1.f;
          // The remainder carries over the seam: in a 1 s loop, 0.95 plus a step of 0.1 goes on
          // from 0.05.
          s.time = length > 0.f ? std::fmod(s.time + dt, length) : 0.f;
        } else if (s.weight > 0.f) {
          // The time stands still while the weight fades, so the pose eases out from where it
          // stopped; a step of 0.05 s takes off a quarter. Turned on again before the weight
          // reaches 0, the loop goes on from that time at full weight.
          s.weight = std::max(0.f, s.weight - dt / kLetGo);
          if (s.weight == 0.f) s.time = 0.f;
        }
        break;
      case ClipMode::Once:
        if (on && !s.wasOn) s.time = 0.f;
        if (on) s.time = length > 0.f ? std::min(s.time + dt, length) : 1.f;
        else s.time = 0.f;
        // Weight 0 takes the clip out of the totals, so its targets snap back without a fade.
        s.weight = on ? 1.f : 0.f;
        break;
    }
    s.wasOn = on;
  }
}

// Adds up the offsets of all position clips. Only progress counts here, not weight, so a clip at
// its start adds its startOffset whether its parameter is on or off.
void Animator::applyToWidget() {
  Widget* widget = nullptr;
  vec2 offset(0.f);
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].property != ClipProperty::Position) continue;
    if (!widget && !(widget = gameObject().getComponent<Widget>())) return;
    offset += glm::mix(clips[i].startOffset, clips[i].offset, normalizedTime(i));
  }
  // Without a position clip the widget's offset is left alone.
  if (widget) widget->animatedOffset = offset;
}

void Animator::bindChannels() {
  channels_.clear();
  curveChannels_.assign(clips.size(), {});
  for (std::size_t i = 0; i < clips.size(); ++i)
    for (const AnimationCurve& curve : clips[i].curves) {
      SceneObject* target = curve.target.empty() ? &gameObject() : gameObject().findChild(curve.target);
      int index = -1;
      if (!target) {
        log::warn("animator on '", context().runtime().pathOf(gameObject()), "': clip '", clips[i].name,
                  "' moves '", curve.target, "', which is not below it");
      } else {
        for (std::size_t c = 0; c < channels_.size() && index < 0; ++c)
          if (channels_[c].target.get() == target && channels_[c].property == curve.property) index = int(c);
        if (index < 0) {
          Channel c;
          c.target = Handle<SceneObject>(target);
          c.property = curve.property;
          c.rest = curve.property == CurveProperty::LocalPosition ? target->localPosition()
                   : curve.property == CurveProperty::LocalEuler  ? target->localEulerAngles()
                                                                  : target->localScale();
          c.written = curve.property == CurveProperty::LocalScale ? vec3(1.f) : vec3(0.f);
          index = int(channels_.size());
          channels_.push_back(c);
        }
      }
      curveChannels_[i].push_back(index);
    }
}

// Sums every clip into a total per channel before writing, so the targets see only the combined
// result and not each clip in turn.
void Animator::applyToObjects() {
  if (channels_.empty()) return;
  atRest();
  std::vector<vec3> totals(channels_.size());
  for (std::size_t c = 0; c < channels_.size(); ++c)
    totals[c] = channels_[c].property == CurveProperty::LocalScale ? vec3(1.f) : vec3(0.f);
  // Clips added after wake (by a clip-length write) move nothing.
  for (std::size_t i = 0; i < clips.size() && i < curveChannels_.size(); ++i) {
    const ClipState& s = state_[i];
    if (s.weight <= 0.f) continue;
    const std::vector<AnimationCurve>& curves = clips[i].curves;
    for (std::size_t k = 0; k < curves.size() && k < curveChannels_[i].size(); ++k) {
      const int c = curveChannels_[i][k];
      if (c < 0) continue;
      const std::optional<vec3> value = curves[k].sample(s.time);
      if (!value) continue;
      // Scale blends from a factor of 1, not 0: a value of 2 at weight 0.5 multiplies by 1.5.
      // Offsets are simply weighted, so 4 at 0.25 adds 1.
      if (channels_[std::size_t(c)].property == CurveProperty::LocalScale)
        totals[std::size_t(c)] *= glm::mix(vec3(1.f), *value, s.weight);
      else
        totals[std::size_t(c)] += *value * s.weight;
    }
  }
  for (std::size_t c = 0; c < channels_.size(); ++c) {
    Channel& channel = channels_[c];
    SceneObject* target = channel.target.get();
    const vec3 total = totals[c];
    if (!target || total == channel.written) continue;  // untouched targets stay free for others to move
    switch (channel.property) {
      // With 2 written last time and a total of 3 now, the target moves by 1. The rest pose is not
      // used here.
      case CurveProperty::LocalPosition:
        // By the change only, so a target that something else moves too (an animal's agent) still goes.
        target->setLocalPosition(target->localPosition() + total - channel.written);
        break;
      // Rotation and scale are set from the rest pose, so a change of total replaces whatever else
      // has set them meanwhile.
      case CurveProperty::LocalEuler: target->setLocalEulerAngles(channel.rest + total); break;
      case CurveProperty::LocalScale: target->setLocalScale(channel.rest * total); break;
    }
    // The next position change is measured from this value, so it must be stored with every write.
    channel.written = total;
  }
}

// Reports content that would otherwise run with clips that never play or move nothing.
void Animator::validate(const Animator& animator, Problems& problems) {
  for (const AnimationClip& clip : animator.clips) {
    const std::string what = "Animator clip '" + clip.name + "'";
    if (!clip.parameter.empty() && !animator.parameters.contains(clip.parameter))
      problems.add(animator.gameObject(), what + " is played by an undeclared parameter '" + clip.parameter + "'");
    if (clip.length < 0.f) problems.add(animator.gameObject(), what + " has a negative length");
    if (clip.property == ClipProperty::Position && !animator.gameObject().getComponent<Widget>())
      problems.add(animator.gameObject(), what + " slides a widget, but the object has none");
    for (const AnimationCurve& curve : clip.curves) {
      if (!curve.target.empty() && !animator.gameObject().findChild(curve.target))
        problems.add(animator.gameObject(), what + " moves '" + curve.target + "', which is not below the animator");
      if (curve.keys.empty()) problems.add(animator.gameObject(), what + " has a curve without keys");
      // Equal times pass, since sample handles them as a jump.
      for (std::size_t k = 1; k < curve.keys.size(); ++k)
        if (curve.keys[k].time < curve.keys[k - 1].time)
          problems.add(animator.gameObject(), what + " has keys out of time order");
    }
  }
}

void Animator::reflect(TypeBuilder<Animator>& t) {
  SR_FIELD(t, parameters);
  t.property("clipLengths", &Animator::clipLengths, &Animator::setClipLengths);
  SR_FIELD(t, clips); t.readOnly("normalizedTimes", &Animator::normalizedTimes);
  t.method("SetBool", &Animator::SetBool).method("GetBool", &Animator::GetBool);
}

}  // namespace engine
