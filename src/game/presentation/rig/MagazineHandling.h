#pragma once

#include "engine/scene/GameObject.h"
#include "game/core/Prelude.h"

namespace Torvane {

/// The show of a reload: while the gun's own magazine is hidden, a copy travels in the hand and falls to the ground.
class MagazineHandling {
public:
    /// Acts on "take_mag", "drop_mag", "take_new_mag" and "insert_mag".
    void OnEvent(std::string_view name, GameObject& gunMagazine, Transform& hand);
    /// Empties the hand and gives the gun its magazine back, wherever the reload had got to.
    void Finish();

private:
    void Take(GameObject& gunMagazine, Transform& hand);
    void Drop(const GameObject& gunMagazine, Transform& hand);

    Ref<GameObject> mag;     ///< The copy in the hand.
    Ref<GameObject> hidden;  ///< The gun's own.
};

}  // namespace Torvane
