/*
 * Tests the player's own list of servers, both on screen and in servers.json in the client's
 * folder. A test writes that file before Open, as Open launches the client that reads it, and then
 * adds, deletes or joins entries through the window. One test covers bad input and a damaged file.
 * The other lets two servers answer the list, one with a different version, and checks which can
 * be joined.
 */
#include "ScreenTest.h"
#include "engine/base/Files.h"
#include "engine/ui/Button.h"
#include "game/network/FixedString.h"

namespace Torvane::Testing {
namespace {

namespace Files = Engine::Files;

class ServerListTest : public ScreenTest {
protected:
    void Open() {
        EnterMenuOffline();
        ui.Click("Button Game Mode");
        ui.Click("Button Servers");
    }

    void Add(std::string name, std::string address, std::string port) {
        ui.Fill("Input Name", std::move(name));
        ui.Fill("Input IP", std::move(address));
        ui.Fill("Input Port", std::move(port));
        ui.Click("Btn_Add");
    }

    // Reads the file and not the screen, so it shows what a restart would find, in the saved
    // order.
    std::vector<std::string> SavedNames() const {
        std::vector<std::string> names;
        const Json saved = Json::Parse(Files::ReadText(path));
        for (const Json& entry : saved["servers"].Items()) names.push_back(entry["Name"].AsString());
        return names;
    }

    // Can be built from files because members of the base class are initialised first.
    const std::string path = files / "servers.json";
};

TEST_F(ServerListTest, KeepsValidEntriesInOrderAndAnUnreadableFileAside) {
    // Broken off in the middle, so it cannot be parsed. The error this logs is announced below.
    Files::Write(path, "{\"servers\": [{");
    log.ExpectError("servers.json");
    Open();
    // Each of these is refused: a blank address, a port above the highest possible 65535, and a
    // port that is no number.
    Add("Far", " ", "1");
    Add("Far", "far.invalid", "65536");
    Add("Far", "far.invalid", "abc");
    EXPECT_FALSE(ui.IsShown("Item Server"));

    for (const char* name : {"A", "B", "C"}) Add(name, "far.invalid", "1");
    // The click lands 160 units away from the button that PointOf finds and removes A; B and C
    // keep their order.
    ui.ClickAt(ui.PointOf("Btn_Delete") - Vector2(0, 160));
    EXPECT_THAT(SavedNames(), ElementsAre("B", "C"));
    // After five seconds without an answer an entry counts as not found, and its ping is saved as
    // -1.
    Pass(5.1);
    EXPECT_THAT(ui.TextsOf("Item Server/Text Map"), ElementsAre("Server not found", "Server not found"));
    EXPECT_EQ(Json::Parse(Files::ReadText(path))["servers"].At(1)["Ping"], -1);

    // The damaged file must survive unchanged under another name that starts with "servers", and
    // exactly once.
    std::vector<std::string> kept;
    for (const std::string& name : Files::List(files.Path()))
        if (name.starts_with("servers") && name != "servers.json") kept.push_back(Files::ReadText(files / name));
    EXPECT_THAT(kept, ElementsAre("{\"servers\": [{"));
}

TEST_F(ServerListTest, OnlyAServerOfTheSameVersionCanBeJoined) {
    StartServer({.mode = "bhop", .map = "Bhop Base"});
    // A bare transport with no game behind it, which plays the server of another version. The test
    // writes its answer by hand.
    const auto older = network.CreateTransport({});
    ASSERT_TRUE(older->Listen(Engine::NetworkAddress::Loopback(4000)));
    Files::Write(path, R"({"servers": [{"Name": "Old", "IP": "127.0.0.1", "Port": 4000, "Other": 1},
                                       {"Name": "Ours", "IP": "127.0.0.1", "Port": 28655, "Ping": 12.5}]})");
    Open();
    Engine::ConnectionId probe = 0;
    // Polls for the list's query: Accept gives 0 until a connection is there, and its ID then ends
    // the wait.
    ASSERT_TRUE(StepUntil([&] { return older->Update(clock->Monotonic()), probe = older->Accept(); }));
    ByteWriter reply;
    reply.WriteU8(30);
    // The version comes first, and it is the 0.9 that the mismatch text shows.
    for (const char* text : {"0.9", "1", "2", "tdm", "Hangar", "easy"}) kFixedString32.Write(reply, text);
    older->Send(probe, reply.Data());
    Pass(1);

    EXPECT_THAT(ui.TextsOf("Item Server/Text Map"), ElementsAre("Version missmatch0.9 != 1.0.0", "Bhop Base"));
    EXPECT_THAT(ui.TextsOf("Text Ping"), ElementsAre("12.5 ms"));
    EXPECT_FALSE(ui.FindAll("Btn_Connect").front()->GetComponent<Engine::Button>()->IsInteractable());
    ui.Click("Btn_Connect");
    // The file gave no mode or map for this entry, so those values come from the answer of the
    // running server.
    const GameServerDetails& target = client->Game().hostInfo;
    EXPECT_THAT((std::vector{target.region, target.gamemode, target.map, target.game_version}),
                ElementsAre("custom", "bhop", "Bhop Base", "1.0.0"));
}

}  // namespace
}  // namespace Torvane::Testing
