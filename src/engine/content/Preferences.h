#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Runtime.h"

namespace Torvane::Engine {

/// Values under keys, kept in the data folder's preferences.json, which only its owner may read. A malformed file is
/// reported and copied aside. A value of another kind than asked for reads as missing.
class Preferences final : public System {
public:
    Preferences();
    static Preferences& Current() { return Runtime::Current().Service<Preferences>(); }

    bool HasKey(std::string_view key) const { return values.Has(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes what has changed; a failure is logged and tried again next time. Also runs when the runtime ends.
    void Save();
    void Shutdown() override { Save(); }

private:
    void Set(std::string_view key, Json value);

    std::string path;
    Json values = Json::Object();
    bool changed = false;
};

}  // namespace Torvane::Engine
