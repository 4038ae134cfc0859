#pragma once

#include "game/modes/stats/BitStream.h"
#include "game/online/UserInventory.h"

namespace Torvane {

class NetworkedEntity;

/// An account: the backend's record, a client's stored login, and a server's record of a player or a bot.
class User final : public INetworkSerializable {
public:
    static constexpr std::string_view kUserPreference = "user";
    static constexpr std::string_view kTokenPreference = "jwt_token";

    /// The fields from `user_id` to `code`.
    static void Describe(Fields<User>& fields);

    int GetUserID() const { return user_id; }
    const std::string& GetName() const { return name; }
    bool IsBot() const { return isBot; }
    /// "Ann (17)", or "Bot3 (bot)".
    std::string GetFullName() const;
    bool IsGuest() const { return email.empty(); }
    /// The first inventory entry of that category; 0 for none.
    std::uint16_t GetSkinIDForCategory(std::string_view category) const;
    /// What a client shows a game server in place of its token; empty without one. The backend takes it only for
    /// telling a server who is joining, so neither the server nor anybody on the way can act for the account with it.
    std::string JoinTicket() const;

    /// Reading clears it.
    bool NeedFullUpdate() { return std::exchange(m_NeedFullUpdate, false); }
    void SetNeedFullUpdate(bool value) { m_NeedFullUpdate = value; }

    /// Only the id, name, country and bot flag travel.
    void Serialize(BitStream& writer) const override;
    void Deserialize(BitStream& reader) override;

    int user_id = 0;  ///< Negative for a bot.
    std::string name;
    std::string email;  ///< Empty for a guest.
    std::string password;
    int country_id = 0;
    bool isBot = false;
    std::string login_type;
    std::string token;
    std::string code;

    Ref<NetworkedEntity> entitySpectateTarget;  ///< On a server: whose view this user's client receives.
    std::string playerID;                       ///< On a server: the connection.
    std::vector<UserInventory> inventory;
    bool m_NeedFullUpdate = false;
    bool MarkForRemoval = false;  ///< A bot that is to give way.
    bool IsReady = false;         ///< Admitted and still connected.
    /// On a server: the user's player file could be neither read nor copied aside, so saves leave it alone.
    bool isPlayerFileHeldBack = false;
};

}  // namespace Torvane
