#pragma once

#include "game/online/UserInventory.h"
#include "game/ui/UIScreen.h"

namespace Torvane {

class Decimal;

/// The account's cases and skins by category, to be opened, equipped or sold.
class UIAppearance final : public UIScreen {
public:
    void OnDestroy() override;

    /// Asks the backend again. The category on show stays.
    void UpdateInventory();

private:
    void SetUp() override;
    void CreateCategories();
    void FillWithItems(std::string_view category);
    void AddItem(const UserInventory& item);

    void Open(const UserInventory& item);
    void Equip(const UserInventory& item);
    void AskPrice(const UserInventory& item);
    void Sell(const UserInventory& item, const Decimal& price);
    void OnChanged(bool changed);

    std::string currentCategory;
    std::vector<UserInventory> entries;
    Ref<Transform> transformCatergory;
    Ref<Transform> transformItems;
    RoutineHandle request;
};

}  // namespace Torvane
