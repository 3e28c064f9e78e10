#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Testing {

// A small HTTP server on this machine's loopback, answering each path with what the test put there and 404
// elsewhere, and keeping the last request. One request at a time, each on a fresh connection.
class LoopbackServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    // Sends only this many bytes of the body, then hangs up.
    size_t cutAfter = std::string::npos;
    // Sends the body in this many pieces, a few milliseconds apart.
    int pieces = 1;
    // Holds the second half of the body back until `Release`.
    bool stall = false;
  };

  struct Request {
    std::string path;
    std::string body;
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:port", with no slash at the end.
  std::string Address() const;
  void Put(std::string path, Answer answer);
  int Requests() const { return requests_; }
  Request Last();
  // Lets stalled answers go on; `Hold` makes the next ones stall again.
  void Release();
  void Hold();

 private:
  void Serve();
  void Respond(int client);

  int listener_ = -1;
  int port_ = 0;
  std::thread worker_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::map<std::string, Answer> answers_;
  Request last_;
  std::atomic<int> requests_{0};
  std::atomic<bool> stopping_{false};
  bool released_ = false;
};

}  // namespace Testing
