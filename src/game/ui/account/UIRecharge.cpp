/*
 * Lists the store's products and starts a purchase when one is clicked. SetUp does all of it: it
 * takes the purchase manager from GameManager, reads the products from its controller and spawns
 * an entry for each. If the manager, the controller or the products are missing, a notification
 * appears and the list stays empty.
 */
#include "game/ui/account/UIRecharge.h"

#include "engine/ui/Image.h"
#include "game/core/app/GameManager.h"
#include "game/online/MyIAPManager.h"
#include "game/ui/NotificationHandler.h"

namespace Torvane {

void UIRecharge::Describe(Fields<UIRecharge>& fields) {
    fields.Inherit<UIScreen>();
    fields("spawn", &UIRecharge::spawn);
}

void UIRecharge::SetUp() {
    NotificationHandler& notifications = *NotificationHandler::GetInstance();
    const Ref<MyIAPManager> manager = GameManager::GetInstance()->GetIAPManager();
    if (!manager || !manager->GetController()) return notifications.DisplayText("failed to get controller");
    const std::vector<Engine::Product> products = manager->GetController()->Products();
    if (products.empty()) return notifications.DisplayText("failed to get products length 0");

    for (const Engine::Product& product : products) {
        GameObject& entry = *SpawnUI("UI/Recharge/Recharge Item", spawn);
        entry.SetName(product.title);
        SetLabel(entry, "Text Coins", product.title);
        SetLabel(entry, "Text Price", product.price);
        // A pack's picture is named after the last part of its id.
        const std::string pack = product.id.substr(product.id.rfind('.') + 1);
        // An id such as "a.b.small" gives "small Icon". Without a dot, rfind returns npos, adding
        // 1 wraps to 0, and the whole id is used.
        Bind<Engine::Image>(entry, "Image Icon")->SetSprite(Asset<Engine::Texture>::Find(pack + " Icon"));
        // The handler copies the id, because the products are local to SetUp.
        entry.GetComponent<Engine::Button>()->OnClicked.Subscribe(
            *this, [manager, id = product.id] { manager->PurchaseProduct(id); });
    }
}

}  // namespace Torvane
