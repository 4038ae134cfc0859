/*
 * Maps the keys of a JSON settings file to the fields of the config structs and reads such a file
 * into a Config. Config::Read parses the text, has FromJson fill the structs by way of their
 * Describe functions, and checks the launcher's address last, so a caller gets either a checked
 * Config or an exception.
 */
#include "backend/Config.h"

#include <arpa/inet.h>

#include "engine/base/Files.h"

namespace Torvane::Backend {

using namespace Engine;

void MailConfig::Describe(Fields<MailConfig>& fields) {
    fields("url", &MailConfig::url);
    fields("from", &MailConfig::from);
    fields("user", &MailConfig::user);
    fields("password", &MailConfig::password);
}

void LauncherConfig::Describe(Fields<LauncherConfig>& fields) {
    fields("command", &LauncherConfig::command);
    fields("environment", &LauncherConfig::environment);
    fields("hostAddress", &LauncherConfig::hostAddress);
    fields("backendUrl", &LauncherConfig::backendUrl);
    fields("firstPort", &LauncherConfig::firstPort);
    fields("maxServers", &LauncherConfig::maxServers);
}

void Config::Describe(Fields<Config>& fields) {
    fields("address", &Config::address);
    fields("port", &Config::port);
    fields("tlsCertificate", &Config::tlsCertificate);
    fields("tlsKey", &Config::tlsKey);
    fields("connectionsPerAddress", &Config::connectionsPerAddress);
    fields("sandbox", &Config::sandbox);
    // The mail and launcher sections are objects of their own, filled through the Describe of
    // their types.
    fields("mail", &Config::mail);
    fields("launcher", &Config::launcher);
}

Config Config::Read(const std::string& path) {
    // The parser is given the path for its own messages, because it runs before the error context
    // below begins.
    const Json json = Json::Parse(Files::ReadText(path), path);
    return WithErrorContext(path, [&] {
        const auto config = FromJson<Config>(json, {.strict = true});
        // A client resolves no name for a match, so with one every search would end in a failed connection.
        if (in_addr ignored{}; inet_pton(AF_INET, config.launcher.hostAddress.c_str(), &ignored) != 1)
            Fail("launcher.hostAddress must be an IPv4 address");
        return config;
    });
}

}  // namespace Torvane::Backend
