#include "tools/icons/Icons.h"

#include <cmath>

namespace icons {
namespace {

// Only the badge colour lets a little of the background through; the others are opaque.
const vec4 kWhite{1.f, 1.f, 1.f, 1.f}, kBadge{0.16f, 0.22f, 0.14f, 0.92f}, kRed{0.85f, 0.2f, 0.16f, 1.f},
    kAmber{1.f, 0.68f, 0.1f, 1.f}, kGreen{0.3f, 0.7f, 0.28f, 1.f}, kDark{0.15f, 0.15f, 0.16f, 1.f},
    kGold{1.f, 0.8f, 0.2f, 1.f}, kGrey{0.55f, 0.57f, 0.6f, 1.f};

// Most icons are a white glyph on a dark rounded badge, readable over sky, ground and panels.
void badge(Canvas& c, vec4 colour = kBadge) { c.fill(roundedBox({0.5f, 0.5f}, {0.46f, 0.46f}, 0.16f), colour); }

// The box ends at x 0.34 and the cone starts at 0.3: parts that merely touched would leave a faint
// seam, as each edge covers only half there. The right half stays free for waves or a cross.
Shape speaker() {
  return unite(roundedBox({0.27f, 0.5f}, {0.07f, 0.1f}, 0.02f),
               polygon({{0.3f, 0.4f}, {0.48f, 0.26f}, {0.48f, 0.74f}, {0.3f, 0.6f}}));
}

// `r` is half the side of the square whose diagonals are drawn; the round ends reach a further w /
// 2.
Shape cross(vec2 c, float r, float w) {
  return unite(segment(c - vec2(r), c + vec2(r), w), segment(c + vec2(-r, r), c + vec2(r, -r), w));
}

// The stems stand 0.08 right of the heads' centres, just inside their 0.09 radius. The beam runs
// from the left stem's outer edge, 0.44 - 0.025 = 0.415, to the right one's, 0.745, and climbs by
// the same 0.06 as the heads.
Shape note() {
  Shape s = unite(circle({0.36f, 0.68f}, 0.09f), circle({0.64f, 0.62f}, 0.09f));
  s = unite(s, segment({0.44f, 0.68f}, {0.44f, 0.28f}, 0.05f));
  s = unite(s, segment({0.72f, 0.62f}, {0.72f, 0.22f}, 0.05f));
  return unite(s, polygon({{0.415f, 0.25f}, {0.745f, 0.19f}, {0.745f, 0.29f}, {0.415f, 0.35f}}));
}

// All widths scale with `r`. The rim is centred on it, so the wheel reaches 1.11 r: 0.466 for r =
// 0.42, still inside the picture.
Shape wheel(vec2 c, float r) {
  Shape s = arc(c, r, r * 0.22f, 0.f, 360.f);
  s = unite(s, circle(c, r * 0.22f));
  // Spokes to the right, left and bottom; with none at the top, a turned wheel looks different
  // from a straight one.
  for (float a : {90.f, 270.f, 180.f}) {
    const float rad = a * 3.14159265f / 180.f;
    s = unite(s, segment(c, c + r * vec2(std::sin(rad), -std::cos(rad)), r * 0.2f));
  }
  return s;
}

Shape arrow(bool right) {
  // Mirrors every x about 0.5: the tip is at 0.76 for right and 0.24 for left.
  const float d = right ? 1.f : -1.f;
  return unite(segment({0.5f - 0.2f * d, 0.5f}, {0.5f + 0.12f * d, 0.5f}, 0.1f),
               triangle({0.5f + 0.26f * d, 0.5f}, {0.5f + 0.04f * d, 0.28f}, {0.5f + 0.04f * d, 0.72f}));
}

// Ten corners 36 degrees apart, starting at the top: even ones are the tips on `outer`, odd ones
// the notches on `inner`.
Shape star(vec2 c, float outer, float inner) {
  std::vector<vec2> p;
  for (int i = 0; i < 10; ++i) {
    const float a = float(i) * 36.f * 3.14159265f / 180.f, r = i % 2 ? inner : outer;
    p.push_back(c + r * vec2(std::sin(a), -std::cos(a)));
  }
  return polygon(p);
}

Shape letterR() {
  Shape s = segment({0.38f, 0.28f}, {0.38f, 0.74f}, 0.09f);
  // The bowl's half ring starts at (0.5, 0.28) and ends at (0.5, 0.52), exactly where the two bars
  // below end; move them together.
  s = unite(s, arc({0.5f, 0.4f}, 0.12f, 0.09f, 0.f, 180.f));
  s = unite(s, segment({0.38f, 0.28f}, {0.5f, 0.28f}, 0.09f));
  s = unite(s, segment({0.38f, 0.52f}, {0.5f, 0.52f}, 0.09f));
  return unite(s, segment({0.5f, 0.52f}, {0.64f, 0.74f}, 0.09f));
}

Shape letterD() {
  Shape s = segment({0.36f, 0.27f}, {0.36f, 0.73f}, 0.09f);
  s = unite(s, segment({0.36f, 0.27f}, {0.46f, 0.27f}, 0.09f));
  s = unite(s, segment({0.36f, 0.73f}, {0.46f, 0.73f}, 0.09f));
  // The bow spans 0.5 - 0.23 = 0.27 to 0.73, the heights of the two bars it joins.
  return unite(s, arc({0.46f, 0.5f}, 0.23f, 0.09f, 0.f, 180.f));
}

Shape truckSide() {
  Shape s = roundedBox({0.4f, 0.5f}, {0.26f, 0.13f}, 0.02f);                  // bed
  s = unite(s, roundedBox({0.76f, 0.52f}, {0.1f, 0.11f}, 0.03f));              // cab
  s = unite(s, roundedBox({0.5f, 0.64f}, {0.38f, 0.03f}, 0.01f));              // chassis
  // Wheel arches are cut before the smaller wheels are put back, leaving a 0.02 gap that shows the
  // background. Cutting afterwards would erase the wheels.
  for (float x : {0.26f, 0.44f, 0.76f}) s = subtract(s, circle({x, 0.7f}, 0.085f));
  for (float x : {0.26f, 0.44f, 0.76f}) s = unite(s, circle({x, 0.7f}, 0.065f));
  return s;
}

Shape gear() {
  Shape s = circle({0.5f, 0.5f}, 0.27f);
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * 45.f * 3.14159265f / 180.f;
    s = unite(s, segment({0.5f, 0.5f}, vec2(0.5f) + 0.38f * vec2(std::sin(a), -std::cos(a)), 0.13f));
  }
  return subtract(s, circle({0.5f, 0.5f}, 0.11f));
}

Shape door() {
  Shape s = subtract(roundedBox({0.38f, 0.5f}, {0.2f, 0.32f}, 0.03f), roundedBox({0.38f, 0.5f}, {0.13f, 0.25f}, 0.01f));
  s = unite(s, segment({0.46f, 0.5f}, {0.74f, 0.5f}, 0.08f));
  return unite(s, triangle({0.9f, 0.5f}, {0.72f, 0.34f}, {0.72f, 0.66f}));
}

Shape radio() {
  Shape s = subtract(roundedBox({0.5f, 0.58f}, {0.34f, 0.22f}, 0.05f), circle({0.36f, 0.58f}, 0.11f));
  s = unite(s, circle({0.36f, 0.58f}, 0.05f));
  s = unite(s, unite(segment({0.56f, 0.52f}, {0.74f, 0.52f}, 0.05f), segment({0.56f, 0.64f}, {0.74f, 0.64f}, 0.05f)));
  return unite(s, segment({0.3f, 0.36f}, {0.7f, 0.14f}, 0.045f));
}

Shape wiper() {
  return unite(arc({0.5f, 0.8f}, 0.5f, 0.06f, 300.f, 420.f), unite(segment({0.5f, 0.8f}, {0.25f, 0.42f}, 0.07f), circle({0.5f, 0.8f}, 0.07f)));
}

Shape headlamp() {
  Shape s = unite(intersect(circle({0.6f, 0.5f}, 0.24f), roundedBox({0.46f, 0.5f}, {0.2f, 0.24f}, 0.f)),
                  segment({0.4f, 0.27f}, {0.4f, 0.73f}, 0.06f));
  for (float y : {0.32f, 0.5f, 0.68f}) s = unite(s, segment({0.08f, y + 0.03f}, {0.26f, y}, 0.055f));
  return s;
}

Shape tick() { return unite(segment({0.2f, 0.52f}, {0.42f, 0.74f}, 0.1f), segment({0.42f, 0.74f}, {0.82f, 0.28f}, 0.1f)); }

Shape house() {
  return subtract(unite(triangle({0.5f, 0.12f}, {0.9f, 0.5f}, {0.1f, 0.5f}), roundedBox({0.5f, 0.66f}, {0.29f, 0.2f}, 0.f)),
                  roundedBox({0.5f, 0.74f}, {0.07f, 0.12f}, 0.f));
}

Shape loop() { return unite(arc({0.5f, 0.54f}, 0.28f, 0.1f, 60.f, 360.f), triangle({0.52f, 0.1f}, {0.74f, 0.27f}, {0.5f, 0.42f})); }

// The mine field's road sign: a red-rimmed amber triangle with an exclamation mark over a plate
// mine half sunk in the ground, so it reads at a glance while driving.
void minesAhead(Canvas& c) {
  const vec2 top{0.5f, 0.07f}, left{0.05f, 0.88f}, right{0.95f, 0.88f};
  Shape rim = triangle(top, right, left);
  // Circles set slightly inside the corners blunt the triangle's sharp points.
  for (vec2 corner : {top + vec2(0, 0.04f), left + vec2(0.04f, -0.02f), right + vec2(-0.04f, -0.02f)})
    rim = unite(rim, circle(corner, 0.05f));
  // The red is a full triangle; the smaller amber one painted over it leaves the rim.
  c.fill(rim, kRed);
  c.fill(triangle({0.5f, 0.2f}, {0.83f, 0.8f}, {0.17f, 0.8f}), kAmber);
  // Nearly as wide as the amber at this height: 0.27 to each side against 0.33 * 0.5 / 0.6 =
  // 0.275.
  c.fill(roundedBox({0.5f, 0.7f}, {0.27f, 0.035f}, 0.02f), vec4(0.35f, 0.24f, 0.12f, 1.f));  // the ground
  // Reaches down to 0.68, past the ground's top at 0.665, and is painted later so that it stays
  // whole.
  c.fill(roundedBox({0.5f, 0.635f}, {0.17f, 0.045f}, 0.045f), kDark);                          // the mine
  c.fill(roundedBox({0.5f, 0.58f}, {0.06f, 0.02f}, 0.01f), kDark);                              // its plate
  for (float x : {0.46f, 0.5f, 0.54f}) c.fill(segment({x, 0.56f}, {x, 0.52f}, 0.014f), kDark);  // its prongs
  c.fill(segment({0.5f, 0.3f}, {0.5f, 0.42f}, 0.05f), kDark);  // the exclamation mark above it
  // The dot ends at 0.5, just above the prongs' rounded tips at about 0.513.
  c.fill(circle({0.5f, 0.475f}, 0.025f), kDark);
}

}  // namespace

