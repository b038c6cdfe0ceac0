/*
 * Keeps one name and token per boards server in a single JSON file, keyed by the server's address.
 * Saving reads the whole file, replaces one entry and writes it all back, so the entries of other
 * servers survive.
 */
#include "online/boards_player.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"

namespace lava::online {
namespace {

// {"http://host:port": {"name": ..., "token": ...}, ...}; anything unreadable counts as empty.
nlohmann::json Read(const std::string& dataDir) {
    std::ifstream in(dataDir + "/" + kBoardsPlayerFile, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing file gives no text, which does not parse and so ends as an empty object; the first
    // save then creates the file.
    nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
    return all.is_object() ? all : nlohmann::json::object();
}

}  // namespace

std::optional<BoardsPlayer> LoadBoardsPlayer(const std::string& dataDir,
                                             const std::string& server) {
    const nlohmann::json all = Read(dataDir);
    // The address must match letter for letter: the same server written with a slash at the end is
    // another entry.
    const auto found = all.find(server);
    if (found == all.end() || !found->is_object()) return std::nullopt;
    const std::string name = found->value("name", "");
    const std::string token = found->value("token", "");
    // Half an entry counts as none, so the caller registers anew instead of calling with an empty
    // token.
    if (name.empty() || token.empty()) return std::nullopt;
    return BoardsPlayer{name, token};
}

bool SaveBoardsPlayer(const std::string& dataDir, const std::string& server,
                      const BoardsPlayer& player, std::string& error) {
    nlohmann::json all = Read(dataDir);
    all[server] = {{"name", player.name}, {"token", player.token}};
    const std::string path = dataDir + "/" + kBoardsPlayerFile;
    if (!ReplaceFileAtomically(path, all.dump(2) + "\n", error)) return false;
    // The token acts as the player: only its owner reads it.
    std::error_code ignored;
    // Set after the replacement, since the permissions belong to the file that now stands at the
    // path.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ignored);
    return true;
}

}  // namespace lava::online
