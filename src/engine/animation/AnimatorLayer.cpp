/*
 * Plays the states of one layer and lays the result over the pose from beneath. Advance chooses a
 * state from the parameters, moves the voices' presences and phases on and gathers events; Apply
 * then samples and mixes the voices, one bone at a time. Play forces a state by name until it has
 * run through once. Voices are added through Enter, which binds a state's clips at first use, so
 * the rest of the code can index a voice's motion without checking. Whatever alters the mix must
 * go through Changed or VoicesChanged, or results kept by revision go stale.
 */
#include "engine/animation/AnimatorLayer.h"

namespace Torvane::Engine {
namespace {

/// Bounds the work when a parameter flickers between states.
constexpr std::size_t kMaxVoices = 4;
// Sample and HidesAtFullWeight must skip the same clips, or a part could be called hidden on
// account of a clip that is not blended in.
constexpr float kNegligibleWeight = 0.005f;

/// Whether blending a position with itself gives it back to the bit: it is finite and has no negative zero, which the
/// blends turn into a positive one.
bool IsPlain(Vector3 position) {
    const auto plain = [](float axis) { return std::isfinite(axis) && !(axis == 0 && std::signbit(axis)); };
    return plain(position.x) && plain(position.y) && plain(position.z);
}

/// The point at the origin gives way as `at` leaves it; the others share the rest by how well their directions match.
void WeighBlend(std::span<const AnimatorController::BlendPoint> points, Vector2 at, std::span<float> weights) {
    // With points at (0,0), (0,1) and (1,0) and `at` = (0.3, 0.4), the dot products are 0, 0.4 and
    // 0.3, and the length is 0.5. The origin gets 1 - 0.5 = 0.5, the others 0.4 * 0.5 / 0.7 =
    // 0.286 and 0.214.
    float total = 0;
    for (std::size_t i = 0; i < points.size(); ++i) total += weights[i] = std::max(0.0f, glm::dot(points[i].at, at));
    const float moving = total > 0 ? Clamp01(Length(at)) : 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].at == Vector2(0)) {
            weights[i] = 1 - moving;
        } else if (total > 0) {
            weights[i] *= moving / total;
        }
    }
}

}  // namespace

// The definition is kept by reference and must outlive the layer. Find already reads it in the
// initialiser list, so `definition` has to stay declared before `defaultState`.
AnimatorLayer::AnimatorLayer(const AnimatorController::Layer& definition, Context& context)
    : definition(definition),
      context(context),
      weight(definition.weight),
      defaultState(Find(definition.defaultState)),
      motions(definition.states.size()) {
    if (defaultState == kNoState && !definition.defaultState.empty())
        Fail("layer \"{}\" has no state \"{}\"", definition.name, definition.defaultState);
    for (const std::string& name : definition.mask) {
        maskRoots.push_back(context.skeleton.Bind(name));
        if (maskRoots.back() == Pose::kNoBone)
            Fail("layer \"{}\" masks \"{}\", which is no bone", definition.name, name);
    }
    // Each condition notes only where its values end: states with two values and one value get the
    // ends 2 and 3. States without values are left out, since an empty set would hold at once and
    // shadow the states after it.
    for (std::size_t state = 0; state < definition.states.size(); ++state) {
        const auto& when = definition.states[state].when;
        if (when.empty()) continue;
        for (const auto& [parameter, value] : when) {
            conditionValues.push_back(
                {static_cast<std::uint32_t>(context.controller.FindParameter(parameter)), static_cast<float>(value)});
        }
        conditions.push_back({static_cast<int>(state), static_cast<std::uint32_t>(conditionValues.size())});
    }
}

int AnimatorLayer::Find(std::string_view name) const {
    const auto found = std::ranges::find(definition.states, name, &AnimatorController::State::name);
    return found == definition.states.end() ? kNoState : static_cast<int>(found - definition.states.begin());
}

