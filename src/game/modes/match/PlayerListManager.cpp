/*
 * Keeps three sets of user ids in memory and mirrors them to text files. Adding and removing
 * change only the set and mark it as modified; Save then rewrites the marked lists as a whole.
 * Loading does not mark a list, because what it reads is already on disk.
 */
#include "game/modes/match/PlayerListManager.h"

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "game/core/Prelude.h"

namespace Torvane {
namespace {

namespace Files = Engine::Files;
namespace Strings = Engine::Strings;

std::string BaseDirectory() { return Engine::Runtime::Current().DataFolder(); }

}  // namespace

PlayerListManager& PlayerListManager::GetInstance() { return Engine::Runtime::Current().Service<PlayerListManager>(); }

void PlayerListManager::InitializeLists() {
    for (List* list : {&banList, &whiteList, &opList}) list->Load();
    Log::Info("PlayerListManager: Списки инициализированы.");
}

void PlayerListManager::Save() {
    for (List* list : {&banList, &whiteList, &opList})
        if (list->modified) list->Save();
}

void PlayerListManager::List::Add(std::int32_t userID) {
    // A duplicate returns before the flag is set, so it causes no rewrite of the file.
    if (!ids.insert(userID).second) return Log::Info("UserID {} уже присутствует в {}.", userID, in);
    modified = true;
    Log::Info("UserID {} добавлен в {}.", userID, into);
}

void PlayerListManager::List::Remove(std::int32_t userID) {
    if (ids.erase(userID) == 0) return Log::Info("UserID {} не найден в {}.", userID, in);
    modified = true;
    Log::Info("UserID {} удалён из {}.", userID, outOf);
}

void PlayerListManager::List::Load() {
    const std::string path = BaseDirectory() + "/" + fileName;
    // Engine errors are caught per list, so a file that cannot be read does not keep the other
    // lists from loading.
    try {
        if (!Files::Exists(BaseDirectory())) {
            Files::MakeFolders(BaseDirectory());
            Log::Info("Директория создана: {}", BaseDirectory());
        }
        if (!Files::Exists(path)) {
            Files::Write(path, std::string_view());
            return Log::Info("Файл списка создан: {}", path);
        }
        for (const std::string& line : Strings::Split(Files::ReadText(path), '\n')) {
            // A line that is no number is skipped with a warning, a blank one silently. Neither
            // enters the set, so both disappear from the file when the list is next saved.
            if (const auto userID = Strings::Parse<std::int32_t>(line))
                ids.insert(*userID);
            else if (!Strings::Trim(line).empty())
                Log::Warning("Неверный userID '{}' в файле: {}", line, path);
        }
    } catch (const Engine::Error& failure) {
        Log::Error("Ошибка при загрузке файла списка {}: {}", path, failure.what());
    }
}

void PlayerListManager::List::Save() {
    const std::string path = BaseDirectory() + "/" + fileName;
    std::string text;
    // The set is ordered, so the file comes out in ascending order of id, whatever the order of
    // the edits.
    for (const std::int32_t userID : ids) text += std::to_string(userID) + '\n';
    try {
        Files::Write(path, text);
        // Cleared only after the write has succeeded; an error jumps past it and the list stays
        // marked.
        modified = false;
        Log::Info("PlayerListManager: {} сохранён.", subject);
    } catch (const Engine::Error& failure) {
        Log::Error("Ошибка при сохранении файла списка {}: {}", path, failure.what());
    }
}

}  // namespace Torvane
