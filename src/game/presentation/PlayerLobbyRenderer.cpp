/*
 * Asks the backend once for the local account's character entries, picks the equipped one and
 * stands a figure with that skin under a slot's anchor, which the player can then turn. Start
 * sends the request, its callback goes through Redraw to SpawnPlayer, and Redraw also accepts
 * entries from any other caller. The figure and the remembered skin id together decide whether a
 * new figure is made.
 */
#include "game/presentation/PlayerLobbyRenderer.h"

#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendHandler.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"

namespace Torvane {
namespace {

constexpr std::size_t kOwnSlot = 2;
constexpr const char* kCharacterCategory = "character";

}  // namespace

void PlayerLobbyRenderer::Describe(Fields<PlayerLobbyRenderer>& fields) {
    fields("playerRenderPrefab", &PlayerLobbyRenderer::playerRenderPrefab);
    fields("playerSlots", &PlayerLobbyRenderer::playerSlots);
    fields("speedRot", &PlayerLobbyRenderer::speedRot);
}

void PlayerLobbyRenderer::Start() {
    const auto& user = GameManager::GetInstance()->localUser;
    if (!user || Settings::GetInstance().IsOfflineMode) return;
    // An answer without a value becomes an empty list, so the figure still appears, with skin 0.
    firstRequest = StartRoutine(BackendHandler::GetInstance()->GetInvs(
        {user->user_id}, true, kCharacterCategory,
        [this](auto entries) { Redraw(entries.value_or(std::vector<UserInventory>{})); }));
}

void PlayerLobbyRenderer::Redraw(std::span<const UserInventory> userInventories) {
    // Entries handed in directly outdate the request from Start; stopping it keeps a late answer
    // from replacing them.
    firstRequest.Stop();
    const auto worn = std::ranges::find_if(userInventories, [](const UserInventory& entry) {
        return entry.is_equipet && entry.category == kCharacterCategory;
    });
    const int skinID = worn == userInventories.end() ? 0 : worn->item_id;
    // A new figure stands undressed until its skin has loaded, so one that is already right stays.
    if (!player || skinID != wornSkinID) SpawnPlayer(skinID);
}

void PlayerLobbyRenderer::SpawnPlayer(int skinID) {
    GameObject& figure = Instantiate(playerRenderPrefab, playerSlots.at(kOwnSlot));
    // An id outside 0 to 65535 would wrap in the cast, 65536 becoming 0, so such a figure gets no
    // SetSkin call at all.
    if (std::in_range<std::uint16_t>(skinID))
        figure.GetComponent<RendererEntityHumanoid>()->SetSkin(nullptr, static_cast<std::uint16_t>(skinID), false);
    Destroy(std::exchange(player, figure));
    wornSkinID = skinID;
}

void PlayerLobbyRenderer::Update() {
    const Engine::Input& input = Engine::Input::Current();
    if (!player || !input.KeyHeld(Engine::Key::MouseLeft)) return;
    // Dragging counts only where no UI lies under the pointer; the horizontal axis works anywhere,
    // but also needs the button held.
    const bool overScene = Engine::UISystem::Current().HitTest(input.PointerPosition()).empty();
    const float turn = input.Axis("Horizontal") + (overScene ? input.Axis("Mouse X") : 0);
    Transform& anchor = player->Parent()->GetTransform();
    // The slot's anchor turns, not the figure, so a replacement figure keeps the heading. At speed
    // 5, a turn of 0.5 takes 2.5 degrees off the yaw.
    anchor.SetLocalRotation(Euler(0, anchor.LocalEulerAngles().y - turn * speedRot, 0));
}

}  // namespace Torvane
