/*
 * Makes, loads and saves the three secrets as one set. Fresh keys are drawn character by character
 * from OpenSSL's random source, and a loaded set is accepted only when all three are non-empty.
 * Saving restricts the file's permissions before any secret is written to it.
 */
#include "sandbox/redpacket/RedPacketKeys.h"

#include <openssl/rand.h>

#include <fstream>
#include <random>

#include "engine/codec/Json.h"

namespace sandbox {

std::string randomKey(int length) {
  // 62 characters, the same 62 that the modulus and the cut-off at 248 below rely on; byte 63, for
  // example, gives index 1, 'B'.
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string key;
  while (int(key.size()) < length) {
    unsigned char byte = 0;
    // When OpenSSL reports no success, the byte comes from the standard library's random device
    // instead.
    if (RAND_bytes(&byte, 1) != 1) byte = static_cast<unsigned char>(std::random_device{}());
    // 62 * 4 = 248: bytes above are dropped so every character is as likely.
    if (byte < 248) key.push_back(alphabet[byte % 62]);
  }
  return key;
}

RedPacketKeys RedPacketKeys::Generate() { return {randomKey(8), randomKey(7), randomKey(32)}; }

std::optional<RedPacketKeys> RedPacketKeys::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto j = engine::codec::parseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  RedPacketKeys k;
  engine::codec::readField(*j, "requestKey", k.requestKey);
  engine::codec::readField(*j, "responseKey", k.responseKey);
  engine::codec::readField(*j, "locationKey", k.locationKey);
  if (k.requestKey.empty() || k.responseKey.empty() || k.locationKey.empty()) return std::nullopt;
  return k;
}

bool RedPacketKeys::WriteFile(const std::filesystem::path& file) const {
  {
    // Creates or empties the file first, so that the permissions can be set while it holds nothing
    // secret.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  engine::codec::Json j{{"requestKey", requestKey}, {"responseKey", responseKey}, {"locationKey", locationKey}};
  out << j.dump(2) << "\n";
  // The stream state tells whether the open and the write into its buffer succeeded.
  return bool(out);
}

}  // namespace sandbox
