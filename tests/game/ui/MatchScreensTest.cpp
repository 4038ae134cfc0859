/*
 * Plays matches on a test server and operates the client's in-match screens: windows, chat, shop,
 * kill feed, scoreboard, markers and inventory. Most tests join a client, press keys or change the
 * server's state, let time pass for the two sides to exchange it, and then compare the screen with
 * what the server holds. Server and client run side by side and one of them is current at a time,
 * so code that has touched the server calls client->Use() before it reads the screen again. The
 * inventory tests share a fixture that starts with three known stacks and the window open.
 */
#include "ScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/presentation/CameraController.h"
#include "game/ui/hud/CanvasWorldSpace.h"
#include "game/ui/hud/NetworkPanel.h"
#include "game/ui/hud/UIInGame.h"
#include "game/ui/input/InputListener.h"
#include "game/ui/windows/UIGameInventory.h"

namespace Torvane::Testing {
namespace {

// The same ID as the account in ScreenTest; the screens show this player as "Player7 (7)".
constexpr int kUser = 7;

class MatchScreensTest : public ScreenTest {
protected:
    /// In a warm-up that outlasts the test, so that nobody is respawned in the middle of it.
    void Play(std::string mode = "tdm") {
        StartServer({.mode = std::move(mode), .peaceful = true, .warmup = 600});
        // Pass and WaitFor work through client, so it must be set before the first of them.
        client = &Join(kUser);
        Pass(0.5);
    }