bool AnimatorLayer::Play(std::string_view name) {
    const int state = Find(name);
    if (state == kNoState) return false;
    // With no voice left beneath it, the new one starts at full presence, without a fade.
    voices.clear();
    Enter({.state = state, .mustFinish = true});
    return true;
}

int AnimatorLayer::ChooseState() const {
    // The comparison is exact, so a parameter at 0.999 does not meet a value of 1.
    const auto holds = [this](const ConditionValue& each) { return context.parameters[each.parameter] == each.value; };
    std::uint32_t begin = 0;
    for (const Condition& condition : conditions) {
        const auto values = std::span(conditionValues).subspan(begin, condition.end - begin);
        if (std::ranges::all_of(values, holds)) return condition.state;
        begin = condition.end;
    }
    return defaultState;
}

void AnimatorLayer::Enter(Voice voice) {
    // Bind adds at least one clip, so an empty list means that the state is not bound yet.
    if (voice.state != kNoState && motions[voice.state].clips.empty()) {
        motions[voice.state] = Bind(definition.states[voice.state]);
        UpdateWeights(voice.state);
    }
    if (voices.size() == kMaxVoices) voices.erase(voices.begin());
    voices.push_back(voice);
    // The first voice has nothing of this layer to fade from, so at less than full presence the
    // layers beneath would show through. This also applies to the voice that moves up when the
    // oldest is dropped.
    voices.front().presence = 1;
    VoicesChanged();
}

void AnimatorLayer::Reset() {
    voices.clear();
    VoicesChanged();
}

void AnimatorLayer::SetWeight(float value) {
    if (weight == value) return;
    weight = value;
    // A weight that is not finite makes DependenceOf withdraw the answer Voices, so those who rely
    // on that answer must be told. On the way back the general count is enough, as no covered bone
    // had that answer meanwhile.
    if (std::isfinite(weight)) {
        Changed();
    } else {
        VoicesChanged();
    }
}

AnimatorLayer::Motion AnimatorLayer::Bind(const AnimatorController::State& state) const {
    const Asset<Model>& model = state.model ? state.model : context.model;
    Motion motion;
    const auto add = [&](const std::string& clip) {
        motion.clips.emplace_back(model, clip, context.skeleton, context.controller.retarget);
        motion.weights.push_back(1);
    };
    if (state.blend.empty()) {
        add(state.clip.empty() ? state.name : state.clip);
    } else {
        for (const auto& point : state.blend) add(point.clip);
        motion.blendX = context.controller.FindParameter(state.blendX);
        motion.blendY = context.controller.FindParameter(state.blendY);
    }
    // Sized after the clips are bound, because binding them can add bones. The parts moved are
    // gathered with "or" and those held with "and", hence the start from none and all.
    motion.tracks.resize(context.skeleton.BoneCount(), {{false, false}, {true, true}});
    for (int bone = 0; bone < context.skeleton.BoneCount(); ++bone) {
        auto& [moves, holds] = motion.tracks[bone];
        for (const BoundClip& clip : motion.clips) {
            const PlacementParts moved = clip.Moves(bone);
            const PlacementParts held = clip.Holds(bone);
            moves = {moves.position || moved.position, moves.rotation || moved.rotation};
            holds = {holds.position && held.position, holds.rotation && held.rotation};
        }
    }
    Weighed(motion);
    return motion;
}

void AnimatorLayer::UpdateWeights(int state) {
    const auto& blend = definition.states[state].blend;
    Motion& motion = motions[state];
    if (blend.empty()) return;
    // The weights follow from the parameters' bits alone.
    const Vector2 at{context.parameters[motion.blendX], context.parameters[motion.blendY]};
    // Comparing bits lets a NaN equal itself; by value, it would count as a change at each call.
    if (motion.weighedAt && std::bit_cast<std::uint64_t>(*motion.weighedAt) == std::bit_cast<std::uint64_t>(at)) return;
    motion.weighedAt = at;
    WeighBlend(blend, at, motion.weights);
    Weighed(motion);
    motion.finite = std::ranges::all_of(motion.weights, [](float each) { return std::isfinite(each); });
    if (motion.finite) {
        Changed();
    } else {
        VoicesChanged();
    }
}

