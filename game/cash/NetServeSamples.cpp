/*
 * Builds the replies that the local sample mode hands out in place of the cash server's. Each
 * function writes only its data member as JSON text, and envelope wraps that with code 200 and
 * message ok. Progress, Config and Withdrawal share one set of tier lists, so the tiers are the
 * same whichever reply brings them.
 */
#include "game/cash/NetServeSamples.h"

#include "engine/codec/Json.h"

namespace NetServeSamples {

namespace {
// lucklyList has no tiers but must stay: ReadTierLists accepts an empty array and fails on an
// absent member.
const char* const kLists = R"({
  "conditionList": [
    {"amount": "0.30", "grade": 1, "total_num": 1, "isWithdraw": true, "day_num": 1, "id": 1,
     "type": "condition", "isActive": true, "mark": "新人专享", "desc": "",
     "requires": [{"txt": "通关3关", "need": 3, "real": 0, "type": "pass", "name": "闯关"}]},
    {"amount": "1.00", "grade": 2, "total_num": 1, "isWithdraw": true, "day_num": 1, "id": 2,
     "type": "condition", "isActive": true, "mark": "闯关提现", "desc": "",
     "requires": [{"txt": "通关20关", "need": 20, "real": 0, "type": "pass", "name": "闯关"},
                  {"txt": "看5个视频", "need": 5, "real": 0, "type": "video", "name": "视频"}]}],
  "sevenList": [
    {"amount": "0.50", "grade": 1, "total_num": 1, "isWithdraw": true, "day_num": 1, "id": 101,
     "type": "seven", "isActive": true, "mark": "签到一天", "desc": "",
     "requires": [{"txt": "签到1天", "need": 1, "real": 1, "type": "sign", "name": "签到"}]}],
  "lucklyList": []
})";

// One line, as the server sends it.
std::string envelope(const std::string& data) {
  // Parsing and dumping drops the line breaks of the raw literals. data is pasted in unquoted, so
  // it must be one complete JSON value.
  return engine::codec::Json::parse(R"({"code": 200, "message": "ok", "data": )" + data + "}").dump();
}
}  // namespace

std::string Account() {
  return envelope(R"({"apiToken": "local-sample-token", "head": "", "isNew": "1", "nickName": "本地玩家",
                      "openid": "", "userType": "guest", "userid": "local-100001"})");
}

std::string Bind() { return envelope(R"({"bindSucc": true, "bindMessage": "绑定成功"})"); }

std::string Progress() { return envelope(kLists); }

std::string Config() { return envelope(std::string(R"({"withdrawHistory": [], "withDrawConfig": )") + kLists + "}"); }

// The history amount 0.30元 reads as 30 fen, so PendingWithdrawal::EntriesOf counts it for a
// withdrawal of 0.3 yuan.
std::string Withdrawal() {
  return envelope(std::string(R"({"withdrawHistory": [{"date": "2026-01-01 12:00:00", "amount": "0.30元",
                                   "desc": "提现成功"}], "withdrawSucc": true,
                                   "withdrawMessage": "提现成功，0.30元将在24小时内到账", "withDrawConfig": )") +
                  kLists + "}");
}

}  // namespace NetServeSamples
