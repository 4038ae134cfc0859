/*
 * Turns keyboard, mouse or touch input into numbered frames for the simulation and the server.
 * Update samples the controls on every rendered frame and rebuilds the pending frame;
 * CustomUpdate, called by the world's player update, numbers that frame, hands it to the local
 * player and queues it. Every few ticks Send ships the queue along with hit reports and inventory
 * actions. One-time actions wait in actionID between the two rhythms. The windows and menus for
 * inventory, market, crafting and scopes are opened here too.
 */
#include "game/ui/input/InputListener.h"

#include "engine/content/Localisation.h"
#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/core/content/AssetsManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/survival/GameModeLD.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ClientProxy.h"
#include "game/network/world/World.h"
#include "game/presentation/CameraController.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {
namespace {

using Engine::Input;

constexpr std::string_view kInventoryWindow = "UI/UI Game Inventory";
constexpr std::string_view kShopWindow = "UI/Game Market";
constexpr std::string_view kCraftingWindow = "UI/Crafting/UI Canvas Crafting";

// After an accepted reload request, SetReloading ignores further ones for this many seconds.
constexpr double kAutomaticReloadPause = 4;
constexpr std::uint32_t kHitLifetimeFrames = 15;
/// With these, and the frames of any sensible send rate, a packet stays below its limit.
constexpr std::size_t kHitsPerPacket = 40;
constexpr std::size_t kInventoryActionsPerPacket = 20;

constexpr std::pair<std::string_view, int> kSlotButtons[] = {
    {"Alpha1", SlotIndex(EquipmentSlot::PrimaryWeapon)},
    {"Alpha2", SlotIndex(EquipmentSlot::SecondaryWeapon)},
    {"Alpha3", SlotIndex(EquipmentSlot::MeleeWeapon)},
    {"Alpha4", 4},
    {"Alpha5", 5},
    {"Alpha6", 6},
    {"Alpha7", 7},
    {"Alpha8", 8},
    {"Alpha9", 9},
    {"Alpha0", SlotIndex(EquipmentSlot::None)},
};

// Holds pointers to members, not slot numbers, so the slot is read at the moment of use and
// follows changes in the touch layer.
constexpr std::pair<std::string_view, std::uint8_t MobileInput::*> kQuickSlotButtons[] = {
    {"Heal", &MobileInput::healSlotIndex},
    {"Food", &MobileInput::foodSlotIndex},
    {"Water", &MobileInput::waterSlotIndex},
    {"Grenade", &MobileInput::grenadeSlotIndex},
};

// Where a touch layer exists it replaces the keyboard and mouse buttons entirely, here and in
// Pressed.
bool Held(std::string_view button) {
    const Ref<MobileInput> touch = MobileInput::GetInstance();
    return touch ? touch->GetButton(button) : Input::Current().Button(button);
}

bool Pressed(std::string_view button) {
    const Ref<MobileInput> touch = MobileInput::GetInstance();
    return touch ? touch->GetButtonDown(button) : Input::Current().ButtonDown(button);
}

bool HeldOrToggled(std::string_view button, bool hold, bool state) {
    // In toggle mode a press flips the state and no press keeps it: off and pressed gives on, on
    // and pressed gives off.
    return hold ? Held(button) : state != Pressed(button);
}

std::optional<std::uint8_t> ChosenSlot() {
    // The first match wins, so the numbered buttons go before the quick slots, and a quick slot
    // with nothing assigned is passed over.
    for (const auto& [button, slot] : kSlotButtons) {
        if (Pressed(button)) return slot;
    }
    const Ref<MobileInput> touch = MobileInput::GetInstance();
    if (!touch) return std::nullopt;
    for (const auto& [button, slot] : kQuickSlotButtons) {
        if (touch->GetButton(button) && (*touch).*slot != MobileInput::kNoSlot) return (*touch).*slot;
    }
    return std::nullopt;
}

Ref<NetworkedEntityPlayer> LocalPlayer() { return GameManager::GetInstance()->ThePlayer; }

Ref<GameObject> OpenWindow(std::string_view path) {
    const Asset<Template> window = AssetsManager::GetInstance()->GetObjectPoolItem(path);
    return window ? &Instantiate(window) : nullptr;
}

}  // namespace

void InputListener::Start() {
    if (!m_GameMode) m_GameMode = FindGameMode(GetGameObject());
    // Without a game mode nothing is subscribed: Update still builds frames, but no tick picks
    // them up.
    if (!m_GameMode) return;
    m_GameMode->OnSetLocalEntityPlayer.Subscribe(*this, &InputListener::OnSetLocalEntityPlayer);
    if (const auto world = m_GameMode->WorldObj()) world->OnPlayerUpdate.Subscribe(*this, &InputListener::CustomUpdate);
}

