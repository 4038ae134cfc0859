#pragma once

#include <span>

#include "game/core/Prelude.h"

namespace Torvane {
namespace Engine {
class Image;
class Text;
class Texture;
}  // namespace Engine

class GameModeBase;
class MobileInput;
class NetworkedEntity;
class NetworkedEntityPlayer;
class NetworkedObject;
struct ItemUniversalData;
struct SnapshotSpectatorEntity;

/// Keeps a touch layer in step with the followed player: which buttons show, their labels and icons, and the quick
/// slots.
class MobileButtons final : public Engine::Component {
public:
    explicit MobileButtons(MobileInput& layer);

    void Awake() override;

    void ShowInteract(bool has, std::string_view text);

private:
    /// A button with its children "Label" and "Icon", where it has them.
    struct Button {
        void Show(bool shown) const { object->SetActive(shown); }
        void SetLabel(std::string_view text) const;
        /// An empty one brings back the button's own.
        void SetPicture(const Asset<Engine::Texture>& picture) const;

        Ref<GameObject> object;
        Ref<Engine::Text> label;
        Ref<Engine::Image> icon;
    };

    void OnCurrentNetworkObjectUpdate(NetworkedObject& networkedObject);
    void OnSnapshotSpectatorEntity(const SnapshotSpectatorEntity& block, std::span<const ItemUniversalData> inventory,
                                   Ref<NetworkedEntity> entity);
    void ShowHeldItem(const NetworkedEntityPlayer* player);
    void FindQuickSlots(std::span<const ItemUniversalData> inventory);
    static void ShowWeapon(const Button& button, const ItemUniversalData& stack);

    Ref<MobileInput> layer;
    Ref<GameModeBase> gameMode;
    Button primary, secondary, melee;
    Button fire, aim, zoom, scope, reload, viewMode, jump, crouch, joystick;
    Button market, inventoryButton, interact, heal, grenade, hunger, thirst;
};

}  // namespace Torvane
