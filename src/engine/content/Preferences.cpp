/*
 * Holds one JSON object in memory, read from disk at construction and written back by Save.
 * Getters check the kind of the stored value before they convert it. Every mutation updates
 * `changed`, and Save leaves the disk alone while that is false.
 */
#include "engine/content/Preferences.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Torvane::Engine {

Preferences::Preferences() : path(Runtime::Current().DataFolder() + "/preferences.json") {
    if (!Files::Exists(path)) return;
    try {
        Json stored = Json::Parse(Files::ReadText(path), path);
        if (!stored.IsObject()) Fail("{}: expected an object", path);
        // Reached only after the parse and the check, so a failure leaves `values` as the empty
        // object.
        values = std::move(stored);
    } catch (const Error& error) {
        Log::Error("{}", error.what());
        Guarded(*this, [this] { Files::CopyAside(path); });
        // Makes the next Save replace the malformed file even if no value is set.
        changed = true;
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Json& value = values[key];
    // An integer outside int, such as 3000000000, gives the fallback instead of being cut.
    return value.GetKind() == Json::Kind::Integer && std::in_range<int>(value.AsInt64()) ? value.AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Json& value = values[key];
    return value.IsNumber() && std::isfinite(value.AsFloat()) ? value.AsFloat() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    if (!values[key].IsString()) return fallback;
    return values[key].AsString();
}

void Preferences::Set(std::string_view key, Json value) {
    // Compared before `value` is moved from; storing an equal value causes no write.
    changed = changed || values[key] != value;
    values.Set(key, std::move(value));
}

void Preferences::DeleteKey(std::string_view key) {
    changed = changed || HasKey(key);
    values.Remove(key);
}

void Preferences::DeleteAll() {
    values = Json::Object();
    changed = true;
}

void Preferences::Save() {
    if (!changed) return;
    try {
        Files::Write(path, values.Dump(2), Files::Access::OwnerOnly);
        changed = false;
    } catch (const Error& error) {
        Log::Error("{}", error.what());
    }
}

}  // namespace Torvane::Engine