void AnimatorLayer::Weighed(Motion& motion) {
    // The clips share one phase, so their speeds are averaged, not their lengths. Clips of 1 s and
    // 2 s at 0.5 each give 0.5 + 0.25 = 0.75 cycles per second, a length of 1.33 s.
    float cyclesPerSecond = 0;
    for (std::size_t i = 0; i < motion.clips.size(); ++i)
        cyclesPerSecond += motion.weights[i] / motion.clips[i].Length();
    // An infinite length makes the phase stand still when no clip has any weight.
    motion.length = cyclesPerSecond > 0 ? 1 / cyclesPerSecond : INFINITY;
    motion.strongest = static_cast<std::size_t>(std::ranges::max_element(motion.weights) - motion.weights.begin());
}

void AnimatorLayer::Advance(float seconds) {
    if (voices.empty() || !voices.back().mustFinish) {
        const int wanted = ChooseState();
        // When no state is wanted, a voice without a state is entered all the same, so that the
        // old one fades out instead of cutting off.
        if (voices.empty() || voices.back().state != wanted) Enter({.state = wanted, .presence = 0});
    }
    for (Voice& voice : voices) Advance(voice, seconds, &voice == &voices.back() && weight > 0);
    // Presence is clamped to exactly 1, so the test is reliable. A fully present voice replaces
    // the mix of those before it, which can then go.
    if (voices.size() > 1 && voices.back().presence == 1) {
        voices.erase(voices.begin(), voices.end() - 1);
        VoicesChanged();
    }
}

void AnimatorLayer::Advance(Voice& voice, float seconds, bool raisesEvents) {
    const float fade = voice.state == kNoState ? AnimatorController::kDefaultFade : definition.states[voice.state].fade;
    // With a fade of 0.2 s, a step of 0.05 s adds 0.25. A fade of 0 or less is complete at once.
    const float presence = fade > 0 ? std::min(1.0f, voice.presence + seconds / fade) : 1;
    if (!std::isfinite(presence)) {
        VoicesChanged();
    } else if (presence != voice.presence) {
        Changed();
    }
    voice.presence = presence;
    if (voice.state == kNoState) return;

    // Must come before the length and the strongest clip are read, as both follow from the
    // weights.
    UpdateWeights(voice.state);
    const Motion& motion = motions[voice.state];
    const BoundClip& strongest = motion.clips[motion.strongest];
    const bool loops = strongest.Loops();
    const float from = voice.phase;
    // From phase 0.9, a step of 0.2 s in a looping 1 s motion gives 1.1, which wraps to 0.1.
    // Events are then taken from 0.9 to the end and from 0 to 0.1.
    const float to = from + seconds / Length(voice.state);
    voice.phase = loops ? to - std::floor(to) : std::min(to, 1.0f);
    if (to >= 1) voice.mustFinish = false;
    // A clip that does not loop rests at phase 1; without this test its last events would be
    // raised again at each step.
    if (!raisesEvents || from >= 1) return;
    // The range leaves out its upper end, so infinity is what catches an event at the very end of
    // the clip.
    strongest.CollectEvents(from, to < 1 ? to : INFINITY, context.events);
    if (loops && to >= 1) strongest.CollectEvents(0, voice.phase, context.events);
}

AnimatorLayer::Dependence AnimatorLayer::DependenceOf(int bone, PlacementParts parts, Vector3 beneath) const {
    // A part that no clip has a track for is blended with itself, whatever the weights, if they are numbers.
    bool passes = !parts.rotation && std::isfinite(weight) && IsPlain(beneath);
    bool still = true;
    for (const Voice& voice : voices) {
        passes = passes && std::isfinite(voice.presence);
        if (voice.state == kNoState) continue;
        const Motion& motion = motions[voice.state];
        passes = passes && motion.finite;
        if (bone >= std::ssize(motion.tracks)) continue;
        const auto& [moves, holds] = motion.tracks[bone];
        passes = passes && !(parts.position && moves.position);
        still = still && !parts.Without(holds).Any();
    }
    if (passes) return Dependence::Voices;
    // At a weight of 0 or less Apply returns what lies beneath, so the phases cannot matter, but a
    // new weight can, and the revision counts that.
    return still || weight <= 0 ? Dependence::Inputs : Dependence::Phases;
}

