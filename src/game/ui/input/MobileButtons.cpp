/*
 * Shows, hides and labels the touch buttons in answer to two events of the game mode. Awake finds
 * the buttons among the child objects by name, hides them and subscribes. The object update
 * settles which controls suit the player: on foot, in a vehicle, or not the local owner at all.
 * The spectator snapshot fills in levels, money and weapons, and writes the quick slots into the
 * touch layer. The object update reads two of those slots back, so the heal and grenade buttons
 * follow the last inventory that was scanned.
 */
#include "game/ui/input/MobileButtons.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/vehicles/NetworkedEntityVehicle.h"
#include "game/item/EquipmentSlot.h"
#include "game/item/ItemIds.h"
#include "game/item/kinds/ItemBuilding.h"
#include "game/item/kinds/ItemEatable.h"
#include "game/item/kinds/ItemGun.h"
#include "game/item/kinds/ItemHeal.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/snapshot/SnapshotSpectatorEntity.h"
#include "game/online/User.h"
#include "game/ui/Widgets.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {
namespace {

// An inventory may be shorter than the slot's index, in which case an empty stack stands in and
// ShowWeapon hides the button.
ItemUniversalData StackIn(std::span<const ItemUniversalData> inventory, EquipmentSlot slot) {
    return SlotIndex(slot) < std::ssize(inventory) ? inventory[SlotIndex(slot)] : ItemUniversalData();
}

// The cast cuts off the fraction, so 99.9 reads "99%".
std::string Percent(float level) { return fmt::format("{}%", static_cast<int>(level)); }

}  // namespace

// Called with each snapshot, so the text is set only when it has changed. The button must have a
// "Label" child, since Awake leaves the reference empty otherwise.
void MobileButtons::Button::SetLabel(std::string_view text) const {
    if (label->GetText() != text) label->SetLiteral(text);
}

void MobileButtons::Button::SetPicture(const Asset<Engine::Texture>& picture) const { icon->SetSprite(picture); }

MobileButtons::MobileButtons(MobileInput& layer) : layer(layer) {}

void MobileButtons::Awake() {
    // The pairs hold references, so the loop below fills the members themselves. The strings must
    // match the names of the child objects.
    const std::pair<Button&, std::string_view> names[] = {
        {primary, "Primary"},   {secondary, "Secondary"},
        {melee, "Melee"},       {fire, "Fire1"},
        {aim, "Fire2"},         {zoom, "Zoom"},
        {scope, "Scope"},       {reload, "Reload"},
        {viewMode, "ViewMode"}, {jump, "Jump"},
        {crouch, "Crouch"},     {joystick, "Joystick"},
        {market, "Market"},     {inventoryButton, "Inventory"},
        {interact, "Interact"}, {heal, "Heal"},
        {grenade, "Grenade"},   {hunger, "Food"},
        {thirst, "Water"},
    };
    for (const auto& [button, name] : names) {
        button.object = Bind<GameObject>(GetGameObject(), name);
        if (const auto label = button.object->Find("Label")) button.label = label->GetComponent<Engine::Text>();
        if (const auto icon = button.object->Find("Icon")) button.icon = icon->GetComponent<Engine::Image>();
        // Buttons start hidden and wait for the first event that shows them.
        button.Show(false);
    }

    gameMode = FindGameMode(GetGameObject());
    // Without a game mode no event will ever arrive, so a fixed set is shown once. Returning here
    // also keeps the handlers, which use gameMode unchecked, from being subscribed.
    if (!gameMode) {  // A developer's scene.
        for (const Button* button : {&joystick, &fire, &jump, &primary}) button->Show(true);
        return;
    }
    gameMode->OnCurrentNetworkObjectUpdate.Subscribe(*this, &MobileButtons::OnCurrentNetworkObjectUpdate);
    gameMode->OnSnapshotSpectatorEntity.Subscribe(*this, &MobileButtons::OnSnapshotSpectatorEntity);
}

void MobileButtons::ShowInteract(bool has, std::string_view text) {
    interact.Show(has);
    interact.SetLabel(text);
}

// For an object that is not a player, a player that is not the local owner, or one whose entity
// data is still null, `own` is false and every button set here is hidden.
void MobileButtons::OnCurrentNetworkObjectUpdate(NetworkedObject& networkedObject) {
    const auto* player = dynamic_cast<NetworkedEntityPlayer*>(&networkedObject);
    const bool own = player && player->IsLocalOwner && !networkedObject.dataContainer.entityData.IsNull();
    const auto vehicle = own ? player->GetRidingEntity().As<NetworkedEntityVehicle>() : nullptr;
    const bool onFoot = own && !vehicle;

    for (const Button* button : {&inventoryButton, &fire, &aim, &jump, &crouch}) button->Show(onFoot);
    // In a vehicle the joystick stays only for the player that IsRider accepts. A vehicle is
    // looked up only for an own player, so the pointer is valid here.
    joystick.Show(onFoot || (vehicle && vehicle->IsRider(*player)));
    viewMode.Show(onFoot && gameMode->GetMatchStats().IsViewModeChangeAllowed());
    // The slots are those FindQuickSlots stored last. A newly gained heal item shows its button at
    // the first object update after the snapshot that carried it.
    heal.Show(onFoot && layer->healSlotIndex != MobileInput::kNoSlot);
    grenade.Show(onFoot && layer->grenadeSlotIndex != MobileInput::kNoSlot);
    hunger.Show(onFoot && player->HasAttributes());
    thirst.Show(onFoot && player->HasAttributes());
    // Null stands for "nothing in hand": it hides the gun buttons and gives fire and aim their own
    // pictures back.
    ShowHeldItem(onFoot ? player : nullptr);
}

