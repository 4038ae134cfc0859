#pragma once

#include "game/core/Prelude.h"
#include "game/item/EquipmentSlot.h"
#include "game/network/requests/HitInfo.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/network/requests/InventoryAction.h"

namespace Torvane {

class ClientProxy;
class GameModeBase;
class NetworkedEntityPlayer;
struct Context;

/// The one source of a client's input in a match. Every rendered frame it samples the keys or the touch controls into a
/// pending frame; every player tick it numbers that frame, has the local player predict it and queues it for the
/// server. It also opens the windows of a match.
class InputListener final : public Engine::Component {
public:
    /// The newest one; empty outside a match.
    static Ref<InputListener> GetInstance() { return Engine::Singleton<InputListener>(); }

    void Awake() override { Engine::Singleton<InputListener>() = this; }
    void Start() override;
    void Update() override;

    /// The player tick.
    void CustomUpdate(float delta);
    /// A report is repeated in every packet until it is 15 frames old, since any of them may be lost.
    void AddHit(const HitInfo& hitInfo) { hitInfos.push_back(hitInfo); }
    void AddInventoryAction(const InventoryAction& inventoryAction) { inventoryActions.push_back(inventoryAction); }
    /// Asks for an automatic reload; such requests are taken at most once in 4 seconds.
    void SetReloading(bool reload);
    /// Stops aiming and crouching and selects the primary weapon.
    void ResetInputs();
    void OnSetLocalEntityPlayer(NetworkedEntityPlayer&) { ResetInputs(); }

    bool GetAiming() const { return _aiming; }
    InputFrameBase GetLastInputFrame() const { return _inputFrame; }
    /// Whether a screen or one of the listener's own menus has the pointer.
    bool IsLocked() const { return isLocked || menu; }

    Ref<GameModeBase> m_GameMode;  ///< That of its scene, unless one is set before it starts.
    /// Set by a screen while it is shown. Moving and the windows' keys go on working.
    bool isLocked = false;
    /// Asks the server for a full snapshot with the next packet.
    bool FullSnapshotUpdate = false;

private:
    /// Returns whether the trigger is held.
    bool SampleActions();
    void SampleSlot();
    void SampleLook();
    void SampleWindows();
    void BuildFrame(bool firing);

    void OpenScopeMenu();
    void OpenMarket();
    void ShowMenu(std::vector<Context> entries);
    void TakePointerBackFromMenu();

    void Send();
    ClientProxy* Endpoint() const;

    std::vector<InputFrameBase> FramesToSendToServer;  ///< Numbered since the last packet.
    std::uint32_t _frameNumber = 0;
    InputFrameBase _inputFrame;
    PlayerAimState playerAimState = PlayerAimState::None;  ///< Of the pending frame.
    bool _aiming = false;
    bool _isTP = false;
    bool _crouching = false;
    std::uint8_t _slotIndex = SlotIndex(EquipmentSlot::PrimaryWeapon);
    std::uint16_t actionID = 0;  ///< Requested since the last tick.
    Vector2 rot{};               ///< Smoothed pitch and yaw.

    std::vector<HitInfo> hitInfos;
    std::vector<InventoryAction> inventoryActions;

    Ref<GameObject> currentUI;  ///< The shop or the crafting window.
    Ref<GameObject> uiInventory;
    Ref<GameObject> menu;
    bool pointerLentToMenu = false;

    double timeReload = 0;
    bool needReload = false;
};

}  // namespace Torvane
