#pragma once

#include <map>

#include "engine/scene/Fields.h"

namespace Torvane::Backend {

struct CatalogueItem {
    static void Describe(Engine::Fields<CatalogueItem>& fields);

    bool IsCase() const { return category == "case"; }

    int id = 0;  ///< The id of its skin record.
    std::string name;
    std::string description;
    std::string category;
    int rarity = 1;
    int price = 0;                                ///< A case's: the coins that opening costs.
    std::vector<std::pair<int, float>> contents;  ///< A case's: item ids and their chances in percent.
};

struct CatalogueMap {
    std::string name;
    int maxPlayers = 0;
};

struct CatalogueMode {
    int id = 0;
    std::string name;
    std::vector<CatalogueMap> maps;
};

/// What the content says there is: "Settings/Catalogue", and the modes with their maps.
struct Catalogue {
    static void Describe(Engine::Fields<Catalogue>& fields);
    /// Throws an Error that names the file.
    static Catalogue Read(const std::string& contentFolder);

    /// Null for an unknown one.
    const CatalogueItem* FindItem(int id) const;
    const CatalogueMode* FindMode(std::string_view name) const;
    const CatalogueMode* FindMode(int id) const;

    std::vector<CatalogueItem> items;
    std::map<std::string, int> coinPacks;  ///< Coins by product id.
    int adRewardCoins = 0;
    int startingCoins = 0;
    std::vector<int> startingItems;
    std::vector<std::string> countries;           ///< Their ids count from 1.
    std::vector<std::string> modesClosedAtStart;  ///< Only those who began such a match may join it.
    std::vector<std::string> modesWithLastingWorld;
    std::vector<CatalogueMode> modes;
};

}  // namespace Torvane::Backend
