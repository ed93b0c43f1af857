// Binds a phone number to the account: one window asks for the number, the next for the code that was sent to it.
#pragma once

#include "framework/core/ui/GCtrl.h"
#include "framework/core/ui/WindowCtrl.h"
#include "net/verify/Countries.h"
#include "ui_bindings/CS612_amazon_sns.h"

namespace ProjectApp {

struct S2C_get_verify_code;
struct S2C_verify_code;

class GetVerifyCodeUI : public BoundUI<UI::CS612_amazon_sns::com_get_verify_code> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpenBefore(const Payload&) override;
    void AddListener() override;
    void Update() override;
    void OnClose() override { Send(UICtrlMsg::CountryListDialogUI_Close); }

    void ChooseCountry(const CountryPhoneBean& country);
    void ShowFlag(const CountryPhoneBean& country);
    void OnPhoneChanged();

    size_t lastLength = 0;
};

class GetVerifyCodeUICtrl : public WindowCtrl<GetVerifyCodeUI>, public ModuleInstance<GetVerifyCodeUICtrl> {
public:
    GetVerifyCodeUICtrl() : WindowCtrl(UICtrlMsg::GetVerifyCodeUI_Open, UICtrlMsg::GetVerifyCodeUI_Close) {}

    // Does nothing for a text that is no phone number.
    void AskForCode(const std::string& typed);

    const CountryPhoneBean* currentSelectedCountryBean = nullptr;
    std::string phone_number;  // The one that was sent last.

private:
    void AddServerListener() override;
    void OnS2CGetVerifyCode(const S2C_get_verify_code& reply);
};

// It opens with the phone number.
class VerifyCodeUI : public BoundUI<UI::CS612_amazon_sns::com_verify_code_2> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpenBefore(const Payload& phone) override;
    void Update() override;
};

class VerifyCodeUICtrl : public WindowCtrl<VerifyCodeUI>, public ModuleInstance<VerifyCodeUICtrl> {
public:
    VerifyCodeUICtrl() : WindowCtrl(UICtrlMsg::VerifyCodeUI_Open, UICtrlMsg::VerifyCodeUI_Close) {}

    void SendCode(const std::string& number, const std::string& code);

    std::string phone_number;  // The one that was sent last.

private:
    void AddServerListener() override;
    void OnS2CVerifyCode(const S2C_verify_code& reply);
};

class CountryItemGCtrl : public BaseGCtrl<UI::CS612_amazon_sns::com_country_item, const CountryPhoneBean*> {
public:
    void OnRefreshUI() override;

private:
    void Init() override;
};

class CountryListDialogUI : public BoundUI<UI::CS612_amazon_sns::com_list_dialog> {
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload&) override;
    void RenderCountry(int index, Container& cell);

    std::map<Widget*, std::shared_ptr<CountryItemGCtrl>> rows_;
};

class CountryListDialogUICtrl : public WindowCtrl<CountryListDialogUI> {
public:
    CountryListDialogUICtrl() : WindowCtrl(UICtrlMsg::CountryListDialogUI_Open, UICtrlMsg::CountryListDialogUI_Close) {}
};

}  // namespace ProjectApp
