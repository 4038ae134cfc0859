/*
 * Keeps the GLSL of the renderer as raw strings. kCommon opens a program with the Frame block, the
 * VARYING macro and shared helpers, and one of the other five then supplies main for both stages,
 * with macros such as SKINNED, SHADOWS or TEXTURED cutting out the parts a variant does without.
 * MAX_LIGHTS must be defined ahead of kCommon, because the block sizes its arrays by it. Each
 * fragment stage writes colour already multiplied by alpha, so blending has to treat the source as
 * premultiplied.
 */
#include "engine/graphics/gl/Shaders.h"

namespace Torvane::Engine::Shaders {

// The block mirrors FrameUniforms.
const std::string_view kCommon = R"(
precision highp float;
#ifdef VERTEX
#define VARYING out
#else
#define VARYING in
out vec4 oColor;
#endif

layout(std140) uniform Frame {
    mat4 uViewProjection;
    mat4 uShadowMatrix;
    vec4 uEye;            // w: seconds
    vec4 uToSun;          // w: the width of a shadow texel in the world
    vec4 uSunColor;
    vec4 uAmbientAbove;
    vec4 uAmbientBelow;
    vec4 uFog;            // w: minus the density squared, for exp2
    vec4 uZenith;         // w: 1 to map tones, 0 to clip them
    vec4 uFogShown;       // The fog's colour as Display gives it
    vec4 uLightPosition[MAX_LIGHTS];  // From the eye; w: 1 / range squared
    vec4 uLightColor[MAX_LIGHTS];
};

// Linear light to what the display takes: a film-like curve, then a close fit of sRGB. FrameUniforms has a twin.
vec3 Display(vec3 light) {
    vec3 film = light * (1.35 * light + 0.22) / (light * (1.3 * light + 0.62) + 0.3);
    vec3 mapped = min(mix(light, film, uZenith.w), 1.0);
    return 1.138 * sqrt(mapped) - 0.138 * mapped;
}

float Visibility(vec3 fromEye) { return exp2(dot(fromEye, fromEye) * uFog.w); }

vec3 Ambient(vec3 normal) { return mix(uAmbientBelow.rgb, uAmbientAbove.rgb, normal.y * 0.5 + 0.5); }

vec2 ScreenCorner(int index) { return vec2(float(index & 1) * 4.0 - 1.0, float(index & 2) * 2.0 - 1.0); }
)";

const std::string_view kSurface = R"(
#ifdef FACETED
#define FACET flat
#else
#define FACET
#endif

#ifndef DEPTH_ONLY
VARYING vec3 vFromEye;
FACET VARYING vec4 vLit;
#ifdef SHADOWS
FACET VARYING vec3 vSunLit;
VARYING vec3 vShadow;
#endif
#ifdef POINT_LIGHTS
FACET VARYING vec3 vAlbedo;
FACET VARYING vec3 vNormal;
#endif
#ifdef FACETED
VARYING vec3 vPaint;
#endif
#ifdef TEXTURED
VARYING vec2 vUv;
#endif
#endif

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in mat3x4 aPlacement;
layout(location = 9) in vec4 aTint;

uniform vec4 uFinish;  // Glow, shine, and the texture's tiling.
#ifdef SKINNED
uniform mat3x4 uBones[MAX_BONES];
#endif

void main() {
#ifdef SKINNED
    ivec4 joints = ivec4(aJoints);
    mat3x4 placement = uBones[joints.x] * aWeights.x + uBones[joints.y] * aWeights.y;
#ifdef FOUR_BONES
    placement += uBones[joints.z] * aWeights.z + uBones[joints.w] * aWeights.w;
#endif
#else
    mat3x4 placement = aPlacement;
#endif
    vec3 position = vec4(aPosition, 1.0) * placement;
    gl_Position = uViewProjection * vec4(position, 1.0);

#ifndef DEPTH_ONLY
    vec3 normal = normalize(vec4(aNormal, 0.0) * placement);
    vec3 albedo = aColor.rgb * aColor.rgb * aTint.rgb;
    float alpha = aColor.a * aTint.a;
#ifdef FACETED
    // Paint blends across a triangle; its light is one for all of it, and the alpha says how much of that it takes.
    vPaint = albedo;
    albedo = vec3(aColor.a);
    alpha = 1.0;
#endif
    vFromEye = position - uEye.xyz;

    float facing = max(dot(normal, uToSun.xyz), 0.0);
    vec3 sunLit = albedo * facing;
    // Faces turned from the sun get a little of what it throws on the ground, so that no two walls look alike.
    float bounce = 1.0 + 0.16 * dot(normal.xz, vec2(0.8, -0.6));
    vec3 lit = albedo * (Ambient(normal) * bounce + uFinish.x);
    if (uFinish.y > 0.0) {
        vec3 mirrored = reflect(normalize(vFromEye), normal);
        float glint = max(dot(mirrored, uToSun.xyz), 0.0);
        glint *= glint;
        glint *= glint;
        vec3 sheen = uFinish.y * (albedo * 0.6 + 0.04);
        sunLit += sheen * glint * glint * min(facing * 4.0, 1.0);
        lit += sheen * Ambient(mirrored) * (0.6 + 0.4 * mirrored.y);
    }
    sunLit *= uSunColor.rgb;

#ifdef SHADOWS
    vSunLit = sunLit;
    vShadow = (uShadowMatrix * vec4(position + normal * uToSun.w * 1.5, 1.0)).xyz * 0.5 + 0.5;
#else
    lit += sunLit;
#endif
    vLit = vec4(lit, alpha);
#ifdef POINT_LIGHTS
    vAlbedo = albedo;
    vNormal = normal;
#endif
#ifdef TEXTURED
    vUv = aUv * uFinish.zw;
#endif
#endif
}

