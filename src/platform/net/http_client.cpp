/*
 * Runs transfers on one libcurl multi handle. Start checks the address, stores the spec and error
 * buffer in a Transfer that curl points back to, and adds it to the multi handle. Step drives
 * curl, which calls OnData and OnProgress inside curl_multi_perform, on the caller's thread.
 * Finish writes the outcome into the shared HttpRequest, and Remove then frees the handle and the
 * Transfer.
 */
#include "platform/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>

#include "platform/log/log.hpp"

namespace tomira::platform::net {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

}  // namespace

// With an unknown length there is nothing to divide by, so the result stays 0 until done. 150000
// of 300000 bytes gives 0.5, and the clamp holds the value at 1 if more arrives than was
// announced.
float HttpRequest::Progress() const {
  if (done_) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  return std::clamp(static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)), 0.0f, 1.0f);
}

// Lives behind a unique_ptr so that its address stays fixed while transfers_ grows and shrinks:
// curl keeps raw pointers to it, to errorBuffer and to the post body.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  HttpRequestSpec spec;
  // Set by OnData before it stops a transfer; Finish prefers it to curl's general write error.
  std::string sinkError;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::size_t keptLimit = 0;
};

HttpClient::HttpClient(HttpClientConfig config) : config_(std::move(config)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  curl_slist* list = nullptr;
  // The first append, given null, creates the list. Without entries resolveList_ stays null and
  // Start leaves the option out.
  for (const std::string& entry : config_.resolve) list = curl_slist_append(list, entry.c_str());
  resolveList_ = list;
}

HttpClient::~HttpClient() {
  while (!transfers_.empty()) Remove(transfers_.size() - 1);
  // Each easy handle has been detached and freed by now, so nothing uses the multi handle or the
  // resolve list any more.
  if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
  curl_slist_free_all(static_cast<curl_slist*>(resolveList_));
  curl_global_cleanup();
}

HttpRequestHandle HttpClient::Get(std::string url) {
  HttpRequestSpec spec;
  spec.url = std::move(url);
  return Start(std::move(spec));
}

HttpRequestHandle HttpClient::Post(std::string url, const Form& form) {
  HttpRequestSpec spec;
  spec.url = std::move(url);
  spec.post = true;
  spec.postBody = form.Encode();
  return Start(std::move(spec));
}

HttpRequestHandle HttpClient::Start(HttpRequestSpec spec) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = spec.url;
  const bool https = StartsWithNoCase(spec.url, "https://");
  const bool file = spec.allowFile && StartsWithNoCase(spec.url, "file://");
  if (!https && !file) {
    request->done_ = true;
    request->error_ = "address not allowed (only https" + std::string(spec.allowFile ? " and file" : "") +
                      " addresses): " + spec.url;
    return request;
  }
  CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
  if (easy == nullptr) {
    request->done_ = true;
    request->error_ = "cannot start a transfer";
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = easy;
  transfer->request = request;
  // spec is moved from here on, so the options below read t->spec, whose strings live as long as
  // the transfer.
  transfer->spec = std::move(spec);
  transfer->keptLimit = config_.maxBodyBytes;
  Transfer* t = transfer.get();

  curl_easy_setopt(easy, CURLOPT_URL, t->spec.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
  // Keeps libcurl from using signals, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Curl gets the same scheme rule as the check above, and redirects may lead to https only, so a
  // server cannot send the client on to plain http or a local file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, file ? "file" : "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, file ? 0L : 1L);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Never relaxed: a peer that cannot prove who it is gets no request.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate names the host being asked for.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!config_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.caFile.c_str());
  if (resolveList_ != nullptr) curl_easy_setopt(easy, CURLOPT_RESOLVE, static_cast<curl_slist*>(resolveList_));
  // curl_easy_setopt is variadic and reads these numbers as long, so the config fields must keep
  // that type.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, config_.connectTimeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, config_.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, config_.lowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, config_.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpClient::OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t);
  // Curl calls the progress function only while this option is 0.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  // A streamed body (a download into a file) must not receive an error page.
  if (t->spec.sink) curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  // Refuses a too long body as soon as the server announces its length; OnData also counts the
  // bytes that really arrive.
  if (t->spec.maxBytes > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->spec.maxBytes));
  if (t->spec.post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // CURLOPT_POSTFIELDS keeps just the pointer, so the body must stay in the transfer. The
    // explicit size sends it at its exact length, even when empty.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->spec.postBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->spec.postBody.c_str());
  }
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->done_ = true;
    request->error_ = "cannot start a transfer";
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

// Returning 0 for a piece that holds data makes curl stop with a write error; sinkError carries
// the reason to Finish.
std::size_t HttpClient::OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  HttpRequest& request = *t->request;
  request.received_ += static_cast<std::int64_t>(n);
  if (request.expected_ < 0) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
      request.expected_ = length;
    }
  }
  // Tested before the sink is called, so the sink never sees the piece that crosses the limit. A
  // body of exactly maxBytes passes.
  if (t->spec.maxBytes > 0 && request.received_ > t->spec.maxBytes) {
    t->sinkError = "body longer than the " + std::to_string(t->spec.maxBytes) + " bytes expected";
    return 0;
  }
  if (t->spec.sink) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data), n);
    if (!t->spec.sink(bytes, t->sinkError)) {
      if (t->sinkError.empty()) t->sinkError = "the body could not be stored";
      return 0;
    }
    return n;
  }
  // Bounds the memory one kept body may take; streamed bodies have returned above and are not held
  // to it.
  if (request.body_.size() + n > t->keptLimit) {
    t->sinkError = "body longer than " + std::to_string(t->keptLimit) + " bytes";
    return 0;
  }
  request.body_.append(data, n);
  return n;
}

