#pragma once
// A blast's push: once, as it is switched on (a clone of an explosion is, at once), every
// dynamic body whose centre lies within `radius` of the object gets an impulse away from it,
// turned upwards by `upwardBias` and fading to nothing at the rim; sleeping bodies wake. Given at
// the body's side that faces the blast, so what flies also tumbles. An impulse, not a speed:
// a 25 kg sandbag flies, a 1.5 t truck barely rocks. Bodies on objects tagged `ignoreTag` (or
// below one) are left alone.
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

class RadialImpulse : public Component {
  SR_COMPONENT(RadialImpulse)
 public:
  float radius = 10;        // metres
  float strength = 600;     // newton-seconds at the centre
  float upwardBias = 0.6f;  // 0: straight away from the blast; 1: as much up as away
  std::string ignoreTag;

  // Pushes now; returns the bodies pushed.
  int Explode();
  int bodiesPushed() const { return pushed_; }  // by the last push

  void OnEnable() override;

  static void reflect(TypeBuilder<RadialImpulse>& t);

 private:
  int pushed_ = 0;
};

}  // namespace engine
