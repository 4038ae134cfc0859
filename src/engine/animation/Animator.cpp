#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorLayer.h"
#include "engine/content/Model.h"
#include "engine/physics/ColliderGroup.h"

namespace Torvane::Engine {

struct Animator::Playback {
    static constexpr std::uint64_t kEveryFrame = UINT64_MAX;
    /// The layers that `Sampled::passing` has room for.
    static constexpr std::size_t kMostPassing = 64;

    /// A bone's placement from the clips, and what it came from: the layers from `first` up, in the revisions whose
    /// sum is `revision`, at the phases of `frame`, or at any phase when the clips hold the bone still. Of the
    /// layers in `passing`, which leave the bone as it comes, only the voices' revisions count.
    struct Sampled {
        Placement local;
        std::uint64_t revision = 0;
        std::uint64_t frame = 0;
        std::uint64_t passing = 0;
        std::size_t first = 0;
    };

    Playback(const AnimatorController& controller, const Asset<Model>& model, Transform& root)
        : context{controller, model, Skeleton(root), std::vector<float>(controller.parameters.size()), {}},
          solver(context.skeleton) {
        layers.reserve(controller.layers.size());
        for (const auto& layer : controller.layers) layers.emplace_back(layer, context);
        meant.resize(layers.size());
    }

    float& Parameter(AnimatorParameter parameter) { return context.parameters.at(static_cast<std::size_t>(parameter)); }

    AnimatorLayer& Layer(int index) {
        if (index < 0 || index >= std::ssize(layers)) Fail("the animator has no layer {}", index);
        return layers[index];
    }

    /// Takes in the bones that have been bound since the last call.
    void GrowPose() {
        const int bones = context.skeleton.BoneCount();
        if (std::ssize(pose.bones) == bones) return;
        pose = context.skeleton.Rest();
        sampled.resize(bones);
    }

    /// The phases have moved on.
    void Advanced() { ++frame; }

    /// The sum of the revisions that a bone's placement came from. As revisions only grow, it stays while they all do.
    std::uint64_t RevisionOf(const Sampled& kept) const {
        std::uint64_t sum = 0;
        std::uint64_t passing = kept.first < kMostPassing ? kept.passing >> kept.first : 0;
        for (std::size_t layer = kept.first; layer < layers.size(); ++layer, passing >>= 1)
            sum += layers[layer].Revision((passing & 1) != 0);
        return sum;
    }

    bool IsCurrent(const Sampled& kept) const {
        return (kept.frame == frame || kept.frame == kEveryFrame) && kept.revision == RevisionOf(kept);
    }

    void Evaluate(int bone) {
        // Laid over the rest pose, the clips give a bone the same placement until something changes them.
        const bool fromRest = context.controller.writeDefaults;
        Sampled& kept = sampled[bone];
        if (fromRest && IsCurrent(kept)) {
            pose.bones[bone].local = kept.local;
            return;
        }
        // What an upper layer makes of a part whatever lies beneath, the layers beneath need not work out.
        PlacementParts wanted;
        std::size_t first = layers.size();
        while (first > 0 && wanted.Any()) {
            --first;
            meant[first] = wanted;
            if (first > 0) wanted = wanted.Without(layers[first].Hides(bone));
        }
        const Skeleton& skeleton = context.skeleton;
        Placement local;
        if (wanted.Any()) local = fromRest ? skeleton.Rest().bones[bone].local : skeleton.Read(bone);
        Sampled sample{.first = first};
        bool holds = true;
        for (std::size_t layer = first; layer < layers.size(); ++layer) {
            auto dependence = AnimatorLayer::Dependence::Phases;
            local = layers[layer].Apply(bone, local, meant[layer], dependence);
            if (dependence == AnimatorLayer::Dependence::Voices && layer < kMostPassing)
                sample.passing |= std::uint64_t{1} << layer;
            holds = holds && dependence != AnimatorLayer::Dependence::Phases;
        }
        pose.bones[bone].local = local;
        if (!fromRest) return;
        sample.local = local;
        sample.frame = holds ? kEveryFrame : frame;
        sample.revision = RevisionOf(sample);
        kept = sample;
    }

