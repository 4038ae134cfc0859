#pragma once

#include "engine/navigation/PathAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/BotMovement.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/core/LayerManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/damage/DamageEvent.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/WorldServer.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {

/// A running match on Hangar in which a test stages its own encounters along the road in the north.
class AITest : public MatchTest {
protected:
    static constexpr int kUserID = 7;

    /// A point on the road, which is clear from x = -30 to 30.
    static Vector3 Road(float x) { return {x, 0, 36}; }

    /// Leaves one player, who stands at `Road(0)`, and no bots.
    void StartWithPlayer() {
        StartServer();
        JoinRaw(kUserID);
        StepUntilPlaying();
        ASSERT_TRUE(StepUntil([this] { return BodyOf(kUserID) && All<NetworkedEntityBot>().size() == 9; }));
        for (const auto& bot : All<NetworkedEntityBot>()) ServerWorld().DestroyNetworkObject(bot->networkID);
        player = BodyOf(kUserID);
        Place(*player, Road(0));
    }

    template <class Kind>
    std::vector<Ref<Kind>> All() {
        std::vector<Ref<Kind>> found;
        for (const auto& object : ServerWorld().GetAllNetworkedObjects()) {
            if (const auto match = object.template As<Kind>()) found.push_back(match);
        }
        return found;
    }

    template <class Kind>
    Ref<Kind> SpawnAt(std::uint8_t entityID, Vector3 position, float yaw = 0) {
        const Ref<Kind> entity = ServerMode().SpawnEntity(entityID, position, {0, yaw, 0}).template As<Kind>();
        Step(2);
        return entity;
    }

    /// Waits for the visual to follow.
    void Place(NetworkedEntity& entity, Vector3 position, float yaw = 0) {
        entity.NextPosition(position, {0, yaw, 0});
        StepSeconds(0.3);
    }

    /// Across the road.
    static GameObject& Wall(float x, float thickness = 0.2f) {
        GameObject& wall = GameObject::Create("Wall");
        wall.SetLayer(LayerManager::PostProcessingServerLayer);
        wall.AddComponent<Engine::BoxCollider>(Vector3(thickness, 8, 8), Road(x));
        return wall;
    }

    static int HealthOf(const NetworkedEntity& entity) { return entity.dataContainer.entityData.health; }

    static void Hit(NetworkedEntityLiving& victim, NetworkedEntity& attacker, std::uint8_t damage) {
        victim.AttackEntityFrom(DamageEvent::ApplyCreatureImpact(attacker, nullptr, HitType::BODYSHOT), damage);
    }

    Ref<NetworkedEntityPlayer> player;
};

}  // namespace Torvane::Testing
