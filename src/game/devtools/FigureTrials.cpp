/*
 * Small components for trying a humanoid figure by hand: dressing it, aiming its look and feeding
 * its renderer from the keyboard. TestInput does the most: each frame it turns held and pressed
 * keys into a state, an item and actions, then hands movement, look angles, state and aim to the
 * renderer. The look angles come from a MouseLook that it merely reads, so that component must be
 * assigned.
 */
#include "game/devtools/FigureTrials.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "game/devtools/MovementTrials.h"
#include "game/entity/EntityState.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/presentation/rig/BoneMap.h"
#include "game/presentation/rig/ClothingManager.h"

namespace Torvane {

using Engine::Input;
using Engine::Key;

namespace {

// Order is priority: HeldState returns the first match, so LeftShift with C held gives Run.
constexpr std::pair<Key, EnumEntityState> kStateKeys[] = {
    {Key::LeftShift, EnumEntityState::Run}, {Key::C, EnumEntityState::Crouch}, {Key::F, EnumEntityState::Fall}};
/// A carbine, the scoped bolt rifle, a submachine gun, a helmet and a vest.
constexpr std::pair<Key, std::uint8_t> kItemKeys[] = {
    {Key::F2, 6}, {Key::F5, 8}, {Key::F6, 10}, {Key::F8, 14}, {Key::F9, 15}};
constexpr std::pair<Key, std::uint8_t> kActionKeys[] = {{Key::R, Constraints::ACTION_RELOAD},
                                                        {Key::MouseLeft, Constraints::ACTION_ATTACK},
                                                        {Key::T, Constraints::ACTION_CHARGE}};

EnumEntityState HeldState() {
    for (const auto& [key, state] : kStateKeys) {
        if (Input::Current().KeyHeld(key)) return state;
    }
    return EnumEntityState::None;
}

}  // namespace

void TestEquiper::Describe(Fields<TestEquiper>& fields) {
    fields("text", &TestEquiper::text);
    fields("clothingManager", &TestEquiper::clothingManager);
}

void TestEquiper::Update() {
    if (Input::Current().KeyDown(Key::E)) clothingManager->Equip(text);
}

void TestNewIK::Describe(Fields<TestNewIK>& fields) { fields("target", &TestNewIK::target); }

void TestNewIK::Start() { animator = GetComponent<Engine::Animator>(); }

// Does nothing unless Start found an animator on the same object.
void TestNewIK::OnAnimatorIK(int /*layer*/) {
    if (animator) animator->SetLookAt(target, {.overall = 1, .body = 1, .head = 1});
}

void TestSkinBaker::Describe(Fields<TestSkinBaker>& fields) {
    fields("clothesTemplates", &TestSkinBaker::clothesTemplates);
}

void TestSkinBaker::Start() {
    BoneMap boneMap;
    // The figure's bones are registered before the first garment becomes a child of this object;
    // Bind then works against that map.
    boneMap.Register(GetGameObject());
    for (const Asset<Template>& garment : clothesTemplates) {
        boneMap.Bind(*Instantiate(garment, GetTransform()).GetComponentInChildren<Engine::SkinnedMeshRenderer>());
    }
}

void TestHandOffset::Describe(Fields<TestHandOffset>& fields) { fields("offset", &TestHandOffset::offset); }

void TestInput::Describe(Fields<TestInput>& fields) {
    fields("mouseLook", &TestInput::mouseLook);
    fields("playerRenderer", &TestInput::playerRenderer);
}

void TestInput::Update() {
    if (!mouseLook) return;
    const Input& input = Input::Current();
    // A press flips the aim, which lasts until the next press, whereas the state falls back to
    // None once its key is released.
    if (input.KeyDown(Key::MouseRight)) aiming = !aiming;
    playerStateID = static_cast<int>(HeldState());
    ChooseItem();
    for (const auto& [key, action] : kActionKeys) {
        if (input.KeyDown(key)) playerRenderer->RenderAction(action);
    }
    playerRenderer->SetInputs(input.Axis("Vertical"), input.Axis("Horizontal"), mouseLook->GetRot(), playerStateID,
                              aiming, false);
}

void TestInput::ChooseItem() {
    // X comes before the item keys, so with both held the item's call is the later one. With
    // several item keys held, the last in the table is set last.
    if (Input::Current().KeyHeld(Key::X)) playerRenderer->SetUnarmed();
    for (const auto& [key, itemID] : kItemKeys) {
        if (Input::Current().KeyHeld(key)) playerRenderer->SetCurrentStack(ItemUniversalData::Create(itemID, 1, 0));
    }
}

}  // namespace Torvane
