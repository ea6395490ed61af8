#pragma once
// GLSL 3.30 sources of the renderer's programs, without their #version line (the renderer puts
// it first, with the variant's defines after it). Positions stay in the game's space; only the
// projection matrices map it to GL's clip space.
namespace engine::shaders {

// Light and fog are worked out per vertex (our meshes are low-poly, and software GL pays for
// every per-pixel instruction and every varying): each vertex carries its colour in full sun and
// in the sun's shadow, and a pixel only picks between the two by its shadow-map lookup. Defined
// TEXTURED, the material's texture multiplies in and the fog is added per pixel after it.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uViewProj, uLightViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uSunDirection, uSunColor, uAmbient, uCameraPosition, uFogColor;
uniform vec2 uFogRange;
uniform float uGlow;  // 1: unlit light of its own, fading only half into the haze
uniform vec4 uFlash;  // the brightest point light: position, range
uniform vec3 uFlashColor;
out vec3 vSunlit;
out vec3 vShaded;
out float vAlpha;
out vec3 vShadow;
#ifdef TEXTURED
uniform vec2 uTextureScale;
out vec2 vUv;
out float vFog;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  float facing = max(dot(n, -uSunDirection), 0.0);
  vec4 base = uColor * aColor;
  vec3 shaded = base.rgb * uAmbient * (0.75 + 0.25 * n.y);
  vec3 sunlit = shaded + base.rgb * uSunColor * facing;
  // A point light lights what faces it, and a little of what does not (it is never far).
  vec3 toFlash = uFlash.xyz - world.xyz;
  float reach = max(1.0 - length(toFlash) / uFlash.w, 0.0);
  vec3 flash = base.rgb * uFlashColor * (reach * reach * max(dot(n, normalize(toFlash + vec3(0.0, 1e-3, 0.0))), 0.3));
  shaded += flash;
  sunlit += flash;
  float fog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
  fog *= fog;
#ifdef TEXTURED
  vUv = aUv * uTextureScale;
  vFog = fog;
#else
  shaded = mix(shaded, uFogColor, fog);
  sunlit = mix(sunlit, uFogColor, fog);
#endif
  if (uGlow > 0.5) shaded = sunlit = base.rgb * (1.0 - 0.5 * fog);
  vShaded = shaded;
  vSunlit = sunlit;
  vAlpha = base.a;
  // The sun's projection is orthographic, so w is 1. Surfaces turned from the sun need more depth
  // bias, or they shadow themselves in stripes.
  vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;
  vShadow.z -= 0.0004 + 0.0016 * (1.0 - facing);
  gl_Position = uViewProj * world;
}
)";

// Defined SHADOWED, one shadow lookup a pixel: linear filtering of the depth comparison softens
// the edge over a texel, and outside the map its border reads as lit. Without it, full sun.
inline constexpr const char* kLitFragment = R"(
in vec3 vSunlit;
in vec3 vShaded;
in float vAlpha;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
#endif
void main() {
#if defined(SHADOWED) && defined(GL_ES)
  bool inMap = all(greaterThanEqual(vShadow.xy, vec2(0.0))) && all(lessThanEqual(vShadow.xy, vec2(1.0)));
  vec3 color = inMap ? mix(vShaded, vSunlit, texture(uShadowMap, vShadow)) : vSunlit;
#elif defined(SHADOWED)
  vec3 color = mix(vShaded, vSunlit, texture(uShadowMap, vShadow));
#else
  vec3 color = vSunlit;
#endif
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
  fragColor = vec4(mix(color * t.rgb, uFogColor, vFog), vAlpha * t.a);
#else
  fragColor = vec4(color, vAlpha);
#endif
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel, uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A dome of view directions around the camera, pinned to the far plane and drawn first; its
// colours, haze at the horizon to zenith and the glow round the sun, are worked out per vertex.
// After it, the sun's disc (w >= 0: the sun colour's share), in the sun's frame, scaled to its size.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec4 aDirection;
uniform mat4 uViewProj;
uniform mat3 uSunFrame;
uniform vec3 uCameraPosition, uHorizon, uAboveHaze, uZenith, uSunColor, uSunDirection;
uniform vec4 uSunShape;  // disc radius (tan), haze height (sin), a sun at all, glow
out vec3 vColor;
vec3 sky(vec3 d) {
  float up = max(d.y, 0.0);
  vec3 c = mix(uHorizon, mix(uAboveHaze, uZenith, pow(up, 0.6)), smoothstep(0.0, uSunShape.y, up));
  return mix(c, uSunColor, uSunShape.w * uSunShape.z * pow(max(dot(d, uSunDirection), 0.0), 6.0));
}
void main() {
  vec3 d = aDirection.xyz;
  if (aDirection.w < 0.0) {
    vColor = sky(d);
  } else {
    d = normalize(uSunFrame * vec3(aDirection.xy * uSunShape.x, 1.0));
    vColor = mix(sky(d), mix(uSunColor, vec3(1.0), 0.5), aDirection.w * uSunShape.z);
  }
  gl_Position = (uViewProj * vec4(uCameraPosition + d, 1.0)).xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Particles: camera-facing quads whose corners the CPU has placed and coloured (fog included).
// Defined TEXTURED, one texture lookup a pixel tints the system's picture; without, a soft disc
// worked out in place, which software GL draws about twice as fast. Pixels that would add nothing
// are dropped before blending.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  if (c.a < 0.004) discard;
  fragColor = c;
}
#else
void main() {
  vec2 d = vUv * 2.0 - 1.0;
  float r = 1.0 - dot(d, d);
  if (r <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * r * r);
}
#endif
)";

// The benchmark's yardstick: the same triangles through the plainest lit program there is, a
// sun and ambient light per vertex, no texture, shadow, fog or blending.
inline constexpr const char* kReferenceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uSunDirection;
out vec3 vColor;
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vColor = aColor.rgb * (0.45 + 0.8 * max(dot(n, -uSunDirection), 0.0));
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";
inline constexpr const char* kReferenceFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

}  // namespace engine::shaders
