/*
 * Turns each AddMd form into one MdEvent, logs it and passes it to send, which records it and then
 * calls the sender. The sender is held in the current GameRun, so it belongs to that run and not
 * to the process. An event with unusable input returns before send, so it reaches neither the
 * recorder nor the sender.
 */
#include "game/sdk/MD.h"

#include <algorithm>
#include <cctype>

#include "game/core/Debug_ger.h"
#include "game/core/GameRun.h"
#include "game/sdk/MdRecorder.h"

namespace {

// Where this run's events go besides the recorder.
struct SenderSlot {
  MD::Sender sender;
};
MD::Sender& sender() { return GameRun::current().get<SenderSlot>().sender; }

// Recording comes first and does not depend on a sender. The test is needed because calling an
// empty std::function throws.
void send(MdEvent event) {
  MdRecorder::record(event);
  if (sender()) sender()(event);
}

bool given(const std::optional<std::string>& s) { return s && !s->empty(); }

// True for an empty string as well, since all_of over nothing holds. The unsigned char parameter
// keeps isspace defined for bytes above 127, such as those of UTF-8 text.
bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Sets key in the ordered map, keeping the place of an earlier equal key.
void put(engine::native::StringMap& map, const std::string& key, const std::string& value) {
  // A linear scan keeps the order: putting a=3 into a=1, b=2 gives a=3, b=2.
  for (auto& [k, v] : map)
    if (k == key) {
      v = value;
      return;
    }
  map.emplace_back(key, value);
}

}  // namespace

void MD::AddMd(const std::string& eventId, const std::optional<std::string>& key,
               const std::optional<std::string>& value) {
  if (given(key) && given(value)) {
    Debug_ger::Log("Md:eventId:" + eventId + "+key:" + *key + "value:" + *value);
    send({eventId, MdEvent::Kind::Attributes, {}, {{*key, *value}}});
  } else if (given(key)) {
    Debug_ger::Log("Md:eventId:" + eventId + "+key:" + *key);
    send({eventId, MdEvent::Kind::Label, *key, {}});
  } else if (!given(value)) {
    Debug_ger::Log("Md:eventId:" + eventId);
    send({eventId, MdEvent::Kind::Bare, {}, {}});
  }
}

void MD::AddMd(const std::string& eventId, const std::string& key, const std::string& val,
               const std::vector<std::string>& keyValues) {
  Debug_ger::LogError("eventId:" + eventId);
  engine::native::StringMap map{{key, val}};
  // Testing i + 1 avoids an unsigned underflow on an empty list and skips a lone last key. A pair
  // whose key equals the leading one replaces val.
  for (std::size_t i = 0; i + 1 < keyValues.size(); i += 2) put(map, keyValues[i], keyValues[i + 1]);
  send({eventId, MdEvent::Kind::Attributes, {}, std::move(map)});
}

void MD::AddMd(const std::string& eventId, const MdMap& attributes) {
  if (attributes.empty()) return;
  bool invalid = false;
  std::string joined;
  engine::native::StringMap map;
  for (const auto& [k, v] : attributes) {
    // The loop goes on after a bad key so that the warning can show the whole attribute list.
    if (blank(k)) invalid = true;
    if (!joined.empty()) joined += ",";
    joined += k + ":" + v.value_or("");
    put(map, k, v.value_or(""));
  }
  if (invalid) {
    Debug_ger::LogWarning("=======> [Invliad] CustomEvent " + eventId + " - " + joined);
    return;
  }
  Debug_ger::Log("=======> CustomEvent " + eventId + " - " + joined);
  send({eventId, MdEvent::Kind::Attributes, {}, std::move(map)});
}

void MD::SetSender(Sender s) { sender() = std::move(s); }
