#include "game/Registration.h"

#include "engine/scene/Registry.h"
#include "game/ui/ControlHelpers.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/UIMatches.h"
#include "game/ui/account/UIAppearance.h"
#include "game/ui/account/UICase.h"
#include "game/ui/account/UIMarket.h"
#include "game/ui/account/UIRanking.h"
#include "game/ui/account/UIRecharge.h"
#include "game/ui/account/UISale.h"
#include "game/ui/dialogs/Dialogs.h"
#include "game/ui/dialogs/UIConfirmEmail.h"
#include "game/ui/hud/CanvasWorldSpace.h"
#include "game/ui/hud/HitmarkerController.h"
#include "game/ui/hud/NetworkPanel.h"
#include "game/ui/hud/UIInGame.h"
#include "game/ui/hud/WorldSpaceItemUI.h"
#include "game/ui/input/InputButton.h"
#include "game/ui/input/InputListener.h"
#include "game/ui/input/MobileInput.h"
#include "game/ui/input/MobileInputJoystick.h"
#include "game/ui/input/RotateUI.h"
#include "game/ui/menu/UIGameModes.h"
#include "game/ui/menu/UIInitialization.h"
#include "game/ui/menu/UIMainMenu.h"
#include "game/ui/menu/UIServerItem.h"
#include "game/ui/menu/UIServerManager.h"
#include "game/ui/settings/UISettings.h"
#include "game/ui/windows/Draggable.h"
#include "game/ui/windows/UICrafting.h"
#include "game/ui/windows/UIGameInventory.h"
#include "game/ui/windows/UIGameMarket.h"

namespace Torvane {

void RegisterScreens(Engine::Registry& registry) {
    registry.Add<CanvasWorldSpace>("CanvasWorldSpace");
    registry.Add<Draggable>("Draggable");
    registry.Add<HelperRemoveButtonListeners>("HelperRemoveButtonListeners");
    registry.Add<HitmarkerController>("HitmarkerController");
    registry.Add<InputListener>("InputListener");
    registry.Add<RotateUI>("RotateUI");
    registry.Add<MobileInputJoystick>("MobileInputJoystick");
    registry.Add<MobileInput>("MobileInput");
    registry.Add<InputButton>("InputButton");
    registry.Add<InterfaceSounds>("InterfaceSounds");
    registry.Add<NetworkPanel>("NetworkPanel");
    registry.Add<NotificationHandler>("NotificationHandler");
    registry.Add<Slot>("Slot");
    registry.Add<UIAppearance>("UIAppearance");
    registry.Add<UICase>("UICase");
    registry.Add<UIConfirmEmail>("UIConfirmEmail");
    registry.Add<UIConfirmation>("UIConfirmation");
    registry.Add<UIConfirmationSlider>("UIConfirmationSlider");
    registry.Add<UIContext>("UIContext");
    registry.Add<UICrafting>("UICrafting");
    registry.Add<UIGameInventory>("UIGameInventory");
    registry.Add<UIGameMarket>("UIGameMarket");
    registry.Add<UIGameModes>("UIGameModes");
    registry.Add<UIInGame>("UIInGame");
    registry.Add<UIInitialization>("UIInitialization");
    registry.Add<UIMainMenu>("UIMainMenu");
    registry.Add<UIMarket>("UIMarket");
    registry.Add<UIMatches>("UIMatches");
    registry.Add<UIRankingBHOP>("UIRankingBHOP");
    registry.Add<UIRankingClassic>("UIRankingClassic");
    registry.Add<UIReceiveReward>("UIReceiveReward");
    registry.Add<UIRecharge>("UIRecharge");
    registry.Add<UISale>("UISale");
    registry.Add<UIServerItem>("UIServerItem");
    registry.Add<UIServerManager>("UIServerManager");
    registry.Add<UISettings>("UISettings");
    registry.Add<URLOpener>("URLOpener");
    registry.Add<WorldSpaceItemUI>("WorldSpaceItemUI");
}

}  // namespace Torvane
