#include "loopback_https.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace tomira::platform::net::testing {

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test authority: ") + what);
}

Key NewKey() {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

// The context gives OpenSSL the certificates that a value such as "hash" is computed from, so the
// subject's public key must be set before this is called.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  Check(ext != nullptr, "extension");
  // X509_add_ext stores its own copy, so ext is still ours to free; -1 appends it after the
  // existing extensions.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A null issuer makes a self-signed authority: the certificate names itself as issuer and is
// signed with its own key. Otherwise the result is a server certificate, signed with issuerKey.
Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial) {
  Cert cert(X509_new());
  Check(cert != nullptr, "certificate");
  // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Validity starts an hour in the past, so a small clock difference does not make the certificate
  // "not yet valid".
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // The subject must be filled in by now, because a self-signed certificate copies it as its
  // issuer.
  X509_set_issuer_name(cert.get(), issuer != nullptr ? X509_get_subject_name(issuer) : name);
  X509* signer = issuer != nullptr ? issuer : cert.get();
  if (issuer == nullptr) {
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:bundles.test,DNS:localhost,IP:127.0.0.1");
    AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
  }
  // Signing comes last because the signature covers all the fields and extensions set above.
  // X509_sign returns the signature's size, or 0 on failure.
  Check(X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "signature");
  return cert;
}

// Writes the certificate when cert is given and otherwise the private key, without a passphrase.
void WritePem(const std::filesystem::path& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr, "cannot write a file");
  const bool ok = cert != nullptr ? PEM_write_X509(f, cert) == 1
                                  : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // The file is closed before the check, since Check throws and would otherwise leave it open.
  std::fclose(f);
  Check(ok, "PEM");
}

}  // namespace

TestAuthority TestAuthority::Create(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  Key caKey = NewKey();
  Cert ca = NewCert(caKey.get(), "tomira test authority", nullptr, nullptr, 1);
  Key serverKey = NewKey();
  // Serial 2 keeps this certificate distinct from the authority's own, which has serial 1 under
  // the same issuer name.
  Cert server = NewCert(serverKey.get(), kTestHost, ca.get(), caKey.get(), 2);
  TestAuthority out{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
  WritePem(out.caFile, ca.get(), nullptr);
  WritePem(out.certFile, server.get(), nullptr);
  WritePem(out.keyFile, nullptr, serverKey.get());
  return out;
}

LoopbackHttpsServer::LoopbackHttpsServer(const TestAuthority& authority)
    : caFile_(authority.caFile.string()),
      server_(std::make_unique<httplib::SSLServer>(authority.certFile.c_str(), authority.keyFile.c_str())) {}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined here
// even if the test never called Stop.
LoopbackHttpsServer::~LoopbackHttpsServer() { Stop(); }

// Returns false when the certificate or key could not be used or no port could be bound; no thread
// has been started in those cases.
bool LoopbackHttpsServer::Start() {
  if (!server_->is_valid()) return false;
  // Idle kept-alive connections would hold Stop() for the default 5 s.
  server_->set_keep_alive_timeout(1);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  // The port is already bound here, so port_ is final before the thread starts.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Polls for up to about a second (500 waits of 2 ms), so a server that never comes up fails the
  // test instead of hanging it.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return server_->is_running();
}

// The flag is raised first so that handlers watching Stopping() can return; join waits for the
// listening thread. A second call is harmless, because the thread is no longer joinable.
void LoopbackHttpsServer::Stop() {
  stopping_ = true;
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpsServer::Url(const std::string& path) const {
  return "https://" + std::string(kTestHost) + ":" + std::to_string(port_) + path;
}

HttpClientConfig LoopbackHttpsServer::ClientConfig() const {
  HttpClientConfig config;
  config.caFile = caFile_;
  config.resolve = {std::string(kTestHost) + ":" + std::to_string(port_) + ":127.0.0.1"};
  return config;
}

// Binds to port 0 so that the system picks a free port, then reads the choice back with
// getsockname. The socket never listens and is closed before returning, so the port is not
// reserved for the caller. Returns 0 if a step fails.
int UnusedLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace tomira::platform::net::testing
