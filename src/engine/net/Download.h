#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Engine::Net {

// Whether `url` may be fetched: https to anywhere, with the server's certificate verified, or plain http to
// this machine only.
bool IsAllowedAddress(std::string_view url);

// One file fetched into memory on a worker thread. Redirects are not followed; an HTTP error status, a cut
// connection, a stall or a body above `kLargestBody` is a failure.
class Download {
 public:
  enum class State { Running, Succeeded, Failed, Cancelled };
  static constexpr long long kLargestBody = 512ll << 20;

  // Fails at once, without touching the network, for an address that `IsAllowedAddress` refuses.
  static std::shared_ptr<Download> Start(std::string url);
  // Posts `form` as an url-encoded form, fields in the given order, and keeps the reply as the body.
  static std::shared_ptr<Download> Post(std::string url,
                                        const std::vector<std::pair<std::string, std::string>>& form);
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;
  // Cancels a transfer still running and waits for the worker.
  ~Download();

  State GetState() const { return state_.load(); }
  bool IsDone() const { return GetState() != State::Running; }
  // From 0 to 1; 0 while the size is not yet known.
  float Progress() const { return progress_.load(); }
  // Why it failed, for the log.
  std::string Error() const;
  // The whole body, once it has succeeded; empty before.
  const std::string& Body() const;
  // Stops the transfer soon; a finished one is left as it is.
  void Cancel() { cancelled_ = true; }

 private:
  explicit Download(std::string url) : url_(std::move(url)) {}
  void Run();
  void Fail(std::string error);

  std::string url_;
  // Url-encoded fields; the transfer is a post when this is set.
  std::optional<std::string> form_;
  std::string body_;
  mutable std::mutex errorLock_;
  std::string error_;
  std::atomic<State> state_{State::Running};
  std::atomic<float> progress_{0};
  std::atomic<bool> cancelled_{false};
  std::thread worker_;

  friend struct Transfer;
};

}  // namespace Engine::Net
