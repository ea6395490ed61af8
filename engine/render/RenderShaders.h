#pragma once
// GLSL 3.30 sources of the renderer's programs. Positions stay in the game's space; only the
// projection matrices map it to GL's clip space.
namespace engine::shaders {

// Light and fog are worked out per vertex (our meshes are low-poly, and software GL pays for
// every per-pixel instruction); only the shadow is looked up per pixel.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uViewProj, uLightViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uSunDirection, uSunColor, uAmbient, uCameraPosition;
uniform vec2 uFogRange;
out vec2 vUv;
out vec4 vBase;
out vec3 vAmbient;
out vec3 vSun;
out float vFacing;
out float vFog;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vFacing = max(dot(n, -uSunDirection), 0.0);
  vAmbient = uAmbient * (0.75 + 0.25 * n.y);
  vSun = uSunColor * vFacing;
  vBase = uColor * aColor;
  vUv = aUv;
  float fog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
  vFog = fog * fog;
  vShadow = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vBase;
in vec3 vAmbient;
in vec3 vSun;
in float vFacing;
in float vFog;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec2 uTextureScale;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform vec3 uFogColor;
out vec4 fragColor;
float lit() {
  if (uShadows == 0 || vFacing <= 0.0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Surfaces turned from the sun need more depth bias, or they shadow themselves in stripes.
  float bias = 0.0004 + 0.0016 * (1.0 - vFacing);
  // One lookup: linear filtering of the depth comparison already softens the edge over a texel.
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
}
void main() {
  vec4 base = vBase;
  if (uTextured != 0) base *= texture(uTexture, vUv * uTextureScale);
  vec3 color = base.rgb * (vAmbient + vSun * lit());
  fragColor = vec4(mix(color, uFogColor, vFog), base.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel, uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A triangle over the whole screen at the far plane, drawn after the scene so only the pixels
// nothing covers shade the sky; each looks up its view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vNdc = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition, uHorizon, uZenith;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 ray = normalize(far.xyz / far.w - uCameraPosition);
  float up = ray.y;
  vec3 color = up > 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.6)) : uHorizon * (1.0 + up * 0.3);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::shaders
