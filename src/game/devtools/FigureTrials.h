#pragma once

#include "game/core/Prelude.h"

namespace Torvane::Engine {
class Animator;
}

namespace Torvane {

class ClothingManager;
class MouseLook;
class RendererEntityHumanoid;

/// E puts a garment on.
class TestEquiper final : public Engine::Component {
public:
    static void Describe(Fields<TestEquiper>& fields);
    void Update() override;

    std::string text;  ///< The garment's key.
    Ref<ClothingManager> clothingManager;
};

/// Has the figure of its animator look at a target.
class TestNewIK final : public Engine::Component {
public:
    static void Describe(Fields<TestNewIK>& fields);
    void Start() override;
    void OnAnimatorIK(int layer) override;

    Ref<Engine::Animator> animator;
    Ref<Transform> target;
};

/// Dresses the figure below it when it starts.
class TestSkinBaker final : public Engine::Component {
public:
    static void Describe(Fields<TestSkinBaker>& fields);
    void Start() override;

    std::vector<Asset<Template>> clothesTemplates;
};

/// Holds its object at an offset, whatever has animated it.
class TestHandOffset final : public Engine::Component {
public:
    static void Describe(Fields<TestHandOffset>& fields);
    void LateUpdate() override { GetTransform().SetLocalPosition(offset); }

    Vector3 offset{};
};

/// Drives a humanoid's visual by keyboard and mouse, without an entity.
class TestInput final : public Engine::Component {
public:
    static void Describe(Fields<TestInput>& fields);
    void Update() override;
    static void Удар() { Log::Info("Kekw"); }

    Ref<MouseLook> mouseLook;
    Ref<RendererEntityHumanoid> playerRenderer;

private:
    void ChooseItem();

    int playerStateID = 0;
    bool aiming = false;
};

}  // namespace Torvane
