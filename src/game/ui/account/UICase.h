#pragma once

#include "game/online/UserInventory.h"
#include "game/ui/UIScreen.h"

namespace Torvane {

class UIAppearance;
struct Case;

/// What a case may hold and with which chance. A click on the case opens it, for a price.
class UICase final : public UIScreen {
public:
    static void Describe(Fields<UICase>& fields);

    void Start() override;

    // The opener sets these.
    UserInventory caseItem;
    Ref<UIAppearance> appearanceUI;

private:
    void Show(Case contents);
    void AskToOpen(int price);
    void OnOpened(const UserInventory& reward);

    Ref<Transform> caseRoot;
    Ref<Transform> itemsRoot;
    bool isOpening = false;  ///< An opening is on its way, and it spends the case.
};

/// Presents what came out of a case.
class UIReceiveReward final : public UIScreen {
public:
    static void Describe(Fields<UIReceiveReward>& fields);

    void SetItem(const UserInventory& item);

private:
    void OnSubmit() override { OnClickClose(); }

    Ref<Transform> root;
};

}  // namespace Torvane
