#pragma once
// Whole-file reads and writes that tell every failure: a read takes only a
// regular file up to a size cap (a FIFO, a device or an endless file is
// refused, never waited on), a write checks every write and the close.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// Big enough for any file the game reads whole (pictures, scenes, tables).
constexpr std::size_t kDefaultReadCap = 64u << 20;

// The bytes of a regular file of at most maxBytes; nothing, with the reason
// in *error, otherwise (missing, not a regular file, too large, unreadable).
std::optional<std::string> readRegular(const std::string& path, std::size_t maxBytes = kDefaultReadCap,
                                       std::string* error = nullptr);

// Replaces the file with bytes. False, with the reason in *error, when the
// name holds a NUL or any write or the close fails (a full disk).
bool writeWhole(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace engine::files
