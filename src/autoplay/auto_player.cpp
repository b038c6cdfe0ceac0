#include "autoplay/auto_player.h"

#include <algorithm>

#include "autoplay/jump_forecast.h"
#include "autoplay/shaft_reading.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"
#include "player/player_ctrl.h"
#include "player/shown_control.h"

namespace lava::game {
namespace {

constexpr uint64_t kFramesPerRequest = 3;
// After a cloud a second jump is taken at once when it is this good, and at the least margin
// once the character is coming back down.
constexpr float kAirMargin = 0.6f;

}  // namespace

void AutoPlayer::OnFrame() {
    const GameCtrl* game = GameCtrl::Instance;
    if (!game || !game->isGameRunning || !game->Player()) return;
    Engine& engine = GetEngine();
    if (engine.GetTime().playedFrames < waitUntilFrame) return;
    const std::optional<JumpSide> side = ChooseJump(*game->Player());
    // A press that fails leaves waitUntilFrame alone, so the next frame may try again.
    if (!side || !PressShownControl(engine, *side, kAutoplayPointerId)) return;
    ++requests;
    waitUntilFrame = engine.GetTime().playedFrames + kFramesPerRequest;
}

std::optional<JumpSide> AutoPlayer::ChooseJump(const PlayerCtrl& player) {
    if (player.IsDashingUp() || player.NextJumps() <= 0) return std::nullopt;
    ReadShaft(*GameCtrl::Instance, player, shaft);
    const ShaftModel& model = shaft;
    const Vec3 at = player.Object().WorldPosition();
    const double now = GetEngine().GetTime().time;

    float wanted = kAirMargin;
    if (player.CanJump()) {
        const int standing = model.RowIndexBelow(at.y);
        const float base = standing >= 0 ? model.rows[size_t(standing)].base : at.y;
        if (groundBase != base) onGroundSince = now;
        groundBase = base;
        wanted =
            std::max(kLeastMargin, kWantedMargin - kEasePerSecond * float(now - onGroundSince));
    } else if (player.Rb2d() && player.Rb2d()->Velocity().y < 0) {
        wanted = kLeastMargin;
    }
    const int fromRow = model.RowIndexBelow(groundBase.value_or(at.y) + 0.01f);

    std::optional<JumpSide> best;
    float bestMargin = wanted;
    for (JumpSide side : {JumpSide::Left, JumpSide::Right}) {
        const float direction = side == JumpSide::Left ? -1.0f : 1.0f;
        // A plan short of the best so far is not taken, so it need not be known; the last side
        // is taken by any plan that matches the best, so the first such plan settles it.
        PlanNeeds needs{.worthFrom = bestMargin};
        if (side == JumpSide::Right) needs.enough = bestMargin;
        const JumpPlan plan =
            PlanJump(model, {at.x, at.y}, direction, fromRow, true, flights, needs);
        if (plan.margin >= bestMargin) {
            bestMargin = plan.margin;
            best = side;
        }
    }
    return best;
}

}  // namespace lava::game
