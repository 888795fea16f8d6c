// Test support: a certificate authority made on the spot and an HTTPS server
// on loopback that presents a certificate from it. Clients trust the
// authority through HttpClientConfig::caFile and reach the server by the
// name "bundles.test" pinned to 127.0.0.1, so peer and host checks stay on.
//
//   TestAuthority ca = TestAuthority::Create(folder);
//   LoopbackHttpsServer server(ca);
//   server.Http().Get("/x", [](auto&, auto& res) { res.set_content("hi", "text/plain"); });
//   server.Start();
//   HttpClient http(server.ClientConfig());
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "platform/net/http_client.hpp"

namespace tomira::platform::net::testing {

inline constexpr const char* kTestHost = "bundles.test";

struct TestAuthority {
  std::filesystem::path caFile;    // the authority's certificate (PEM)
  std::filesystem::path certFile;  // the server's certificate, for kTestHost, localhost and 127.0.0.1
  std::filesystem::path keyFile;
  // Writes the three files into `folder`; throws when OpenSSL fails.
  static TestAuthority Create(const std::filesystem::path& folder);
};

class LoopbackHttpsServer {
 public:
  explicit LoopbackHttpsServer(const TestAuthority& authority);
  ~LoopbackHttpsServer();
  LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
  LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

  // Add handlers before Start.
  httplib::SSLServer& Http() { return *server_; }
  // Binds a free loopback port and waits until the server listens.
  bool Start();
  void Stop();
  int Port() const { return port_; }
  // "https://bundles.test:<port>" + path
  std::string Url(const std::string& path) const;
  // A client configuration that trusts the authority and finds the server.
  HttpClientConfig ClientConfig() const;
  // Set by handlers that stream slowly, so they end when the test does.
  const std::atomic<bool>& Stopping() const { return stopping_; }

 private:
  std::string caFile_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

// A free TCP port on loopback with nothing listening (for refused connections).
int UnusedLoopbackPort();

}  // namespace tomira::platform::net::testing