#elif defined(DEPTH_ONLY)
void main() {}

#else
uniform sampler2D uTexture;
uniform sampler2D uNoise;
uniform highp sampler2DShadow uShadowMap;

#ifdef WATER
vec4 Water(vec4 body) {
    vec2 place = (vFromEye + uEye.xyz).xz;
    float swell = texture(uNoise, place * 0.012 + uEye.w * 0.004).r;
    float chop = texture(uNoise, place.yx * 0.031 - uEye.w * 0.009).r;
    vec3 toward = normalize(vFromEye);
    float near = 1.0 / (1.0 + dot(vFromEye, vFromEye) * 2e-5);
    vec2 tilt = floor(vec2(swell, chop) * 12.0 - 5.5) * 0.035 * near;
    vec3 mirrored = reflect(toward, normalize(vec3(tilt.x, 1.0, tilt.y)));
    float grazing = 1.0 - abs(mirrored.y);
    grazing *= grazing * grazing;
    float glint = smoothstep(0.985, 0.998, dot(mirrored, uToSun.xyz));
    vec3 sky = mix(uZenith.rgb, uFog.rgb, grazing);
    vec3 light = mix(body.rgb * (1.0 + tilt.x * 2.0), sky, 0.06 + grazing * 0.5) + uSunColor.rgb * glint * 0.7;
    return vec4(light, mix(body.a, 1.0, grazing));
}
#endif

void main() {
    vec4 color = vLit;
#ifdef SHADOWS
    vec2 rim = abs(vShadow.xy * 2.0 - 1.0);
    float beyond = clamp(max(rim.x, rim.y) * 8.0 - 7.0, 0.0, 1.0);
    color.rgb += vSunLit * max(texture(uShadowMap, vShadow), beyond);
#endif
#ifdef POINT_LIGHTS
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vFromEye;
        float squared = dot(toLight, toLight) + 1e-3;
        float reach = max(1.0 - squared * uLightPosition[i].w, 0.0);
        float facing = max(dot(vNormal, toLight) * inversesqrt(squared) * 0.8 + 0.2, 0.0);
        lamps += uLightColor[i].rgb * (reach * reach * facing);
    }
    color.rgb += vAlbedo * lamps;
#endif
#ifdef FACETED
    color.rgb *= vPaint;
#endif
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    color *= vec4(texel.rgb * texel.rgb, texel.a);
#endif
#ifdef WATER
    color = Water(color);
#endif
    // Mixed as the eye sees them: in linear light a trace of the bright fog would wash out every dark tone.
    oColor = vec4(mix(uFogShown.rgb, Display(color.rgb), Visibility(vFromEye)) * color.a, color.a);
}
#endif
)";

// ScreenCorner turns vertices 0, 1 and 2 into (-1, -1), (3, -1) and (-1, 3), one triangle that
// covers the screen without any vertex buffer; z equal to w puts it on the far plane. Horizon
// colour falls off with the fourth power: at height 0.5 about 6% is left. The disc is added before
// the clouds, which can therefore hide it, and the halo after them, so it shines through. Adding
// 0.25 to the height keeps the cloud division finite at the horizon, where cover fades to nothing.
// Only cells whose chance exceeds 13/14 hold a star.
const std::string_view kSky = R"(
VARYING vec3 vDirection;

#ifdef VERTEX
uniform mat3 uRays;

