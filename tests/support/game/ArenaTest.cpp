/*
 * Drives players on the arena floor by sending input frames over raw connections and stepping the
 * match until the server has caught up. Entering joins, places and empties a player, then records
 * its connection and its standing input in `controls`. Playing, acting, holding and aiming all
 * work through that record, so they need a player who came in through Enter.
 */
#include "support/game/ArenaTest.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/LayerManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/PlayerInventory.h"
#include "game/presentation/Renderer.h"

namespace Torvane::Testing {
namespace {

/// Enough for a look, a stance or a drawn item to settle.
constexpr int kSettleTicks = 45;

}  // namespace

void ArenaTest::StartArena(const std::string& mode) {
    StartServer({.mode = mode, .peaceful = true});
    AddFloor(Side::SERVER);
}

NetworkedEntityPlayer& ArenaTest::Enter(int userID, Vector3 offset) {
    RawClient& connection = JoinRaw(userID);
    NetworkedEntityPlayer& player = Place(userID, offset);
    // Must come before the first Play, which looks the player up with at() and would throw.
    controls[&player] = {&connection, {.slotIndex = SlotIndex(EquipmentSlot::PrimaryWeapon)}};
    Play(player, kSettleTicks);
    return player;
}

GameProcess& ArenaTest::EnterWithClient(int userID, Vector3 offset) {
    GameProcess& client = Join(userID);
    // Blocks are made in the current process, so the client has to be current before its floor is
    // added.
    client.Use();
    AddFloor(Side::CLIENT);
    Place(userID, offset);
    StepSeconds(1);
    return client;
}

NetworkedEntityPlayer& ArenaTest::Place(int userID, Vector3 offset) {
    StepUntilPlaying();
    NetworkedEntityPlayer& player = *BodyOf(userID);
    player.NextPosition(kArena + offset, {});
    player.Inventory().ClearInventory();
    return player;
}

void ArenaTest::Play(NetworkedEntityPlayer& player, int ticks, std::uint16_t actionID) {
    // The player may be destroyed while frames are played, and this reference is how the wait
    // below notices.
    const Ref<NetworkedEntityPlayer> alive = player;
    RawClient& connection = ConnectionOf(player);
    // A copy, so the action lasts for these ticks only and the standing input stays without one.
    InputFrameBase frame = InputOf(player);
    frame.actionID = actionID;
    for (int tick = 0; tick < ticks; ++tick) {
        connection.SendInputs({frame});
        Step();
    }
    // Frames take time to arrive, so this steps on until the server's frame number matches the
    // last one sent. A player who is gone ends the wait as well.
    ASSERT_TRUE(StepUntil(
        [&] { return !alive || alive->Replication().GetInputFrame().frameNumber == connection.lastFrameNumber; }));
}

void ArenaTest::Act(NetworkedEntityPlayer& player, std::uint16_t actionID) {
    // The action is sent for one tick, then plain frames follow until none is current. Death ends
    // the loop too, and so does a fatal failure, because a failed assertion in Play returns only
    // from Play.
    Play(player, 1, actionID);
    while (player.GetCurrentAction() && player.IsAlive() && !HasFatalFailure()) Play(player, 1);
}

ItemUniversalData& ArenaTest::Hold(NetworkedEntityPlayer& player, const ItemUniversalData& stack) {
    // The stack goes into the slot that the player's input already selects, so no change of slot
    // is needed.
    player.Inventory().SetInventory(InputOf(player).slotIndex, stack);
    Play(player, kSettleTicks);
    return player.Inventory().GetInventoryAt(InputOf(player).slotIndex);
}

void ArenaTest::LookAt(NetworkedEntityPlayer& player, Vector3 point) {
    // The eye moves as the head turns, so the aim needs correcting.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The eye is read afresh in each round, after the 22 ticks of the last one have turned the
        // head.
        const Vector3 angles = EulerAngles(LookRotation(point - EyeOf(player)));
        InputOf(player).rot = {DeltaAngle(0, angles.x), DeltaAngle(0, angles.y)};
        Play(player, kSettleTicks / 2);
    }
}

GameObject& ArenaTest::AddBlock(Vector3 offset, Vector3 size, Side side) {
    GameObject& block = GameObject::Create("Block");
    block.SetLayer(LayerManager::GetPostProcessingLayer(side));
    block.GetTransform().SetPosition(kArena + offset);
    block.AddComponent<Engine::BoxCollider>(size);
    return block;
}

// The box is 1 thick and centred half a unit down, so its top lies at the height of kArena, 400.
void ArenaTest::AddFloor(Side side) { AddBlock({0, -0.5f, 0}, {kArenaSize, 1, kArenaSize}, side); }

Vector3 ArenaTest::EyeOf(NetworkedEntityPlayer& player) { return player.GetRenderer()->GetCameraRoot()->Position(); }

Vector3 ArenaTest::PartOf(const NetworkedEntityPlayer& player, std::string_view hitBox) {
    const Ref<GameObject> part = player.GetGameObject().FindDeep(hitBox);
    // The bones are posed first, so that the bounds read next match the current animation.
    part->GetComponentInParent<Engine::Animator>()->PoseBones();
    return part->GetComponent<Engine::Collider>()->GetBounds().Center();
}

}  // namespace Torvane::Testing
