#pragma once
// GlShaders: GLSL sources of the GL back end (private to GlResources.cpp). GLSL 3.30 core, kept to what
// GLSL ES 3.00 also has, so a "#version 300 es" header is all a phone build changes.

namespace platform::render::glshaders {

// The linear fog every fogged fragment shader shares; it stands where a shader has the line
// kFogMarker (Expand puts it there before compiling).
inline constexpr const char* kFogMarker = "#pragma fog\n";
inline constexpr const char* kFog = R"(uniform vec3 uFog;  // start, end, on (> 0.5)
uniform vec3 uFogColor;
vec3 Fogged(vec3 color, float dist) {
  if (uFog.z < 0.5) return color;
  return mix(color, uFogColor, clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0));
}
)";

// Scene meshes: Blinn-Phong sun + hemispheric ambient + emissive, PCF shadow lookups, linear fog.
// Built in variants (the defines put after the version line): TEXTURED samples the material's
// picture; SHADOWS (with SOFT for four lookups instead of one) darkens what the sun's shadow map
// hides; SPOTS adds the view's spot lights (diffuse, unshadowed); UNLIT shows the colour as it is. A software
// rasteriser runs both sides of every branch, so what a draw does not need is left out of its program rather than
// skipped at run time.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
uniform vec3 uToSun;
out vec4 vShadowPos;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  vColor = aColor;
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifdef SHADOWS
  // Push the lookup point off the surface, more on faces turned from the sun: removes acne without
  // the peter-panning a large depth bias gives.
  float slope = 1.0 - clamp(dot(vNormal, uToSun), 0.0, 1.0);
  vShadowPos = uLightViewProj * vec4(world.xyz + vNormal * uShadowNormalOffset * (0.5 + slope), 1.0);
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEyePos;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWS
in vec4 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec2 uShadowFade;

float SunVisibility() {
  // The sun's projection is orthographic: w is 1.
  vec3 p = vShadowPos.xyz * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#ifdef SOFT
  // Four compare lookups half a texel off centre; each is filtered over 2x2 texels, so together they
  // soften the edge over a 3x3 footprint at less than half the cost of nine.
  float lit = 0.0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      lit += texture(uShadowMap, vec3(p.xy + (vec2(float(x), float(y)) - 0.5) * uShadowTexel, p.z - 0.0005));
  return lit * 0.25;
#else
  // Hard: one lookup, filtered over 2x2 texels by the hardware.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0005));
#endif
}
#endif
#ifdef SPOTS
// Up to MAX_SPOTS cones (kMaxSpotLights); each: position, the unit axis it shines along, colour
// times intensity, and (cos of the outer angle, 1 / (cos inner - cos outer), 1 / range).
uniform int uSpotCount;
uniform vec3 uSpotPos[MAX_SPOTS];
uniform vec3 uSpotDir[MAX_SPOTS];
uniform vec3 uSpotColor[MAX_SPOTS];
uniform vec3 uSpotCone[MAX_SPOTS];

vec3 SpotLight(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 d = uSpotPos[i] - vWorldPos;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float edge = clamp((dot(-l, uSpotDir[i]) - uSpotCone[i].x) * uSpotCone[i].y, 0.0, 1.0);
    // Smooth at both ends: the pool fades into the dark over the cone's rim and towards its range.
    float reach = clamp(1.0 - dist * dist * uSpotCone[i].z * uSpotCone[i].z, 0.0, 1.0);
    float falloff = reach * reach;
    // The square root lifts light that grazes a surface (a road seen from a lamp at knee height),
    // which would otherwise go dark a few metres out.
    sum += uSpotColor[i] * (sqrt(max(dot(n, l), 0.0)) * edge * edge * (3.0 - 2.0 * edge) * falloff);
  }
  return sum;
}
#endif
#pragma fog
out vec4 fragColor;

void main() {
#ifdef TEXTURED
  vec4 albedo = uBaseColor * texture(uTexture, vUv) * vColor;
#else
  vec4 albedo = uBaseColor * vColor;
#endif
  vec3 color = albedo.rgb;
  vec3 toEye = uEyePos - vWorldPos;
  float dist = length(toEye);
#ifndef UNLIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, uToSun), 0.0);
  float sun = 1.0;
#ifdef SHADOWS
  float fade = clamp((uShadowFade.y - dist) / max(uShadowFade.y - uShadowFade.x, 1e-3), 0.0, 1.0);
  if (ndl > 0.0 && fade > 0.0) sun = 1.0 - uShadowStrength * fade * (1.0 - SunVisibility());
#endif
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 h = normalize(uToSun + toEye / max(dist, 1e-6));
  float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), uShininess) * uSpecular : 0.0;
  vec3 light = ambient + uSunColor * ndl * sun;
#ifdef SPOTS
  light += SpotLight(n);
#endif
  color = albedo.rgb * light + uSunColor * spec * sun;
#endif
  color += uEmissive;
  fragColor = vec4(Fogged(color, dist), albedo.a);
}
)";

// Shadow casters: depth only.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle covering the view, at the far plane.
inline constexpr const char* kFullScreenVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Sky gradient, the colour chosen by the world view ray's height. The ray from the near to the far
// plane is linear across the screen for either projection, so the corners' rays are interpolated and
// only normalised per pixel.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
  vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