void InputListener::Update() {
    // Comes first because SampleActions ignores the mouse while its pointer is free.
    TakePointerBackFromMenu();
    bool firing = false;
    if (!IsLocked()) {
        firing = SampleActions();
        SampleSlot();
        SampleLook();
    }
    SampleWindows();
    BuildFrame(firing);
}

void InputListener::CustomUpdate(float) {
    // Before the first Update there is nothing to send, and the frame number does not advance.
    if (_inputFrame.IsNull()) return;
    // The pending frame has its own copy of the action, so it still goes out with this tick;
    // clearing the source keeps the next built frame from repeating it.
    actionID = 0;
    _inputFrame.frameNumber = ++_frameNumber;
    if (const auto player = LocalPlayer()) player->Replication().AddFrames({&_inputFrame, 1});
    FramesToSendToServer.push_back(_inputFrame);
    // A send rate of 3 sends on frames 3, 6 and 9. The lower bound of 1 prevents a modulo by zero.
    if (_frameNumber % std::max(Settings::GetInstance().CliSendrate, 1u) == 0) Send();
}

void InputListener::SetReloading(bool reload) {
    // A request accepted at second 10 blocks others up to and including second 14. The flag itself
    // is consumed by SampleActions.
    if (needReload || Time::Now() <= timeReload) return;
    needReload = reload;
    timeReload = Time::Now() + kAutomaticReloadPause;
}

void InputListener::ResetInputs() {
    _aiming = false;
    _crouching = false;
    _slotIndex = SlotIndex(EquipmentSlot::PrimaryWeapon);
}

bool InputListener::SampleActions() {
    const Settings& settings = Settings::GetInstance();
    // A mouse whose pointer is free clicks the buttons of the HUD, so its clicks neither aim nor fire.
    const bool pointing = !MobileInput::GetInstance() && !Input::Current().IsPointerLocked();
    if (!pointing) _aiming = HeldOrToggled("Fire2", settings.HoldToAim, _aiming);
    _crouching = HeldOrToggled("Crouch", settings.HoldToCrouch, _crouching);

    const bool firing = !pointing && Held("Fire1");
    // A reload or a use that is waiting for its tick must outlast the frames in which the trigger is merely held.
    if (firing && actionID == 0) actionID = Constraints::ACTION_ATTACK;
    // Later lines win: a reload replaces an attack, and an interaction replaces both.
    if (Pressed("Reload") || needReload) actionID = Constraints::ACTION_RELOAD;
    needReload = false;
    if (Pressed("Interact")) actionID = Constraints::ACTION_INTERACT;
    if (Pressed("Scope")) OpenScopeMenu();
    return firing;
}

void InputListener::SampleSlot() {
    const std::uint8_t slot = ChosenSlot().value_or(_slotIndex);
    // The exchange returns the previous slot, so aim is dropped only on a real change. As this
    // runs after SampleActions, it also overrides an aim press from the same frame.
    if (std::exchange(_slotIndex, slot) != slot) _aiming = false;
}

void InputListener::SampleLook() {
    const auto rig = CameraController::GetInstance();
    if (!rig) return;
    // Yaw travels as a half float, which is only fine enough near zero.
    rot = {rig->GetRotVer(), DeltaAngle(0, rig->GetRotHor())};
    rig->IncreaseRotCacheIndex();
}

void InputListener::SampleWindows() {
    if (Pressed("Inventory")) {
        // The inventory is kept and toggled, unlike the market and crafting windows, which are
        // destroyed on closing.
        if (uiInventory) {
            uiInventory->SetActive(!uiInventory->IsActiveSelf());
        } else {
            uiInventory = OpenWindow(kInventoryWindow);
        }
    }
    const bool market = Pressed("Market"), craft = Pressed("Craft");
    // With a window open, either button only closes it; opening the other one takes a second
    // press.
    if ((market || craft) && currentUI) {
        Destroy(currentUI);
    } else if (market) {
        OpenMarket();
    } else if (craft) {
        currentUI = OpenWindow(kCraftingWindow);
    }
    if (Pressed("ViewMode")) _isTP = !_isTP;
}