    // Both have to hold: the pointer is captured by the game and the listener is not blocked by a
    // window.
    bool HasControl() { return client->Input().IsPointerLocked() && !InputListener::GetInstance()->isLocked; }
};

TEST(NetworkPanelTest, SwitchesToKilobytesAbove1000) {
    // 1000 itself still counts as bytes. Kilobytes are shown whole, so 2500 reads 2.
    EXPECT_EQ(NetworkPanel::FormatTraffic(1000), "1000(B/s)");
    EXPECT_EQ(NetworkPanel::FormatTraffic(2500), "2(KB/s)");
}

TEST_F(MatchScreensTest, FromTheFirstStartIntoAMatchBackToTheMenuAndInAgain) {
    EnterMenuOffline();
    // The second round runs in the same client without a restart, so anything the first match left
    // behind would show up here.
    for (int round = 0; round < 2; ++round) {
        ui.Click("Button Play");
        Pass(1);
        EXPECT_TRUE(ui.IsShown("Loading bar"));
        WaitFor("Text Ammo", 30);
        EXPECT_FALSE(ui.IsShown("Loading bar"));
        EXPECT_TRUE(HasControl());
        ui.Tap(Key::Escape);
        ui.Click("Btn_Disconnect");
        ui.Click("Btn_Ok");
        WaitFor("Button Play");
        EXPECT_FALSE(client->Input().IsPointerLocked());
    }
}

TEST_F(MatchScreensTest, TheLastWindowToCloseGivesThePointerBackAndOpensNoOther) {
    Play();
    // The shop opens over the inventory. The first Escape closes the shop alone, and control stays
    // away as long as the inventory is open.
    ui.Tap(Key::I);
    ui.Tap(Key::B);
    ui.Tap(Key::Escape);
    EXPECT_TRUE(ui.IsShown("UI Game Inventory"));
    EXPECT_FALSE(HasControl());
    ui.Tap(Key::Escape);
    EXPECT_TRUE(HasControl());

    // The Escape that closes a window must not open the settings as well. With Escape as the
    // opener, the first tap opens the settings and the second closes them.
    for (const Key opener : {Key::Tab, Key::T, Key::Escape}) {
        ui.Tap(opener);
        ui.Tap(Key::Escape);
        EXPECT_FALSE(ui.IsShown("Settings") || ui.IsShown("Item Team") || ui.IsShown("Chat Input"));
        EXPECT_TRUE(HasControl());
    }
}

TEST_F(MatchScreensTest, ChatSwallowsTheKeysAndComesBackLiterally) {
    Play();
    ui.Tap(Key::T);
    // B normally opens the shop. While the chat input is open it must not.
    ui.Tap(Key::B);
    ui.Type("<color=red>hi");
    ui.Tap(Key::Enter);
    EXPECT_FALSE(ui.IsShown("Game Market"));
    WaitFor("Item Chat");
    EXPECT_EQ(ui.TextOf("Item Chat"), "Player7: <color=red>hi");
    // Literal text shows the tag as it was typed, so a player cannot colour a message.
    EXPECT_TRUE(ui.Get<Engine::Text>("Item Chat").IsLiteral());
    Pass(5);
    EXPECT_FALSE(ui.IsShown("Item Chat"));
}

TEST_F(MatchScreensTest, TheShopSellsOneGunAndTheHudShowsIt) {
    Play();
    ui.Tap(Key::B);
    ui.Click("Game Market/Carbine");
    EXPECT_FALSE(ui.IsShown("Game Market"));
    Pass(1);
    EXPECT_EQ(ui.TextOf("Text Weapon"), "Carbine");
    EXPECT_THAT(ui.TextOf("Text Ammo"), testing::EndsWith("/∞"));
    // The bar holds a share, not points: 1 is full health.
    EXPECT_EQ(ui.Get<Engine::Slider>("Health").GetValue(), 1);
    ui.Tap(Key::B);
    EXPECT_EQ(ui.TextOf("Game Market/Carbine/Text Wear"), "100%");
}

TEST_F(MatchScreensTest, TheStaminaBarIsThePlayersOwnAndEmptyWhileABotIsFollowed) {
    StartServer({.peaceful = true});
    client = &Join(kUser);
    Pass(1);
    // Kill and Body deal with the server's side, so each reading makes the client current first.
    const auto stamina = [this] { return client->Use(), ui.Get<Engine::Slider>("Stamina").GetValue(); };
    EXPECT_EQ(stamina(), 1);
    Kill(Living("blue").front(), Body(kUser));
    Pass(2);
    // Makes sure that a bot is being followed, as the zero below would prove nothing otherwise.
    ASSERT_TRUE((client->Use(), CameraController::GetInstance()->GetTarget().As<NetworkedEntityBot>()));
    EXPECT_EQ(stamina(), 0) << "a bot's stamina is not replicated";
}

TEST_F(MatchScreensTest, WhatCostsMoreThanThePlayerHasIsRedAndCannotBeBought) {
    Play("bomb_defuse");
    // Both copies are set: the client's so that the shop shows it at once, the server's so that
    // the next update does not bring the old amount back.
    client->Stats().GetPlayerInfoByUserID(kUser)->money = 0;
    Server().Stats().GetPlayerInfoByUserID(kUser)->money = 0;
    client->Use();
    ui.Tap(Key::B);
    EXPECT_EQ(ui.TextOf("Text Money"), "$0");
    EXPECT_THAT(ui.TextOf("Game Market/Pistol/Text Name"), HasSubstr("$<color=red>"));
    EXPECT_FALSE(ui.Get<Engine::Button>("Game Market/Pistol").IsInteractable());
}

TEST_F(MatchScreensTest, TheBombShopSellsInTheBuyPhaseOnly) {
    StartServer({.mode = "bomb_defuse", .peaceful = true});
    client = &Join(kUser);
    ASSERT_TRUE(StepUntil([this] { return client->Stats().gamePhaseID == GamePhase::BuyPhase; }, 30));
    const auto record = Server().Stats().GetPlayerInfoByUserID(kUser);
    // Set on the server; the pause that follows lets the amount reach the client before the shop
    // is opened.
    record->money = 16000;
    Pass(1.5);
    ui.Tap(Key::B);
    ui.Click("Game Market/Pistol");
    Pass(0.5);
    // This is the server's own record, so a lower amount proves that the purchase was booked there
    // and not just shown.
    EXPECT_LT(record->money, 16000);

    ASSERT_TRUE(StepUntil([this] { return client->Stats().gamePhaseID == GamePhase::ActiveRound; }, 30));
    ui.Tap(Key::B);
    EXPECT_FALSE(ui.Get<Engine::Button>("Game Market/Pistol").IsInteractable());
}

TEST_F(MatchScreensTest, TheKillFeedShowsWeaponAndHeadshotAndMarksOwnKills) {
    Play();
    for (const auto& [armed, critical] : {std::pair{false, false}, {true, false}, {true, true}}) {
        KillChatItem kill;
        kill.itemID = armed ? 6 : 0;
        // The unarmed kill is flagged critical too, yet must not show the headshot image: the flag
        // counts only together with a weapon.
        kill.isCritical = critical || !armed;
        // Only the last case is the player's own kill, so the hitmarker may appear in that one
        // alone.
        kill.killerUserID = critical ? kUser : 99;
        UIInGame::GetInstance()->SpawnKillChatMessage(kill);
        EXPECT_EQ(ui.IsShown("Image Weapon"), armed);
        EXPECT_EQ(ui.IsShown("Image Hit Type"), critical);
        EXPECT_EQ(ui.Get<Engine::Image>("Hitmarker").IsEnabled(), critical);
        // Entry and hitmarker last five seconds. They must be gone before the next case, or its
        // checks would find the old ones.
        Pass(5.1);
        EXPECT_FALSE(ui.IsShown("Item Killchat") || ui.Get<Engine::Image>("Hitmarker").IsEnabled());
    }
}

TEST_F(MatchScreensTest, ABurstOfKillsLetsTheOldestGoSoThatTheNewestShows) {
    Play();
    // More entries than the feed has room for. The exact number that fits is left open; fewer than
    // 12 must remain, with Victim12 last.
    constexpr int kKills = 12;
    for (int victim = 1; victim <= kKills; ++victim) {
        KillChatItem kill;
        kill.VictimName = fmt::format("Victim{}", victim);
        UIInGame::GetInstance()->SpawnKillChatMessage(kill);
    }
    Pass(0.1);
    const std::vector<std::string> victims = ui.TextsOf("Text Victim");
    ASSERT_FALSE(victims.empty());
    EXPECT_LT(victims.size(), kKills);
    EXPECT_EQ(victims.back(), fmt::format("Victim{}", kKills));
    EXPECT_LE(ui.AreaOf("Item Killchat").max.y, ui.AreaOf("Killchat Content").max.y) << "the newest is cut off";
}

TEST_F(MatchScreensTest, TabShowsBothTeamsWithTheMostKillsFirst) {
    Play();
    // Three kills put the player at the head of the team. The change is made on the server and
    // needs the pause below to reach the client.
    Server().Stats().GetPlayerInfoByUserID(kUser)->kills = 3;
    Pass(1.5);
    ui.Tap(Key::Tab);
    std::vector<std::string> leaders;
    for (const auto& team : ui.FindAll("Item Team")) {
        // FindDeep gives one name for each team, that of its leading row. Which team is listed
        // first does not matter, so the names are compared in any order.
        leaders.emplace_back(team->FindDeep("Text Player")->GetComponent<Engine::Text>()->GetText());
    }
    EXPECT_THAT(leaders, testing::UnorderedElementsAre("Player7 (7)", HasSubstr("(bot)")));
    ui.Tap(Key::Tab);
    EXPECT_FALSE(ui.IsShown("Item Team"));
}

TEST_F(MatchScreensTest, TheBoardOpensByItselfWhenTheMatchEndsAndClosesOnTab) {
    // A warm-up of one second replaces the long one of Play, as this test has to reach the end of
    // the match.
    StartServer({.mode = "tdm", .peaceful = true, .warmup = 1});
    client = &Join(kUser);
    Pass(1);
    EXPECT_FALSE(ui.IsShown("Item Team"));
    ASSERT_TRUE(SkipUntilPhase(GamePhase::MatchEnd, 310));
    Pass(0.5);
    EXPECT_EQ(ui.FindAll("Item Team").size(), 2u);
    // The toast that gives the result comes with the board.
    ExpectToastsClearOf("Item Team");
    ui.Tap(Key::Tab);
    // Leaves time for further updates, which must not open the board again.
    Pass(0.5);
    EXPECT_FALSE(ui.IsShown("Item Team")) << "it opens once, not again at every update";
}

TEST_F(MatchScreensTest, AMarkerGoesWithItsTarget) {
    Play();
    GameObject& target = GameObject::Create("Target");
    // The offset is added to the position of the target. That is the origin here, so the marker
    // stands at 50 on the y axis. The text handed over stays hidden.
    CanvasWorldSpace::GetInstance()->SpawnSaveZoneMarker(target.GetTransform(), {0, 50, 0}, "secret");
    Pass(0.1);
    EXPECT_TRUE(Near(ui.FindAll("Save Zone Marker").at(0)->GetTransform().Position(), {0, 50, 0}));
    EXPECT_FALSE(ui.IsShown("Text Debug"));
    // The marker itself is not touched; it has to go once its target no longer exists.
    Destroy(target);
    Pass(0.1);
    EXPECT_FALSE(ui.IsShown("Save Zone Marker"));
}

class InventoryWindowTest : public MatchScreensTest {
protected:
    static constexpr std::uint8_t kCarbine = 6, kAmmo = 16, kWood = 41, kContainerEntity = 19;
    // A point on the screen beside the window. Letting go of a stack there drops it.
    static constexpr Vector2 kOutside{20, 20};

