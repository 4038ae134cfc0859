/*
 * Ties one clip of a model to a skeleton and samples it bone by bone. The constructor matches
 * tracks to bones and keeps pointers into the model's data; Sample turns a phase into seconds,
 * finds the keys on either side and blends them. Each track remembers where its last search ended,
 * so Sample writes to the object although it is const, and one clip must not be sampled from two
 * threads at once.
 */
#include "engine/animation/BoundClip.h"

namespace Torvane::Engine {
namespace {

// Keeps divisions by the length finite, here and in the layer.
constexpr float kShortestClip = 1e-3f;

struct KeyPair {
    Vector4 before{};
    Vector4 after{};
    float t;
};

/// The first key after `time`. `hint` is where the search ended last time: a clip plays forward, so the answer is
/// nearly always that key or the one after it.
std::size_t KeyAfter(const std::vector<float>& times, float time, std::uint32_t& hint) {
    const std::size_t count = times.size();
    // For keys at 0, 1 and 2, a time of 1 gives 2, and a time of 2 or later gives 3, the count.
    const auto isNext = [&](std::size_t key) {
        return key <= count && (key == 0 || times[key - 1] <= time) && (key == count || time < times[key]);
    };
    if (isNext(hint)) return hint;
    ++hint;
    if (!isNext(hint)) hint = static_cast<std::uint32_t>(std::ranges::upper_bound(times, time) - times.begin());
    return hint;
}

KeyPair KeysAround(const ClipTrack& track, float time, std::uint32_t& hint) {
    const std::size_t next = KeyAfter(track.times, time, hint);
    // Before the first key and after the last, both sides are the same key. The track must have a
    // key, or size() - 1 would wrap; the constructor skips empty ones.
    const std::size_t before = next > 0 ? next - 1 : 0;
    const std::size_t after = std::min(next, track.times.size() - 1);
    return {track.values[before], track.values[after], InverseLerp(track.times[before], track.times[after], time)};
}

// Keys store w last, while the constructor takes it first.
Quaternion AsRotation(Vector4 value) { return {value.w, value.x, value.y, value.z}; }

const AnimationClip& FindClip(const Asset<Model>& model, std::string_view name) {
    const auto found = std::ranges::find(model->clips, name, &AnimationClip::name);
    if (found == model->clips.end()) Fail("model \"{}\" has no clip \"{}\"", model.Key(), name);
    return *found;
}

}  // namespace

// The clip is looked up in `model`, as `source` has been moved from by then; `model` must
// therefore stay declared first.
BoundClip::BoundClip(Asset<Model> source, std::string_view name, Skeleton& skeleton,
                     const std::map<std::string, std::string>& retarget)
    : model(std::move(source)), clip(&FindClip(model, name)), length(std::max(clip->length, kShortestClip)) {
    for (const ClipTrack& track : clip->tracks) {
        if (track.times.empty() || track.property == ClipTrack::Property::Scale) continue;
        const std::string& node = model->nodes[track.node].name;
        const auto renamed = retarget.find(node);
        const int bone = skeleton.Bind(renamed == retarget.end() ? node : renamed->second);
        if (bone == Pose::kNoBone) continue;
        // The list reaches only to the highest bone bound, so readers must check the index.
        if (bone >= std::ssize(tracks)) tracks.resize(bone + 1);
        (track.property == ClipTrack::Property::Position ? tracks[bone].position : tracks[bone].rotation) = &track;
    }
}

Placement BoundClip::Sample(int bone, float phase, const Placement& beneath, PlacementParts parts) const {
    if (bone >= std::ssize(tracks)) return beneath;
    Placement sample = beneath;
    Tracks& bound = tracks[bone];
    if (const ClipTrack* track = parts.position ? bound.position : nullptr) {
        const auto [before, after, t] = KeysAround(*track, phase * length, bound.positionKey);
        sample.position = Lerp(Vector3(before), Vector3(after), t);
    }
    if (const ClipTrack* track = parts.rotation ? bound.rotation : nullptr) {
        const auto [before, after, t] = KeysAround(*track, phase * length, bound.rotationKey);
        sample.rotation = Lerp(AsRotation(before), AsRotation(after), t);
    }
    return sample;
}

void BoundClip::CollectEvents(float from, float to, std::vector<std::string_view>& names) const {
    for (const ClipEvent& event : clip->events) {
        const float phase = event.time / length;
        if (phase >= from && phase < to) names.push_back(event.name);
    }
}

}  // namespace Torvane::Engine
