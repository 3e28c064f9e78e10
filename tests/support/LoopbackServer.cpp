/*
 * Plays canned HTTP answers over a real socket from a background thread. That thread takes one
 * client at a time, reads the request, records it, looks up its path and sends the answer whole,
 * cut, in pieces or stalled. The test's thread shares the answers, the last request and the
 * release flag with it under one mutex.
 */
#include "support/LoopbackServer.h"

#include <algorithm>
#include <chrono>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

LoopbackServer::LoopbackServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  // The port was left at zero, so the system picked a free one at `bind`, and it has to be read
  // back.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  listen(listener_, 8);
  worker_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  // Set before anything wakes the worker, so that a stalled answer let go by `Release` sends at
  // most one more piece. The shutdown ends a waiting `accept`, and joining before either could
  // block forever.
  stopping_ = true;
  Release();
  shutdown(listener_, SHUT_RDWR);
  close(listener_);
  worker_.join();
}

std::string LoopbackServer::Address() const { return fmt::format("http://127.0.0.1:{}", port_); }

void LoopbackServer::Put(std::string path, Answer answer) {
  std::lock_guard lock(lock_);
  answers_[std::move(path)] = std::move(answer);
}

LoopbackServer::Request LoopbackServer::Last() {
  std::lock_guard lock(lock_);
  return last_;
}

void LoopbackServer::Release() {
  std::lock_guard lock(lock_);
  released_ = true;
  wake_.notify_all();
}

void LoopbackServer::Hold() {
  std::lock_guard lock(lock_);
  released_ = false;
}

void LoopbackServer::Serve() {
  while (!stopping_) {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    Respond(client);
    close(client);
  }
}

void LoopbackServer::Respond(int client) {
  std::string request;
  char buffer[2048];
  size_t headerEnd = std::string::npos;
  size_t length = 0;
  // Headers and body may arrive over several reads. With the blank line found at 80 and a
  // Content-Length of 5, this reads on until 80 + 4 + 5 = 89 bytes are in.
  while (headerEnd == std::string::npos || request.size() < headerEnd + 4 + length) {
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
    if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
      const size_t at = request.find("Content-Length: ");
      if (at != std::string::npos && at < headerEnd) length = std::stoul(request.substr(at + 16));
    }
  }
  ++requests_;
  const size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Answer answer{404, "not here"};
  {
    std::lock_guard lock(lock_);
    last_ = {path, request.substr(headerEnd + 4, length)};
    if (auto found = answers_.find(path); found != answers_.end()) answer = found->second;
  }
  // Promises the full body's length even when `cutAfter` sends less, so the client can tell that
  // the answer is short.
  const std::string head = fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                                       answer.status, answer.body.size());
  send(client, head.data(), head.size(), MSG_NOSIGNAL);
  const size_t total = std::min(answer.cutAfter, answer.body.size());
  // At least one byte, or the loop would never advance: 3 bytes in 5 pieces go out as three sends.
  const size_t piece = std::max<size_t>(1, total / std::max(1, answer.pieces));
  for (size_t sent = 0; sent < total && !stopping_;) {
    // Tested before each piece: 1000 bytes in 4 pieces wait here with 500 sent.
    if (answer.stall && sent >= total / 2) {
      std::unique_lock lock(lock_);
      wake_.wait(lock, [this] { return released_; });
    }
    const size_t size = std::min(piece, total - sent);
    if (send(client, answer.body.data() + sent, size, MSG_NOSIGNAL) <= 0) return;
    sent += size;
    if (answer.pieces > 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace Testing
