#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/Prelude.h"

// Sends the rank calls straight to the publisher's API server as form posts, for trying them on a desktop.
// It works only while one is placed in the scene and given the server's address.
class ServerTest : public Component {
 public:
  static void Reflect(Schema<ServerTest>& schema);

  using Reply = std::function<void(std::string)>;

  int appId = 0;
  std::string channelId = "9000000";
  std::string uid;
  std::string version = "1";
  // The API server's base address, ending in "/". There is none until one is set.
  std::string serverAddress;

  // The harness placed in the scene, or none (with a hint in the log).
  static ServerTest* Instance();
  // Posts the common fields and then `datas` to the base address followed by `url`, and hands the reply
  // body to `callback`, empty when the request failed. Nothing happens without a callback.
  void getFromServer_(std::string url, std::map<std::string, std::string> datas, Reply callback);
  Routine getFromServer(std::string url, std::map<std::string, std::string> datas, Reply callback);

 private:
  void OnCreate() override;
  void OnDestroy() override;
};
