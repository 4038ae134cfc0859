#pragma once

#include <map>

#include "engine/content/Asset.h"
#include "engine/scene/Fields.h"

namespace Torvane::Engine {

struct Model;

/// A data asset that says which clips an Animator plays, and when.
class AnimatorController final : public DataAsset {
public:
    static constexpr float kDefaultFade = 0.15f;

    /// A clip of a blend, and the values of the two parameters at which it plays alone: the origin or a direction.
    struct BlendPoint {
        static void Describe(Fields<BlendPoint>& fields);

        std::string clip;
        Vector2 at{};
    };

    struct State {
        static void Describe(Fields<State>& fields);

        std::string name;
        Asset<Model> model;  ///< Where its clips are, if not in the animator's model.
        std::string clip;    ///< If not named as the state is.
        std::vector<BlendPoint> blend;
        std::string blendX;
        std::string blendY;
        /// The values that parameters must have. A layer is in the first of its states whose values all hold.
        std::map<std::string, int> when;
        float fade = kDefaultFade;  ///< Seconds over which it replaces the state before it.
    };

    struct Layer {
        static void Describe(Fields<Layer>& fields);

        std::string name;
        std::vector<std::string> mask;  ///< It moves only these bones and what hangs from them; all when empty.
        float weight = 1;
        /// For when no state's values hold. Without one, the layers beneath show.
        std::string defaultState;
        std::vector<State> states;
    };

    static void Describe(Fields<AnimatorController>& fields);

    /// Throws for an unknown name.
    std::size_t FindParameter(std::string_view name) const;

    std::vector<std::string> parameters;
    std::vector<Layer> layers;  ///< Each overrides those before it.
    /// The objects that play the part of a clip's nodes, where they are named differently.
    std::map<std::string, std::string> retarget;
    /// Whether what no playing clip moves returns to its rest pose. If not, it is left to whoever else moves it.
    bool writeDefaults = true;
};

}  // namespace Torvane::Engine