    /// Slot 0 holds 5 rounds, slot 1 holds 3 and slot 2 a gun.
    void SetUp() override {
        Play("bomb_defuse");
        // Removes what the player may have been given at the start, so that the slots hold exactly
        // what is set here. This happens on the server, hence the call of Use before the key is
        // tapped.
        Own().ClearInventory();
        Own().SetInventory(0, ItemUniversalData::Create(kAmmo, 5, 0));
        Own().SetInventory(1, ItemUniversalData::Create(kAmmo, 3, 0));
        Own().SetInventory(2, ItemUniversalData::Create(kCarbine, 1, 0));
        client->Use();
        ui.Tap(Key::I);
        Pass(0.5);
    }

    // The server's inventory. Tests check it for what really happened, and the texts on screen for
    // what the client was told.
    IInventory& Own() { return BodyOf(kUser)->Inventory(); }

    /// The item and the count.
    static std::pair<int, int> At(IInventory& inventory, int slot) {
        return {inventory.GetInventoryAt(slot).itemID, inventory.GetInventoryAt(slot).stackSize};
    }

    // The stack is picked up at the centre of its slot. The half second lets the request reach the
    // server and the new inventory come back.
    void Drag(std::string_view from, Vector2 to) {
        client->Use();
        ui.Drag(ui.PointOf(from), to);
        Pass(0.5);
    }

