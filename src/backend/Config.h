#pragma once

#include <map>

#include "engine/scene/Fields.h"

namespace Torvane::Backend {

struct MailConfig {
    static void Describe(Engine::Fields<MailConfig>& fields);

    std::string url;  ///< "smtps://host" or "smtp://host:587"; empty writes mail into the outbox folder.
    std::string from = "torvane@localhost";
    std::string user;
    std::string password;
};

struct LauncherConfig {
    static void Describe(Engine::Fields<LauncherConfig>& fields);

    /// Runs one dedicated server and lives as long as it does. Empty for the game beside this program.
    std::vector<std::string> command;
    std::map<std::string, std::string> environment;  ///< More variables for the servers.
    std::string hostAddress = "127.0.0.1";           ///< Where players reach the servers of this machine.
    std::string backendUrl;                          ///< Where servers reach this service; empty for its own address.
    std::uint16_t firstPort = 28700;
    int maxServers = 8;
};

/// The service's settings; docs/hosting.md explains them.
struct Config {
    static void Describe(Engine::Fields<Config>& fields);
    /// Throws an Error that names the file.
    static Config Read(const std::string& path);

    std::string address = "127.0.0.1";
    std::uint16_t port = 28650;  ///< 0 takes any free one.
    std::string tlsCertificate;
    std::string tlsKey;
    /// Served at once from one address; more wait their turn, so that no one peer can hold every thread. 0 for no
    /// limit, as behind a reverse proxy that has limits of its own.
    std::uint16_t connectionsPerAddress = 16;
    bool sandbox = false;  ///< Credits payments and ad rewards on the client's word.
    MailConfig mail;
    LauncherConfig launcher;

    std::string dataFolder;  ///< Not part of the file.
};

}  // namespace Torvane::Backend
