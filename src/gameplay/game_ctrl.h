// The game controller: the hub of play. It prepares the home state when the scene starts, runs a
// run from its start to game over, keeps the floor stream, the score and the combo, drives the
// lava and the camera, and plays the run's side of a dash-up. Everyone reaches it through
// Instance.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

namespace lava {
class Camera;
class SceneObject;
class TiledStrip;
}  // namespace lava

namespace lava::game {

class CoinItem;
class FloorCtrl;
class PlayerCtrl;
enum class FloorType : int;
enum class CtrlMode : int;

class GameCtrl : public Component {
  public:
    static GameCtrl* Instance;

    static constexpr float floorDistense = 5.0f;
    static constexpr float playerDUTime = 2.0f;
    static constexpr int playerDUFloorNum = 10;
    static constexpr float movFloorSpeed = 2.2f;
    static constexpr int maxComboNum = 8;
    static constexpr float waterOnPlayer = -2.5f;

    GameCtrl();
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    // The run's lifecycle.
    void GameStart();
    void BackHome();
    void OnGameOver();
    void ChangeCtrlMode();
    void PlayerPVSkin(int idx);
    // The pause screen's side of a pause: a paused run holds still as a whole, physics, tweens
    // and delayed calls alike, while the screens go on.
    void SetGamePaused(bool paused);
    // The game speed of the settings, applied to the game-time scale during a run; a run keeps
    // the lowest speed it was played at, and one below full speed sets no best score.
    void ApplyGameSpeed();
    int RunSpeed() const { return runSpeed; }

    // Floor stream, score and combo.
    void OnPlayerUpFloor(int num);
    bool ChackSetRecord();
    void AddCoinItem(CoinItem* coin);
    void RemoveCoinItem(CoinItem* coin);
    void PlayNowComboSound();
    // Answers whether a fresh floor may carry the dash-up item; a yes starts the cooldown.
    bool CanGiveItem();

    // Lava and camera.
    // The character exists and stands above world y 0: only then does the lava chase it.
    bool CanLavaGoUp() const;
    void OnWaterDown(int num);
    void OnItemWaterDown(float time);
    void CamUp(float playerY);
    void CamShake(float d, float s, int v);
    void CamDistens(float d, float s);

    // Dash-up.
    void OnPlayerDashUp(Vec3 deltPos);
    void OnPlayerDUOver(FloorCtrl* fl);

    // Tutorial step of the current control mode, as stored on the device.
    int GetIntroed() const;
    // The settings key a control mode's tutorial step is stored under; nullptr for none.
    static const char* IntroKey(CtrlMode mode);
    void SetIntroStep(int step);

    // Read-outs of the run for the screens, the autoplay summary and tests.
    PlayerCtrl* Player() const { return player; }
    int PlayerJumpFloors() const { return playerJumpFloors; }
    int NowFloorNum() const { return nowFloorNum; }
    float CamOffsetYPos() const { return camOffsetYPos; }
    bool WaterDowning() const { return waterDowning; }
    int ItemSpownCD() const { return itemSpownCD; }
    SceneObject* FirstFloor() const { return firstFloor; }
    Vec3 StartFloorPos() const { return startFloorPos; }
    float DefaultLavaYPos() const { return defaultLavaYPos; }
    float GameoverLavaYPos() const { return gameoverLavaYPos; }
    // The lava's height: its local y under the camera.
    float LavaHeight() const;

    Camera* mainCam = nullptr;
    SceneObject* mainCamHolder = nullptr;
    SceneObject* water = nullptr;
    TiledStrip* waterWave = nullptr;
    float defaultCamSize = 16;
    bool hasBreakRecord = false;
    // A daily run keeps its own best of the day: it leaves the profile's best score and its record
    // badge alone. Set by the screens as they start a run.
    bool dailyRun = false;
    int runSpeed = 100;
    // Whether the scale's speed was set from the settings, so full speed touches it not at all.
    bool speedApplied = false;
    int nextCloudNum = 0;
    int cloudOnBottom = 0;
    bool isGameRunning = false;
    bool isGamePaused = false;
    int introStep = 0;
    float lavaStartSpeed = 5.2f;
    float nowWaterSpeed = 0;
    float nowWaterAcc = 0;
    bool isFloorOnCloud = false;
    int playerScroe = 0;
    std::vector<FloorCtrl*> floors;
    std::vector<CoinItem*> actCoins;
    Vec3 defaultPlayerPos{0, 0, 0};
    bool itemlavaDowning = false;
    int comboNum = 0;
    int nowFloorCoins = 0;

  private:
    void InitGame();
    void StartLavaSurfaceScroll();
    void SizeCamera();

    FloorCtrl* AddFloor();
    void CreatFloor();
    FloorType RandomMoveOrStatic();
    FloorType RandomCloudOrStatic();
    FloorType RandomAllFloor();
    void AddComboNum(int c);
    void AddScore(int s);
    void SetDUComboAnim(int looptime, float onedur);

    // Game time stands only while a run is paused: home and game over play on.
    void ApplyPause();
    void SetLavaHeight(float h);
    // Tweens of the camera and the lava that a run starts, stopped when the run goes home.
    void KeepRunTween(TweenHandle tween);
    void StopRunTweens();
    void ClampLavaAndPullCamera();
    void CollectCoinsBelowPlayer();

    TweenHandle twn_waterDowning;
    int waterDown = 5;
    int waterDownItem = 20;
    SceneObject* firstFloor = nullptr;
    int nowFloorNum = 0;
    int startFloorNum = 5;
    Vec3 startFloorPos;
    Vec3 defaultCamPos{0, 0, -10};
    Vec3 defaultLavaPos{0, -15, 10};
    float defaultLavaYPos = -15;
    float gameoverLavaYPos = 16.5f;
    float camOffsetYPos = 0;
    PlayerCtrl* player = nullptr;
    int playerJumpFloors = 0;
    bool waterDowning = false;
    int itemSpownCD = 0;
    TweenHandle twn_DU;
    std::vector<SceneObject*> desFlList;
    TweenHandle twn_waterScroll;
    std::vector<TweenHandle> runTweens_;
};

}  // namespace lava::game
