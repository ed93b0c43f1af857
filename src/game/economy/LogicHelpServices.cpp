// What LogicHelp asks of the adverts, the popups and the renderer.
#include "framework/engine/AnimHelpers.h"
#include "framework/engine/ResMgr.h"
#include "framework/utils/StringExtend.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"
#include "runtime/render/Texture.h"
#include "runtime/widgets/Pieces.h"

namespace ProjectApp {
namespace {

// Scene objects are made in world units, and a widget draws one unit as one pixel.
constexpr float kFigureScale = 100;

// Both popups take the same GetRewardData, so the flag decides only which message carries it.
void OpenClaimPopup(GetRewardData request, bool isWatchVideo) {
    Send(isWatchVideo ? UICtrlMsg::GetRewardWithAdUI_Open : UICtrlMsg::GetRewardUI_Open, std::move(request));
}

// The picture is named after the dish's resId, not after the id that is looked up. A resId of 12
// with the folder CookIcon and the suffix _3 gives Atlas/CookIcon/12_3. An id without a row gives
// an empty text, which callers must expect.
std::string DishPicture(std::string_view folder, int cookId, const std::string& suffix = "") {
    const foodVO* food = foodVOModel::Instance().Require(cookId);
    return food ? Format("Atlas/{0}/{1}{2}", folder, food->resId, suffix) : "";
}

}  // namespace

void LogicHelp::WatchVideo(Delegate<void(bool)> action) {
    ChannelMgr::Instance().ShowVideoAd(std::move(action));
}

// A video that is broken off runs nothing, so a caller that must also react to that needs
// WatchVideo.
void LogicHelp::WatchVideoSucceed(Action action) {
    WatchVideo([action](bool watched) {
        if (watched) action();
    });
}

void LogicHelp::GetGpCard(float value, Action action, bool isWatchVideo) {
    OpenClaimPopup({.type = E_GetRewadType::GpCard, .value = value, .onClose = std::move(action)}, isWatchVideo);
}

// The fields are filled by position, so this line depends on the order in which GetRewardData
// declares them: type, value, row, key.
void LogicHelp::GetPpCard(float value, const BaseVO* vo, std::string keyString, bool isWatchVideo) {
    OpenClaimPopup({E_GetRewadType::PpCard, value, vo, std::move(keyString)}, isWatchVideo);
}

// In the editor the card is on offer regardless of the account. Elsewhere the gift switch, the
// invited mark and the day's count must all agree. The count is compared strictly: with a daily
// maximum of 3, a count of 2 still passes and a count of 3 does not.
bool LogicHelp::IsGpCard() {
    if (LogicConst::isEditor) return true;
    const CommonGlobal& global = CommonGlobal::Instance();
    return global.GiftSwitch() && global.UserPersonal().invited == 1 &&
           PreferencesMgr::Instance().TodayGooglePlayCardRewardCount() < AppCommonVOStatic::gpCardRewardDailyMaxCount;
}

// The caller's next step hangs on `onfinish`, so it is called at once when there is nothing to
// congratulate on, and otherwise handed to the window as its closing callback.
void LogicHelp::ShowGpCongratulation(Action onfinish) {
    if (!LogicConst::isBox || !IsGpCard()) return onfinish();
    Send(UICtrlMsg::GPCardCongratulationUI_Open, GPCardCongratulationInfo{.closeUICallBack = std::move(onfinish)});
}

// The change is `cost` as given; no amount is read from the row here.
bool LogicHelp::SaveCommonDiamond(int cost, std::string_view id) {
    return PreferencesMgr::Instance().SaveCredit(cost, CommonVOModel::Instance().GetVOByStaticKey(id), "staticValue");
}

// The balance is read at the moment of the call. With 5 saved and an offset of 2 the figure runs
// from 5 to 7; if the 2 were saved beforehand, it would run from 7 to 9.
void LogicHelp::ShowCoinAnim(Action action, double offset) {
    const double balance = PreferencesMgr::Instance().GpCash();
    CommonGlobal::Instance().ShowRewardAni(RewardType::coin, balance, balance + offset, std::move(action));
}

// `pays` picks the balance that the figure starts from. Whatever is not Diamonds starts from the
// PayPal cash.
void LogicHelp::ShowDiadmondAnim(Action action, double offset, DiamondPayout pays) {
    CommonGlobal& global = CommonGlobal::Instance();
    const double balance = pays == DiamondPayout::Diamonds ? global.Diamonds() : global.PPCashFloat();
    RewardTrasitionInfo request(balance, balance + offset, std::move(action));
    // The two figures do not tell which balance they belong to, so the request has to carry it.
    request.pays = pays;
    global.ShowRewardAni(request);
}

// Unscaled time keeps the wait in real seconds, so slowing or stopping the game's clock does not
// hold the callback back.
Tween LogicHelp::DelayCall(float time, Action callback) {
    return Tween::Delay(time, std::move(callback)).Unscaled();
}

Tween LogicHelp::LoopDelayCall(float duration, Action callback, int times) {
    return Tween::Repeat(duration, std::move(callback), times).Unscaled();
}

Vec2 LogicHelp::GetLogicPos(const Widget& widget) {
    return widget.PositionOnScreen();
}

// Loads the sprite before returning and passes on just its texture. A sprite that is not found
// gives null.
std::shared_ptr<Texture> LogicHelp::GetNTexture(const std::string& path) {
    const std::shared_ptr<Sprite> sprite = ResMgr::Instance().SyncLoadSprite(path);
    return sprite ? sprite->texture : nullptr;
}

// The text is trimmed first, so that stray spaces around a valid colour do not turn it into the
// white fallback.
Color LogicHelp::GetColorByHtml(std::string_view html) {
    return Color::Parse(StringExtend::Trim(html)).value_or(Color());
}

void LogicHelp::ShowSkeletonAnim(Graph& graph, SceneObject& figure) {
    graph.SetObject(&figure);
    // This replaces the figure's own local scale. A figure 1.5 units wide is drawn 150 pixels
    // wide.
    figure.SetLocalScale(Vec3(kFigureScale));
    // The animation's name is fixed, and it plays once. A figure without a skeleton is still
    // shown, but nothing plays.
    if (Skeleton* skeleton = SkeletonAnimHelper::GetAnimCom(figure)) SetAnim(*skeleton, "congratulations", false);
}

// When the figure can't be loaded, the graph is left as it was.
void LogicHelp::ShowSpark(Graph& graph) {
    if (SceneObject* spark = ResMgr::Instance().SyncLoadSceneObject("Skeleton/spark")) ShowSkeletonAnim(graph, *spark);
}

void LogicHelp::SetAnim(Skeleton& skeleton, std::string_view animName, bool isLoop) {
    skeleton.Play(animName, isLoop ? TrackEntry::kForever : 1);
}

// A quadratic curve: `center` pulls the line towards itself, but the line does not normally pass
// through it. From (0, 0) to (100, 0) with the center (50, 100), t = 0.5 gives (50, 50). t is not
// clamped, so values outside 0 to 1 run past the ends.
Vec2 LogicHelp::BezierCurve(Vec2 from, Vec2 to, Vec2 center, float t) {
    return (1 - t) * (1 - t) * from + 2 * t * (1 - t) * center + t * t * to;
}

void LogicHelp::SetShaderProgress(Material* material, float progress) {
    if (material) material->SetFloat(Shader::PropertyId("_Progress"), progress);
}

std::string LogicHelp::GetNoDishIconPathById(int cookId) {
    return DishPicture("NoDish", cookId);
}

std::string LogicHelp::GetBoxIconPathById(int cookId) {
    return DishPicture("BoxIcon", cookId);
}

std::string LogicHelp::GetCookIconPathByIdAndLv(int id, int lv) {
    return DishPicture("CookIcon", id, Format("_{0}", lv));
}

// Zero is not drawn as a digit: it picks the picture called Max. A 7 gives Atlas/Number/7.
std::string LogicHelp::GetNumIconPathByNum(int num) {
    return num == 0 ? "Atlas/Number/Max" : Format("Atlas/Number/{0}", num);
}

std::string LogicHelp::GetIconPathByTalentVo(const TalentVO& vo) {
    return Format("Atlas/Talent/{0}", vo.icon);
}

// The index chooses the folder and the id the file: id 4 with index 2 gives Sprite/icon2/4.
std::string LogicHelp::GetStoreIconPath(std::string_view id, int iconIndex) {
    return Format("Sprite/icon{0}/{1}", iconIndex, id);
}

std::string LogicHelp::GetStoreIconPath(int id, int iconIndex) {
    return GetStoreIconPath(ToText(id), iconIndex);
}

}  // namespace ProjectApp
