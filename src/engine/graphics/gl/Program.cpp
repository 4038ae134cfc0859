/*
 * Puts together, compiles and links the variants of a shader. A set of feature bits becomes
 * defines ahead of one source that serves both stages, and Shader keeps each finished Program
 * under its bits. The bits from kLightCountShift up hold a number of point lights rather than
 * flags, so it can be or-ed with the rest.
 */
#include "engine/graphics/gl/Program.h"

#include <string>

#include "engine/base/Error.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/gl/Shaders.h"

namespace Torvane::Engine::Gl {
namespace {

constexpr std::pair<Feature, const char*> kMacros[] = {
    {kSkinned, "SKINNED"},   {kFourBones, "FOUR_BONES"}, {kFaceted, "FACETED"},
    {kTextured, "TEXTURED"}, {kMasked, "MASKED"},        {kWater, "WATER"},
    {kShadows, "SHADOWS"},   {kDepthOnly, "DEPTH_ONLY"}, {kStars, "STARS"},
};
constexpr int kLightCountShift = 16;
/// Every variant costs a stutter when it is first used, so there are few.
constexpr int kLightCounts[] = {0, 2, 6, kMaxPointLights};

std::string Preamble(GLenum stage, unsigned features) {
    // GLSL allows no code before the version, so it has to head the text.
    std::string text = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
    text += fmt::format("#define MAX_LIGHTS {}\n#define MAX_BONES {}\n", kMaxPointLights, kMaxBones);
    if (stage == GL_VERTEX_SHADER) text += "#define VERTEX\n";
    for (const auto& [feature, macro] : kMacros)
        if (features & feature) text += fmt::format("#define {}\n", macro);
    // Without lights the macro stays undefined instead of being 0.
    if (const unsigned lights = features >> kLightCountShift) text += fmt::format("#define POINT_LIGHTS {}\n", lights);
    return text;
}

void Attach(GLuint program, GLenum stage, std::string_view source, unsigned features) {
    const std::string text = Preamble(stage, features).append(Shaders::kCommon).append(source);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    char complaint[1024] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, sizeof complaint, nullptr, complaint);
    glAttachShader(program, shader);
    // An attached shader lives on until its program lets go of it, so the name can be given up
    // here, before a failure throws.
    glDeleteShader(shader);
    if (!compiled) Fail("a shader does not compile: {}", complaint);
}

}  // namespace

// Rounds up to the next step: 3 lights give 6, hence 6 << 16. The count must not exceed
// kMaxPointLights, past which there is no step to find.
unsigned PointLightFeature(int count) { return *std::ranges::lower_bound(kLightCounts, count) << kLightCountShift; }

Program::Program(std::string_view source, unsigned features) {
    Attach(program, GL_VERTEX_SHADER, source, features);
    Attach(program, GL_FRAGMENT_SHADER, source, features);
    glLinkProgram(program);
    GLint linked = 0;
    char complaint[1024] = "";
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(program, sizeof complaint, nullptr, complaint);
    if (!linked) Fail("a shader does not link: {}", complaint);

    // Uniforms are set on the program in use, and it keeps these three from then on.
    Use();
    glUniform1i(Uniform("uTexture"), kTextureUnit);
    glUniform1i(Uniform("uNoise"), kNoiseUnit);
    glUniform1i(Uniform("uShadowMap"), kShadowUnit);
}

GLint Program::Uniform(const char* name) {
    // Compares addresses, not letters. A name that the shader lacks is remembered as -1, which
    // OpenGL ignores when it is set.
    for (const auto& [known, location] : uniforms)
        if (known == name) return location;
    return uniforms.emplace_back(name, glGetUniformLocation(program, name)).second;
}

Program& Shader::Use(unsigned features) {
    // Compiles only when the bits are new. Entries of a map do not move, so the reference stays
    // valid while other variants are added.
    Program& program = variants.try_emplace(features, source, features).first->second;
    program.Use();
    return program;
}

}  // namespace Torvane::Engine::Gl
