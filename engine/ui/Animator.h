#pragma once
// Named bool parameters that play clips. The game sets the bools ("x" slides a panel out, "Enter"
// lifts a gate's arm) and reads the clips' lengths to wait for them; a clip slides the widget on
// its own object and moves scene objects below it by keyframed curves. Data-driven: the scene
// sets everything.
//
// A clip with a parameter plays by its mode (hold, loop, once); a clip without one plays forward
// once each time the animator is switched on (a loop without one repeats for good). Time is
// scaled game time. Curves move their targets away from the pose each had when the animator
// woke; clips on the same target add up. Switching the animator off rewinds its clips, puts the
// targets back at rest and the parameters back to the values they had when it woke.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"

namespace engine {

enum class ClipProperty { None, Position };
template <>
struct EnumNames<ClipProperty> {
  static constexpr std::array names{"none", "position"};
};
template <>
struct Codec<ClipProperty> : NamedEnumCodec<ClipProperty> {};

// How a clip with a parameter plays: hold runs forward while it is true and back while false;
// loop repeats while it is true and lets go of its pose when false; once runs forward each time it
// turns true, stays at its end while true and snaps back to the start when false.
enum class ClipMode { Hold, Loop, Once };
template <>
struct EnumNames<ClipMode> {
  static constexpr std::array names{"hold", "loop", "once"};
};
template <>
struct Codec<ClipMode> : NamedEnumCodec<ClipMode> {};

// What a curve moves on its target: offsets from the pose the target had when the animator woke
// (metres, degrees; scale multiplies).
enum class CurveProperty { LocalPosition, LocalEuler, LocalScale };
template <>
struct EnumNames<CurveProperty> {
  static constexpr std::array names{"localPosition", "localEuler", "localScale"};
};
template <>
struct Codec<CurveProperty> : NamedEnumCodec<CurveProperty> {};

struct Keyframe {
  SR_RECORD(Keyframe)
  float time = 0.f;  // seconds into the clip
  vec3 value{0.f};

  static void reflect(TypeBuilder<Keyframe>& t);
};

// One property of one scene object over the clip's time, linear between its keys.
struct AnimationCurve {
  SR_RECORD(AnimationCurve)
  std::string target;  // a child path from the animator's object; empty: the object itself
  CurveProperty property = CurveProperty::LocalPosition;
  std::vector<Keyframe> keys;

  // Linear between keys; before the first the first value, after the last the last.
  std::optional<vec3> sample(float time) const;

  static void reflect(TypeBuilder<AnimationCurve>& t);
};

struct AnimationClip {
  SR_RECORD(AnimationClip)
  std::string name;
  float length = 1.f;                          // seconds of scaled game time
  std::string parameter;                       // empty: plays each time the animator is switched on
  ClipProperty property = ClipProperty::None;  // position: slides the widget on the same object
  vec2 startOffset{0.f};                       // from the widget's rest position, at the clip's start
  vec2 offset{0.f};                            // ... and at its end
  ClipMode mode = ClipMode::Hold;
  std::vector<AnimationCurve> curves;          // scene objects it moves

  static void reflect(TypeBuilder<AnimationClip>& t);
};

class Animator : public Component {
  SR_COMPONENT(Animator)
 public:
  std::map<std::string, bool> parameters;
  std::vector<AnimationClip> clips;

  // Unknown names are bad content: logged, then set ignores them and get reads false.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name);  // not const: the reflection table calls it

  // The clips' lengths in order; setting them resizes the clip list (new clips animate nothing).
  std::vector<float> clipLengths() const;
  void setClipLengths(std::vector<float> lengths);

  float normalizedTime(std::size_t clip) const;  // 0 at its start, 1 at its end
  std::vector<float> normalizedTimes() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void validate(const Animator& animator, Problems& problems);
  static void reflect(TypeBuilder<Animator>& t);

 private:
  // Where a clip stands: seconds into it, how much of its pose shows (a loop letting go eases it
  // out) and whether its parameter was true last frame (a once clip starts on the change).
  struct ClipState {
    float time = 0.f;
    float weight = 1.f;
    bool wasOn = false;
  };
  // One property of one target, with its pose at wake and the offset last written to it.
  struct Channel {
    Handle<SceneObject> target;
    CurveProperty property = CurveProperty::LocalPosition;
    vec3 rest{0.f};
    vec3 written{0.f};  // position and euler: the offset; scale: the factor
  };

  bool parameterOn(const AnimationClip& clip) const;
  void atRest();  // a state for every clip, the new ones at rest
  void advance(float dt);
  void applyToWidget();
  void bindChannels();
  void applyToObjects();
  float progress(std::size_t clip) const;

  std::map<std::string, bool> wokeWith_;
  std::vector<ClipState> state_;  // per clip
  std::vector<Channel> channels_;
  std::vector<std::vector<int>> curveChannels_;  // per clip, per curve: its channel, -1 for none
};

}  // namespace engine
