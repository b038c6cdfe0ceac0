// The database's layout, grown by numbered steps: a data folder of any earlier version is
// brought up to this one step by step as the server opens it, each step in its own transaction.
#pragma once

namespace lava::server {

class Database;

// The version a database has once every step has run.
int SchemaVersion();

// Runs the steps the database has not had yet; refuses a database newer than this server.
void MigrateSchema(Database& db);

}  // namespace lava::server