Placement AnimatorLayer::Apply(int bone, const Placement& beneath, PlacementParts parts, Dependence& dependence) const {
    if (!Covers(bone)) {
        dependence = Dependence::Voices;
        return beneath;
    }
    dependence = DependenceOf(bone, parts, beneath.position);
    if (weight <= 0 || voices.empty()) return beneath;

    Placement own = beneath;
    // Oldest first: a second voice at a presence of 0.25 leaves 0.75 of the first.
    for (const Voice& voice : voices) own = Blend(own, Sample(voice, bone, beneath, parts), voice.presence, parts);
    return Blend(beneath, own, weight, parts);
}

PlacementParts AnimatorLayer::HidesAtFullWeight(int bone) const {
    // At full weight Apply gives what the voices made, and the first voice, fully present, starts afresh. A voice
    // starts afresh with its first clip, blended in at a weight of exactly 1, and so leaves nothing of what lies
    // beneath in a part that each of its clips has a track for.
    constexpr PlacementParts kNothing{false, false};
    // Written as a negated comparison so that a NaN presence is turned away too.
    if (voices.empty() || !(voices.front().presence >= 1) || !Covers(bone)) return kNothing;
    PlacementParts hidden;
    for (const Voice& voice : voices) {
        if (voice.state == kNoState) return kNothing;
        const Motion& motion = motions[voice.state];
        bool first = true;
        for (std::size_t i = 0; i < motion.clips.size(); ++i) {
            if (motion.weights[i] < kNegligibleWeight) continue;
            // Sample divides the first weight by itself, which gives 1 only for a finite number.
            if (first && !std::isfinite(motion.weights[i])) return kNothing;
            first = false;
            const PlacementParts moved = motion.clips[i].Moves(bone);
            hidden = {hidden.position && moved.position, hidden.rotation && moved.rotation};
        }
        if (first) return kNothing;
    }
    return hidden;
}

bool AnimatorLayer::Mask(int bone) const {
    // Bones are bound as they are first needed, and a bone keeps its place in the tree.
    for (int next = static_cast<int>(masked.size()); next <= bone; ++next) {
        const auto covers = [&](int root) { return context.skeleton.Rest().IsWithin(next, root); };
        masked.push_back(std::ranges::any_of(maskRoots, covers));
    }
    return masked[bone];
}

Placement AnimatorLayer::Sample(const Voice& voice, int bone, const Placement& beneath, PlacementParts parts) const {
    if (voice.state == kNoState) return beneath;
    const Motion& motion = motions[voice.state];
    Placement mixed = beneath;
    float total = 0;
    for (std::size_t i = 0; i < motion.clips.size(); ++i) {
        if (motion.weights[i] < kNegligibleWeight) continue;
        // A running average: weights of 0.5, 0.25 and 0.25 blend at 1, 1/3 and 1/4, which leaves
        // each clip its own share.
        total += motion.weights[i];
        mixed =
            Blend(mixed, motion.clips[i].Sample(bone, voice.phase, beneath, parts), motion.weights[i] / total, parts);
    }
    return mixed;
}

std::string_view AnimatorLayer::CurrentName() const {
    if (voices.empty() || voices.back().state == kNoState) return {};
    return definition.states[voices.back().state].name;
}

// The name test also keeps Length from being called without a voice or a state, where there is no
// motion to index.
float AnimatorLayer::CurrentLength() const { return CurrentName().empty() ? 0 : Length(voices.back().state); }

}  // namespace Torvane::Engine
