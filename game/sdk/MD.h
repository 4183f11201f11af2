#pragma once
// The game's analytics facade: every screen reports player actions here.
// Each event is logged, recorded for this run (MdRecorder) and handed to the
// analytics sender (the SDK's analytics manager once it is wired in).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/sdk/MdEvent.h"

// Attributes of the validated map form; a missing value is sent as "".
using MdMap = std::vector<std::pair<std::string, std::optional<std::string>>>;

class MD {
 public:
  // Key and value: one-entry map. Key only: the key as label. Neither: a
  // bare event. Value only: nothing is sent. Empty counts as not given.
  static void AddMd(const std::string& eventId, const std::optional<std::string>& key = std::nullopt,
                    const std::optional<std::string>& value = std::nullopt);
  // key -> val, then keyValues taken as pairs (a later equal key replaces the
  // earlier value; an odd last element is ignored).
  static void AddMd(const std::string& eventId, const std::string& key, const std::string& val,
                    const std::vector<std::string>& keyValues);
  // Validated map: empty map sends nothing; a key that is empty or white
  // space makes the whole event invalid (logged, not sent).
  static void AddMd(const std::string& eventId, const MdMap& attributes);

  // Where events go besides the recorder (nullptr: nowhere).
  using Sender = std::function<void(const MdEvent&)>;
  static void SetSender(Sender sender);
};
