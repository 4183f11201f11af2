/*
 * Reads and writes whole files through POSIX descriptors. Failure shows in the return value, with
 * a reason for callers that pass a string to hold it.
 */
#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::files {

namespace {

// Returning false lets writeWhole pass the result straight on; readRegular discards it with a
// comma and answers nullopt.
bool failWith(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

std::string systemError() { return std::strerror(errno); }

}  // namespace

std::optional<std::string> readRegular(const std::string& path, std::size_t maxBytes, std::string* error) {
  // c_str() would end at the NUL, and a different, shorter name would be opened.
  if (path.find('\0') != std::string::npos) return failWith(error, "the name holds a NUL character"), std::nullopt;
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failWith(error, systemError()), std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks apply to the very file that is
  // read.
  if (::fstat(fd, &st) != 0) return failWith(error, systemError()), std::nullopt;
  if (!S_ISREG(st.st_mode)) return failWith(error, "not a regular file"), std::nullopt;
  if (std::size_t(st.st_size) > maxBytes)
    return failWith(error, "larger than " + std::to_string(maxBytes) + " bytes"), std::nullopt;
  // Read up to one byte past the cap: a file that grows meanwhile is refused too.
  std::string out;
  // The spare byte leaves room for the read that reports the end, so a file of unchanged size
  // needs no growth. It also keeps an empty file's buffer above zero, which the doubling needs.
  out.resize(std::size_t(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (out.size() > maxBytes) return failWith(error, "larger than " + std::to_string(maxBytes) + " bytes"), std::nullopt;
      // Never grows past the cap plus one. With a cap of 100 and a stated size of 30 it goes 31,
      // 62, 101; filling the last proves the file too large.
      out.resize(std::min(maxBytes + 1, out.size() * 2));
    }
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failWith(error, systemError()), std::nullopt;
    if (n == 0) break;
    have += std::size_t(n);
  }
  if (have > maxBytes) return failWith(error, "larger than " + std::to_string(maxBytes) + " bytes"), std::nullopt;
  out.resize(have);
  return out;
}

// Opening empties an existing file, so after a failed write the path may hold only the first part
// of the bytes.
bool writeWhole(const std::string& path, std::string_view bytes, std::string* error) {
  if (path.find('\0') != std::string::npos) return failWith(error, "the name holds a NUL character");
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failWith(error, systemError());
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than offered; the loop carries on from where it stopped.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reason is taken before close, which may change errno.
      std::string why = n < 0 ? systemError() : "nothing written";
      ::close(fd);
      return failWith(error, why);
    }
    done += std::size_t(n);
  }
  // Some write errors are only reported at close, so its result counts as well.
  if (::close(fd) != 0) return failWith(error, systemError());
  return true;
}

}  // namespace engine::files
