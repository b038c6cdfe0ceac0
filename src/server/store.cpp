#include "server/store.h"

#include <map>
#include <memory>

#include "server/schema.h"

namespace lava::server {

Store::Store(std::string dataDir)
    : dataDir_(std::move(dataDir)), path_(dataDir_ + "/" + kDatabaseFile) {
    MigrateSchema(Db());
}

Database& Store::Db() const {
    // Keyed by the file, so a test holding two stores on two folders keeps them apart.
    thread_local std::map<std::string, std::unique_ptr<Database>> connections;
    std::unique_ptr<Database>& db = connections[path_];
    if (!db) db = std::make_unique<Database>(path_);
    return *db;
}

}  // namespace lava::server
