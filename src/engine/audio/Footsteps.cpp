/*
 * Plays footstep sounds matched to the ground: a ray cast down finds a Surface, its name picks a
 * list of clips, and the next clip in turn goes to the audio source. One step counter serves all
 * surfaces.
 */
#include "engine/audio/Footsteps.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"

namespace Torvane::Engine {
namespace {

constexpr float kProbeLift = 0.5f;
constexpr float kProbeLength = 2;
constexpr float kLoudness[] = {0.45f, 0.65f, 0.8f, 0.6f, 1, 1};  ///< By FootstepKind.

}  // namespace

void Footsteps::Describe(Fields<Footsteps>& fields) {
    fields("audioSource", &Footsteps::audioSource);
    fields("groundLayers", &Footsteps::groundLayers);
    fields("defaultClips", &Footsteps::defaultClips);
    fields("clipsBySurface", &Footsteps::clipsBySurface);
}

void Footsteps::Play(const Transform& at, float volume, FootstepKind kind) {
    if (!audioSource || !Audio::Current().HasDevice()) return;
    // Taken in turn: drawing from the random source would make a match depend on whether it is heard.
    const Clips& clips = ClipsAt(at.Position());
    // An empty list stays silent, and the check also keeps the remainder from dividing by zero.
    if (!clips.empty())
        audioSource->PlayOneShot(clips[++stepCount % clips.size()], volume * kLoudness[static_cast<int>(kind)]);
}

const Footsteps::Clips& Footsteps::ClipsAt(Vector3 position) const {
    // Starts 0.5 above the position, so ground level with it or slightly higher is still met, and
    // ends 1.5 below.
    const auto hit = Physics::Raycast(position + kUp * kProbeLift, kDown, kProbeLength, groundLayers);
    const Ref<Surface> surface = hit ? hit->GetGameObject().GetComponentInParent<Surface>() : nullptr;
    const auto found = surface ? clipsBySurface.find(surface->SurfaceName()) : clipsBySurface.end();
    return found == clipsBySurface.end() ? defaultClips : found->second;
}

}  // namespace Torvane::Engine
