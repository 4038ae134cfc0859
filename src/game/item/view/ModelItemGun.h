#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Prelude.h"

namespace Torvane {

/// Marks the model of a held item, which a skin can replace.
class ModelItem : public Engine::Component {};

/// A bolt or a slide.
struct ModelItemGunShutter {
    static void Describe(Engine::Fields<ModelItemGunShutter>& fields);

    /// Takes the part's present position as its rest position.
    void Setup();

    const Ref<Transform>& GetShutterTransform() const { return shutter; }
    Vector3 GetShutterLocalPos() const { return shutterLocalPos; }
    bool IsKeepPos() const { return keepPos; }
    bool IsKeepRot() const { return keepRot; }

    Ref<Transform> shutter;
    Vector3 shutterLocalPos{};
    bool keepPos = false;  ///< Slides with the hand that works it.
    bool keepRot = false;  ///< Turns with that hand.
};

/// Names the moving parts of a gun's model.
class ModelItemGun final : public ModelItem {
public:
    static void Describe(Engine::Fields<ModelItemGun>& fields);

    /// Earlier than `Start`, because a gun can fire in the frame in which it is drawn.
    void Awake() override;

    /// Throws the parts back, as a shot does. The view eases them home.
    void AddOffset();

    const Ref<GameObject>& GetMag() const { return mag; }
    const std::vector<ModelItemGunShutter>& GetShutters() const { return shutters; }

    Ref<GameObject> mag;
    Ref<GameObject> ironSights;  ///< They make way for a scope.
    std::vector<ModelItemGunShutter> shutters;
    Vector3 shutterOffset{};
};

/// Pairs an item id with a template.
struct ItemWrapper {
    static void Describe(Engine::Fields<ItemWrapper>& fields);

    std::uint16_t itemID = 0;
    Asset<Template> prefab;
};

}  // namespace Torvane
