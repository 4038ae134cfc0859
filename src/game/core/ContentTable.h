#pragma once

#include "game/core/Prelude.h"

#include <map>
#include <vector>

namespace Torvane {

/// The definitions of one content folder by id. Of two with the same id the first stays, and the other is an error.
template <class Id, class Definition>
class ContentTable {
public:
    /// `kind` names a definition in the log; `name` may give an empty text for a kind without names.
    template <class GetName>
    void Load(std::string_view folder, std::string_view kind, Id Definition::* id, GetName name) {
        for (const Asset<Definition>& asset : Asset<Definition>::LoadAll(folder)) {
            const Definition& definition = *asset;
            const std::string text = std::invoke(name, definition);
            const std::string label = text.empty() ? fmt::format("{} with id:{}", kind, definition.*id)
                                                   : fmt::format("{} with name:{}, id:{}", kind, text, definition.*id);
            if (!byID.try_emplace(definition.*id, &definition).second) {
                Log::Error("{} was already registered", label);
                continue;
            }
            inLoadOrder.push_back(asset);
            Log::Info("{} was registered", label);
        }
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
