/*
 * Runs the ranking calls against a local server held by the fixture: a test puts a canned reply
 * under a path, makes a call, steps frames until the callback has stored its answer, then checks
 * that answer and the request the server last received. The harness object supplies the address
 * and identity the calls send, so it has to exist before them; without one they answer on the
 * spot. Reply parsing is also tested directly, with no server involved.
 */
#include <map>
#include <thread>

#include "game/devtools/rank/CommonRank.h"
#include "game/devtools/rank/ServerTest.h"
#include "game/publisher/PlayGameUserInfo.h"
#include "support/LoopbackServer.h"
#include "support/RunTest.h"

namespace {

using Testing::LoopbackServer;
using Testing::RunTest;

class RankClientTest : public RunTest {
 protected:
  // The ids given here come back in the posted forms as app_id=42 and guid=u7, and the calls add
  // paths such as ranks/setRanks to the address.
  ServerTest& Harness() {
    auto& harness = Make(fmt::format(R"(<Object name="Harness"><ServerTest appId="42" uid="u7"
        serverAddress="{}" /></Object>)",
                                     server.Address() + "/api/"))
                        .Require<ServerTest>();
    return harness;
  }

  // The server answers in real time, so frames are stepped while it does.
  bool Answered(const std::function<bool()>& done) {
    return StepUntil(
        [&] {
          // Stepped frames can run faster than real time, so without this pause the limit of 20
          // could run out before the reply has arrived.
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return done();
        },
        20);
  }

  LoopbackServer server;
};

TEST_F(RankClientTest, WithNothingToAskEveryCallIsAnsweredAtOnce) {
  Make(R"(<Object name="SDKLinkUI" />)");
  CommonRankData got;
  // Starting from a different value lets the empty string below prove that the callback ran; it is
  // checked straight after the call, with no frames stepped.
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
  server.Put("/api/ranks/setRanks", {.body = R"({"data":{"score":100,"score_ext":"lots"}})"});
  // An empty optional means not answered yet, which an empty string could not, since that is also
  // the answer to a failed request.
  std::optional<std::tuple<float, float, std::string>> set;
  CommonRank::Instance().SetRanks("weekly", 100, 2.5f, "{}", [&](float score, float ext, std::string reply) {
    set = {score, ext, reply};
  });
  ASSERT_TRUE(Answered([&] { return set.has_value(); }));
  EXPECT_EQ(std::get<0>(*set), 100);
  EXPECT_EQ(std::get<1>(*set), -1);
  EXPECT_EQ(server.Last().path, "/api/ranks/setRanks");
  EXPECT_EQ(server.Last().body,
            "channel_id=9000000&app_id=42&guid=u7&version=1&unlock=1&black_ext_rules=%7B%7D&rank_type=weekly"
            "&score=100&score_ext=2.5");

  std::optional<std::string> rank;
  server.Put("/api/commonpvp/getRank", {.body = R"({"list":[]})"});
  CommonPVPRank::Instance().GetPvpRank("arena", 1, 50, true, [&](std::string reply) { rank = reply; });
  ASSERT_TRUE(Answered([&] { return rank.has_value(); }));
  EXPECT_EQ(*rank, R"({"list":[]})");
  EXPECT_EQ(server.Last().path, "/api/commonpvp/getRank");
  EXPECT_THAT(server.Last().body, testing::EndsWith("&endR=50&old=1&startR=1&type=arena"));

  // A failed request still answers, with no reply.
  server.Put("/api/commonpvp/setRank", {.status = 500, .body = "broken"});
  // Left from the call before, the value would end the wait at once and the old reply would be
  // compared.
  rank.reset();
  CommonPVPRank::Instance().SetPvpRank("arena", -3, [&](std::string reply) { rank = reply; });
  ASSERT_TRUE(Answered([&] { return rank.has_value(); }));
  EXPECT_EQ(*rank, "");
  EXPECT_THAT(server.Last().body, testing::EndsWith("&type=arena&value=-3"));

  // A reply that is no JSON comes back as the action code alone.
  server.Put("/api/commonpvp/commonInterface", {.body = "<html>"});
  std::optional<std::string> common;
  const std::map<std::string, std::string> param{{"page", "2"}};
  CommonPVPRank::Instance().getCommonPVPData("season", &param, [&](std::string reply) { common = reply; });
  ASSERT_TRUE(Answered([&] { return common.has_value(); }));
  EXPECT_EQ(*common, R"({"actionCode":"season"})");
  EXPECT_THAT(server.Last().body, testing::EndsWith("&action=season&param=%7B%22page%22%3A%222%22%7D"));
  // The action code that was asked for replaces the one in the reply, here season over other,
  // while the rows come through unchanged, null included.
  server.Put("/api/commonpvp/commonInterface", {.body = R"({"actionCode":"other","rows":[1,true,null]})"});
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
  // The bare 5 is no entry and is skipped, so three elements give two ranks. A missing number
  // reads as -1, but a score present as text, the "x" here, reads as 0.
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