void main() {
    vec2 corner = ScreenCorner(gl_VertexID);
    vDirection = uRays * vec3(corner, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}

#else
uniform sampler2D uNoise;
uniform vec4 uHorizon;     // w: how much of the sky the fog hides
uniform vec4 uDisc;        // Towards the sun or the moon; w: the brightness of the stars
uniform vec4 uDiscColor;
uniform vec4 uCloudLit;    // w: the noise value at which a cloud begins
uniform vec4 uCloudShade;

#ifdef STARS
float Stars(vec3 direction) {
    vec3 place = direction * 90.0;
    vec3 seed = fract(floor(place) * vec3(0.1031, 0.1030, 0.0973));
    seed += dot(seed, seed.yzx + 33.33);
    float chance = fract((seed.x + seed.y) * seed.z);
    return max(chance * 14.0 - 13.0, 0.0) * max(1.0 - length(fract(place) - 0.5) * 4.5, 0.0) * 3.0;
}
#endif

void main() {
    vec3 direction = normalize(vDirection);
    float height = max(direction.y, 0.0);
    float low = 1.0 - height;
    low *= low;
    vec3 light = mix(uZenith.rgb, uHorizon.rgb, low * low);

    float offDisc = 1.0 - dot(direction, uDisc.xyz);
    vec3 halo = uDiscColor.rgb * (0.0016 / (offDisc + 0.004) + 0.022 / (offDisc + 0.18));
    light += uDiscColor.rgb * clamp((0.0006 - offDisc) * 16000.0, 0.0, 1.0) * 8.0;
#ifdef STARS
    light += Stars(direction) * uDisc.w * height;
#endif

    // The clouds lie on a sagging ceiling. A second look at it, towards the sun, tells their lit side.
    vec2 place = direction.xz / (height + 0.25) * 0.24 + uEye.w * vec2(0.0011, 0.0004);
    float density = texture(uNoise, place).r;
    float ahead = texture(uNoise, place + uDisc.xz * 0.008 - direction.xz * 0.006).r;
    float cover = clamp((density - uCloudLit.w) * 32.0, 0.0, 1.0);
    float exposure = (density - ahead) * 6.0 + 0.9 - (density - uCloudLit.w) * 4.0;
    float sunlit = clamp(exposure * 9.0 - 4.6, 0.0, 0.55) + clamp(exposure * 0.45, 0.0, 0.45);
    light = mix(light, mix(uCloudShade.rgb, uCloudLit.rgb, sunlit), cover * min(height * 6.0, 0.95)) + halo;

    float haze = max(1.0 - height * 14.0, 0.0);
    oColor = vec4(Display(mix(light, uFog.rgb, max(haze * haze, uHorizon.w * (1.0 - height * 0.25)))), 1.0);
}
#endif
)";

// aGlow moves a sprite through three looks. At 0 its paint is lit and mapped by Display; at 0.5 it
// shows aColor as given, unlit; from there to 1 the output alpha sinks to 0 while the colour
// stays, which turns premultiplied blending into pure addition. At 0.75 additive is 0.5, and vCore
// adds up to 0.35 of white. Coverage is cubed for that, so it gathers in the middle: 0.5 leaves
// 0.125. Fog thins the alpha instead of tinting the colour. The texture's red channel is the
// coverage.
const std::string_view kSprite = R"(
VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING float vCore;

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlow;

void main() {
    vec3 light = Ambient(vec3(0.0, 0.6, 0.0)) + uSunColor.rgb * 0.35;
    vec3 color = mix(Display(aColor.rgb * aColor.rgb * light), aColor.rgb, min(aGlow * 2.0, 1.0));
    float alpha = aColor.a * Visibility(aPosition - uEye.xyz);
    float additive = max(aGlow * 2.0 - 1.0, 0.0);
    vColor = vec4(color, 1.0 - additive) * alpha;
    vCore = additive * alpha * 0.7;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}

#else
uniform sampler2D uTexture;

void main() {
    float coverage = texture(uTexture, vUv).r;
    oColor = vColor * coverage;
    oColor.rgb += vCore * coverage * coverage * coverage;
}
#endif
)";

// The tint grows with the squared distance from the centre, measured in screen halves, so it
// follows the window's shape. With an intensity of 0.4 and a smoothness of 0.2 the exponent is 1:
// the middle of a side has an offset of 0.6 and an alpha of 0.36, a corner 0.72. The floor of 1e-4
// is needed because strong settings push the base below zero, where pow is undefined. Colour and
// alpha are scaled together to stay premultiplied.
const std::string_view kVignette = R"(
VARYING vec2 vPlace;

#ifdef VERTEX
void main() {
    vPlace = ScreenCorner(gl_VertexID);
    gl_Position = vec4(vPlace, 0.0, 1.0);
}

#else
uniform vec4 uColor;
uniform vec4 uShape;  // Intensity and smoothness.

void main() {
    vec2 offset = vPlace * uShape.x * 1.5;
    float alpha = 1.0 - pow(max(1.0 - dot(offset, offset), 1e-4), uShape.y * 5.0);
    oColor = vec4(uColor.rgb * 0.55, 1.0) * alpha * uColor.a;
}
#endif
)";

// uScreen scales and then shifts positions into clip space: with (0.0025, -0.005, -1, 1) the point
// (400, 200) lands in the centre. Colours are multiplied by alpha at the vertices, so they
// interpolate as premultiplied values. A TEXTURED picture multiplies all four channels and must
// hold premultiplied colour itself, whereas MASKED takes red as coverage for all four. TEXTURED
// wins if both are defined. Nothing passes through Display here, so colours are taken as final
// display values.
const std::string_view kOverlay = R"(
VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreen;

void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPosition * uScreen.xy + uScreen.zw, 0.0, 1.0);
}

#else
uniform sampler2D uTexture;

void main() {
#if defined(TEXTURED)
    oColor = vColor * texture(uTexture, vUv);
#elif defined(MASKED)
    oColor = vColor * texture(uTexture, vUv).r;
#else
    oColor = vColor;
#endif
}
#endif
)";

}  // namespace Torvane::Engine::Shaders
