#pragma once

#include "game/ui/Widgets.h"

// What the screens that list account items share.
namespace Torvane {

class Skin;
struct UserInventory;

inline constexpr std::string_view kCaseCard = "UI/Appearance/Item Case";
inline constexpr std::string_view kSkinCard = "UI/Appearance/Item Inv";

/// Null for an item that this version of the game does not know.
const Skin* FindSkin(int itemID);

/// Colours the entry's "Image Rarity", and has the image `iconName` show the item's icon once that has loaded.
void ShowItem(const GameObject& entry, std::string_view iconName, int itemID, int rarity);

/// An entry that is named after the item, with `corner` in its corner.
GameObject& SpawnCard(std::string_view path, Transform& parent, const UserInventory& item,
                      std::string_view corner = "1x");
/// One that is only to be looked at.
GameObject& SpawnInertCard(Transform& parent, const UserInventory& item, std::string_view corner = "1x");

/// For a screen that has hidden the main menu, as it closes.
void ShowLobbyAgain();

}  // namespace Torvane
