// Opens the main screen, keeps the experience bar in step, and offers the cards that follow a level-up.
#pragma once

#include "framework/core/ui/WindowCtrl.h"
#include "game/economy/main_screen/MainUI.h"

namespace ProjectApp {

class MainCtrl : public BaseCtrl, public ModuleInstance<MainCtrl> {};

class MainUICtrl : public WindowCtrl<MainUI> {
public:
    // Behind a video, citing the Common row of that static key.
    static void OfferPayPalCard(float dollars, std::string_view staticKey);

    void OpenUI(const Payload& args) override;

    // The kitchen of the merge area, which nothing starts. The first cooks its dishes; the second finishes them at
    // once.
    void InitCookItems();
    void InitCookingItems();

private:
    void OnInit() override;
    void AddListener() override;
    void InitNormal();

    void OnExpChange();
    void OnLevelChange();
    void OnLevelUpPlayerUIClose();
    void GetPPCard();
    void OnCookResume();
};

}  // namespace ProjectApp
