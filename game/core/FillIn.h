#pragma once
// The game's texts with places: "{0}", "{1}", ... replaced by the values in
// order ("还差{0}元\n可提现{1}元"). A place without a value stays as written.
#include <initializer_list>
#include <string>

std::string FillIn(std::string pattern, std::initializer_list<std::string> values);
