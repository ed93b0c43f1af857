#include "net/verify/PhoneVerification.h"

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/utils/StringExtend.h"
#include "game/data/StaticSettings.h"
#include "net/CommonLoadMgr.h"
#include "net/messages/SocialMessages.h"
#include "platform/Channel.h"
#include "runtime/input/Input.h"

namespace ProjectApp {
namespace {

constexpr int kStatusOk = 200;
constexpr char kFirstCountry[] = "CN";
constexpr float kRowHeight = 50;

void SetUpStep(UIInfo& info) {
    info.layerType = UILayerType::Highest;
    info.isTickUpdate = true;
}

void CloseOnEscape(BaseUI& window) {
    if (Input::WasKeyPressed(Key::Escape)) window.CtrlCloseUI();
}

void AddLegalLinks(Widget& terms, Widget& privacy) {
    terms.onTap.Add([] { Channel::Current().openWebPage(AppCommonVOStatic::ServiceAgreement); });
    privacy.onTap.Add([] { Channel::Current().openWebPage(AppCommonVOStatic::PrivacyPolicyLink); });
}

// Ends the wait, and tells whether the step succeeded. An error closes the step's window; any other answer leaves it
// open for another try.
template <class Reply>
bool Accept(const Reply& reply, BaseUICtrl& step) {
    Send(UICtrlMsg::GameLoadingUI_Close);
    if (reply.err.empty()) return reply.data && reply.data->status == kStatusOk;
    Send(UICtrlMsg::C_OpenTipsUI, reply.err);
    step.CloseUI({});
    return false;
}

}  // namespace

// The number

void GetVerifyCodeUI::SetUIInfo(UIInfo& info) {
    SetUpStep(info);
}

void GetVerifyCodeUI::OnOpenBefore(const Payload&) {
    GetVerifyCodeUICtrl::Instance().phone_number.clear();
    ChooseCountry(*Countries::getCountryPhoneInfo(kFirstCountry));
}

void GetVerifyCodeUI::AddListener() {
    ui->gld_flag->onTap.Add([] { Send(UICtrlMsg::CountryListDialogUI_Open); });
    ui->text_phone->onChanged.Add({this, &GetVerifyCodeUI::OnPhoneChanged});
    ui->btn_send_sms->onTap.Add({this, [this] { GetVerifyCodeUICtrl::Instance().AskForCode(ui->text_phone->Text()); }});
    AddLegalLinks(*ui->terms, *ui->privacy);

    const auto onPicked = [this](const Payload& country) { ChooseCountry(*country.Get<const CountryPhoneBean*>()); };
    Listen(UICtrlMsg::GetVerifyCodeUI_Refresh, {this, onPicked});
}

void GetVerifyCodeUI::Update() {
    CloseOnEscape(*this);
}

void GetVerifyCodeUI::ChooseCountry(const CountryPhoneBean& country) {
    ShowFlag(country);
    ui->text_phone->SetText("+" + country.countryNum);
    ui->text_phone->Focus();
    lastLength = ui->text_phone->Text().size();
}

void GetVerifyCodeUI::ShowFlag(const CountryPhoneBean& country) {
    GetVerifyCodeUICtrl::Instance().currentSelectedCountryBean = &country;
    ui->gld_flag->SetSource(CommonLoadMgr::GetFlag(country.countryShortName));
}

void GetVerifyCodeUI::OnPhoneChanged() {
    std::string typed = ui->text_phone->Text();
    if (const CountryPhoneBean* country = PhoneNumber::CountryOf(typed)) {
        ShowFlag(*country);
        const bool hasGrown = typed.size() > lastLength && !Input::WasKeyPressed(Key::Delete);
        if (hasGrown) typed = PhoneNumber::Grouped(typed, *country);
    }
    ui->text_phone->SetText(typed);
    ui->text_phone->SetCaret(typed.size());
    lastLength = typed.size();
}

void GetVerifyCodeUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_get_verify_code,
           {this, &GetVerifyCodeUICtrl::OnS2CGetVerifyCode});
}

