#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BoundClip.h"

namespace Torvane::Engine {

/// One layer of a controller as it plays on one skeleton.
class AnimatorLayer {
public:
    /// What the layers of an animator share. It outlives them.
    struct Context {
        const AnimatorController& controller;
        Asset<Model> model;
        Skeleton skeleton;
        std::vector<float> parameters;
        std::vector<std::string_view> events;  ///< Passed, and not raised yet.
    };

    AnimatorLayer(const AnimatorController::Layer& definition, Context& context);

    /// False when the layer has no such state.
    bool Play(std::string_view name);
    void Reset();
    void Advance(float seconds);
    /// What the placement that Apply gives the parts of a bone meant depends on, besides what lies beneath.
    enum class Dependence {
        Voices,  ///< Only the voices and their states, as the parts come through as they lie beneath.
        Inputs,  ///< What the revision counts, and not the phases.
        Phases,  ///< The phases as well.
    };

    /// The bone's local placement with this layer laid over what those beneath made of it. Only the parts meant are
    /// worked out; the others are left as they come.
    Placement Apply(int bone, const Placement& beneath, PlacementParts parts, Dependence& dependence) const;
    /// The parts of the bone that Apply makes the same whatever lies beneath, so that the layers beneath need not work
    /// them out.
    PlacementParts Hides(int bone) const {
        return weight >= 1 ? HidesAtFullWeight(bone) : PlacementParts{false, false};
    }
    /// Counts the changes to what Apply and Hides make of a bone, other than the phases moving on: the weight, the
    /// voices, their presences and the blends of their states. Of the voices only: the changes to the voices and
    /// their states, and each weight or presence that is no finite number.
    std::uint64_t Revision(bool ofTheVoicesOnly = false) const { return revisions[ofTheVoicesOnly ? 1 : 0]; }

    std::string_view CurrentName() const;
    float CurrentLength() const;

    float Weight() const { return weight; }
    void SetWeight(float value);

private:
    static constexpr int kNoState = -1;

    /// A state's condition: the values from where the one before ends up to `end` in `conditionValues` all hold.
    struct Condition {
        int state;
        std::uint32_t end;
    };
    /// A parameter and the value that it must have.
    struct ConditionValue {
        std::uint32_t parameter;
        float value;
    };

    /// The clips of a state, which run in step with each other.
    struct Motion {
        std::vector<BoundClip> clips;
        std::vector<float> weights;  ///< They add up to 1.
        std::size_t blendX = 0;
        std::size_t blendY = 0;
        /// The values of the two parameters that the weights were worked out for.
        std::optional<Vector2> weighedAt;
        bool finite = true;  ///< Whether the weights are all finite numbers.
        /// Follow from the weights, and are worked out when they change, so that a frame need not read every clip.
        float length = INFINITY;
        std::size_t strongest = 0;
        /// By bone, the parts that any clip has a track for, and those that every clip holds still. Bones bound
        /// later have no tracks here.
        std::vector<std::pair<PlacementParts, PlacementParts>> tracks;
    };

    /// A state that is playing, or fading out under the next.
    struct Voice {
        int state = kNoState;
        float phase = 0;  ///< 0..1.
        float presence = 1;
        bool mustFinish = false;
    };

    int Find(std::string_view name) const;
    int ChooseState() const;
    void Enter(Voice voice);
    Motion Bind(const AnimatorController::State& state) const;
    void UpdateWeights(int state);
    /// Works out what follows from the motion's weights.
    static void Weighed(Motion& motion);
    void Changed() { ++revisions[0]; }
    void VoicesChanged() {
        ++revisions[1];
        Changed();
    }
    float Length(int state) const { return motions[state].length; }
    void Advance(Voice& voice, float seconds, bool raisesEvents);
    /// Whether the mask lets the layer move the bone.
    bool Covers(int bone) const {
        if (maskRoots.empty()) return true;
        return bone < std::ssize(masked) ? masked[bone] : Mask(bone);
    }
    /// Covers for a bone that it has not been asked about.
    bool Mask(int bone) const;
    /// For a bone that the mask lets the layer move.
    Dependence DependenceOf(int bone, PlacementParts parts, Vector3 beneath) const;
    Placement Sample(const Voice& voice, int bone, const Placement& beneath, PlacementParts parts) const;
    PlacementParts HidesAtFullWeight(int bone) const;

    const AnimatorController::Layer& definition;
    Context& context;
    float weight;
    std::array<std::uint64_t, 2> revisions{1, 1};
    int defaultState;
    /// In the states' order. They lie in one list, since every frame reads them all.
    std::vector<Condition> conditions;
    std::vector<ConditionValue> conditionValues;
    std::vector<int> maskRoots;
    mutable std::vector<bool> masked;  ///< By bone, as far as Covers has been asked.
    std::vector<Motion> motions;       ///< By state; bound when first played, which may load a model.
    std::vector<Voice> voices;         ///< The current one is last.
};

}  // namespace Torvane::Engine