out vec4 fragColor;
void main() {
  float y = normalize(vRay).y;
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.55)) : mix(uHorizon, uBelow, clamp(-y * 6.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

// What both anti-aliasing programs share; it stands where a shader has the line kFxaaMarker.
// FxaaFlat: the neighbourhood's contrast is too small to smooth. FxaaStep: the blend direction
// across an edge, scaled so its shorter side is about a texel, at most 8 texels, in texture units.
inline constexpr const char* kFxaaMarker = "#pragma fxaa\n";
inline constexpr const char* kFxaa = R"(bool FxaaFlat(float lumaMin, float lumaMax) {
  return lumaMax - lumaMin < max(0.0312, lumaMax * 0.125);
}
vec2 FxaaStep(vec2 dir, float lumaSum, vec2 texel) {
  float reduce = max(lumaSum * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  return clamp(dir * scale, vec2(-8.0), vec2(8.0)) * texel;
}
)";

// Anti-aliasing after the 3D views (FXAA): where the luma of a pixel's neighbourhood changes sharply,
// the colour is blended along the edge's direction; flat areas are passed through. A software
// rasteriser pays for every lookup on every pixel (it runs both sides of the early-out), so the
// neighbourhood is read in two gathers of the green channel (the usual stand-in for luma) around the
// pixel, and the blend in two filtered lookups along the edge: five reads a pixel instead of nine.
inline constexpr const char* kFxaaFragment = R"(#version 400 core
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
#pragma fxaa
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec3 rgbM = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
  // The 2x2 blocks below-left and above-right of the pixel (clamped at the frame's edge):
  // lo = (west, middle, south, south-west), hi = (north, north-east, east, middle).
  vec4 lo = textureGather(uScene, uv - 0.5 * uTexel, 1);
  vec4 hi = textureGather(uScene, uv + 0.5 * uTexel, 1);
  float lumaM = lo.y, lumaW = lo.x, lumaS = lo.z, lumaSW = lo.w;
  float lumaN = hi.x, lumaNE = hi.y, lumaE = hi.z;
  float lumaMin = min(lumaM, min(min(lumaN, lumaS), min(lumaE, lumaW)));
  float lumaMax = max(lumaM, max(max(lumaN, lumaS), max(lumaE, lumaW)));
  if (FxaaFlat(lumaMin, lumaMax)) {
    fragColor = vec4(rgbM, 1.0);
    return;
  }
  // Across the edge: from the vertical and horizontal differences, the diagonals weighing in.
  vec2 dir = vec2(-((2.0 * lumaN + lumaNE) - (2.0 * lumaS + lumaSW)), (2.0 * lumaW + lumaSW) - (2.0 * lumaE + lumaNE));
  dir = FxaaStep(dir, lumaN + lumaS + lumaE + lumaW, uTexel);
  vec3 rgbA = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  float lumaA = rgbA.g;
  fragColor = vec4((lumaA < lumaMin || lumaA > lumaMax) ? rgbM : rgbA, 1.0);
}
)";

// The same from nine plain reads, for a driver without gathers (before GLSL 4.00).
inline constexpr const char* kFxaaNineReadsFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
#pragma fxaa
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  const vec3 toLuma = vec3(0.299, 0.587, 0.114);
  // Unfiltered reads of the pixel and its diagonal neighbours (cheaper than filtered ones); the
  // texture's edge clamps them.
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 rgbM = texelFetch(uScene, p, 0).rgb;
  float lumaNW = dot(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb, toLuma);
  float lumaNE = dot(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb, toLuma);
  float lumaSW = dot(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb, toLuma);
  float lumaSE = dot(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb, toLuma);
  float lumaM = dot(rgbM, toLuma);
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  if (FxaaFlat(lumaMin, lumaMax)) {
    fragColor = vec4(rgbM, 1.0);
    return;
  }
  vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  dir = FxaaStep(dir, lumaNW + lumaNE + lumaSW + lumaSE, uTexel);
  vec3 rgbA = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 rgbB = rgbA * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
  float lumaB = dot(rgbB, toLuma);
  fragColor = vec4((lumaB < lumaMin || lumaB > lumaMax) ? rgbA : rgbB, 1.0);
}
)";

// Lines, billboards, particles: world-space unlit quads, texture * colour, fogged.
inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorldPos = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
inline constexpr const char* kEffectFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uEyePos;
#pragma fog
out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  if (c.a <= 0.003) discard;
  c.rgb = Fogged(c.rgb, distance(uEyePos, vWorldPos));
  fragColor = c;
}
)";

// UI: screen pixels (origin top-left, y down) to clip space; texture * vertex colour (a render
// texture's rows run bottom-up: uFlipV turns its uvs over).
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
uniform int uFlipV;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uFlipV != 0 ? vec2(aUv.x, 1.0 - aUv.y) : aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
// Panels, bars and shapes without a picture: the colour alone, no lookup of a white texel (about a
// tenth of the city's UI cost on a software rasteriser, where every lookup is paid per pixel).
inline constexpr const char* kUiColourFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace platform::render::glshaders
