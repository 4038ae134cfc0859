#pragma once

#include <cstdint>
#include <set>

namespace Torvane {

/// The server's ban list, whitelist and operator list: user ids, one a line, in three text files of the data folder.
/// The lists outlive a match.
class PlayerListManager {
public:
    static PlayerListManager& GetInstance();

    /// Merges the files into the lists, creating those that are missing.
    void InitializeLists();
    /// Rewrites the lists that changed. One that cannot be written is tried again the next time.
    void Save();

    void AddToBanList(std::int32_t userID) { banList.Add(userID); }
    void RemoveFromBanList(std::int32_t userID) { banList.Remove(userID); }
    void AddToWhiteList(std::int32_t userID) { whiteList.Add(userID); }
    void RemoveFromWhiteList(std::int32_t userID) { whiteList.Remove(userID); }
    void AddToOpList(std::int32_t userID) { opList.Add(userID); }
    void RemoveFromOpList(std::int32_t userID) { opList.Remove(userID); }

    bool IsBanned(std::int32_t userID) const { return banList.ids.contains(userID); }
    bool IsWhitelisted(std::int32_t userID) const { return whiteList.ids.contains(userID); }
    bool IsOp(std::int32_t userID) const { return opList.ids.contains(userID); }
    /// Whether the whitelist is in force, which it is as soon as it has an entry.
    bool IsWhitelistedExists() const { return !whiteList.ids.empty(); }

private:
    struct List {
        void Add(std::int32_t userID);
        void Remove(std::int32_t userID);
        void Load();
        void Save();

        const char* fileName;
        /// The list's name in log lines: as a subject, after "into", after "out of" and after "in".
        const char* subject;
        const char* into;
        const char* outOf;
        const char* in;
        std::set<std::int32_t> ids{};
        bool modified = false;
    };

    List banList{"banlist.txt", "Бан лист", "Бан Лист", "Бан Листа", "Бан Листе"};
    List whiteList{"whitelist.txt", "Вайтлист", "Вайтлист", "Вайтлиста", "Вайтлисте"};
    List opList{"oplist.txt", "Оп лист", "Оп Лист", "Оп Листа", "Оп Листе"};
};

}  // namespace Torvane
