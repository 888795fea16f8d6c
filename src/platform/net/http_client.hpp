// The HTTP client: GET and POST (URL-encoded form) over one libcurl multi
// handle that the frame loop steps once per frame. Nothing here ever
// blocks a frame: Step() runs one non-blocking transfer pass and collects
// the finished requests.
//
//   HttpClient http(HttpClientConfig{});
//   auto request = http.Get("https://example.invalid/state");
//   ... each frame: http.Step();
//   if (request->IsDone()) use(request->Error(), request->Body());
//
// A request belongs to whoever holds its handle: when the last holder drops
// it, the transfer is cancelled at the next Step and nothing it would have
// written is written. TLS peer and host verification are always on; tests
// hand in their own authority with `caFile`. Only https:// addresses are
// fetched, and file:// where a request asks for it (bundles beside the
// program come through the same code as bundles from a store).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/form.hpp"

namespace tomira::platform::net {

struct HttpClientConfig {
  std::string caFile;                    // extra trusted authorities (PEM); empty: the system's
  std::vector<std::string> resolve;      // "host:port:address" pins (tests)
  long connectTimeoutSeconds = 10;
  // A transfer slower than this many bytes per second for lowSpeedSeconds
  // fails (instead of a total time-out, which would cut big downloads).
  long lowSpeedBytesPerSecond = 64;
  long lowSpeedSeconds = 20;
  std::size_t maxBodyBytes = std::size_t{16} << 20;  // kept bodies (not streamed ones)
  std::string userAgent = "tomira";
};

// Receives a streamed body piece by piece; false stops the transfer with
// `error` as its error text.
using BodySink = std::function<bool(std::span<const std::uint8_t> bytes, std::string& error)>;

struct HttpRequestSpec {
  std::string url;
  bool post = false;
  std::string postBody;          // already encoded (see Form)
  bool allowFile = false;        // file:// as well as https://
  BodySink sink;                 // set: the body goes here, Body() stays empty
  std::int64_t maxBytes = 0;     // positive: refuse a longer body
};

class HttpRequest {
 public:
  bool IsDone() const { return done_; }
  // Empty on success; otherwise why the transfer failed or "HTTP <status>".
  const std::string& Error() const { return error_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  long Status() const { return status_; }
  const std::string& Body() const { return body_; }
  const std::string& Url() const { return url_; }
  std::int64_t BytesReceived() const { return received_; }
  std::int64_t BytesExpected() const { return expected_; }  // -1 while unknown
  // 0..1 when the length is known; 0 before, 1 once done.
  float Progress() const;

 private:
  friend class HttpClient;
  std::string url_;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  std::string body_;
  std::int64_t received_ = 0;
  std::int64_t expected_ = -1;
};

using HttpRequestHandle = std::shared_ptr<const HttpRequest>;

class HttpClient {
 public:
  explicit HttpClient(HttpClientConfig config = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestHandle Get(std::string url);
  HttpRequestHandle Post(std::string url, const Form& form);
  // A request that could not even start comes back done, with its error.
  HttpRequestHandle Start(HttpRequestSpec spec);

  // One transfer pass: drops requests nobody holds any more, advances the
  // others without waiting and completes the finished ones.
  void Step();
  // Stops a request now; it completes with the error "cancelled".
  void Cancel(const HttpRequestHandle& request);
  std::size_t ActiveCount() const { return transfers_.size(); }
  const HttpClientConfig& Config() const { return config_; }

 private:
  struct Transfer;
  static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user);
  static int OnProgress(void* user, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t);
  void Finish(Transfer& transfer, int code);
  void Remove(std::size_t index);

  HttpClientConfig config_;
  void* multi_ = nullptr;      // CURLM*
  void* resolveList_ = nullptr;  // curl_slist*
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tomira::platform::net
