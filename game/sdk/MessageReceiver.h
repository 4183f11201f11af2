#pragma once
// A scene component that takes SDK messages addressed to its object by
// method name. Answers false for a method it does not have.
#include <string>

namespace Zt {

class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  virtual bool ReceiveMessage(const std::string& method, const std::string& message) = 0;
};

}  // namespace Zt
