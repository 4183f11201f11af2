#pragma once
// Sample replies of the cash server for the local sample mode: the shapes
// the server answers, with made-up values.
#include <string>

namespace NetServeSamples {

std::string Account();     // guest login and user info
std::string Bind();        // WeChat binding
std::string Progress();    // a progress upload: the three tier lists
std::string Config();      // the withdrawal configuration with its history
std::string Withdrawal();  // a granted withdrawal with one history entry

// Told to a withdrawal's caller when the reply cannot be read.
inline constexpr const char* WithdrawalFailedText = "提现失败，请稍后再试";

}  // namespace NetServeSamples