void GetVerifyCodeUICtrl::AskForCode(const std::string& typed) {
    const std::optional<std::string> number = PhoneNumber::ForServer(typed);
    if (!number) return;
    C2S_get_verify_code request;
    request.data.phone_number = phone_number = *number;
    if (request.Send()) Send(UICtrlMsg::GameLoadingUI_Open);
}

void GetVerifyCodeUICtrl::OnS2CGetVerifyCode(const S2C_get_verify_code& reply) {
    if (!Accept(reply, *this)) return;
    Send(UICtrlMsg::VerifyCodeUI_Open, phone_number);
    CloseUI();
}

// The code

void VerifyCodeUI::SetUIInfo(UIInfo& info) {
    SetUpStep(info);
}

void VerifyCodeUI::OnOpenBefore(const Payload& phone) {
    const auto number = phone.GetOr<std::string>("");
    ui->tv_desc->SetText("Enter the code that was sent to [color=#33ffff]\n" + number + "[/color]");
    AddLegalLinks(*ui->terms, *ui->privacy);
    ui->input1->Focus();
    ui->btn_continue->onTap.Add(
        {this, [=, this] { VerifyCodeUICtrl::Instance().SendCode(number, ui->input1->Text()); }});
}

void VerifyCodeUI::Update() {
    CloseOnEscape(*this);
}

void VerifyCodeUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_verify_code, {this, &VerifyCodeUICtrl::OnS2CVerifyCode});
}

void VerifyCodeUICtrl::SendCode(const std::string& number, const std::string& code) {
    C2S_verify_code request;
    request.data.phone_number = phone_number = number;
    request.data.code = StringExtend::Trim(code);
    if (request.Send()) Send(UICtrlMsg::GameLoadingUI_Open);
}

void VerifyCodeUICtrl::OnS2CVerifyCode(const S2C_verify_code& reply) {
    if (!Accept(reply, *this)) return;
    LogUtil::Log("[OnS2CVerifyCode]响应验证手机号 mobile:" + LogUtil::MaskIfSecret("mobile", phone_number));
    ChannelDispatcher::Instance().Dispatch(ChannelRawMsg::OnAccountKitMobile, phone_number);
    CloseUI();
}

// The country

void CountryItemGCtrl::Init() {
    const auto pick = [this] {
        Send(UICtrlMsg::GetVerifyCodeUI_Refresh, data);
        Send(UICtrlMsg::CountryListDialogUI_Close);
    };
    ui->onTap.Add({this, pick});
}

void CountryItemGCtrl::OnRefreshUI() {
    ui->text->SetText(data->countryFullName + "(+" + data->countryNum + ")");
    ui->gld_flag->SetSource(CommonLoadMgr::GetFlag(data->countryShortName));
}

void CountryListDialogUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Highest;  // That of the window that opens it, which would otherwise cover it.
    info.isNeedUIMask = true;
    info.isNeedUIMaskCloseUIEvent = true;
}

void CountryListDialogUI::OnOpen(const Payload&) {
    const std::vector<CountryPhoneBean>& countries = Countries::getList();
    ui->list->itemRenderer = {this, &CountryListDialogUI::RenderCountry};
    ui->list->MakeVirtual();
    ui->list->SetItemCount(countries.size());

    const CountryPhoneBean* current = GetVerifyCodeUICtrl::Instance().currentSelectedCountryBean;
    if (!current) return;
    const auto first = std::ranges::find(countries, current->countryNum, &CountryPhoneBean::countryNum);
    ui->list->ScrollTo(kRowHeight * (first - countries.begin()));
}

void CountryListDialogUI::RenderCountry(int index, Container& cell) {
    std::shared_ptr<CountryItemGCtrl>& row = rows_[&cell];
    if (!row) row = MakeInitialised<CountryItemGCtrl>(&cell);
    row->SetData(&Countries::getList().at(index));
}

}  // namespace ProjectApp
