/*
 * Turns one kill report into a line of the feed. AddKillFeedEntry spawns the line from a template,
 * gives it a time to live, clears room for it and then lets the helpers fill in the weapon, the
 * two names and the skin. The helpers find widgets by name and dereference what they find, so the
 * template must hold children with exactly these names. Widgets that a kill has no use for are
 * destroyed.
 */
#include "game/ui/hud/KillFeed.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/app/GameManager.h"
#include "game/core/content/Skin.h"
#include "game/core/content/SkinManager.h"
#include "game/item/Item.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/KillChatItem.h"
#include "game/online/User.h"
#include "game/ui/Widgets.h"

namespace Torvane {
namespace {

constexpr double kEntrySeconds = 5;
constexpr double kEffectSeconds = 10;
constexpr std::string_view kNoKiller = "null";  ///< What the server sends for a death without a cause.
constexpr Color kFriendColor{0, 126.0f / 255, 1, 1};
constexpr Color kEnemyColor{1, 127.0f / 255, 8.0f / 255, 1};
constexpr Color kOwnOutline{0, 1, 0, 0.5f};

/// Names are coloured by the local user's team, which is known even while that player is dead.
void ShowName(const GameObject& entry, std::string_view label, std::string_view name, int userID, int teamID) {
    const auto& localUser = GameManager::GetInstance()->localUser;
    const Ref<GameModeBase> mode = FindGameMode(entry);
    const TeamInfo* ownTeam = mode ? mode->GetMatchStats().GetTeamLocalUser() : nullptr;
    const bool own = localUser && localUser->user_id == userID;
    // A user ID of 0 does not count as a friend, even if its team ID equals the local team's. The
    // local user is friendly to itself even when no team is known.
    const bool friendly = own || (userID != 0 && ownTeam && ownTeam->teamID == teamID);

    Engine::Text& text = *Bind<Engine::Text>(entry, label);
    text.SetLiteral(name);
    text.SetColor(friendly ? kFriendColor : kEnemyColor);
    if (own) text.SetOutline(kOwnOutline);
}

// Item ID 0 and an ID that finds no item take the same path: the weapon picture goes and the death
// picture shows. The hit type stays only for a critical kill with a known weapon.
void ShowWeapon(const GameObject& entry, const KillChatItem& kill) {
    const Item* weapon = kill.itemID != 0 ? GameManager::GetInstance()->GetItemByID(kill.itemID) : nullptr;
    if (weapon) {
        Bind<Engine::Image>(entry, "Image Weapon")->SetSprite(weapon->iconKillChat);
    } else {
        Destroy(Bind<GameObject>(entry, "Image Weapon"));
    }
    Bind<GameObject>(entry, "Image Death")->SetActive(!weapon);
    if (!weapon || !kill.isCritical) Destroy(Bind<GameObject>(entry, "Image Hit Type"));
}

void ShowSkin(GameObject& entry, const KillChatItem& kill) {
    if (kill.skinID == 0) return;
    const Skin* skin = GameManager::GetInstance()->GetSkinManager().GetSkinByID(kill.skinID);
    // The cast gives null for an unknown skin as well as for one that is not a weapon's, so both
    // leave the line plain.
    const auto* weaponSkin = dynamic_cast<const SkinWeapon*>(skin);
    if (!weaponSkin) return;
    weaponSkin->GetKillChat([background = Bind<Engine::Image>(entry, "Background")](Asset<Engine::Texture> picture) {
        if (background && picture) background->SetSprite(std::move(picture));
    });
    // The callback holds copies of the scene and the position, not the kill, whose reference is
    // only good during this call.
    weaponSkin->GetKillCreate([scene = entry.GetScene(), position = kill.groundPos](Asset<Template> effect) {
        if (!scene || !effect) return;
        Destroy(Instantiate(effect, position, Euler(0, Random::Range(0.0f, 360.0f), 0)), kEffectSeconds);
    });
}

/// A feed of a fixed height would cut off the newest entries of a burst, so the oldest make way for them at once.
void MakeRoomFor(GameObject& feed, GameObject& entry) {
    const std::optional<float> room = Engine::RectTransform::Of(feed).height;
    const std::optional<float> height = Engine::RectTransform::Of(entry).height;
    const Ref<Engine::ListLayout> column = feed.GetComponent<Engine::ListLayout>();
    if (!room || !height || !column) return;
    const float gap = column->GetGap();
    // n lines need n heights and n - 1 gaps, hence the gap added to the room. A room of 200 with
    // lines of 30 and gaps of 5 gives 205 / 35, so 5 lines. The minimum of 1 keeps the new line
    // itself.
    const auto fits = static_cast<std::size_t>(std::max(1.0f, std::floor((*room + gap) / (*height + gap))));
    std::vector<GameObject*> shown;
    for (const auto& child : feed.Children()) {
        if (!child->IsDoomed()) shown.push_back(child.get());
    }
    for (std::size_t oldest = 0; oldest + fits < shown.size(); ++oldest) Destroy(*shown[oldest]);
}

}  // namespace

void AddKillFeedEntry(Transform& feed, const KillChatItem& kill) {
    const Ref<GameObject> entry = SpawnUI("UI/Item Killchat", feed);
    if (!entry) return;
    Destroy(entry, kEntrySeconds);
    MakeRoomFor(feed.GetGameObject(), *entry);
    ShowWeapon(*entry, kill);
    ShowName(*entry, "Text Attacker", kill.KillerName, kill.killerUserID, kill.killerUserTeamID);
    ShowName(*entry, "Text Victim", kill.VictimName, kill.victimUserID, kill.victimUserTeamID);
    // Has to follow ShowName, which writes to this text.
    if (kill.KillerName == kNoKiller) Destroy(Bind<GameObject>(*entry, "Text Attacker"));
    ShowSkin(*entry, kill);
}

}  // namespace Torvane
