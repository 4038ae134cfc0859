/*
 * Loads the shop catalogue and the list of game modes from a content folder into one Catalogue,
 * and looks up records in it. Read does the loading in a runtime of its own: it parses the
 * settings document through the Describe methods, checks it, and then collects the modes from
 * separate game mode records. The Find methods search linearly and return null when nothing
 * matches.
 */
#include "backend/Catalogue.h"

#include "engine/content/ContentLibrary.h"

namespace Torvane::Backend {

using namespace Engine;

namespace {

constexpr std::string_view kCatalogueKey = "Settings/Catalogue";

template <class Record, class Key, class Wanted>
const Record* FindBy(const std::vector<Record>& records, Key Record::* key, const Wanted& wanted) {
    const auto found = std::ranges::find(records, wanted, key);
    // The pointer leads into the vector, so it holds only as long as the vector is neither changed
    // nor destroyed.
    return found == records.end() ? nullptr : &*found;
}

void Check(const Catalogue& catalogue) {
    const auto checkKnown = [&catalogue](int id) {
        if (!catalogue.FindItem(id)) Fail("unknown item {}", id);
    };
    std::ranges::for_each(catalogue.startingItems, checkKnown);
    for (const CatalogueItem& item : catalogue.items) {
        float total = 0;
        for (const auto& [id, chance] : item.contents) {
            // Contents are checked for every item, but the sum of chances only for cases.
            checkKnown(id);
            total += chance;
        }
        // The tolerance absorbs float rounding: 60 + 30 + 10 passes, while 60 + 30 + 9.9 fails.
        if (item.IsCase() && std::abs(total - 100) > 0.01f)
            Fail("the chances of \"{}\" add up to {}", item.name, total);
    }
}

std::vector<CatalogueMode> ReadModes(ContentLibrary& content) {
    std::vector<CatalogueMode> modes;
    for (const std::string& key : content.Keys("GameModes/")) {
        const Json record = content.ReadJson(key);
        // Other kinds of record may lie under the same prefix, and they are skipped.
        if (record["type"] != "GameMode") continue;
        // The reference stays good while the maps are added, as `modes` itself does not grow until
        // the next round.
        CatalogueMode& mode =
            modes.emplace_back(CatalogueMode{record["id"].AsInt(), record["gamemode_name"].AsString()});
        for (const Json& mapKey : record["maps"].Items()) {
            const Json map = content.ReadJson(mapKey.AsString());
            mode.maps.push_back({map["sceneName"].AsString(), map["maxPlayers"].AsInt()});
        }
    }
    return modes;
}

}  // namespace

void CatalogueItem::Describe(Fields<CatalogueItem>& fields) {
    fields("id", &CatalogueItem::id);
    fields("name", &CatalogueItem::name);
    fields("description", &CatalogueItem::description);
    fields("category", &CatalogueItem::category);
    fields("rarity", &CatalogueItem::rarity);
    fields("price", &CatalogueItem::price);
    fields("contents", &CatalogueItem::contents);
}

// The texts are the member names in the catalogue document. `modes` is not among them, because
// ReadModes fills it.
void Catalogue::Describe(Fields<Catalogue>& fields) {
    fields("items", &Catalogue::items);
    fields("coinPacks", &Catalogue::coinPacks);
    fields("adRewardCoins", &Catalogue::adRewardCoins);
    fields("startingCoins", &Catalogue::startingCoins);
    fields("startingItems", &Catalogue::startingItems);
    fields("countries", &Catalogue::countries);
    fields("modesClosedAtStart", &Catalogue::modesClosedAtStart);
    fields("modesWithLastingWorld", &Catalogue::modesWithLastingWorld);
}

Catalogue Catalogue::Read(const std::string& contentFolder) {
    // The runtime made below takes over as the current one. This scope holds on to the caller's,
    // if there is one; being declared first, it is destroyed last, after that runtime is gone.
    std::optional<Runtime::Scope> keepCurrent;
    if (Runtime::HasCurrent()) keepCurrent.emplace(Runtime::Current());
    const Runtime runtime;
    ContentLibrary& content = ContentLibrary::Current();
    content.Mount(contentFolder);
    Catalogue catalogue;
    const Json json = content.ReadJson(kCatalogueKey);
    // Errors from parsing and from Check are reported with the file they come from.
    WithErrorContext(content.FileOf(kCatalogueKey), [&] {
        FromJson(json, catalogue, {.strict = true});
        Check(catalogue);
    });
    catalogue.modes = ReadModes(content);
    return catalogue;
}

const CatalogueItem* Catalogue::FindItem(int id) const { return FindBy(items, &CatalogueItem::id, id); }

const CatalogueMode* Catalogue::FindMode(std::string_view name) const {
    return FindBy(modes, &CatalogueMode::name, name);
}

const CatalogueMode* Catalogue::FindMode(int id) const { return FindBy(modes, &CatalogueMode::id, id); }

}  // namespace Torvane::Backend
