#pragma once
// File permissions that bite in a test also when the tests run as root (who
// reads and writes every file whatever its mode): while an OrdinaryUser
// lives, this thread's file access is checked as the user "nobody"
// (setfsuid: this thread only, and only file access), and the folder given
// is handed to that user, so that the test can change its files' modes the
// way their owner would. Run as an ordinary user it changes nothing.
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class OrdinaryUser {
 public:
  explicit OrdinaryUser(const std::filesystem::path& dir) {
    if (::geteuid() != 0) return;  // the permissions bite already
    std::error_code ec;
    bool handed = ::chown(dir.c_str(), kNobody, kNobody) == 0;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         handed && !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      handed = ::lchown(it->path().c_str(), kNobody, kNobody) == 0;
    if (!handed || ec) {
      why_ = "cannot hand the test folder to the user nobody";
      return;
    }
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    // setfsuid answers the previous value: asking again tells whether it took.
    if (int(::setfsuid(kNobody)) != int(kNobody)) {
      ::setfsuid(0);
      ::setfsgid(0);
      why_ = "this thread's file access cannot be checked as another user (setfsuid refused)";
      return;
    }
    switched_ = true;
  }
  ~OrdinaryUser() {
    if (!switched_) return;
    ::setfsuid(0);
    ::setfsgid(0);
  }
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;

  // Empty when permissions bite now; otherwise why they cannot be made to.
  const std::string& unavailable() const { return why_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool switched_ = false;
  std::string why_;
};

}  // namespace testsupport