const std::vector<Icon>& allIcons() {
  static const std::vector<Icon> icons = {
      {"sound_on", 128, [](Canvas& c) {
         badge(c);
         c.fill(unite(speaker(), unite(arc({0.48f, 0.5f}, 0.12f, 0.05f, 40.f, 140.f), arc({0.48f, 0.5f}, 0.22f, 0.05f, 40.f, 140.f))), kWhite);
       }},
      {"sound_off", 128, [](Canvas& c) {
         badge(c);
         c.fill(unite(speaker(), cross({0.66f, 0.5f}, 0.09f, 0.05f)), kWhite);
       }},
      {"music_on", 128, [](Canvas& c) {
         badge(c);
         c.fill(note(), kWhite);
       }},
      {"music_off", 128, [](Canvas& c) {
         badge(c);
         c.fill(note(), vec4(1.f, 1.f, 1.f, 0.55f));
         c.fill(segment({0.24f, 0.22f}, {0.78f, 0.78f}, 0.07f), kRed);
       }},
      {"control_wheel", 128, [](Canvas& c) {
         badge(c);
         c.fill(wheel({0.5f, 0.5f}, 0.3f), kWhite);
       }},
      {"control_tilt", 128, [](Canvas& c) {
         badge(c);
         c.fill(subtract(roundedBox({0.5f, 0.5f}, {0.13f, 0.24f}, 0.04f), roundedBox({0.5f, 0.47f}, {0.1f, 0.17f}, 0.01f)), kWhite);
         c.fill(unite(arc({0.5f, 0.5f}, 0.34f, 0.045f, 240.f, 290.f), arc({0.5f, 0.5f}, 0.34f, 0.045f, 70.f, 120.f)), kWhite);
       }},
      {"control_buttons", 128, [](Canvas& c) {
         badge(c);
         c.fill(unite(triangle({0.16f, 0.5f}, {0.4f, 0.34f}, {0.4f, 0.66f}), triangle({0.84f, 0.5f}, {0.6f, 0.34f}, {0.6f, 0.66f})), kWhite);
       }},
      {"lock", 128, [](Canvas& c) {
         c.fill(arc({0.5f, 0.4f}, 0.15f, 0.07f, 270.f, 450.f), kWhite);
         c.fill(unite(segment({0.35f, 0.4f}, {0.35f, 0.5f}, 0.07f), segment({0.65f, 0.4f}, {0.65f, 0.5f}, 0.07f)), kWhite);
         c.fill(subtract(roundedBox({0.5f, 0.66f}, {0.25f, 0.2f}, 0.04f), segment({0.5f, 0.62f}, {0.5f, 0.72f}, 0.06f)), kWhite);
       }},
      {"gear_reverse", 128, [](Canvas& c) {
         badge(c, vec4(0.55f, 0.12f, 0.1f, 0.95f));
         c.fill(letterR(), kWhite);
       }},
      {"gear_drive", 128, [](Canvas& c) {
         badge(c, vec4(0.12f, 0.42f, 0.14f, 0.95f));
         c.fill(letterD(), kWhite);
       }},
      {"indicator_left", 128, [](Canvas& c) {
         badge(c);
         c.fill(polygon({{0.16f, 0.5f}, {0.46f, 0.24f}, {0.46f, 0.38f}, {0.82f, 0.38f}, {0.82f, 0.62f}, {0.46f, 0.62f}, {0.46f, 0.76f}}), kGreen);
       }},
      {"indicator_right", 128, [](Canvas& c) {
         badge(c);
         c.fill(polygon({{0.84f, 0.5f}, {0.54f, 0.76f}, {0.54f, 0.62f}, {0.18f, 0.62f}, {0.18f, 0.38f}, {0.54f, 0.38f}, {0.54f, 0.24f}}), kGreen);
       }},
      {"hazard", 128, [](Canvas& c) {
         badge(c);
         c.fill(subtract(triangle({0.5f, 0.16f}, {0.86f, 0.8f}, {0.14f, 0.8f}), triangle({0.5f, 0.34f}, {0.71f, 0.71f}, {0.29f, 0.71f})), kRed);
       }},
      {"horn", 128, [](Canvas& c) {
         badge(c);
         c.fill(polygon({{0.18f, 0.42f}, {0.34f, 0.42f}, {0.7f, 0.24f}, {0.7f, 0.76f}, {0.34f, 0.58f}, {0.18f, 0.58f}}), kWhite);
         c.fill(unite(segment({0.77f, 0.36f}, {0.85f, 0.3f}, 0.04f), segment({0.77f, 0.64f}, {0.85f, 0.7f}, 0.04f)), kWhite);
       }},
      {"headlights", 128, [](Canvas& c) {
         badge(c);
         c.fill(unite(intersect(circle({0.58f, 0.5f}, 0.2f), roundedBox({0.46f, 0.5f}, {0.16f, 0.2f}, 0.f)),
                      segment({0.4f, 0.3f}, {0.4f, 0.7f}, 0.05f)), kWhite);
         for (float y : {0.34f, 0.5f, 0.66f}) c.fill(segment({0.16f, y + 0.03f}, {0.3f, y}, 0.045f), kWhite);
       }},
      {"pause", 128, [](Canvas& c) {
         badge(c);
         c.fill(unite(roundedBox({0.38f, 0.5f}, {0.07f, 0.22f}, 0.02f), roundedBox({0.62f, 0.5f}, {0.07f, 0.22f}, 0.02f)), kWhite);
       }},
      {"play", 128, [](Canvas& c) {
         badge(c);
         c.fill(triangle({0.36f, 0.26f}, {0.76f, 0.5f}, {0.36f, 0.74f}), kWhite);
       }},
      {"home", 128, [](Canvas& c) {
         badge(c);
         c.fill(subtract(unite(triangle({0.5f, 0.18f}, {0.84f, 0.5f}, {0.16f, 0.5f}), roundedBox({0.5f, 0.63f}, {0.24f, 0.17f}, 0.f)),
                         roundedBox({0.5f, 0.7f}, {0.06f, 0.1f}, 0.f)), kWhite);
       }},
      {"retry", 128, [](Canvas& c) {
         badge(c);
         c.fill(unite(arc({0.5f, 0.52f}, 0.22f, 0.08f, 60.f, 360.f), triangle({0.52f, 0.16f}, {0.7f, 0.3f}, {0.5f, 0.42f})), kWhite);
       }},
      {"next", 128, [](Canvas& c) {
         badge(c);
         c.fill(unite(triangle({0.22f, 0.28f}, {0.54f, 0.5f}, {0.22f, 0.72f}), triangle({0.5f, 0.28f}, {0.82f, 0.5f}, {0.5f, 0.72f})), kWhite);
       }},
      {"arrow_left", 128, [](Canvas& c) {
         badge(c);
         c.fill(arrow(false), kWhite);
       }},
      {"arrow_right", 128, [](Canvas& c) {
         badge(c);
         c.fill(arrow(true), kWhite);
       }},
      {"steering_wheel", 256, [](Canvas& c) {
         c.fill(wheel({0.5f, 0.5f}, 0.42f), vec4(0.1f, 0.1f, 0.11f, 0.92f));
         c.fill(subtract(wheel({0.5f, 0.5f}, 0.42f), circle({0.5f, 0.5f}, 0.36f)), vec4(0.25f, 0.26f, 0.28f, 1.f));
         c.fill(roundedBox({0.5f, 0.1f}, {0.025f, 0.05f}, 0.01f), kAmber);  // the top mark shows the turn
       }},
      {"pedal_gas", 128, [](Canvas& c) {
         c.fill(roundedBox({0.5f, 0.5f}, {0.26f, 0.44f}, 0.08f), kDark);
         for (int i = 0; i < 6; ++i) c.fill(roundedBox({0.5f, 0.18f + 0.128f * float(i)}, {0.19f, 0.025f}, 0.02f), kGrey);
       }},
      {"pedal_brake", 128, [](Canvas& c) {
         c.fill(roundedBox({0.5f, 0.5f}, {0.42f, 0.32f}, 0.08f), kDark);
         for (int i = 0; i < 4; ++i) c.fill(roundedBox({0.5f, 0.3f + 0.13f * float(i)}, {0.33f, 0.03f}, 0.02f), kGrey);
       }},
      {"star", 128, [](Canvas& c) { c.fill(star({0.5f, 0.53f}, 0.44f, 0.19f), kGold); }},
      {"cash", 128, [](Canvas& c) {  // a coin: the game's money
         c.fill(circle({0.5f, 0.5f}, 0.46f), vec4(0.62f, 0.44f, 0.08f, 1.f));
         c.fill(circle({0.5f, 0.5f}, 0.4f), kGold);
         c.fill(subtract(circle({0.5f, 0.5f}, 0.33f), circle({0.5f, 0.5f}, 0.3f)), vec4(0.78f, 0.56f, 0.1f, 1.f));
         c.fill(star({0.5f, 0.52f}, 0.2f, 0.09f), vec4(0.78f, 0.56f, 0.1f, 1.f));
       }},
      // Marks alone, white, for the theme to tint where they sit on a plate beside a label.
      {"glyph_play", 64, [](Canvas& c) { c.fill(triangle({0.26f, 0.16f}, {0.84f, 0.5f}, {0.26f, 0.84f}), kWhite); }},
      {"glyph_ok", 64, [](Canvas& c) { c.fill(tick(), kWhite); }},
      {"glyph_home", 64, [](Canvas& c) { c.fill(house(), kWhite); }},
      {"glyph_retry", 64, [](Canvas& c) { c.fill(loop(), kWhite); }},
      {"glyph_settings", 64, [](Canvas& c) { c.fill(gear(), kWhite); }},
      {"glyph_back", 64, [](Canvas& c) {
         c.fill(unite(segment({0.24f, 0.5f}, {0.86f, 0.5f}, 0.13f), triangle({0.08f, 0.5f}, {0.42f, 0.2f}, {0.42f, 0.8f})), kWhite);
       }},
      {"glyph_garage", 64, [](Canvas& c) { c.fill(truckSide(), kWhite); }},
      {"glyph_exit", 64, [](Canvas& c) { c.fill(door(), kWhite); }},
      {"glyph_radio", 64, [](Canvas& c) { c.fill(radio(), kWhite); }},
      {"glyph_wiper", 64, [](Canvas& c) { c.fill(wiper(), kWhite); }},
      {"glyph_lights", 64, [](Canvas& c) { c.fill(headlamp(), kWhite); }},
      {"glyph_star", 64, [](Canvas& c) { c.fill(star({0.5f, 0.53f}, 0.46f, 0.2f), kWhite); }},
      {"glyph_coin", 64, [](Canvas& c) {
         c.fill(subtract(circle({0.5f, 0.5f}, 0.44f), circle({0.5f, 0.5f}, 0.32f)), kWhite);
         c.fill(star({0.5f, 0.52f}, 0.22f, 0.1f), kWhite);
       }},
      {"app_icon", 256, [](Canvas& c) {
         c.fill(roundedBox({0.5f, 0.5f}, {0.47f, 0.47f}, 0.18f), vec4(0.93f, 0.55f, 0.12f, 1.f));
         c.fill(intersect(roundedBox({0.5f, 0.5f}, {0.47f, 0.47f}, 0.18f), roundedBox({0.5f, 0.86f}, {0.5f, 0.12f}, 0.f)),
                vec4(0.35f, 0.27f, 0.16f, 0.5f));
         c.fill(truckSide(), vec4(0.2f, 0.26f, 0.14f, 1.f));
       }},
      {"mines_ahead", 256, [](Canvas& c) { minesAhead(c); }},
  };
  return icons;
}

}  // namespace icons
