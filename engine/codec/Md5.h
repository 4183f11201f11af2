#pragma once
// MD5 digests for request signing (OpenSSL EVP underneath).
#include <string>
#include <string_view>

namespace engine::codec {

// Lower-case hexadecimal MD5 of the bytes of data (32 characters).
std::string md5Hex(std::string_view data);

}  // namespace engine::codec
