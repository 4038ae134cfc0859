#pragma once

#include "game/ui/UIScreen.h"

namespace Torvane {

namespace Engine {
class Button;
class Toggle;
}  // namespace Engine

struct MarketItem;
struct MarketListItem;

/// The players' market: all that is on sale, the offers of one item, or the player's own offers.
class UIMarket final : public UIScreen {
public:
    static void Describe(Fields<UIMarket>& fields);

    /// From the offers of one item it only goes back.
    void OnClickClose() override;
    void OnDestroy() override;

    void ListItems();
    void ListOrdersForItem(int itemID);

private:
    void SetUp() override;
    /// Empties the list and drops the answer that was still to come for it.
    void Load(Routine newRequest);
    void DrawItemList(const MarketListItem& listItem);
    void DrawMarketItem(const MarketItem& marketItem);
    void Trade(int sellingOrderID, bool isOwn, Ref<Engine::Button> button);

    Ref<Transform> slots;
    Ref<Engine::Toggle> toggleMyOrders;
    std::optional<int> listedItemID;  ///< While the offers of one item are on show.
    RoutineHandle request;
};

}  // namespace Torvane
