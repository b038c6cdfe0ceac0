// The server's one database file in its data folder. Every thread that asks gets a connection of
// its own, so readers never wait for each other (WAL lets them read beside a writer).
#pragma once

#include <string>

#include "server/sql.h"

namespace lava::server {

inline constexpr const char* kDatabaseFile = "boards.sqlite";

class Store {
  public:
    // Opens the database in the folder and brings its schema up to date.
    explicit Store(std::string dataDir);

    // This thread's connection, opened on its first use.
    Database& Db() const;
    const std::string& DataDir() const { return dataDir_; }

  private:
    std::string dataDir_;
    std::string path_;
};

}  // namespace lava::server
