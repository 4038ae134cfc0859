#pragma once

#include "engine/audio/AudioSource.h"

namespace Torvane::Engine {

enum class FootstepKind { Walk, Run, Sprint, Jump, Land, Custom };

/// Implemented by a component that tells what its object, and those below it, are made of.
class Surface {
public:
    virtual std::string_view SurfaceName() const = 0;

protected:
    ~Surface() = default;
};

/// Plays a step that suits the ground.
class Footsteps final : public Component {
public:
    static void Describe(Fields<Footsteps>& fields);

    void Play(const Transform& at, float volume = 1, FootstepKind kind = FootstepKind::Walk);

private:
    using Clips = std::vector<Asset<AudioClip>>;

    const Clips& ClipsAt(Vector3 position) const;

    Ref<AudioSource> audioSource;
    LayerMask groundLayers;
    Clips defaultClips;
    StringMap<Clips> clipsBySurface;
    std::size_t stepCount = 0;
};

}  // namespace Torvane::Engine
