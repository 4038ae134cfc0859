#pragma once

#include <map>

#include "engine/animation/Skeleton.h"
#include "engine/content/Model.h"

namespace Torvane::Engine {

/// A model's clip with its tracks matched by name to the bones of a skeleton. Tracks without a bone, and scale tracks,
/// are ignored. A phase runs from 0 at the clip's start to 1 at its end.
class BoundClip {
public:
    /// Throws when the model has no such clip.
    BoundClip(Asset<Model> source, std::string_view name, Skeleton& skeleton,
              const std::map<std::string, std::string>& retarget);

    /// Seconds; never 0.
    float Length() const { return length; }
    bool Loops() const { return clip->loop; }
    /// The parts of the bone that the clip has tracks for.
    PlacementParts Moves(int bone) const {
        if (bone >= std::ssize(tracks)) return {false, false};
        return {tracks[bone].position != nullptr, tracks[bone].rotation != nullptr};
    }
    /// The parts of the bone that Sample gives alike at every phase: those with no track or a track of one key.
    PlacementParts Holds(int bone) const {
        if (bone >= std::ssize(tracks)) return {true, true};
        const auto still = [](const ClipTrack* track) { return !track || track->times.size() <= 1; };
        return {still(tracks[bone].position), still(tracks[bone].rotation)};
    }
    /// What the clip has no track for, and the parts not meant, stay as in `beneath`.
    Placement Sample(int bone, float phase, const Placement& beneath, PlacementParts parts = {}) const;
    /// Appends the events from the one phase up to, but not including, the other.
    void CollectEvents(float from, float to, std::vector<std::string_view>& names) const;

private:
    struct Tracks {
        const ClipTrack* position = nullptr;
        const ClipTrack* rotation = nullptr;
        /// Where the last sample found itself among the keys, to start the next search from.
        std::uint32_t positionKey = 0;
        std::uint32_t rotationKey = 0;
    };

    Asset<Model> model;  ///< Keeps what the pointers point into.
    const AnimationClip* clip;
    float length;
    mutable std::vector<Tracks> tracks;  ///< By bone.
};

}  // namespace Torvane::Engine
