#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "game/devtools/rank/CommonRank.h"
#include "game/devtools/rank/ServerTest.h"
#include "game/publisher/PlayGameUserInfo.h"
#include "support/RunTest.h"

namespace {

using Testing::RunTest;

// Answers every post on this machine's loopback with a set status and body, and keeps what was posted.
class FormServer {
 public:
  FormServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    worker_ = std::thread([this] { Serve(); });
  }

  ~FormServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    worker_.join();
  }

  std::string Address() const { return fmt::format("http://127.0.0.1:{}/api/", port_); }
  void Answer(int status, std::string body) {
    std::lock_guard lock(lock_);
    status_ = status;
    body_ = std::move(body);
  }
  // The path and url-encoded form of the last post.
  std::pair<std::string, std::string> Last() {
    std::lock_guard lock(lock_);
    return {path_, form_};
  }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      Respond(client);
      close(client);
    }
  }

  void Respond(int client) {
    std::string request;
    char buffer[2048];
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    while (headerEnd == std::string::npos || request.size() < headerEnd + 4 + length) {
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<size_t>(got));
      if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
        const size_t at = request.find("Content-Length: ");
        if (at != std::string::npos && at < headerEnd) length = std::stoul(request.substr(at + 16));
      }
    }
    std::string status;
    std::string body;
    {
      std::lock_guard lock(lock_);
      const size_t space = request.find(' ');
      path_ = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
      form_ = request.substr(headerEnd + 4, length);
      status = std::to_string(status_);
      body = body_;
    }
    const std::string reply = "HTTP/1.1 " + status + " X\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
    send(client, reply.data(), reply.size(), 0);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread worker_;
  std::mutex lock_;
  int status_ = 200;
  std::string body_;
  std::string path_;
  std::string form_;
};

class RankClientTest : public RunTest {
 protected:
  ServerTest& Harness() {
    auto& harness = Make(fmt::format(R"(<Object name="Harness"><ServerTest appId="42" uid="u7"
        serverAddress="{}" /></Object>)",
                                     server.Address()))
                        .Require<ServerTest>();
    return harness;
  }

  // The server answers in real time, so frames are stepped while it does.
  bool Answered(const std::function<bool()>& done) {
    return StepUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return done();
        },
        20);
  }

  FormServer server;
};

TEST_F(RankClientTest, WithNothingToAskEveryCallIsAnsweredAtOnce) {
  Make(R"(<Object name="SDKLinkUI" />)");
  CommonRankData got;
  got.data = "unset";
  CommonRank::Instance().GetRanks("weekly", 10, "", [&](CommonRankData data) { got = std::move(data); });
  EXPECT_FALSE(got.myRank);
  EXPECT_TRUE(got.ranks.empty());
  EXPECT_EQ(got.data, "");
  std::tuple<float, float, std::string> set{0, 0, "unset"};
  CommonRank::Instance().SetRanks("weekly", 5, "", [&](float score, float ext, std::string reply) {
    set = {score, ext, reply};
  });
  EXPECT_EQ(set, std::make_tuple(-1.f, -1.f, std::string()));
  std::string common;
  CommonPVPRank::Instance().getCommonPVPData("season", nullptr, [&](std::string reply) { common = reply; });
  EXPECT_EQ(common, R"({"actionCode":"season"})");
  // The harness hint is an error line.
  EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(RankClientTest, RankCallsPostTheirFormsAndAnswerWhenTheRequestFails) {
  Harness();
  Make(R"(<Object name="SDKLinkUI" />)");
  server.Answer(200, R"({"data":{"score":100,"score_ext":"lots"}})");
  std::optional<std::tuple<float, float, std::string>> set;
  CommonRank::Instance().SetRanks("weekly", 100, 2.5f, "{}", [&](float score, float ext, std::string reply) {
    set = {score, ext, reply};
  });
  ASSERT_TRUE(Answered([&] { return set.has_value(); }));
  EXPECT_EQ(std::get<0>(*set), 100);
  EXPECT_EQ(std::get<1>(*set), -1);
  EXPECT_EQ(server.Last().first, "/api/ranks/setRanks");
  EXPECT_EQ(server.Last().second,
            "channel_id=9000000&app_id=42&guid=u7&version=1&unlock=1&black_ext_rules=%7B%7D&rank_type=weekly"
            "&score=100&score_ext=2.5");

  std::optional<std::string> rank;
  server.Answer(200, R"({"list":[]})");
  CommonPVPRank::Instance().GetPvpRank("arena", 1, 50, true, [&](std::string reply) { rank = reply; });
  ASSERT_TRUE(Answered([&] { return rank.has_value(); }));
  EXPECT_EQ(*rank, R"({"list":[]})");
  EXPECT_EQ(server.Last().first, "/api/commonpvp/getRank");
  EXPECT_THAT(server.Last().second, testing::EndsWith("&endR=50&old=1&startR=1&type=arena"));

  // A failed request still answers, with no reply.
  server.Answer(500, "broken");
  rank.reset();
  CommonPVPRank::Instance().SetPvpRank("arena", -3, [&](std::string reply) { rank = reply; });
  ASSERT_TRUE(Answered([&] { return rank.has_value(); }));
  EXPECT_EQ(*rank, "");
  EXPECT_THAT(server.Last().second, testing::EndsWith("&type=arena&value=-3"));

  // A reply that is no JSON comes back as the action code alone.
  server.Answer(200, "<html>");
  std::optional<std::string> common;
  const std::map<std::string, std::string> param{{"page", "2"}};
  CommonPVPRank::Instance().getCommonPVPData("season", &param, [&](std::string reply) { common = reply; });
  ASSERT_TRUE(Answered([&] { return common.has_value(); }));
  EXPECT_EQ(*common, R"({"actionCode":"season"})");
  EXPECT_THAT(server.Last().second, testing::EndsWith("&action=season&param=%7B%22page%22%3A%222%22%7D"));
  server.Answer(200, R"({"actionCode":"other","rows":[1,true,null]})");
  common.reset();
  CommonPVPRank::Instance().getCommonPVPData("season", nullptr, [&](std::string reply) { common = reply; });
  ASSERT_TRUE(Answered([&] { return common.has_value(); }));
  EXPECT_EQ(*common, R"({"actionCode":"season","rows":[1,true,null]})");
}

TEST_F(RankClientTest, RepliesAreReadMemberByMember) {
  const CommonRankData data = CommonRank::ParseCommonRankData(
      R"({"myRank":{"uid":7,"rank":3},"data":[{"uid":1,"score":12},5,{"nickname":"Ada","score":"x"}]})");
  ASSERT_TRUE(data.myRank);
  EXPECT_EQ(data.myRank->uid, "7");
  EXPECT_EQ(data.myRank->rankNum, 3);
  EXPECT_EQ(data.myRank->score, -1);
  EXPECT_EQ(data.myRank->scoreExt, -1);
  ASSERT_EQ(data.ranks.size(), 2u);
  EXPECT_EQ(data.ranks[0].score, 12);
  EXPECT_EQ(data.ranks[0].rankNum, -1);
  EXPECT_EQ(data.ranks[1].score, 0);
  EXPECT_EQ(data.ranks[0].ToString(), "用户ID => 1\n昵称 => \n名次 => -1\n分数 => 12\n其他 => -1\n");

  EXPECT_FALSE(PlayGameUserInfo::Parse("[1]"));
  EXPECT_FALSE(PlayGameUserInfo::Parse(""));
  const auto user = PlayGameUserInfo::Parse(R"({"displayName":"Ada","playerId":"p1"})");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->displayName, "Ada");
  EXPECT_EQ(user->name, "");
}

}  // namespace
