#pragma once

#include "engine/animation/HumanoidSolver.h"
#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

namespace Torvane::Engine {

class AnimatorController;
struct Model;

/// A parameter of an animator's controller, named once for callers that set or read it every frame.
enum class AnimatorParameter : std::uint32_t {};

enum class AnimatorCullingMode {
    AlwaysAnimate,
    /// States and events run, but the bones are posed only for whoever asks: by `PoseBones`, or by a physics query
    /// that comes near the ColliderGroup on the animator's object. For skeletons that are never drawn.
    CullUpdateTransforms
};

/// Moves the descendants of its object by the clips that a controller picks. Each frame, once the clips have
/// advanced, `OnAnimatorIK` of the components on the same object may set the goals; a clip's events reach
/// `OnAnimationEvent` of those components after the frame's poses are written.
class Animator final : public Component {
public:
    static constexpr int kAnyLayer = -1;

    static void Describe(Fields<Animator>& fields);

    Animator();
    ~Animator() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// An unknown name throws.
    AnimatorParameter FindParameter(std::string_view name);
    void SetFloat(AnimatorParameter parameter, float value);
    /// Approaches `value` with the time constant `dampTime`, in seconds.
    void SetFloat(AnimatorParameter parameter, float value, float dampTime, float deltaTime);
    void SetInteger(AnimatorParameter parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
    void SetBool(AnimatorParameter parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    float GetFloat(AnimatorParameter parameter);
    int GetInteger(AnimatorParameter parameter) { return RoundToInt(GetFloat(parameter)); }
    bool GetBool(AnimatorParameter parameter) { return GetFloat(parameter) != 0; }

    void SetFloat(std::string_view name, float value) { SetFloat(FindParameter(name), value); }
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(FindParameter(name), value, dampTime, deltaTime);
    }
    void SetInteger(std::string_view name, int value) { SetInteger(FindParameter(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(FindParameter(name), value); }
    float GetFloat(std::string_view name) { return GetFloat(FindParameter(name)); }
    int GetInteger(std::string_view name) { return GetInteger(FindParameter(name)); }
    bool GetBool(std::string_view name) { return GetBool(FindParameter(name)); }

    void SetLayerWeight(int layer, float weight);

    /// Cuts to the start of a state and plays it through once, before the parameters have their say again. False,
    /// changing nothing, when there is no such state.
    bool Play(std::string_view state, int layer = kAnyLayer);
    /// Empty while the layer plays nothing.
    std::string_view GetCurrentStateName(int layer);
    /// Seconds; 0 while the layer plays nothing.
    float GetCurrentStateLength(int layer);
    /// Forgets what was playing. Parameters, weights and goals stay.
    void Rebind();

    /// Goals are read whenever the bones are posed; an empty one is ignored.
    void SetLookAt(Ref<Transform> target, const LookAtWeights& weights);
    void SetIKGoal(AvatarIKGoal hand, Ref<Transform> goal, float weight);

    /// Empty when the skeleton has no such bone.
    Ref<Transform> GetBoneTransform(HumanBodyBones bone);
    /// Where a descendant other than an arm's would be in the world if the bones were posed now, for the object and
    /// the look as they are: bones posed earlier, say for a query before the object turned, do not count. Works out
    /// only the bones that lead to it, and moves none.
    Vector3 GetBonePosition(Transform& bone);
    /// Brings the bones up to date, unless they are already or the animator is disabled.
    void PoseBones();
    /// For a query that comes near but reads no bone: notes the goals as they stand, so that the bones come out the
    /// same, whenever they are posed this frame, as if they had been posed now. Poses them now where it cannot.
    void PromisePose();

    Asset<AnimatorController> controller;
    Asset<Model> model;  ///< Has the clips.
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

private:
    friend class AnimationSystem;
    struct Playback;

    struct HandGoal {
        Ref<Transform> target;
        float weight = 0;
    };

    /// The goals in the object's space, as the bones are posed by them.
    struct Goals {
        std::optional<Vector3> look;
        std::array<std::optional<Placement>, 2> hands;
    };

    /// Made on first use, so that other components may call from their Awake.
    Playback& GetPlayback();
    void Advance(float seconds);
    /// Lets the components on the object set this frame's goals.
    void RequestGoals() const;
    void RaiseEvents();
    bool HasGoals() const { return lookTarget || hands[0].target || hands[1].target; }
    std::optional<Vector3> LookGoal() const;
    Goals CurrentGoals() const;
    /// Poses the bones by the promised goals, if a query was promised a pose, before anything that they depend on
    /// changes.
    void KeepPromise();
    void PoseBy(const Goals& goals);
    void ApplyLookAt(const std::optional<Vector3>& look, const LookAtWeights& weights);
    void ApplyHandGoals(const Goals& goals);

    std::unique_ptr<Playback> playback;
    Ref<Transform> lookTarget;
    LookAtWeights lookWeights;
    std::array<HandGoal, 2> hands;
    /// What a query that passed by was promised, until the bones are posed or the clips advance.
    std::optional<Goals> promised;
    bool posed = true;
    bool listed = false;  ///< With the AnimationSystem.
};

}  // namespace Torvane::Engine
