#include "game/ui/account/ItemCards.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/app/GameManager.h"
#include "game/core/content/SkinManager.h"
#include "game/online/UserInventory.h"
#include "game/ui/menu/UIMainMenu.h"

namespace Torvane {

const Skin* FindSkin(int itemID) {
    if (!std::in_range<std::uint16_t>(itemID)) return nullptr;
    return GameManager::GetInstance()->GetSkinManager().GetSkinByID(static_cast<std::uint16_t>(itemID));
}

void ShowItem(const GameObject& entry, std::string_view iconName, int itemID, int rarity) {
    const auto frame = Bind<Engine::Image>(entry, "Image Rarity");
    frame->SetEnabled(rarity != 0);
    frame->SetColor(UserInventory::GetColorFromValue(rarity));
    const Skin* skin = FindSkin(itemID);
    if (!skin) return;
    skin->GetIcon([image = Bind<Engine::Image>(entry, iconName)](Asset<Engine::Texture> icon) {
        if (image && icon) image->SetSprite(std::move(icon));
    });
}

GameObject& SpawnCard(std::string_view path, Transform& parent, const UserInventory& item, std::string_view corner) {
    GameObject& card = *SpawnUI(path, parent);
    SetLabel(card, "Text", corner);
    SetLabel(card, "Text Name", item.name);
    ShowItem(card, "Image Icon", item.item_id, item.rarity);
    card.SetName(item.name);
    return card;
}

GameObject& SpawnInertCard(Transform& parent, const UserInventory& item, std::string_view corner) {
    GameObject& card = SpawnCard(kSkinCard, parent, item, corner);
    Destroy(card.GetComponent<Engine::Button>());
    return card;
}

void ShowLobbyAgain() {
    const auto menu = Engine::Scenes::Current().FindAny<UIMainMenu>();
    if (menu && !menu->IsDoomed()) menu->SetElementsActivity(true);
}

}  // namespace Torvane
