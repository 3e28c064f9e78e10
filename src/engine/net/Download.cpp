/*
 * Fetches from or posts to one address with libcurl on a worker thread, keeping the reply in
 * memory. `Start` and `Post` check the address on the caller's thread, then leave the object to
 * `Run`, which libcurl calls back from through `Transfer`. State, progress and cancelling are
 * shared as atomics, and a lock guards the error text. The body has no lock: the worker fills it,
 * and readers get it only once the state is `Succeeded`.
 */
#include "engine/net/Download.h"

#include <mutex>

#include <curl/curl.h>

namespace Engine::Net {
namespace {

// Seconds before a connection that has not opened, or a transfer that moves less than a byte a second for
// that long, counts as failed.
constexpr long kConnectSeconds = 15;
constexpr long kStallSeconds = 30;

// Global set-up must come before other libcurl calls. Threads that arrive together wait here until
// the first has finished it.
void InitialiseOnce() {
  static std::once_flag done;
  std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The whole host is compared, so `localhost.example.com` does not match. libcurl's parser returns
// an IPv6 host in brackets.
bool IsLoopback(std::string_view host) {
  return host == "localhost" || host == "127.0.0.1" || host == "[::1]" || host == "::1";
}

}  // namespace

bool IsAllowedAddress(std::string_view url) {
  InitialiseOnce();
  CURLU* parsed = curl_url();
  bool allowed = false;
  // No scheme is guessed: `example.com/a` does not parse and is refused.
  if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
    // Null from the start, because a failed get leaves them unset and curl_free accepts null.
    char* scheme = nullptr;
    char* host = nullptr;
    char* user = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      const std::string_view schemeText(scheme);
      // Credentials in an address would be sent in the clear or logged; refuse them.
      const bool hasUser = curl_url_get(parsed, CURLUPART_USER, &user, 0) == CURLUE_OK;
      allowed = !hasUser && (schemeText == "https" || (schemeText == "http" && IsLoopback(host)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(user);
  }
  curl_url_cleanup(parsed);
  return allowed;
}

struct Transfer {
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    // Taking fewer bytes than offered makes libcurl end the transfer with an error.
    if (download.cancelled_) return 0;
    download.body_.append(data, size * count);
    return size * count;
  }

  static int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& download = *static_cast<Download*>(user);
    // The total is 0 until the size is known; then 25 bytes of 100 give 0.25.
    if (total > 0)
      download.progress_ = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
    return download.cancelled_ ? 1 : 0;
  }
};

std::shared_ptr<Download> Download::Start(std::string url) {
  InitialiseOnce();
  std::shared_ptr<Download> download(new Download(std::move(url)));
  if (!IsAllowedAddress(download->url_)) {
    download->Fail("only https, or http to this machine, may be fetched: " + download->url_);
    return download;
  }
  // The worker gets a plain pointer because a shared one could make the worker the last owner, and
  // the destructor would then join its own thread. The join in the destructor keeps the pointer
  // valid.
  download->worker_ = std::thread([raw = download.get()] { raw->Run(); });
  return download;
}

std::shared_ptr<Download> Download::Post(std::string url,
                                         const std::vector<std::pair<std::string, std::string>>& form) {
  InitialiseOnce();
  std::string encoded;
  if (CURL* escaper = curl_easy_init()) {
    for (const auto& [name, value] : form) {
      // Escaping keeps separators inside values apart from those between fields: {a, "1 2"} and
      // {b, "x&y"} become `a=1%202&b=x%26y`.
      char* escapedName = curl_easy_escape(escaper, name.data(), static_cast<int>(name.size()));
      char* escapedValue = curl_easy_escape(escaper, value.data(), static_cast<int>(value.size()));
      if (!encoded.empty()) encoded += '&';
      encoded += escapedName ? escapedName : "";
      encoded += '=';
      encoded += escapedValue ? escapedValue : "";
      curl_free(escapedName);
      curl_free(escapedValue);
    }
    curl_easy_cleanup(escaper);
  }
  std::shared_ptr<Download> download(new Download(std::move(url)));
  download->form_ = std::move(encoded);
  if (!IsAllowedAddress(download->url_)) {
    download->Fail("only https, or http to this machine, may be posted to: " + download->url_);
    return download;
  }
  download->worker_ = std::thread([raw = download.get()] { raw->Run(); });
  return download;
}

Download::~Download() {
  Cancel();
  if (worker_.joinable()) worker_.join();
}

void Download::Run() {
  CURL* curl = curl_easy_init();
  if (!curl) {
    Fail("the transfer could not be set up");
    return;
  }
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
  // Only the first address went through `IsAllowedAddress`; following a redirect would reach one
  // that did not.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Without this, libcurl may use signals for timeouts, which does not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kLargestBody));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  if (form_) {
    // libcurl keeps a pointer to the fields, not a copy, so they live in the object until the
    // transfer ends. An empty form is still a post, of 0 bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form_->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form_->c_str());
  }
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // Tested first, because a cancelled transfer also ends with a libcurl error and would otherwise
  // count as failed. A cancel that arrives after the last byte but before this test still discards
  // the body.
  if (cancelled_) {
    body_.clear();
    state_ = State::Cancelled;
  } else if (result != CURLE_OK) {
    body_.clear();
    Fail(message[0] ? message : curl_easy_strerror(result));
  } else {
    progress_ = 1;
    state_ = State::Succeeded;
  }
}

void Download::Fail(std::string error) {
  {
    std::lock_guard lock(errorLock_);
    error_ = std::move(error);
  }
  // Set after the text, so a reader that sees `Failed` finds the reason in place.
  state_ = State::Failed;
}

std::string Download::Error() const {
  std::lock_guard lock(errorLock_);
  return error_;
}

const std::string& Download::Body() const {
  static const std::string none;
  return GetState() == State::Succeeded ? body_ : none;
}

}  // namespace Engine::Net
