#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
class MeshRenderer;
}

/// Eases its object toward a target.
class Follow final : public Engine::Component {
public:
    static void Describe(Fields<Follow>& fields);
    void Update() override;

    Ref<Transform> target;
    float speed = 10;  ///< The share of the distance that it closes in a second, were that done in one frame.
};

/// Keeps its object facing a target.
class LookAt final : public Engine::Component {
public:
    static void Describe(Fields<LookAt>& fields);
    void Update() override;

    Ref<Transform> target;
    float speed = 10;  ///< Authored, but it turns at once.
};

/// Makes the texture of its object's mesh repeat ever more often.
class TilingMaterialChanger final : public Engine::Component {
public:
    static void Describe(Fields<TilingMaterialChanger>& fields);
    void Start() override;
    void Update() override;

    Vector2 tilingSpeed{1, 1};

private:
    Ref<Engine::MeshRenderer> renderer2;
};

}  // namespace Torvane