void InputListener::BuildFrame(bool firing) {
    const Ref<MobileInput> touch = MobileInput::GetInstance();
    const Input& input = Input::Current();
    // The player's choice of view is kept in _isTP even where the mode forbids it, and applies
    // again once it is allowed.
    const bool thirdPerson = _isTP && m_GameMode && m_GameMode->GetMatchStats().IsViewModeChangeAllowed();
    playerAimState = (_aiming ? PlayerAimState::Aiming : PlayerAimState::None) |
                     (thirdPerson ? PlayerAimState::ThirdPerson : PlayerAimState::None);
    const bool running =
        touch ? touch->GetMoveVerRaw() > Settings::GetInstance().SensitivitySprint : input.Button("Run");
    // The frame is rebuilt whole each time, so a tick sees the latest sample. Without a local
    // player it is marked to be skipped.
    _inputFrame = {
        .skipFrame = !LocalPlayer(),
        .ver = touch ? touch->GetMoveVer() : input.Axis("Vertical"),
        .hor = touch ? touch->GetMoveHor() : input.Axis("Horizontal"),
        .rot = rot,
        .jump = Held("Jump"),
        .playerAimState = static_cast<std::uint8_t>(playerAimState),
        .sprint = running && !_crouching && !_aiming && !firing,
        .crouch = _crouching,
        .actionID = actionID,
        .slotIndex = _slotIndex,
        .timestep = static_cast<float>(Time::Now()),
    };
}

void InputListener::OpenScopeMenu() {
    const auto player = LocalPlayer();
    const ItemGun* gun = player ? player->GetCurrentStack().GetItemAs<ItemGun>() : nullptr;
    if (!gun) return;
    std::vector<Context> entries;
    entries.reserve(gun->allowedScopes.size());
    for (const int scope : gun->allowedScopes) {
        // Scope 0 is the gun without an optic.
        entries.push_back({scope == 0 ? Engine::Translate("IRON_SIGHTS") : fmt::format("{}X", scope), [this, scope] {
                               if (ClientProxy* endpoint = Endpoint())
                                   endpoint->SendMsg(fmt::format("/set_scope {}", scope));
                           }});
    }
    ShowMenu(std::move(entries));
}

void InputListener::OpenMarket() {
    // A second press of the market button closes the menu it opened.
    if (menu) return Destroy(menu);
    if (!m_GameMode.As<GameModeLD>()) {
        currentUI = OpenWindow(kShopWindow);
        return;
    }
    const auto open = [this](std::string_view path) {
        // The path is copied into the entry's callback, which outlives this call. It views a
        // string constant, so it stays valid.
        return [this, path] {
            Destroy(currentUI);
            currentUI = OpenWindow(path);
        };
    };
    ShowMenu({{"market", open(kShopWindow)}, {"crafting", open(kCraftingWindow)}});
}

void InputListener::ShowMenu(std::vector<Context> entries) {
    menu = NotificationHandler::GetInstance()->SpawnContext(*this, std::move(entries));
    if (!menu || GameManager::IsMobilePlatform()) return;
    // Remembers that the pointer was freed for the menu, so that one freed by the player is not
    // locked again.
    pointerLentToMenu = true;
    Input::Current().SetPointerLocked(false);
}

void InputListener::TakePointerBackFromMenu() {
    // The flag is cleared as soon as the menu is gone, even if isLocked then leaves the pointer
    // free.
    if (!menu && std::exchange(pointerLentToMenu, false) && !isLocked) Input::Current().SetPointerLocked(true);
}

void InputListener::Send() {
    const auto frames = std::exchange(FramesToSendToServer, {});
    // The older reports have had their turns; further inventory actions wait for the next packet.
    const auto hits = std::span(hitInfos).last(std::min(hitInfos.size(), kHitsPerPacket));
    const auto actions =
        std::span(inventoryActions).first(std::min(inventoryActions.size(), kInventoryActionsPerPacket));
    if (ClientProxy* endpoint = Endpoint()) endpoint->SendInputs(frames, hits, actions, FullSnapshotUpdate);

    // Asked again with every packet until the answer comes; the server logs the answer.
    if (std::exchange(FullSnapshotUpdate, false)) Log::Debug("request for a full update: {}", _frameNumber);
    // The spans point into these vectors, so nothing may be erased before SendInputs returns; here
    // only the span's size is still used.
    inventoryActions.erase(inventoryActions.begin(), inventoryActions.begin() + std::ssize(actions));
    // A hit of frame 100 is kept up to frame 115 and dropped by a send at frame 116 or later.
    std::erase_if(hitInfos, [this](const HitInfo& hit) { return hit.frameNumber + kHitLifetimeFrames < _frameNumber; });
}

// Null without a mode, manager or proxy, which the callers have to test for.
ClientProxy* InputListener::Endpoint() const {
    const auto manager = m_GameMode ? m_GameMode->VornNetworkManagerInstance : nullptr;
    return manager ? manager->GetClientProxy() : nullptr;
}

}  // namespace Torvane
