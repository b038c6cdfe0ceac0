/*
 * Prepares an engine for the game: binds it, resets the game's shared stores, pool and settings,
 * then registers each group of components with the engine's registry. The shop and player stores
 * are reset with the resources and settings of this same engine.
 */
#include "gameplay/register_game.h"

#include "data/game_settings.h"
#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "floors/floors_components.h"
#include "gameplay/gameplay_components.h"
#include "player/player_components.h"
#include "support/game_engine.h"
#include "support/game_tools.h"
#include "support/obj_pool_mgr.h"
#include "support/support_components.h"
#include "ui/ui_components.h"

namespace lava::game {

void RegisterGame(Engine& engine) {
    BindGameEngine(engine);
    GameTools::Close();
    ShopServers::Reset(engine.GetResources());
    PlayerServers::Reset(engine.GetSettings());
    ObjPoolMgr::Reset();
    GameSettings::Reset();

    // The registry is reached through the engine, so each new engine needs its own registration.
    ComponentRegistry& registry = engine.GetComponents();
    game::RegisterGameplayComponents(registry);
    game::RegisterFloorsComponents(registry);
    game::RegisterPlayerComponents(registry);
    game::RegisterUiComponents(registry);
    game::RegisterSupportComponents(registry);
}

}  // namespace lava::game
