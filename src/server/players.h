// Players: a name registered gives a secret token, shown to its owner once. The server keeps
// only the token's SHA-256, so a copy of the database lets no one act as a player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lava::server {

class Store;

struct Registration {
    std::string token;  // empty when refused
    std::string error;
    bool taken = false;  // refused because the name is another player's
};

Registration RegisterPlayer(const Store& store, const std::string& name);

struct Player {
    int64_t id = 0;
    std::string name;
};

// The player the token belongs to; nothing for a token no one holds.
std::optional<Player> PlayerOfToken(const Store& store, const std::string& token);

}  // namespace lava::server
