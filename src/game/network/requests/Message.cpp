/*
 * Takes a typed line and either adds it to the match chat or runs it as a command. Handle picks
 * the path by the first character, after dropping lines that are empty or have no sender entity.
 * Chat is stored under the user id, not the player id.
 */
#include "game/network/requests/Message.h"

#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/match/PlayerListManager.h"
#include "game/network/FixedString.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/commands/CommandBase.h"
#include "game/network/requests/Sender.h"
#include "game/online/User.h"

namespace Torvane {

void Message::Serialize(Engine::ByteWriter& writer) const { kFixedString512.Write(writer, text); }

void Message::Deserialize(Engine::ByteReader& reader) { text = kFixedString512.Read(reader); }

void Message::Handle(GameManager&, GameModeBase& gameModeBase) const {
    const auto sender = Sender::Find(gameModeBase, playerID);
    if (!sender || text.empty()) return;
    const std::int32_t userID = sender->GetUserLocal()->user_id;

    if (!text.starts_with('/')) {
        gameModeBase.GetMatchStats().AddMessage({userID, text});
        // Without this mark the new line would not announce itself as a change to the statistics.
        gameModeBase.MarkStatsDirty();
        return;
    }

    const auto command = CommandBase::GetCommandFromMessage(text);
    // In single player everyone counts as an operator, whatever the list says.
    const bool isOperator =
        gameModeBase.VornNetworkManagerInstance->IsSinglePlayer() || PlayerListManager::GetInstance().IsOp(userID);
    if (command && (isOperator || !command->IsRequiredOP()))
        command->ExecCommand(gameModeBase, *sender);
    else if (!Sender::MayLog(gameModeBase, playerID))
        return;
    else if (command)
        Log::Warning("you dont have permission : {}", text);
    else
        Log::Warning("failed to find command : {}", text);
}

}  // namespace Torvane
