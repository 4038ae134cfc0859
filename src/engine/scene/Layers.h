#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Torvane::Engine {

inline constexpr int kLayerCount = 32;

/// A set of layers. Authored as a list of their names.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    /// Throws for a name that no layer has.
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

inline constexpr LayerMask kAllLayers{~0u};

/// The names of a runtime's layers. Mounting content defines those of "Settings/Layers".
class Layers {
public:
    static Layers& Current();

    void Define(int layer, std::string name);
    /// Throws for a name that no layer has.
    int Find(std::string_view name) const;
    const std::string& NameOf(int layer) const { return names.at(layer); }

private:
    std::array<std::string, kLayerCount> names{"Default"};
};

}  // namespace Torvane::Engine
