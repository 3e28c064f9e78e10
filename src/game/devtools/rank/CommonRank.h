#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/publisher/JavaBridge.h"

struct CommonRankItem {
  std::string uid;
  std::string nickname;
  int rankNum = -1;
  float score = -1;
  float scoreExt = -1;

  // Missing members keep the defaults; a member that is there but no number reads 0.
  static CommonRankItem Parse(std::string_view json);
  std::string ToString() const;
};

struct CommonRankData {
  std::optional<CommonRankItem> myRank;
  std::vector<CommonRankItem> ranks;
  std::string data;
};

// The publisher's score boards. Each call keeps its callback, replacing the one before, so overlapping
// calls of one kind all answer the latest caller. With neither the SDK nor a test harness every call is
// answered at once, with nothing.
class CommonRank : public Component {
 public:
  static void Reflect(Schema<CommonRank>& schema);
  static constexpr std::string_view kJavaClass = "com.games.gp.sdks.account.rank.RankAPI";

  using SetRanksCallback = std::function<void(float score, float scoreExt, std::string reply)>;
  using GetRanksCallback = std::function<void(CommonRankData)>;

  // The kept instance, else one in the scenes, else one added to "SDKLinkUI", else a detached one.
  static CommonRank& Instance();

  void SetRanks(std::string rank_type, float score, float score_ext, std::string blackExtRulesJson,
                SetRanksCallback callback);
  void SetRanks(std::string rank_type, float score, std::string blackExtRulesJson,
                SetRanksCallback callback) {
    SetRanks(std::move(rank_type), score, -1, std::move(blackExtRulesJson), std::move(callback));
  }
  void GetRanks(std::string rank_type, int limit, std::string blackExtRulesJson, GetRanksCallback callback);

  void OnSetRanksCallback(std::string data);
  void OnGetRanksCallback(std::string data);
  static CommonRankData ParseCommonRankData(std::string data);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  bool HasJavaClass() const;

  bool mJavaClass = false;
  SetRanksCallback mSetRanksCallback;
  GetRanksCallback mGetRanksCallback;
};

// The publisher's player-versus-player boards, archives and generic actions.
class CommonPVPRank : public Component {
 public:
  static void Reflect(Schema<CommonPVPRank>& schema);
  using Callback = std::function<void(std::string)>;

  static CommonPVPRank& Instance();

  void SetPvpArchive(std::string jsonData, Callback callback);
  void GetPvpArchive(std::string rank_type, Callback callback);
  void GetPvpRank(std::string rank_type, int startRank, int endRank, bool getOldRank, Callback callback);
  void SetPvpRank(std::string rank_type, float scoreChange, Callback callback);
  void GetPvpRival(std::string rank_type, std::string fuid, Callback callback);
  void GetPvpUserList(std::string rank_type, float score, Callback callback);
  // `param` is sent as a JSON object of texts; none sends nothing.
  void getCommonPVPData(std::string action, const std::map<std::string, std::string>* param,
                        Callback callback);

  void OnSetPvpArchiveCallback(std::string data) { Answer(mSetPvpArchiveCallback, std::move(data)); }
  void OnGetPvpArchiveCallback(std::string data) { Answer(mGetPvpArchiveCallback, std::move(data)); }
  void OnGetPvpRankCallback(std::string data) { Answer(mGetPvpRankCallback, std::move(data)); }
  void OnSetPvpRankCallback(std::string data) { Answer(mSetPvpRankCallback, std::move(data)); }
  void OnGetPvpRivalCallback(std::string data) { Answer(mGetPvpRivalCallback, std::move(data)); }
  void OnGetPvpNearUsersCallback(std::string data) { Answer(mGetPvpNearUsersCallback, std::move(data)); }
  void OnGetCommonPVPDataCallback(const std::string& data);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  static void Answer(const Callback& callback, std::string data) {
    if (callback) callback(std::move(data));
  }
  // Sends one call the way that is open: the SDK, the harness, or an empty answer at once.
  void Send(std::string_view javaMethod, std::vector<JavaValue> arguments, std::string_view result,
            std::string path, std::map<std::string, std::string> form);

  bool mJavaClass = false;
  Callback mSetPvpArchiveCallback, mGetPvpArchiveCallback, mGetPvpRankCallback, mSetPvpRankCallback,
      mGetPvpRivalCallback, mGetPvpNearUsersCallback;
  std::map<std::string, Callback, std::less<>> getCommonPVPDataCallbacks;
};
