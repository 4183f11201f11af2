// The withdrawal page's withdraw button: the checks of the chosen tier, the
// WeChat binding it needs first, the withdrawal kept pending until the cash
// server's word, and the dialog of a paid withdrawal.
#include "game/screens/MyInfoPanel.h"

#include "engine/codec/FloatText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cash/NetServe.h"
#include "game/cash/PendingWithdrawal.h"
#include "game/core/Debug_ger.h"
#include "game/core/PrefKeys.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/puzzle/GuideManager.h"
#include "game/screens/MyInfoPanelHelpers.h"
#include "game/screens/PopUpPanel.h"
#include "game/sdk/social/SocialManager.h"
#include "game/startup/GameContral.h"

using engine::Node;
using myinfo::amountFloat;
using myinfo::click;
using myinfo::firstTime;

namespace {

void tip(const std::string& text) {
  if (GameContral* g = GameContral::This()) g->ShowTips(text);
}

}  // namespace

bool MyInfoPanel::CheckTx() {
  const int balance = UserData::redTicket;
  if (!CurSeleteAmountList) {
    tip(kTipConditions);
    return false;
  }
  if (TXId == -1) {
    tip(!Utils::Covers(balance, TXAmount) ? kTipMoney : kTipConditions);
    return false;
  }
  const amountList& tier = *CurSeleteAmountList;
  if (tier.total_num > 0) {
    if (!Utils::Covers(balance, amountFloat(tier.amount))) {
      tip(kTipMoney);
      return false;
    }
    for (const requires_& r : tier.Requires)
      if (r.real < r.need) {
        tip(kTipConditions);
        return false;
      }
  }
  return true;
}

void MyInfoPanel::ShowPaid(float amount, const std::string& message, bool guideAfter) {
  firstTime(PrefKeys::fst_play6_show);
  PopUpPanel::This()->ShowReward(engine::floatText(amount), "成功提现", message, true, [guideAfter] {
    firstTime(PrefKeys::fst_play6_click);
    if (guideAfter)
      if (GuideManager* g = GuideManager::Registered()) g->ShowConditionTxObj();
  });
}

void MyInfoPanel::ShowTxState() {
  Node* label = TXBtn ? TXBtn->node()->find("Text") : nullptr;
  auto* t = label ? label->getComponent<engine::ui::Text>() : nullptr;
  if (!t) return;
  if (txBtnText_.empty()) txBtnText_ = t->text();
  t->setText(PendingWithdrawal::Waiting() ? PendingWithdrawal::kButtonConfirming : txBtnText_);
}

// The withdrawal is stored as pending before it is asked for: whatever
// becomes of the reply, the server's word decides the debit, once.
void MyInfoPanel::WithdrawStep(float amount, bool guideAfter) {
  if (PendingWithdrawal::Waiting()) {
    tip(PendingWithdrawal::kTipConfirming);
    return;
  }
  engine::NodeRef self(node());
  PendingWithdrawal::Begin(std::to_string(TXId), amount);
  ShowTxState();
  NetServe::This()->CumulativeTx(
      std::to_string(TXId), "wx", amount,
      [self, amount, guideAfter](bool ok, const std::string& message) {
        Debug_ger::Log("TXAmountxxx:" + engine::floatText(amount));
        if (!ok) {
          PendingWithdrawal::Settle(false, message);
          tip(message);
        } else if (PendingWithdrawal::InHistory(UserData::TXConfigsInfos.withdrawHistory)) {
          PendingWithdrawal::Settle(true, message, guideAfter);
        } else {
          // A success whose history lacks the withdrawal is no answer to
          // this request (a late one to an earlier): the server decides.
          PendingWithdrawal::Unknown();
        }
        if (MyInfoPanel* page = self.get() ? self.get()->getComponent<MyInfoPanel>() : nullptr) page->UpdateTxToggle();
      },
      [] { PendingWithdrawal::Unknown(); });
}

void MyInfoPanel::NewTx() {
  firstTime(PrefKeys::fst_play5_click);
  click();
  if (PendingWithdrawal::Waiting()) return tip(PendingWithdrawal::kTipConfirming);
  if (!CheckTx()) return;
  const float amount = TXAmount;
  NewwxLogin([this, amount] { WithdrawStep(amount, true); });
}

void MyInfoPanel::Tx() {
  firstTime(PrefKeys::fst_play5_click);
  click();
  if (PendingWithdrawal::Waiting()) return tip(PendingWithdrawal::kTipConfirming);
  if (!CheckTx()) return;
  WithdrawStep(TXAmount, false);
}

void MyInfoPanel::wxLogin() {
  if (!std::string(UserData::openid).empty()) {
    Tx();
    return;
  }
  NewwxLogin([this] { Tx(); });
}

void MyInfoPanel::NewwxLogin(std::function<void()> txaction) {
  if (!std::string(UserData::openid).empty()) {
    txaction();
    return;
  }
  auto* social = Zt::SocialManager::Instance();
  if (!social) {
    Debug_ger::LogError("获取用户信息失败: no social service");
    tip("登陆失败");
    return;
  }
  social->GetUserInfo(1, [txaction = std::move(txaction)](bool ok, const Zt::SocialUserInfo& user) {
    if (!ok) {
      Debug_ger::Log("获取用户信息失败:");
      tip("登陆失败");
      return;
    }
    // The access token goes to the cash service only, never to the log.
    Debug_ger::Log("WeChat user: openid " + user.openid + ", nickname " + user.nickname + ", avatar " + user.headimgUrl);
    NetServe::This()->BindWX(user.openid, user.accesstoken, user.nickname, user.headimgUrl,
                             [txaction, openid = user.openid](bool bound) {
      if (!bound) {
        tip("绑定微信失败");
        return;
      }
      UserData::openid = openid;
      txaction();
      Debug_ger::Log("绑定成功");
    });
  });
}
