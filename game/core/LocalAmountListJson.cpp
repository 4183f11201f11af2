/*
 * Converts a withdrawal tier to and from JSON. nlohmann::json finds both functions by
 * argument-dependent lookup, so they must stay in the namespace of LocalAmountList, and their keys
 * must agree.
 */
#include "game/core/LocalAmountListJson.h"

using engine::codec::readField;

void to_json(nlohmann::json& j, const LocalAmountList& l) {
  j = nlohmann::json{{"id", l.id},
                     {"TxCondition", l.TxCondition},
                     {"amount", l.amount},
                     {"type", l.type},
                     {"total_num", l.total_num}};
}

void from_json(const nlohmann::json& j, LocalAmountList& l) {
  readField(j, "id", l.id);
  readField(j, "TxCondition", l.TxCondition);
  readField(j, "amount", l.amount);
  readField(j, "type", l.type);
  readField(j, "total_num", l.total_num);
}
