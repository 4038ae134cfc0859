/*
 * Describes an account's JSON keys and gives its display name, skin lookup, join ticket and short
 * network form.
 */
#include "game/online/User.h"

#include "engine/content/PackArchive.h"

namespace Torvane {

void User::Describe(Fields<User>& fields) {
    fields("user_id", &User::user_id);
    fields("name", &User::name);
    fields("email", &User::email);
    fields("password", &User::password);
    fields("country_id", &User::country_id);
    fields("isBot", &User::isBot);
    fields("login_type", &User::login_type);
    fields("token", &User::token);
    fields("code", &User::code);
}

// The sign of the id decides, not isBot: -3 prints "bot", 17 prints "17".
std::string User::GetFullName() const {
    return fmt::format("{} ({})", name, user_id < 0 ? "bot" : std::to_string(user_id));
}

std::uint16_t User::GetSkinIDForCategory(std::string_view category) const {
    const auto entry = std::ranges::find(inventory, category, &UserInventory::category);
    return entry == inventory.end() ? 0 : static_cast<std::uint16_t>(entry->item_id);
}

std::string User::JoinTicket() const { return token.empty() ? "" : Engine::Sha256(Engine::AsBytes(token)); }

void User::Serialize(BitStream& writer) const {
    writer.WriteInt(user_id);
    writer.WriteString(BitStream::ToWireText(name));
    writer.WriteInt(country_id);
    writer.WriteBool(isBot);
}

// Reads in exactly the order that Serialize writes: id, name, country, bot flag. A change to one
// needs the same change in the other. Fields that do not travel keep their old values.
void User::Deserialize(BitStream& reader) {
    user_id = reader.ReadInt();
    name = reader.ReadString();
    country_id = reader.ReadInt();
    isBot = reader.ReadBool();
}

}  // namespace Torvane