    // The part is a share of the widget's area: {0.5, 0.5} is its centre, {0.5, 0.9} a point near
    // the end of its height.
    Vector2 PointOf(std::string_view name, Vector2 part = {0.5f, 0.5f}) {
        return client->Use(), ui.PointOf(name, part);
    }
};

TEST_F(InventoryWindowTest, DraggingMergesEquipsAndDropsThroughTheServer) {
    Drag("Carried 0", PointOf("Carried 1"));
    // 5 rounds dropped on 3 give 8. The constant is widened to int because std::pair would
    // otherwise take its byte type, which differs from what At returns.
    EXPECT_EQ(At(Own(), 1), std::pair(int{kAmmo}, 8));
    Drag("Carried 2", PointOf("Slot Primary"));
    EXPECT_EQ(ui.TextOf("Slot Primary/Text Name"), "Carbine");
    // Neither the title nor the slot itself is a new place for the gun, so after both drags it is
    // still in slot 17, the primary slot.
    Drag("Slot Primary", PointOf("Title"));
    Drag("Slot Primary", PointOf("Slot Primary", {0.2f, 0.2f}));
    EXPECT_EQ(At(Own(), 17).first, kCarbine);

    // For a stack the player is asked how many to drop: 3 of 8 leaves 5. The single gun below goes
    // without a question.
    Drag("Carried 1", kOutside);
    ui.Click("Drop");
    ui.Get<Engine::Slider>("Slider").SetValue(3);
    ui.Click("Btn_Ok");
    Pass(0.5);
    EXPECT_EQ(ui.TextOf("Carried 1/Text Count"), "5");
    Drag("Slot Primary", kOutside);
    EXPECT_EQ(At(Own(), 17).first, 0);
}

TEST_F(InventoryWindowTest, DraggingOntoAnotherItemSwapsTheTwo) {
    // Rounds and a gun cannot merge, so the two slots exchange their contents.
    Drag("Carried 0", PointOf("Carried 2"));
    EXPECT_EQ(At(Own(), 0), std::pair(int{kCarbine}, 1));
    EXPECT_EQ(At(Own(), 2), std::pair(int{kAmmo}, 5));
}

TEST_F(InventoryWindowTest, MoreStacksThanAByteCountsStillRedrawIt) {
    client->Use();
    int redraws = 0;
    const auto window = Engine::Scenes::Current().FindAny<UIGameInventory>();
    GameObject& listener = GameObject::Create("Listener");
    FindGameMode(window->GetGameObject())
        ->OnSnapshotSpectatorEntity.Subscribe(listener, [&](const auto& block, auto, auto player) {
            // 300 does not fit into a byte, where it would wrap to 44. A loop over the stacks with
            // a byte as its counter would never end.
            const std::vector stacks(300, ItemUniversalData::Create(kWood, 7, 0));
            window->OnSnapshotSpectatorEntityUpdate(block, stacks, player);
            ++redraws;
        });
    Pass(0.2);
    // Proves that the handler ran at all, without which the text below would say nothing about
    // long lists.
    EXPECT_GT(redraws, 0);
    EXPECT_EQ(ui.TextOf("Carried 15/Text Count"), "7");
    // The handler refers to locals of this test, so its listener has to be gone before they are.
    Destroy(listener);
    Step();
}

TEST_F(InventoryWindowTest, ClosingTheWindowInMidDragPutsTheStackBack) {
    ui.Hold(ui.PointOf("Carried 2"));
    // Outside the window a release would drop the gun. Escape closes the window first, so the
    // release that follows must do nothing.
    ui.Move(kOutside);
    ui.Tap(Key::Escape);
    ui.Release();
    ui.Tap(Key::I);
    Pass(0.5);
    EXPECT_EQ(ui.TextOf("Carried 2/Text Name"), "Carbine");
}

TEST_F(InventoryWindowTest, StacksMoveIntoAContainerAndBack) {
    // One unit from the player, near enough for the container to be listed in the vicinity.
    const Vector3 position = BodyOf(kUser)->GetPos() + Vector3(1, 0, 0);
    const auto container = ServerMode().SpawnEntity(kContainerEntity, position).As<NetworkedEntityContainer>();
    Pass(0.2);
    // Called for its effect alone: it makes the server current after Pass has left the client so,
    // because the stack has to be set there.
    Server();
    container->SetInventory(0, ItemUniversalData::Create(kWood, 2, 0));
    WaitFor("Stored 0");
    // A point near the end of the list, away from the stacks at its start, so that a drop goes to
    // the list and not to a stack.
    const Vector2 vicinity = PointOf("Vicinity Items List", {0.5f, 0.9f});

    Drag("Stored 0", vicinity);
    EXPECT_EQ(At(Own(), 0), std::pair(int{kAmmo}, 5)) << "the player's own stack of that number stays";
    Drag("Carried 2", vicinity);
    // The wood still lies in slot 0 of the container, so the gun goes to slot 1.
    EXPECT_EQ(At(*container, 1).first, kCarbine);
    Drag("Stored 0", PointOf("General Items List", {0.5f, 0.9f}));
    // The gun has left slot 2, which is now the player's first free slot and takes the wood.
    EXPECT_EQ(At(Own(), 2), std::pair(int{kWood}, 2));
}

TEST_F(InventoryWindowTest, ACraftingEntryAsksTheServerAndCloses) {
    constexpr std::uint8_t kContainerKit = 43;
    Own().SetInventory(3, ItemUniversalData::Create(kWood, 6, 0));
    client->Use();
    ui.Tap(Key::N);
    ui.Click("Recipe 2");
    // The window closes at the click, before the server has answered; the crafted item is looked
    // for half a second later.
    EXPECT_FALSE(ui.IsShown("UI Canvas Crafting"));
    Pass(0.5);
    EXPECT_EQ(Own().GetTotalItemCount(kContainerKit), 1);
}

}  // namespace
}  // namespace Torvane::Testing
