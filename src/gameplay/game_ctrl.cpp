/*
 * Sets up the home view when the scene starts, then carries a run from GameStart to OnGameOver and
 * BackHome. isGameRunning gates it: OnPhysicsStep raises the lava only in a live run, OnFrame
 * checks its height and ends the run, and ApplyPause halts game time only while the flag is set.
 * The lava hangs under the camera, so its height is a local y and not a world one. Floors join the
 * list through AddFloor and are destroyed together when the run goes home.
 */
#include "gameplay/game_ctrl.h"

#include <algorithm>

#include "data/game_settings.h"
#include "data/player_servers.h"
#include "floors/coin_item.h"
#include "floors/floor_ctrl.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/tiled_strip.h"
#include "platform/scene/template.h"
#include "player/player_ctrl.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

GameCtrl* GameCtrl::Instance = nullptr;

namespace {

constexpr int kTargetFrameRate = 120;
// Half the visible width in world units, the same on every screen.
constexpr float kVisibleHalfWidth = 7.3846154f;
constexpr float kSurfaceScrollSeconds = 2.0f;

}  // namespace

const char* GameCtrl::IntroKey(CtrlMode mode) {
    switch (mode) {
        case CtrlMode::Slide:
            return "SlideCtrlintro";
        case CtrlMode::Button:
            return "TapCtrlintro";
        default:
            return nullptr;
    }
}

// While paused nothing of the run may change, not even the coins a flight has just passed.
GameCtrl::GameCtrl() {
    SetStandsStillWhilePaused(true);
}

void GameCtrl::OnCreate() {
    Instance = this;
    GetEngine().SetTargetFrameRate(kTargetFrameRate);
    GameTools& tools = GameTools::Init();

    mainCam = Camera::Main(GetScene());
    mainCamHolder = tools.mainCamHolder;
    water = mainCam ? mainCam->Object().FindChild("Water") : nullptr;
    waterWave = GameTools::FindComponent<TiledStrip>(water, "top");
    firstFloor = GetScene().Find("Floor1");
    // Returning here skips InitGame, so no character is made and player stays nullptr.
    if (!mainCam || !mainCamHolder || !water || !firstFloor) {
        Log::Error("The scene lacks the camera, its holder, the lava \"Water\" or \"Floor1\"");
        return;
    }
    // One storey above "Floor1": with that at y -3, the stream's floor 0 stands at y 2.
    startFloorPos = firstFloor->WorldPosition() + Vec3{0, floorDistense, 0};

    if (waterWave) {
        waterWave->SetSortingOrder(20);
        StartLavaSurfaceScroll();
    }
    SizeCamera();
    InitGame();
}

void GameCtrl::OnDestroyed() {
    // Leaves the pointer alone if another controller has taken it over since.
    if (Instance == this) Instance = nullptr;
}

void GameCtrl::StartLavaSurfaceScroll() {
    auto offset = MakeTarget<&TiledStrip::TextureOffset, &TiledStrip::SetTextureOffset>(*waterWave);
    twn_waterScroll = GetEngine().GetTweens().Play(
        TweenTo(offset, Vec2{1, 0}, kSurfaceScrollSeconds,
                {.ease = Ease::Linear, .loops = kLoopForever, .loopType = LoopType::Incremental}));
}

void GameCtrl::SizeCamera() {
    ScreenSize screen = GetEngine().GetScreenSize();
    if (screen.width <= 0 || screen.height <= 0) {
        // No shape to fit: keep the camera as the scene made it.
        defaultCamSize = mainCam->OrthographicSize();
        return;
    }
    float aspect = float(screen.width) / float(screen.height);
    // Orthographic size is half the visible height. A 1080 by 2340 screen has aspect 0.4615 and
    // gets size 16; 1080 by 1920 has 0.5625 and gets about 13.13.
    defaultCamSize = kVisibleHalfWidth / aspect;
    mainCam->SetOrthographicSize(defaultCamSize);
}

void GameCtrl::InitGame() {
    isGameRunning = false;
    floors.clear();
    const GameTools& tools = GameTools::Init();
    SceneObject* body = GetScene().Instantiate(tools.playerPfb.get(), defaultPlayerPos, Quat{});
    player = body ? body->GetComponent<PlayerCtrl>() : nullptr;
    if (!player) Log::Error("The character template \"Prefab/Player\" gave no PlayerCtrl");

    MainUIMgr* ui = MainUIMgr::Instance;
    if (ui && PlayerServers::Init().HasBestScore()) ui->ShowBestScore();
    if (ui) ui->ShowCoinCount();
    if (player) player->InitSkin(-1);
    if (ui) ui->ChangeCoinUI(-1);
    ChangeCtrlMode();
}

void GameCtrl::ChangeCtrlMode() {
    CtrlMode mode = PlayerServers::Init().GetNowCtrlMode();
    if (player && mode == CtrlMode::Button) player->SetBtnCtrl();
    if (player && mode == CtrlMode::Slide) player->SetSldCtrl();
    if (MainUIMgr::Instance) MainUIMgr::Instance->ChangeCtrl(mode);
    // Each mode with a key stores its own step, so a change of mode needs a fresh read.
    introStep = GetIntroed();
}

int GameCtrl::GetIntroed() const {
    const char* key = IntroKey(PlayerServers::Init().GetNowCtrlMode());
    return key ? GetEngine().GetSettings().GetInt(key, 0) : -1;
}

void GameCtrl::SetIntroStep(int step) {
    if (const char* key = IntroKey(PlayerServers::Init().GetNowCtrlMode()))
        GetEngine().GetSettings().SetInt(key, step);
    introStep = step;
}

