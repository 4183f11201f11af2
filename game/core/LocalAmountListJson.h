#pragma once
// JSON of a local withdrawal tier: {"id","TxCondition","amount","type","total_num"}.
#include "engine/codec/Json.h"
#include "game/core/LocalAmountList.h"

void to_json(nlohmann::json& j, const LocalAmountList& l);
void from_json(const nlohmann::json& j, LocalAmountList& l);
