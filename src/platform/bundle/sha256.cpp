/*
 * Computes SHA-256 sums through OpenSSL's EVP interface, for text in memory and for files on disk.
 * A hasher is ready once constructed, takes bytes in pieces of any size and gives the sum as hex;
 * both helper functions go through that same path.
 */
#include "platform/bundle/sha256.hpp"

#include <openssl/evp.h>

#include <fstream>
#include <vector>

namespace tomira::platform::bundle {

namespace {

// Fetched once: fetching per hash costs a provider look-up each time.
const EVP_MD* Algorithm() {
  static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return md;
}

EVP_MD_CTX* Ctx(void* p) { return static_cast<EVP_MD_CTX*>(p); }

}  // namespace

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(Ctx(ctx_), Algorithm(), nullptr); }

Sha256::~Sha256() { EVP_MD_CTX_free(Ctx(ctx_)); }

void Sha256::Update(std::span<const std::uint8_t> bytes) { EVP_DigestUpdate(Ctx(ctx_), bytes.data(), bytes.size()); }

void Sha256::Update(std::string_view text) { EVP_DigestUpdate(Ctx(ctx_), text.data(), text.size()); }

std::string Sha256::HexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(Ctx(ctx_), digest, &length);
  // A finalised context takes no more updates until it is initialised again.
  EVP_DigestInit_ex(Ctx(ctx_), Algorithm(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: byte 0x3f gives '3', then 'f'.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 h;
  h.Update(bytes);
  return h.HexDigest();
}

std::optional<std::string> Sha256OfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Sha256 h;
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = in.gcount();
    // The last read usually comes up short and sets the fail bit, so what did arrive is hashed
    // before the loop tests the stream.
    if (got > 0) h.Update(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  // End of file sets only eof and fail; bad means a real read error, and then a sum of half the
  // file must not be returned.
  if (in.bad()) return std::nullopt;
  return h.HexDigest();
}

}  // namespace tomira::platform::bundle