    AnimatorLayer::Context context;
    HumanoidSolver solver;
    std::vector<AnimatorLayer> layers;
    /// By layer, the parts of the bone being evaluated that the layers above it leave to it.
    std::vector<PlacementParts> meant;
    Pose pose;
    /// By bone, what the clips alone made of it, before the goals. The bones that lead to an eye are read again
    /// whenever the skeleton is posed.
    std::vector<Sampled> sampled;
    std::uint64_t frame = 1;
};

void Animator::Describe(Fields<Animator>& fields) {
    fields("controller", &Animator::controller);
    fields("model", &Animator::model);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() {
    if (const auto hitBoxes = GetComponent<ColliderGroup>()) {
        hitBoxes->beforeQuery.Subscribe(*this, &Animator::PoseBones);
        hitBoxes->passedOver.Subscribe(*this, &Animator::PromisePose);
    }
}

void Animator::OnEnable() { Runtime::Current().Service<AnimationSystem>().Add(*this); }

void Animator::OnDisable() { KeepPromise(); }

Animator::Playback& Animator::GetPlayback() {
    if (!playback) playback = std::make_unique<Playback>(*controller, model, GetTransform());
    return *playback;
}

AnimatorParameter Animator::FindParameter(std::string_view name) {
    return AnimatorParameter(GetPlayback().context.controller.FindParameter(name));
}

void Animator::SetFloat(AnimatorParameter parameter, float value) { GetPlayback().Parameter(parameter) = value; }

void Animator::SetFloat(AnimatorParameter parameter, float value, float dampTime, float deltaTime) {
    constexpr float kSettled = 1e-4f;
    float& current = GetPlayback().Parameter(parameter);
    const bool settles = dampTime <= 0 || std::abs(value - current) < kSettled;
    current = settles ? value : Lerp(current, value, deltaTime / (dampTime + deltaTime));
}

float Animator::GetFloat(AnimatorParameter parameter) { return GetPlayback().Parameter(parameter); }

void Animator::SetLayerWeight(int layer, float weight) {
    AnimatorLayer& changed = GetPlayback().Layer(layer);
    if (changed.Weight() != Clamp01(weight)) KeepPromise();
    changed.SetWeight(Clamp01(weight));
}

bool Animator::Play(std::string_view state, int layer) {
    KeepPromise();
    if (layer != kAnyLayer) return GetPlayback().Layer(layer).Play(state);
    return std::ranges::any_of(GetPlayback().layers, [state](AnimatorLayer& each) { return each.Play(state); });
}

std::string_view Animator::GetCurrentStateName(int layer) { return GetPlayback().Layer(layer).CurrentName(); }

float Animator::GetCurrentStateLength(int layer) { return GetPlayback().Layer(layer).CurrentLength(); }

void Animator::Rebind() {
    KeepPromise();
    for (AnimatorLayer& layer : GetPlayback().layers) {
        layer.Reset();
        layer.Advance(0);
    }
}

void Animator::SetLookAt(Ref<Transform> target, const LookAtWeights& weights) {
    KeepPromise();
    lookTarget = std::move(target);
    lookWeights = weights;
}

void Animator::SetIKGoal(AvatarIKGoal hand, Ref<Transform> goal, float weight) {
    KeepPromise();
    hands[static_cast<std::size_t>(hand)] = {std::move(goal), weight};
}

Ref<Transform> Animator::GetBoneTransform(HumanBodyBones bone) {
    const int index = GetPlayback().solver[bone];
    return index == Pose::kNoBone ? nullptr : playback->context.skeleton.TransformOf(index);
}

Vector3 Animator::GetBonePosition(Transform& bone) {
    if (!IsActiveAndEnabled()) return bone.Position();
    // A bone bound now would be posed with the promised ones, though it was none when they were promised.
    if (promised && !playback->context.skeleton.IsBound(bone)) KeepPromise();
    const int index = playback->context.skeleton.Bind(bone);
    if (index == Pose::kNoBone) return bone.Position();

    playback->GrowPose();
    const Pose& pose = playback->pose;
    for (int link = index; link != Pose::kNoBone; link = pose.bones[link].parent) playback->Evaluate(link);
    if (pose.IsWithin(index, playback->solver[HumanBodyBones::Head])) {
        LookAtWeights withoutArms = lookWeights;
        withoutArms.arms = 0;
        ApplyLookAt(LookGoal(), withoutArms);
    }
    return GetTransform().TransformPoint(pose.InModelSpace(index).position);
}

void Animator::PoseBones() {
    if (posed || !IsActiveAndEnabled()) return;
    if (promised) return KeepPromise();
    posed = true;
    PoseBy(CurrentGoals());
}

void Animator::PromisePose() {
    if (posed || promised || !IsActiveAndEnabled()) return;
    // Clips laid over what the bones now hold would be laid over a later pose.
    if (!playback->context.controller.writeDefaults) return PoseBones();
    promised = CurrentGoals();
}

void Animator::KeepPromise() {
    if (!promised) return;
    const Goals goals = *promised;
    promised.reset();
    posed = true;
    PoseBy(goals);
}

std::optional<Vector3> Animator::LookGoal() const {
    if (!lookTarget) return std::nullopt;
    return GetTransform().InverseTransformPoint(lookTarget->Position());
}

Animator::Goals Animator::CurrentGoals() const {
    const Transform& root = GetTransform();
    Goals goals{.look = LookGoal()};
    for (std::size_t hand = 0; hand < hands.size(); ++hand) {
        const auto& [target, weight] = hands[hand];
        if (target && weight > 0)
            goals.hands[hand] = {root.InverseTransformPoint(target->Position()),
                                 Inverse(root.Rotation()) * target->Rotation()};
    }
    return goals;
}

void Animator::PoseBy(const Goals& goals) {
    playback->GrowPose();
    for (int bone = 0; bone < playback->context.skeleton.BoneCount(); ++bone) playback->Evaluate(bone);
    ApplyLookAt(goals.look, lookWeights);
    ApplyHandGoals(goals);
    playback->context.skeleton.Write(playback->pose);
}

void Animator::ApplyLookAt(const std::optional<Vector3>& look, const LookAtWeights& weights) {
    if (look) playback->solver.LookAt(playback->pose, *look, weights);
}

void Animator::ApplyHandGoals(const Goals& goals) {
    for (const AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        const auto index = static_cast<std::size_t>(hand);
        if (const std::optional<Placement>& goal = goals.hands[index])
            playback->solver.PlaceHand(playback->pose, hand, *goal, hands[index].weight);
    }
}

void Animator::Advance(float seconds) {
    promised.reset();
    for (AnimatorLayer& layer : GetPlayback().layers) layer.Advance(seconds);
    playback->Advanced();
    posed = false;
}

void Animator::RequestGoals() const {
    GetGameObject().Notify([](Component& component) { component.OnAnimatorIK(0); });
}

void Animator::RaiseEvents() {
    if (!playback || playback->context.events.empty()) return;
    for (const std::string_view name : std::exchange(playback->context.events, {}))
        GetGameObject().Notify([name](Component& component) { component.OnAnimationEvent(name); });
}

}  // namespace Torvane::Engine
