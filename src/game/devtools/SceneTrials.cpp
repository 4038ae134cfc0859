/*
 * Trials that need a scene or match data: a world marker, icon pictures, a thick shot against a
 * target and a sample match result. The marker and the match result are made once at start, while
 * icons and shots wait for a key. The shot check works in two stages, where a sphere cast proposes
 * points on players and a thin ray to each point decides whether the target is really reached. Its
 * two variants share one code path and differ by an optional limit on hits.
 */
#include "game/devtools/SceneTrials.h"

#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/core/Utils.h"
#include "game/core/app/Settings.h"
#include "game/devtools/DevtoolText.h"
#include "game/modes/stats/MatchStats.h"
#include "game/modes/stats/PlayerInfo.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/online/BackendRecords.h"
#include "game/ui/hud/CanvasWorldSpace.h"

namespace Torvane {

using Engine::Graphics;
using Engine::Input;
using Engine::Key;

namespace {

// Grey runs from the shooter to the target, yellow to each point tried and green to the point
// where the ray reached the target.
constexpr Color kGrey{0.5f, 0.5f, 0.5f};
constexpr Color kYellow{1, 1, 0};
constexpr Color kGreen{0, 1, 0};

std::shared_ptr<PlayerInfo> SamplePlayer() {
    // The statistics all have different values, so a swapped field shows in the JSON. They are not
    // meant to add up.
    const auto player = std::make_shared<PlayerInfo>();
    player->user = std::make_shared<User>();
    player->user->user_id = player->user->country_id = 1;
    player->user->name = "Test";
    player->user->email = "test@example.invalid";
    player->kills = 16;
    player->pvpKills = 64;
    player->deaths = 4;
    player->headshots = 8;
    player->bodyHits = 2;
    player->otherPartsOfBodyHits = 32;
    player->shotsTotal = 128;
    player->totalDamageDone = 256;
    return player;
}

}  // namespace

void Test3DIcons::Describe(Fields<Test3DIcons>& fields) {
    fields("target", &Test3DIcons::target);
    fields("offset", &Test3DIcons::offset);
}

void Test3DIcons::Start() {
    const Ref<CanvasWorldSpace> canvas = CanvasWorldSpace::GetInstance();
    Log::Info("{}", canvas->DebugName());
    canvas->SpawnSaveZoneMarker(target, offset, "");
}

void TestAutoIcon::Describe(Fields<TestAutoIcon>& fields) {
    fields("templates", &TestAutoIcon::templates);
    fields("renderCamera", &TestAutoIcon::renderCamera);
    fields("cameraOffset", &TestAutoIcon::cameraOffset);
    fields("iconResolution", &TestAutoIcon::iconResolution);
    fields("outputFolder", &TestAutoIcon::outputFolder);
}

void TestAutoIcon::Update() {
    if (Input::Current().KeyDown(Key::G)) GenerateIcons();
}

void TestAutoIcon::GenerateIcons() {
    if (templates.empty()) return Log::Error("No templates are assigned!");
    if (!renderCamera) return Log::Error("Render camera is not assigned!");
    // A leading slash marks an absolute path. The default becomes the data folder followed by
    // /Assets/Icons.
    const std::string folder =
        outputFolder.starts_with('/') ? outputFolder : Engine::Runtime::Current().DataFolder() + "/" + outputFolder;
    for (const Asset<Template>& original : templates) {
        // Empty slots in the list are skipped without ending the run.
        if (!original) continue;
        GameObject& instance = Instantiate(original, kZero, kIdentity);
        // The instance is still named and drawn below, so this relies on destruction taking effect
        // later. Asking for it now means that an error while writing does not leave the instance
        // behind.
        Destroy(instance);
        // The instance stands at the origin, so looking along the negated offset points the camera
        // at it: from (0, 0, -10) it looks along (0, 0, 10). The offset must not be zero, or there
        // is no direction to look in.
        renderCamera->GetTransform().SetPose(cameraOffset, LookRotation(-cameraOffset));
        // Instances with equal names share a path.
        const std::string path = fmt::format("{}/{}.png", folder, instance.Name());
        Engine::Files::Write(path, renderCamera->RenderToTexture(iconResolution, iconResolution).EncodePng());
        Log::Info("Icon generated: {}", path);
        instance.SetActive(false);  // Or it would be in the next picture.
    }
    Log::Info("All icons generated!");
}

void TestSphereCastAll::Describe(Fields<TestSphereCastAll>& fields) {
    fields("radius", &TestSphereCastAll::radius);
    fields("target", &TestSphereCastAll::target);
    fields("aimLayerMask", &TestSphereCastAll::aimLayerMask);
}

void TestSphereCastAll::Update() {
    const bool full = Input::Current().KeyDown(Key::J);
    // J wins when both keys go down in the same frame.
    if (!full && !Input::Current().KeyDown(Key::K)) return;
    if (!target) return Log::Info("target is null");
    const bool hit = full ? CheckHit(*target) : CheckHitNonAlloc(*target);
    Log::Info("{0} {0} {1}", Time::Delta(), Printed(hit));
}

bool TestSphereCastAll::Check(const Transform& victim, std::optional<std::size_t> buffer) const {
    const Vector3 origin = GetTransform().Position();
    Graphics::Current().DrawDebugLine(origin, victim.Position(), kGrey, 8);
    // Only the Player layer is asked for, so walls do not stop the sphere; finding them is left to
    // RayReaches. The hits may also belong to other players.
    auto hits =
        Engine::Physics::SphereCastAll(origin, radius, victim.Position() - origin,
                                       Settings::GetInstance().SrvMaxDamageDistance, LayerMask::Named({"Player"}));
    // Without a limit the size stays as it is. With a limit of 20, 27 hits are cut to 20 and 3
    // stay 3.
    hits.resize(std::min(hits.size(), buffer.value_or(hits.size())));
    Log::Info("Base:{}", hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        Graphics::Current().DrawDebugLine(origin, hits[i].point, kYellow, 5);
        Log::Info("Secondary[{}]:{}", i, buffer.value_or(hits.size()));
        // One reachable point is enough, and the remaining hits are not tried.
        if (RayReaches(victim, hits[i].point, buffer)) return true;
    }
    return false;
}

bool TestSphereCastAll::RayReaches(const Transform& victim, Vector3 point, std::optional<std::size_t> buffer) const {
    const Vector3 origin = GetTransform().Position();
    const auto hits =
        Engine::Physics::RaycastAll(origin, point - origin, Settings::GetInstance().SrvMaxDamageDistance, aimLayerMask);
    // Walks the hits in the order that RaycastAll returns them, and the result depends on it:
    // something outside the Player layer blocks the shot if it is met before the target.
    for (std::size_t i = 0; i < std::min(hits.size(), buffer.value_or(hits.size())); ++i) {
        const GameObject& struck = hits[i].GetGameObject();
        if (!buffer) Log::Info("{} {} {}", i, hits[i].distance, struck.Name());
        // An obstacle must be in aimLayerMask to be among these hits at all.
        if (!LayerMask::Named({"Player"}).Contains(struck.Layer())) return false;
        // Other players are passed through. The comparison is with the root of what was struck, so
        // any part of the target's body counts, but the target itself has to be a root object.
        if (&struck.Root() != &victim.GetGameObject()) continue;
        if (!buffer) Graphics::Current().DrawDebugLine(origin, hits[i].point, kGreen, 8);
        return true;
    }
    return false;
}

void TestBackend::Start() {
    const std::int64_t now = Utils::GetUnixTimeNow();
    const NewVector3 first(1, 1, 1), second(2, 2, 2);
    MatchStats stats;
    stats.started_at = stats.ended_at = now;
    stats.target_score = 200;
    stats.gamemode_id = 999;
    stats.map_id = 111;
    stats.killDetailInfos = {{200, first, 300, second, 2, 1, now}, {300, second, 200, first, 2, 1, now}};
    const auto player = SamplePlayer();
    for (const int number : {1, 2}) {
        const auto team = std::make_shared<TeamInfo>(10 * number, fmt::format("Test Team {}", 10 * number));
        // Both teams hold the same player twice through one shared pointer, so a change to it
        // would show in all four places.
        team->playersInfo = {player, player};
        team->teamSpawns = {first, second};
        // The first team gets 200, equal to the target score, and wins; the second gets 100.
        team->teamKills = 200 / number;
        team->isWinner = number == 1;
        team->lastSpawnPointIdx = number;
        stats.AddTeam(team);
    }
    // The statistics become JSON first and are then placed in the result, which is logged and not
    // sent.
    Log::Info("{}", Engine::ToJson(MatchResult{{"ZARV"}, stats.ToJson()}).Dump());
}

}  // namespace Torvane
