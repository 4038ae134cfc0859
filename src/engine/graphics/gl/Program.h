#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/graphics/gl/Objects.h"

namespace Torvane::Engine::Gl {

/// The texture units of the samplers with these names.
enum Unit { kTextureUnit, kNoiseUnit, kShadowUnit };

/// What a variant of a shader is compiled for. Each is a macro in its source.
enum Feature : unsigned {
    kSkinned = 1 << 0,
    kFourBones = 1 << 1,
    kFaceted = 1 << 2,
    kTextured = 1 << 3,
    kMasked = 1 << 4,
    kWater = 1 << 5,
    kShadows = 1 << 6,
    kDepthOnly = 1 << 7,
    kStars = 1 << 8,
};

/// The feature of lighting with up to `count` point lights. Their number is fixed in a shader, because an unrolled
/// loop is much cheaper in software.
unsigned PointLightFeature(int count);

class Program {
public:
    /// Throws the compiler's complaint.
    Program(std::string_view source, unsigned features);

    void Use() const { glUseProgram(program); }
    /// `name` must be a literal: it is remembered by its address.
    GLint Uniform(const char* name);
    void Set(const char* name, Vector4 value) { glUniform4fv(Uniform(name), 1, &value.x); }

private:
    Object<Kind::Program> program;
    std::vector<std::pair<const char*, GLint>> uniforms;
};

/// The variants of one shader, each compiled when it is first needed.
class Shader {
public:
    explicit Shader(std::string_view source) : source(source) {}

    Program& Use(unsigned features = 0);

private:
    std::string_view source;
    std::map<unsigned, Program> variants;
};

}  // namespace Torvane::Engine::Gl
