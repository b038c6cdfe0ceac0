/*
 * Points the game's singletons at an engine and registers its component types. RegisterGame does
 * both when a session is built; ResetWorldSingletons is its first step and runs again for each
 * fresh world, after the rebuild and before the scene loads.
 */
#include "session/register_game.h"

#include "data/daily_day.h"
#include "data/game_settings.h"
#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "floors/floors_components.h"
#include "gameplay/gameplay_components.h"
#include "platform/engine/engine.h"
#include "player/player_components.h"
#include "support/game_tools.h"
#include "support/obj_pool_mgr.h"
#include "support/support_components.h"
#include "ui/msg_pop.h"
#include "ui/shop_mgr.h"
#include "ui/ui_components.h"

namespace lava::session {

void ResetWorldSingletons(Engine& engine) {
    Scene& scene = engine.GetScene();
    Resources& resources = engine.GetResources();
    // Profile, settings, shop data and the daily session are left out here: FreshWorld still reads
    // the day and its seed from DailySession after this call.
    game::GameTools::Reset({scene, resources, engine.GetAudio(), engine.GetRandom()});
    game::ObjPoolMgr::Reset(resources, scene);
    game::ShopMgr::Reset();
    game::MsgPop::Reset(scene, resources);
}

void RegisterGame(Engine& engine) {
    ResetWorldSingletons(engine);
    game::ShopServers::Reset(engine.GetResources());
    game::PlayerServers::Reset(engine.GetSettings());
    game::GameSettings::Reset(engine.GetSettings());
    game::DailySession::Reset();

    // Fresh worlds do not register again; their scenes load with these types.
    ComponentRegistry& registry = engine.GetComponents();
    game::RegisterGameplayComponents(registry);
    game::RegisterFloorsComponents(registry);
    game::RegisterPlayerComponents(registry);
    game::RegisterUiComponents(registry);
    game::RegisterSupportComponents(registry);
}

}  // namespace lava::session
