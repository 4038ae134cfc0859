#pragma once

#include "game/core/Prelude.h"

#include <map>
#include <vector>

namespace Torvane {

/// The definitions of one content folder by id. Of two with the same id the first stays, and the other is an error.
template <class Id, class Definition>
class ContentTable {
public:
    /// `kind` names a definition in the log, and `repeatedKind`, when given, one whose id is taken; `name` may give an
    /// empty text for a kind without names.
    template <class GetName>
    void Load(std::string_view folder, std::string_view kind, Id Definition::* id, GetName name,
              std::string_view repeatedKind = {}) {
        const auto labelOf = [&](std::string_view named, const Definition& definition) {
            const std::string text = std::invoke(name, definition);
            return text.empty() ? fmt::format("{} with id:{}", named, definition.*id)
                                : fmt::format("{} with name:{}, id:{}", named, text, definition.*id);
        };
        std::size_t registered = 0;
        for (const Asset<Definition>& asset : Asset<Definition>::LoadAll(folder)) {
            const Definition& definition = *asset;
            if (!byID.try_emplace(definition.*id, &definition).second) {
                Log::Error("{} was already registered",
                           labelOf(repeatedKind.empty() ? kind : repeatedKind, definition));
                continue;
            }
            inLoadOrder.push_back(asset);
            Log::Debug("{} was registered", labelOf(kind, definition));
            ++registered;
        }
        Log::Info("Registered {} definitions from {}", registered, folder);
    }

    /// Null for an unknown id.
    const Definition* Find(Id id) const {
        const auto found = byID.find(id);
        return found == byID.end() ? nullptr : found->second;
    }
    const std::map<Id, const Definition*>& ByID() const { return byID; }
    const std::vector<Asset<Definition>>& InLoadOrder() const { return inLoadOrder; }

private:
    std::vector<Asset<Definition>> inLoadOrder;
    std::map<Id, const Definition*> byID;
};

}  // namespace Torvane
