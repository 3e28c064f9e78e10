/*
 * Posts rank calls to the API server as forms and hands each reply body to a callback. The
 * component enters itself in the per-run Harness slot when created, Instance reads that slot, and
 * getFromServer_ starts the coroutine that checks the download once a frame until it is done.
 */
#include "game/devtools/rank/ServerTest.h"

#include "engine/net/Download.h"

REGISTER_COMPONENT(ServerTest);

namespace {
struct Harness {
  Ref<ServerTest> instance;
};
}  // namespace

void ServerTest::Reflect(Schema<ServerTest>& schema) {
  schema.Field("appId", &ServerTest::appId)
      .Field("channelId", &ServerTest::channelId)
      .Field("uid", &ServerTest::uid)
      .Field("version", &ServerTest::version)
      .Field("serverAddress", &ServerTest::serverAddress);
}

ServerTest* ServerTest::Instance() {
  ServerTest* harness = RunState<Harness>().instance.Get();
  if (!harness) Log::Error("你可以在场景中挂载ServerTest脚本，用来在PC上测试服务器的一些访问请求,手机无效");
  return harness;
}

void ServerTest::OnCreate() {
  Owner().KeepAcrossScenes();
  RunState<Harness>().instance = this;
}

void ServerTest::OnDestroy() {
  auto& harness = RunState<Harness>();
  // Another harness may have taken the slot since; clearing it only when it still holds this one
  // keeps that harness reachable.
  if (harness.instance.Get() == this) harness.instance = {};
}

void ServerTest::getFromServer_(std::string url, std::map<std::string, std::string> datas, Reply callback) {
  Run(getFromServer(std::move(url), std::move(datas), std::move(callback)));
}

Routine ServerTest::getFromServer(std::string url, std::map<std::string, std::string> datas, Reply callback) {
  if (!callback) co_return;
  if (serverAddress.empty()) {
    Log::Warning("No rank server address is set; {} is answered with nothing", url);
    callback({});
    co_return;
  }
  std::vector<std::pair<std::string, std::string>> form{
      {"channel_id", channelId}, {"app_id", std::to_string(appId)}, {"guid", uid}, {"version", version},
      {"unlock", "1"},
  };
  // The form is a list, so a key that matches a common field is posted as a second entry instead
  // of replacing the first.
  for (auto& [key, value] : datas) form.emplace_back(key, std::move(value));
  const std::shared_ptr<Net::Download> post = Net::Download::Post(serverAddress + url, std::move(form));
  while (!post->IsDone()) co_await NextFrame();
  if (post->GetState() != Net::Download::State::Succeeded)
    Log::Warning("The rank request {} failed: {}", url, post->Error());
  callback(post->Body());
}
