#include "ui/main_ui_mgr.h"

namespace lava::game {

MainUIMgr* MainUIMgr::Instance = nullptr;

void MainUIMgr::Configure(const Fields&) {}
void MainUIMgr::OnCreate() {
    Instance = this;
}
void MainUIMgr::OnFirstFrame() {}
void MainUIMgr::OnFrame() {}
void MainUIMgr::OnDestroyed() {
    if (Instance == this) Instance = nullptr;
}

void MainUIMgr::GameStart() {}
void MainUIMgr::OnOpenShop() {}
void MainUIMgr::OnCloseShop() {}
void MainUIMgr::ShowNextSkin() {}
void MainUIMgr::ShowLastSkin() {}
void MainUIMgr::OnSkinEqui() {}
void MainUIMgr::OnSldCtrlSelect(bool) {}
void MainUIMgr::OnBtnCtrlSelect(bool) {}
void MainUIMgr::ChangeCtrl(CtrlMode) {}
void MainUIMgr::OnGamePause() {}
void MainUIMgr::OnGameResume() {}
void MainUIMgr::OnBackHome() {}
void MainUIMgr::ShowScroe(int) {}
void MainUIMgr::ShowCombo(int) {}
void MainUIMgr::ShowCoinCount() {}
void MainUIMgr::ChangeCoinUI(int) {}
void MainUIMgr::ShowBestScore() {}
void MainUIMgr::OnBuyCoinFly(int, Vec3, std::function<void()>) {}
void MainUIMgr::OnGameOver() {}
void MainUIMgr::ActiveIntro(int) {}
void MainUIMgr::DesIntro() {}

}  // namespace lava::game