int HttpClient::OnProgress(void* user, std::int64_t total, std::int64_t, std::int64_t, std::int64_t) {
  auto* t = static_cast<Transfer*>(user);
  // The total is 0 while curl does not know the length, and must not replace the -1 that marks it
  // as unknown.
  if (total > 0) t->request->expected_ = total;
  return 0;
}

void HttpClient::Step() {
  // Runs backwards so that erasing an entry does not shift those still to visit. A use count of 1
  // means only the Transfer itself holds the request.
  for (std::size_t i = transfers_.size(); i-- > 0;) {
    if (transfers_[i]->request.use_count() == 1) Remove(i);  // nobody waits for it any more
  }
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [&](const auto& t) { return t->easy == message->easy_handle; });
    if (it == transfers_.end()) continue;
    // Finish must come before Remove: it asks the easy handle for the status, and both the handle
    // and the message are gone once Remove has run.
    Finish(**it, static_cast<int>(message->data.result));
    Remove(static_cast<std::size_t>(it - transfers_.begin()));
  }
}

// Chooses the most telling error: the text from OnData, then the HTTP status, then curl's own. A
// 404 with a sink arrives as CURLE_HTTP_RETURNED_ERROR; without one the transfer ends with
// CURLE_OK and the last status test catches it.
void HttpClient::Finish(Transfer& t, int code) {
  HttpRequest& request = *t.request;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  request.status_ = status;
  if (code != CURLE_OK) {
    if (!t.sinkError.empty()) {
      request.error_ = t.sinkError;
    } else if (code == CURLE_HTTP_RETURNED_ERROR && status >= 400) {
      request.error_ = "HTTP " + std::to_string(status);
    } else {
      request.error_ = curl_easy_strerror(static_cast<CURLcode>(code));
      if (t.errorBuffer[0] != '\0') request.error_ += std::string(": ") + t.errorBuffer;
    }
  } else if (status >= 400) {
    request.error_ = "HTTP " + std::to_string(status);
  }
  // A successful body without an announced length reports what it received as expected, so the two
  // counts agree.
  if (request.error_.empty() && request.expected_ < 0) request.expected_ = request.received_;
  request.done_ = true;
}

// A request that has already finished has no entry here, so cancelling it leaves its result alone.
void HttpClient::Cancel(const HttpRequestHandle& request) {
  for (std::size_t i = 0; i < transfers_.size(); ++i) {
    if (transfers_[i]->request == request) {
      transfers_[i]->request->error_ = "cancelled";
      transfers_[i]->request->done_ = true;
      Remove(i);
      return;
    }
  }
}

// The handle leaves the multi handle before its cleanup, and the entry is erased last because curl
// points into it until then.
void HttpClient::Remove(std::size_t index) {
  Transfer& t = *transfers_[index];
  curl_multi_remove_handle(Multi(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace tomira::platform::net
