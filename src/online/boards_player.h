// Who the player is on each boards server: the name and token it registered, kept in a file of
// its own in the data folder (never in the profile), written atomically by the network thread.
#pragma once

#include <optional>
#include <string>

namespace lava::online {

inline constexpr const char* kBoardsPlayerFile = "boards_player.json";

struct BoardsPlayer {
    std::string name;
    std::string token;
};

std::optional<BoardsPlayer> LoadBoardsPlayer(const std::string& dataDir, const std::string& server);
bool SaveBoardsPlayer(const std::string& dataDir, const std::string& server,
                      const BoardsPlayer& player, std::string& error);

}  // namespace lava::online
