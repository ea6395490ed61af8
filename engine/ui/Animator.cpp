#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"

namespace engine {

void Keyframe::reflect(TypeBuilder<Keyframe>& t) { t.field("time", &Keyframe::time).field("value", &Keyframe::value); }

void AnimationCurve::reflect(TypeBuilder<AnimationCurve>& t) {
  t.field("target", &AnimationCurve::target).field("property", &AnimationCurve::property);
  t.field("keys", &AnimationCurve::keys);
}

void AnimationClip::reflect(TypeBuilder<AnimationClip>& t) {
  t.field("name", &AnimationClip::name).field("length", &AnimationClip::length);
  t.field("parameter", &AnimationClip::parameter).field("property", &AnimationClip::property);
  t.field("startOffset", &AnimationClip::startOffset).field("offset", &AnimationClip::offset);
  t.field("mode", &AnimationClip::mode).field("curves", &AnimationClip::curves);
}

void Animator::SetBool(const std::string& name, bool value) {
  auto it = parameters.find(name);
  if (it == parameters.end())
    return log::warn("animator on '", Runtime::current().pathOf(gameObject()), "' has no parameter '", name, "'");
  it->second = value;
}

bool Animator::GetBool(const std::string& name) {
  auto it = parameters.find(name);
  if (it != parameters.end()) return it->second;
  log::warn("animator on '", Runtime::current().pathOf(gameObject()), "' has no parameter '", name, "'");
  return false;
}

std::vector<float> Animator::clipLengths() const {
  std::vector<float> lengths;
  for (const AnimationClip& c : clips) lengths.push_back(c.length);
  return lengths;
}

void Animator::setClipLengths(std::vector<float> lengths) {
  clips.resize(lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) clips[i].length = lengths[i];
}

float Animator::normalizedTime(std::size_t clip) const { return clip < progress_.size() ? progress_[clip] : 0.f; }

std::vector<float> Animator::normalizedTimes() const {
  std::vector<float> out(clips.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = normalizedTime(i);
  return out;
}

void Animator::Awake() { wokeWith_ = parameters; }

void Animator::OnEnable() { applyToWidget(); }

void Animator::OnDisable() {
  parameters = wokeWith_;
  progress_.assign(clips.size(), 0.f);
  applyToWidget();
}

void Animator::Update() {
  advance(Time::deltaTime());
  applyToWidget();
}

void Animator::advance(float dt) {
  progress_.resize(clips.size(), 0.f);
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const AnimationClip& clip = clips[i];
    bool forward = true;
    if (!clip.parameter.empty()) {
      auto it = parameters.find(clip.parameter);
      forward = it != parameters.end() && it->second;
    }
    // A clip of no length jumps to its end.
    const float delta = clip.length > 0.f ? dt / clip.length : 1.f;
    progress_[i] = clamp01(progress_[i] + (forward ? delta : -delta));
  }
}

void Animator::applyToWidget() {
  Widget* widget = nullptr;
  vec2 offset(0.f);
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].property != ClipProperty::Position) continue;
    if (!widget && !(widget = gameObject().getComponent<Widget>())) return;
    offset += glm::mix(clips[i].startOffset, clips[i].offset, normalizedTime(i));
  }
  if (widget) widget->animatedOffset = offset;
}

void Animator::validate(const Animator& animator, Problems& problems) {
  for (const AnimationClip& clip : animator.clips) {
    const std::string what = "Animator clip '" + clip.name + "'";
    if (!clip.parameter.empty() && !animator.parameters.contains(clip.parameter))
      problems.add(animator.gameObject(), what + " is played by an undeclared parameter '" + clip.parameter + "'");
    if (clip.length < 0.f) problems.add(animator.gameObject(), what + " has a negative length");
    if (clip.property == ClipProperty::Position && !animator.gameObject().getComponent<Widget>())
      problems.add(animator.gameObject(), what + " slides a widget, but the object has none");
  }
}

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("parameters", &Animator::parameters);
  t.property("clipLengths", &Animator::clipLengths, &Animator::setClipLengths);
  t.field("clips", &Animator::clips).readOnly("normalizedTimes", &Animator::normalizedTimes);
  t.method("SetBool", &Animator::SetBool).method("GetBool", &Animator::GetBool);
}

}  // namespace engine