void MobileButtons::OnSnapshotSpectatorEntity(const SnapshotSpectatorEntity& block,
                                              std::span<const ItemUniversalData> inventory,
                                              Ref<NetworkedEntity> entity) {
    // The use button is hidden just for a player who is not the local owner. Riding leaves it
    // alone, though it hides the weapons and the market below.
    if (!block.IsLocalOwner()) ShowInteract(false, "");
    if (!block.IsLocalOwner() || (entity && entity->IsRiding())) {
        for (const Button* button : {&primary, &secondary, &melee, &market}) button->Show(false);
        // Leaving here also skips the inventory, so the quick slots keep their earlier values
        // during a ride.
        return;
    }
    hunger.SetLabel(Percent(block.hungerLevel));
    thirst.SetLabel(Percent(block.thirstLevel));

    const std::shared_ptr<User>& user = GameManager::GetInstance()->localUser;
    market.Show(user && gameMode->GetMarketItems(user->user_id));
    market.SetLabel(fmt::format("${}", block.money));

    if (inventory.empty()) return;  // Not every snapshot carries it.
    FindQuickSlots(inventory);
    // A ride hides these three, and they come back with the first later snapshot that carries an
    // inventory.
    melee.Show(true);
    ShowWeapon(primary, StackIn(inventory, EquipmentSlot::PrimaryWeapon));
    ShowWeapon(secondary, StackIn(inventory, EquipmentSlot::SecondaryWeapon));
}

void MobileButtons::ShowHeldItem(const NetworkedEntityPlayer* player) {
    const ItemUniversalData stack = player ? player->GetCurrentStack() : ItemUniversalData();
    const ItemGun* gun = stack.GetItemAs<ItemGun>();
    zoom.Show(gun);
    reload.Show(gun);
    scope.Show(gun && !gun->allowedScopes.empty());

    // Using a heal item or food goes through fire and aim, so both wear the held item's icon. The
    // item is fetched only when one of the casts succeeded, which means that there is one.
    const bool consumable = stack.GetItemAs<ItemHeal>() || stack.GetItemAs<ItemEatable>();
    for (const Button* button : {&fire, &aim}) button->SetPicture(consumable ? stack.GetItem()->GetIcon() : nullptr);
}

void MobileButtons::FindQuickSlots(std::span<const ItemUniversalData> inventory) {
    // Everything is cleared first, or an item that was used up would leave its old slot behind.
    layer->healSlotIndex = layer->grenadeSlotIndex = layer->foodSlotIndex = layer->waterSlotIndex =
        MobileInput::kNoSlot;
    // The bound stops at slot 254, even with 300 stacks. Index 255 would read as kNoSlot, and the
    // 8-bit counter would wrap to 0 before reaching a larger size.
    for (std::uint8_t slot = 0; slot < std::min<std::size_t>(inventory.size(), MobileInput::kNoSlot); ++slot) {
        const ItemUniversalData& stack = inventory[slot];
        // A later slot overwrites an earlier one, so with heal items in slots 3 and 6 the quick
        // slot is 6.
        if (stack.itemID == ItemIds::kCharge && stack.GetItemAs<ItemBuilding>()) layer->grenadeSlotIndex = slot;
        if (stack.GetItemAs<ItemHeal>()) layer->healSlotIndex = slot;
        // The stronger effect decides: thirst 30 against food 10 goes to water. A tie counts as
        // food.
        if (const auto* eatable = stack.GetItemAs<ItemEatable>())
            (eatable->amountThirst > eatable->amountFood ? layer->waterSlotIndex : layer->foodSlotIndex) = slot;
    }
}

void MobileButtons::ShowWeapon(const Button& button, const ItemUniversalData& stack) {
    const Item* item = stack.GetItem();
    const ItemGun* gun = stack.GetItemAs<ItemGun>();
    button.Show(item);
    if (!item) return;
    const std::string& name = item->GetItemDisplayName();
    // A gun shows its name with loaded rounds and magazine size, such as "Name 12/30"; other items
    // show the name alone.
    button.SetLabel(gun ? fmt::format("{} {}/{}", name, stack.loadedBullets, gun->magSize) : name);
    button.SetPicture(gun ? gun->GetIconKillChat() : nullptr);
}

}  // namespace Torvane
