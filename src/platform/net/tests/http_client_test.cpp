/*
 * Runs HttpClient against an HTTPS server on the loopback address. The suite shares one folder and
 * one test authority, while each test gets its own server, whose routes provide a large body, an
 * echo, a body cut short and a very slow answer. The tests start requests, call Step as a frame
 * loop would and then check what the request handle reports. Waiting loops carry a time limit, so
 * a stuck transfer fails its test instead of hanging the run.
 */
#include "platform/net/http_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "loopback_https.hpp"

namespace tomira::platform::net {
namespace {

using testing::LoopbackHttpsServer;
using testing::TestAuthority;

// Steps the client the way frames would until the request is done.
bool StepUntilDone(HttpClient& http, const HttpRequestHandle& request, double seconds = 10.0) {
  // A steady clock keeps the limit right even if the system time is changed meanwhile.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!request->IsDone() && std::chrono::steady_clock::now() < end) {
    http.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return request->IsDone();
}

// Makes a body whose bytes depend on their position, so lost or swapped pieces are likely to show
// in a comparison. The i / 251 term shifts the 26-letter cycle now and then: index 0 gives 'a', 1
// gives 'h', and 251 gives (1757 + 1) % 26 = 16, a 'q'.
std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return s;
}

class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("tomira_http_" + std::to_string(getpid()));
    authority_ = TestAuthority::Create(folder_);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  void SetUp() override {
    server_ = std::make_unique<LoopbackHttpsServer>(authority_);
    auto& http = server_->Http();
    // In pieces with short pauses, as over a real network, so progress shows.
    http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // The content provider runs after this handler has returned, so it shares ownership of the
      // body.
      auto body = std::make_shared<std::string>(Pattern(300000));
      res.set_content_provider(body->size(), "application/octet-stream",
                               [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(15));
                                 // Pieces of at most 32768 bytes split the 300000 into ten calls,
                                 // so the body takes at least 150 ms to send.
                                 sink.write(body->data() + offset, std::min<std::size_t>(length, 32768));
                                 return true;
                               });
    });
    http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // Sends back the content type, the raw body and the decoded name field, so a single answer
      // shows both what the client wrote and how a server reads it.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body + "|" + req.get_param_value("name"),
                      "text/plain");
    });
    http.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
      // Promises 1000 bytes but delivers 11.
      res.set_content_provider(1000, "application/octet-stream", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("only a part", 11);
        return false;  // closes the connection short of the promised length
      });
    });
    const std::atomic<bool>& stopping = server_->Stopping();
    http.Get("/slow", [&stopping](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [&stopping](std::size_t, httplib::DataSink& sink) {
        // Waits up to two seconds (100 times 20 ms) before each byte, yet looks at the stop flag
        // every 20 ms so that shutting the server down need not wait for the full pause.
        for (int i = 0; i < 100 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sink.write("x", 1);
        return !stopping.load();
      });
    });
    // Started last, once the routes are in place.
    ASSERT_TRUE(server_->Start());
  }

  HttpClientConfig Config() const { return server_->ClientConfig(); }

  static inline std::filesystem::path folder_;
  static inline TestAuthority authority_;
  std::unique_ptr<LoopbackHttpsServer> server_;
};