void GameCtrl::GameStart() {
    camOffsetYPos = 0;
    hasBreakRecord = false;
    nowFloorNum = 0;
    playerScroe = 0;
    isGameRunning = true;
    isGamePaused = false;
    ApplyPause();
    // ApplyGameSpeed can only lower runSpeed, so the last run's value must be lifted first.
    // isGameRunning must be set by now as well, or the call returns at once.
    runSpeed = GameSettings::kMaxSpeed;
    ApplyGameSpeed();
    nowWaterSpeed = lavaStartSpeed;
    nowWaterAcc = 0;
    comboNum = 0;
    nowFloorCoins = 0;
    isFloorOnCloud = false;

    while (nowFloorNum < startFloorNum) {
        FloorCtrl* floor = AddFloor();
        // nowFloorNum grows only when a floor is made, so without this exit a failing template
        // would loop forever.
        if (!floor) break;
        floor->InitState(FloorType::StaticFloor, WallType::Revers);
    }
    nextCloudNum = -1;
    playerJumpFloors = 0;

    MainUIMgr* ui = MainUIMgr::Instance;
    // A stored step other than 3 starts the tutorial over from step 1.
    if (GetIntroed() != 3) {
        if (ui) ui->ActiveIntro(1);
        SetIntroStep(1);
    } else {
        if (ui) ui->DesIntro();
        introStep = 3;
    }
}

void GameCtrl::BackHome() {
    // A climb's camera move or push-down, or a dash-up, still running would carry the home
    // view off, or leave the next run's lava frozen.
    StopRunTweens();
    itemlavaDowning = false;
    waterDowning = false;
    if (mainCam) mainCam->SetOrthographicSize(defaultCamSize);

    for (FloorCtrl* floor : floors) GetScene().Destroy(&floor->Object());
    floors.clear();
    if (player) player->ReSetPlayer();

    if (mainCamHolder) mainCamHolder->SetWorldPosition(defaultCamPos);
    if (mainCam) mainCam->Object().SetLocalPosition({0, 0, 0});
    if (water) water->SetLocalPosition(defaultLavaPos);

    playerScroe = 0;
    if (MainUIMgr::Instance) MainUIMgr::Instance->ShowScroe(0);
    playerJumpFloors = 0;
    nowWaterAcc = 0;
    camOffsetYPos = 0;
    comboNum = 0;
    isFloorOnCloud = false;
    // Cleared before ApplyPause, so that leaving a paused run lets game time go on.
    isGameRunning = false;
    ApplyPause();
    if (speedApplied) GetEngine().GetTimeScale().SetSpeed(1);
    speedApplied = false;
    nextCloudNum = -1;
    hasBreakRecord = false;
}

void GameCtrl::OnGameOver() {
    if (!isGameRunning) return;
    if (MainUIMgr::Instance) MainUIMgr::Instance->OnGameOver();
}

void GameCtrl::PlayerPVSkin(int idx) {
    if (player) player->InitSkin(idx);
}

void GameCtrl::ApplyGameSpeed() {
    if (!isGameRunning) return;
    const int speed = GameSettings::Init().GameSpeed();
    // A run at 100 that is slowed to 80 and set back to 100 keeps runSpeed 80, while the scale
    // returns to 1.0 because speedApplied is already true.
    runSpeed = std::min(runSpeed, speed);
    if (speed == GameSettings::kMaxSpeed && !speedApplied) return;
    GetEngine().GetTimeScale().SetSpeed(float(speed) / 100.0f);
    speedApplied = true;
}

void GameCtrl::SetGamePaused(bool paused) {
    isGamePaused = paused;
    ApplyPause();
}

void GameCtrl::ApplyPause() {
    GetEngine().GetTimeScale().SetPaused(isGameRunning && isGamePaused);
}

void GameCtrl::OnPhysicsStep() {
    if (!isGameRunning || !CanLavaGoUp() || waterDowning || itemlavaDowning || isGamePaused) return;
    // nowWaterAcc is added as plain speed, not built up over time here. At 5.2 + 0.6 and a step of
    // 0.02 seconds the rise is 0.116.
    float rise = (nowWaterSpeed + nowWaterAcc) * GetEngine().GetTime().physicsDelta;
    SetLavaHeight(LavaHeight() + rise);
}

void GameCtrl::OnFrame() {
    // CanLavaGoUp also vouches for player, which the code below and CollectCoinsBelowPlayer use
    // unchecked.
    if (!isGameRunning || !CanLavaGoUp()) return;
    if (LavaHeight() > gameoverLavaYPos) {
        // Called before isGameRunning is cleared, since OnGameOver ignores a run that is not
        // running; the cleared flag then keeps later frames from reporting the end again.
        OnGameOver();
        isGameRunning = false;
        ApplyPause();
    }
    ClampLavaAndPullCamera();
    // A flight that found no floor to land on never reports its end: once the character flies
    // no more, the dash-up is over, or the frozen lava could never end the run.
    if (itemlavaDowning && !player->IsDashingUp()) itemlavaDowning = false;
    if (itemlavaDowning) CollectCoinsBelowPlayer();
}

// Calls OnItemPicked directly, so coins passed in flight need no trigger of their own. A coin
// exactly level with the character is left for a later frame.
void GameCtrl::CollectCoinsBelowPlayer() {
    float playerY = player->Object().WorldPosition().y;
    // Picking a coin takes it out of the registry, so walk a copy.
    std::vector<CoinItem*> lying = actCoins;
    for (CoinItem* coin : lying)
        if (coin->Object().WorldPosition().y < playerY) coin->OnItemPicked(*player);
}

}  // namespace lava::game
