#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
class Camera;
}

/// Puts a safe-zone marker over a target.
class Test3DIcons final : public Engine::Component {
public:
    static void Describe(Fields<Test3DIcons>& fields);
    void Start() override;

    Ref<Transform> target;
    Vector3 offset{};
};

/// G draws a picture of each template into a file.
class TestAutoIcon final : public Engine::Component {
public:
    static void Describe(Fields<TestAutoIcon>& fields);
    void Update() override;
    void GenerateIcons();

    std::vector<Asset<Template>> templates;
    Ref<Engine::Camera> renderCamera;
    Vector3 cameraOffset{0, 0, -10};
    int iconResolution = 512;
    std::string outputFolder = "Assets/Icons";  ///< Below the data folder, unless it is absolute.
};

/// J or K checks whether a thick shot from its object would reach a target.
class TestSphereCastAll final : public Engine::Component {
public:
    static void Describe(Fields<TestSphereCastAll>& fields);
    void Update() override;
    bool CheckHit(const Transform& victim) const { return Check(victim, std::nullopt); }
    /// Looks at no more hits than a fixed buffer holds, and says less.
    bool CheckHitNonAlloc(const Transform& victim) const { return Check(victim, kBufferSize); }

    float radius = 0;
    Ref<Transform> target;
    LayerMask aimLayerMask;

private:
    static constexpr std::size_t kBufferSize = 20;

    bool Check(const Transform& victim, std::optional<std::size_t> buffer) const;
    bool RayReaches(const Transform& victim, Vector3 point, std::optional<std::size_t> buffer) const;
};

/// Logs the JSON of a made-up match result.
class TestBackend final : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Torvane