TEST_F(HttpClientTest, GetReportsProgressAndTheWholeBody) {
  HttpClient http(Config());
  const HttpRequestHandle request = http.Get(server_->Url("/big"));
  std::vector<float> progress;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request->IsDone() && std::chrono::steady_clock::now() < end) {
    // Steps without the pause of StepUntilDone, to sample the progress as often as possible.
    http.Step();
    progress.push_back(request->Progress());
  }
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Body(), Pattern(300000));
  EXPECT_EQ(request->BytesExpected(), 300000);
  // Progress may stand still between steps but must not fall, and at least one sample has to lie
  // strictly between 0 and 1; the pauses in /big leave time for that.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
  // The Step that completes a request also removes its transfer.
  EXPECT_EQ(http.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsUrlEncodedFieldsInOrder) {
  HttpClient http(Config());
  Form form;
  // An empty value must still be sent, as "id=".
  form.Add("id", "");
  form.Add("ClientVer", "120");
  // Mixes a two-byte UTF-8 character, a space and the form's own separators: the bytes C3 B4 leave
  // as %C3%B4, the space as '+', and "&=?" as %26%3D%3F.
  form.Add("name", "T\xC3\xB4 mi&=?");
  const HttpRequestHandle request = http.Post(server_->Url("/echo"), form);
  ASSERT_TRUE(StepUntilDone(http, request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Body(),
            "application/x-www-form-urlencoded|id=&ClientVer=120&name=T%C3%B4+mi%26%3D%3F|T\xC3\xB4 mi&=?");
}

TEST_F(HttpClientTest, FailuresComeBackAsErrorText) {
  HttpClientConfig untrusted = Config();
  untrusted.caFile = TestAuthority::Create(folder_ / "other").caFile.string();  // did not sign the server
  HttpClientConfig wrongHost = Config();
  // Pins other.test to the loopback server, so the connection itself works and only the host name
  // in the certificate is wrong.
  wrongHost.resolve.push_back("other.test:" + std::to_string(server_->Port()) + ":127.0.0.1");
  const std::string refused = "https://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort()) + "/";
  const std::string otherHost = "https://other.test:" + std::to_string(server_->Port()) + "/big";
  struct Case {
    const char* what;
    HttpClientConfig config;
    std::string url;
    std::string errorFragment;
  };
  // The last two addresses are turned away in Start and "HTTP 404" is written by Finish; the other
  // fragments match libcurl's or its TLS library's wording and can change with their versions.
  const Case cases[] = {
      {"missing page", Config(), server_->Url("/missing"), "HTTP 404"},
      {"truncated body", Config(), server_->Url("/truncated"), "Transferred a partial file"},
      {"refused connection", Config(), refused, "Couldn't connect"},
      {"unknown authority", untrusted, server_->Url("/big"), "SSL"},
      {"certificate for another host", wrongHost, otherHost, "SSL peer certificate"},
      {"plain http", Config(), "http://127.0.0.1/", "address not allowed"},
      {"file without asking", Config(), "file:///etc/hostname", "address not allowed"},
  };
  for (const Case& c : cases) {
    // Each case needs its own client, because the configuration is fixed at construction.
    HttpClient http(c.config);
    const HttpRequestHandle request = http.Get(c.url);
    ASSERT_TRUE(StepUntilDone(http, request)) << c.what;
    EXPECT_NE(request->Error().find(c.errorFragment), std::string::npos) << c.what << ": " << request->Error();
    EXPECT_FALSE(request->Succeeded()) << c.what;
  }
}

TEST_F(HttpClientTest, SlowServerHitsTheLowSpeedLimit) {
  HttpClientConfig config = Config();
  // /slow sends about one byte every two seconds, far below 1000 bytes per second, so the transfer
  // should fail soon after the one second allowed and well within the 15 second wait.
  config.lowSpeedBytesPerSecond = 1000;
  config.lowSpeedSeconds = 1;
  HttpClient http(config);
  const HttpRequestHandle request = http.Get(server_->Url("/slow"));
  ASSERT_TRUE(StepUntilDone(http, request, 15.0));
  EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTest, DroppedAndCancelledRequestsEndSafely) {
  HttpClient http(Config());
  HttpRequestHandle dropped = http.Get(server_->Url("/slow"));
  HttpRequestHandle cancelled = http.Get(server_->Url("/slow"));
  HttpRequestHandle kept = http.Get(server_->Url("/big"));
  // A few steps set the transfers going, so that they are dropped and cancelled while under way.
  for (int i = 0; i < 5; ++i) http.Step();
  dropped.reset();
  // Cancel completes the request at once; the checks below need no further Step.
  http.Cancel(cancelled);
  EXPECT_TRUE(cancelled->IsDone());
  EXPECT_EQ(cancelled->Error(), "cancelled");
  ASSERT_TRUE(StepUntilDone(http, kept));
  http.Step();  // the dropped one goes at the next step at the latest
  EXPECT_TRUE(kept->Succeeded());
  EXPECT_EQ(http.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, StreamedBodiesAndLengthLimits) {
  HttpClient http(Config());
  std::string streamed;
  HttpRequestSpec spec;
  spec.url = server_->Url("/big");
  spec.sink = [&streamed](std::span<const std::uint8_t> bytes, std::string&) {
    streamed.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  };
  const HttpRequestHandle ok = http.Start(spec);
  // Start took its own copy of the spec, so this limit does not touch the first request. The
  // copied sink still refers to the same streamed string.
  spec.maxBytes = 1000;
  const HttpRequestHandle tooLong = http.Start(spec);
  HttpRequestSpec refusing;
  refusing.url = server_->Url("/big");
  // The text set here must reach Error() unchanged, in place of curl's write error.
  refusing.sink = [](std::span<const std::uint8_t>, std::string& error) {
    error = "disk full";
    return false;
  };
  const HttpRequestHandle refused = http.Start(refusing);
  // Each Step advances all three transfers, so the later waits may find their request already
  // done.
  ASSERT_TRUE(StepUntilDone(http, ok));
  ASSERT_TRUE(StepUntilDone(http, tooLong));
  ASSERT_TRUE(StepUntilDone(http, refused));
  EXPECT_TRUE(ok->Succeeded());
  // A streamed body goes to the sink only and is not kept in the request as well.
  EXPECT_EQ(ok->Body(), "");
  EXPECT_FALSE(tooLong->Succeeded());
  EXPECT_EQ(refused->Error(), "disk full");
}

TEST_F(HttpClientTest, FileAddressesWhenAskedFor) {
  const std::filesystem::path file = folder_ / "local.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // transfer reads it.
  std::ofstream(file) << "beside the program";
  HttpClient http(Config());
  HttpRequestSpec spec;
  spec.url = "file://" + file.string();
  // Without this flag Start refuses the address, as the "file without asking" case above shows.
  spec.allowFile = true;
  const HttpRequestHandle present = http.Start(spec);
  // No file has this name. A file transfer has no HTTP status, so the failure has to come from
  // curl's result code.
  spec.url += ".missing";
  const HttpRequestHandle missing = http.Start(spec);
  ASSERT_TRUE(StepUntilDone(http, present));
  ASSERT_TRUE(StepUntilDone(http, missing));
  EXPECT_EQ(present->Error(), "");
  EXPECT_EQ(present->Body(), "beside the program");
  EXPECT_FALSE(missing->Succeeded());
}

}  // namespace
}  // namespace tomira::platform::net
