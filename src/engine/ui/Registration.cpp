/*
 * Ties UI component types to the strings under which the registry knows them, all in one function
 * that is handed the registry to fill.
 */
#include "engine/ui/Registration.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Tabs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Torvane::Engine {

void RegisterUi(Registry& registry) {
    registry.Add<Button>("Button");
    registry.Add<Canvas>("Canvas");
    registry.Add<Column>("Column");
    registry.Add<Dropdown>("Dropdown");
    // The string need not match the type: GridLayout goes by "Grid" and RectTransform by "Rect".
    // Renaming a class therefore leaves its registered name alone.
    registry.Add<GridLayout>("Grid");
    registry.Add<IconSet>("IconSet");
    registry.Add<Image>("Image");
    registry.Add<InputField>("InputField");
    registry.Add<RectTransform>("Rect");
    registry.Add<Row>("Row");
    registry.Add<ScrollView>("ScrollView");
    registry.Add<Slider>("Slider");
    registry.Add<Tabs>("Tabs");
    registry.Add<Text>("Text");
    registry.Add<Theme>("Theme");
    registry.Add<Toggle>("Toggle");
}

}  // namespace Torvane::Engine
