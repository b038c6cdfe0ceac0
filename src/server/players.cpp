/*
 * Registers players and finds them again by token. Both ways the token is hashed before it meets
 * the database, so the lookup compares digests, and the plain token leaves only in the
 * Registration returned.
 */
#include "server/players.h"

#include "server/clock.h"
#include "server/crypto.h"
#include "server/player_names.h"
#include "server/store.h"

namespace lava::server {

Registration RegisterPlayer(const Store& store, const std::string& name) {
    Registration out;
    const NameCheck check = CheckName(name);
    if (!check.error.empty()) {
        out.error = check.error;
        return out;
    }
    Database& db = store.Db();
    const std::string token = RandomHex(32);
    // The conflict clause decides whether a name is free, with no lookup beforehand: a taken key
    // inserts no row, and the count of changes below shows it.
    Query insert = db.Query(
        "INSERT INTO players(name, name_key, token_hash, created_at) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(name_key) DO NOTHING");
    insert.Bind(name).Bind(check.key).Bind(Sha256Hex(token)).Bind(NowMs()).Run();
    if (db.Changes() == 0) {
        out.error = "the name is taken (names are the same whatever their case)";
        out.taken = true;
        return out;
    }
    out.token = token;
    return out;
}

std::optional<Player> PlayerOfToken(const Store& store, const std::string& token) {
    Query find = store.Db().Query("SELECT id, name FROM players WHERE token_hash = ?");
    find.Bind(Sha256Hex(token));
    if (!find.Step()) return std::nullopt;
    return Player{find.Int(0), find.Text(1)};
}

}  // namespace lava::server
