/*
 * Sends leaderboard and player-versus-player requests and turns the JSON replies into callbacks,
 * through two components that are found or made on demand. A request first stores the caller's
 * callback, then takes one of three routes: a static Java call if the class was found at creation,
 * else the ServerTest harness, else an empty answer made on the spot. All three routes end in the
 * same On...Callback handlers, which Java is told by name. Apart from getCommonPVPData, which
 * keeps a callback per action, there is one slot per kind of request, so a newer call replaces a
 * callback still waiting.
 */
#include "game/devtools/rank/CommonRank.h"

#include "engine/content/JsonValue.h"
#include "engine/scene/Scenes.h"
#include "game/devtools/rank/ServerTest.h"

REGISTER_COMPONENT(CommonRank);
REGISTER_COMPONENT(CommonPVPRank);

namespace {

constexpr std::string_view kLinkObject = "SDKLinkUI";

// Filled by FindOrMake and cleared in OnDestroy. These are references and do not own the
// components, which belong to the objects that carry them.
struct Instances {
  Ref<CommonRank> rank;
  Ref<CommonPVPRank> pvp;
  // Made when the scene has no "SDKLinkUI" to carry them.
  Ref<Object> detached;
};

// A number member as a real: `missing` when absent, `notNumber` when it is there but no number.
float NumberOf(const Json::Value& object, std::string_view key, float missing, float notNumber) {
  const Json::Value* member = object.Find(key);
  if (!member) return missing;
  // A number written as text, such as "12" in quotes, counts as no number here and gives
  // notNumber.
  if (member->GetKind() != Json::Value::Kind::Number) return notNumber;
  return ParseFloat(member->AsText()).value_or(notNumber);
}

// An absent member gives an empty string. The kind is not checked, so a uid sent as the number 42
// is read as "42".
std::string TextOf(const Json::Value& object, std::string_view key) {
  const Json::Value* member = object.Find(key);
  return member ? member->AsText() : std::string();
}

// Writes a parsed value back as JSON, calling itself for lists and objects. Numbers are copied as
// text and not passed through a float, so this step rounds nothing.
std::string WriteJson(const Json::Value& value) {
  switch (value.GetKind()) {
    case Json::Value::Kind::Null: return "null";
    case Json::Value::Kind::Bool:
    case Json::Value::Kind::Number: return value.AsText();
    case Json::Value::Kind::Text: return Json::Quote(value.AsText());
    case Json::Value::Kind::List: {
      std::string text = "[";
      // The text starts as a lone bracket, so a length of 1 marks the first item, which gets no
      // comma. A list of 1 and 2 becomes [1,2], and an empty one [].
      for (const Json::Value& item : value.Items()) text += (text.size() > 1 ? "," : "") + WriteJson(item);
      return text + "]";
    }
    case Json::Value::Kind::Object: {
      std::string text = "{";
      for (const auto& [key, member] : value.Members())
        text += (text.size() > 1 ? "," : "") + Json::Quote(key) + ":" + WriteJson(member);
      return text + "}";
    }
  }
  return {};
}

// Every value is written as a quoted string, numbers too, and the members come out in key order
// because the map is sorted.
std::string WriteObject(const std::map<std::string, std::string>& members) {
  std::string text = "{";
  for (const auto& [key, value] : members)
    text += (text.size() > 1 ? "," : "") + Json::Quote(key) + ":" + Json::Quote(value);
  return text + "}";
}

// The reply with its "actionCode" set to `action`; the object holding only that when the reply is no object.
std::string WithActionCode(std::string_view reply, const std::string& action) {
  const std::optional<Json::Value> json = Json::Parse(reply);
  // OnGetCommonPVPDataCallback finds the waiting callback by this code, so even a reply that
  // cannot be parsed has to carry it, or the caller would never hear back.
  if (!json || !json->IsObject()) return WriteObject({{"actionCode", action}});
  // The action is written first and the loop leaves out the reply's own "actionCode", so the key
  // does not appear twice.
  std::string text = "{" + Json::Quote("actionCode") + ":" + Json::Quote(action);
  for (const auto& [key, member] : json->Members())
    if (key != "actionCode") text += "," + Json::Quote(key) + ":" + WriteJson(member);
  return text + "}";
}

// Tries the remembered component, then one placed in the scene, then adds one to the "SDKLinkUI"
// object, and as a last resort adds one to an object it creates. It therefore always returns a
// live component, and later calls take the first branch.
template <class T>
T& FindOrMake(Ref<T>& kept) {
  if (T* live = kept.Get()) return *live;
  if (T* placed = Stage().GetInChildren<T>()) {
    kept = placed;
    return *placed;
  }
  if (Object* link = FindObject(kLinkObject)) {
    T& added = link->Add<T>();
    kept = &added;
    return added;
  }
  // The message says that the scene must contain an SDKLinkUI object. It is logged and the work
  // goes on with the substitute object.
  Log::Error("你的场景中必须要有一个SDKLinkUI对象");
  auto& instances = RunState<Instances>();
  // Both component types share one substitute object, so the second type to get here is added to
  // the object made for the first.
  if (!instances.detached) instances.detached = &Object::Create("(rank client)");
  T& added = instances.detached->Add<T>();
  kept = &added;
  return added;
}

// False where there is no Java bridge or the bridge does not know the class. The components ask
// once, in OnCreate, and keep the answer in mJavaClass.
bool OpenJavaClass() {
  JavaBridge* bridge = JavaBridge::Current();
  return bridge && bridge->FindClass(CommonRank::kJavaClass);
}

// Uses the bridge without a null test, so call it only when mJavaClass is true.
void CallJava(std::string_view method, std::vector<JavaValue> arguments) {
  JavaBridge::Current()->CallStatic(CommonRank::kJavaClass, method, std::move(arguments));
}

}  // namespace

// Absent numbers become -1 and members of the wrong kind 0. From {"uid":7,"score":"12"} come uid
// "7", rankNum -1, score 0 and scoreExt -1. Text that is no JSON object gives an item with its
// default values.
CommonRankItem CommonRankItem::Parse(std::string_view json) {
  CommonRankItem item;
  const std::optional<Json::Value> value = Json::Parse(json);
  if (!value || !value->IsObject()) return item;
  item.uid = TextOf(*value, "uid");
  item.nickname = TextOf(*value, "nickname");
  item.rankNum = static_cast<int>(NumberOf(*value, "rank", -1, 0));
  item.score = NumberOf(*value, "score", -1, 0);
  item.scoreExt = NumberOf(*value, "score_ext", -1, 0);
  return item;
}

std::string CommonRankItem::ToString() const {
  // The labels read user ID, nickname, rank, score and other, one to a line.
  return fmt::format("用户ID => {}\n昵称 => {}\n名次 => {}\n分数 => {}\n其他 => {}\n", uid, nickname, rankNum,
                     FormatFloat(score), FormatFloat(scoreExt));
}

void CommonRank::Reflect(Schema<CommonRank>& schema) {
  // The same names are passed to Java as the method to answer to, in SetRanks and GetRanks, so a
  // change here has to be made there as well.
  schema.Handler("OnSetRanksCallback", &CommonRank::OnSetRanksCallback)
      .Handler("OnGetRanksCallback", &CommonRank::OnGetRanksCallback);
}

CommonRank& CommonRank::Instance() { return FindOrMake(RunState<Instances>().rank); }

void CommonRank::OnCreate() {
  // Keeps the object through scene changes, so a reply that arrives after one still finds its
  // component and the stored callback.
  Owner().KeepAcrossScenes();
  mJavaClass = OpenJavaClass();
}

void CommonRank::OnDestroy() {
  // The test matters when a second copy is destroyed: only the remembered instance may clear the
  // reference.
  if (RunState<Instances>().rank.Get() == this) RunState<Instances>().rank = {};
}

void CommonRank::SetRanks(std::string rank_type, float score, float score_ext, std::string blackExtRulesJson,
                          SetRanksCallback callback) {
  // Stored before any route is taken, because the last route answers inside this very call.
  mSetRanksCallback = std::move(callback);
  if (mJavaClass) {
    CallJava("setRanksT",
             {rank_type, score, score_ext, blackExtRulesJson, std::string("OnSetRanksCallback")});
  } else if (ServerTest* harness = ServerTest::Instance()) {
    harness->getFromServer_("ranks/setRanks",
                            {{"rank_type", rank_type},
                             {"black_ext_rules", blackExtRulesJson},
                             {"score", FormatFloat(score)},
                             {"score_ext", FormatFloat(score_ext)}},
                            [self = Ref<CommonRank>(this)](std::string reply) {
                              if (CommonRank* rank = self.Get()) rank->OnSetRanksCallback(std::move(reply));
                            });
  } else {
    // With neither Java nor a harness, the empty text parses to nothing and the caller hears -1
    // for both scores before SetRanks returns.
    OnSetRanksCallback({});
  }
}

void CommonRank::GetRanks(std::string rank_type, int limit, std::string blackExtRulesJson,
                          GetRanksCallback callback) {
  mGetRanksCallback = std::move(callback);
  if (mJavaClass) {
    CallJava("getRanksT", {rank_type, limit, blackExtRulesJson, std::string("OnGetRanksCallback")});
  } else if (ServerTest* harness = ServerTest::Instance()) {
    harness->getFromServer_(
        "ranks/getRanks",
        {{"rank_type", rank_type}, {"black_ext_rules", blackExtRulesJson}, {"limit", std::to_string(limit)}},
        [self = Ref<CommonRank>(this)](std::string reply) {
          if (CommonRank* rank = self.Get()) rank->OnGetRanksCallback(std::move(reply));
        });
  } else {
    // The caller gets a result with no ranks at once, so it need not wait for a reply that cannot
    // come.
    OnGetRanksCallback({});
  }
}

// A reply of {"data":{"score":5}} reports 5 and -1. The raw text goes along as the third argument,
// so a caller can read more from it.
void CommonRank::OnSetRanksCallback(std::string data) {
  if (!mSetRanksCallback) return;
  float score = -1;
  float scoreExt = -1;
  const std::optional<Json::Value> json = Json::Parse(data);
  if (json && json->IsObject())
    if (const Json::Value* inner = json->Find("data"); inner && inner->IsObject()) {
      // A value that is no number counts as missing, so the caller still hears back.
      score = NumberOf(*inner, "score", -1, -1);
      scoreExt = NumberOf(*inner, "score_ext", -1, -1);
    }
  mSetRanksCallback(score, scoreExt, std::move(data));
}

void CommonRank::OnGetRanksCallback(std::string data) {
  CommonRankData result = ParseCommonRankData(std::move(data));
  if (mGetRanksCallback) mGetRanksCallback(std::move(result));
}

// The raw text is kept in the result whatever happens to the parsing. List entries that are no
// objects are skipped, so ranks can be shorter than the list that was sent.
CommonRankData CommonRank::ParseCommonRankData(std::string data) {
  CommonRankData result;
  result.data = data;
  const std::optional<Json::Value> json = Json::Parse(data);
  if (!json) {
    // Empty text is what GetRanks passes when it has no route, so it is not logged as an error.
    if (!data.empty()) Log::Error("The rank list is no JSON: {}", data);
    return result;
  }
  if (!json->IsObject()) return result;
  // CommonRankItem::Parse takes text, so the parsed member is written back to JSON for it.
  if (const Json::Value* mine = json->Find("myRank"); mine && mine->IsObject())
    result.myRank = CommonRankItem::Parse(WriteJson(*mine));
  if (const Json::Value* list = json->Find("data"); list && list->IsList())
    for (const Json::Value& entry : list->Items())
      if (entry.IsObject()) result.ranks.push_back(CommonRankItem::Parse(WriteJson(entry)));
  return result;
}

void CommonPVPRank::Reflect(Schema<CommonPVPRank>& schema) {
  // Apart from the last, these names are also how Send delivers replies outside Java, so an entry
  // missing here would cut off more than the Java route.
  schema.Handler("OnSetPvpArchiveCallback", &CommonPVPRank::OnSetPvpArchiveCallback)
      .Handler("OnGetPvpArchiveCallback", &CommonPVPRank::OnGetPvpArchiveCallback)
      .Handler("OnGetPvpRankCallback", &CommonPVPRank::OnGetPvpRankCallback)
      .Handler("OnSetPvpRankCallback", &CommonPVPRank::OnSetPvpRankCallback)
      .Handler("OnGetPvpRivalCallback", &CommonPVPRank::OnGetPvpRivalCallback)
      .Handler("OnGetPvpNearUsersCallback", &CommonPVPRank::OnGetPvpNearUsersCallback)
      .Handler("OnGetCommonPVPDataCallback", &CommonPVPRank::OnGetCommonPVPDataCallback);
}

CommonPVPRank& CommonPVPRank::Instance() { return FindOrMake(RunState<Instances>().pvp); }

void CommonPVPRank::OnCreate() {
  Owner().KeepAcrossScenes();
  mJavaClass = OpenJavaClass();
}

void CommonPVPRank::OnDestroy() {
  if (RunState<Instances>().pvp.Get() == this) RunState<Instances>().pvp = {};
}

// Shared by the requests below, apart from getCommonPVPData. result names the handler: Java
// receives it as its last argument, and the other two routes send the reply to the owning object
// under that name.
void CommonPVPRank::Send(std::string_view javaMethod, std::vector<JavaValue> arguments,
                         std::string_view result, std::string path, std::map<std::string, std::string> form) {
  if (mJavaClass) {
    arguments.emplace_back(std::string(result));
    CallJava(javaMethod, std::move(arguments));
  } else if (ServerTest* harness = ServerTest::Instance()) {
    harness->getFromServer_(
        std::move(path), std::move(form),
        [self = Ref<CommonPVPRank>(this), method = std::string(result)](const std::string& reply) {
          if (CommonPVPRank* rank = self.Get()) rank->Owner().Send(method, reply);
        });
  } else {
    Owner().Send(result, "");
  }
}

void CommonPVPRank::SetPvpArchive(std::string jsonData, Callback callback) {
  // Stored before Send, which without Java or a harness answers on the spot; the requests that
  // follow keep the same order.
  mSetPvpArchiveCallback = std::move(callback);
  Send("setPvpArchiveT", {jsonData}, "OnSetPvpArchiveCallback", "commonpvp/setArchive", {{"data", jsonData}});
}

void CommonPVPRank::GetPvpArchive(std::string rank_type, Callback callback) {
  mGetPvpArchiveCallback = std::move(callback);
  Send("getPvpArchiveT", {rank_type}, "OnGetPvpArchiveCallback", "commonpvp/getArchive",
       {{"type", rank_type}});
}

void CommonPVPRank::GetPvpRank(std::string rank_type, int startRank, int endRank, bool getOldRank,
                               Callback callback) {
  mGetPvpRankCallback = std::move(callback);
  // Java receives the flag as a bool, while the form can hold only text and carries it as "1" or
  // "0".
  Send("getPvpRankT", {rank_type, startRank, endRank, getOldRank}, "OnGetPvpRankCallback",
       "commonpvp/getRank",
       {{"startR", std::to_string(startRank)},
        {"endR", std::to_string(endRank)},
        {"type", rank_type},
        {"old", getOldRank ? "1" : "0"}});
}

void CommonPVPRank::SetPvpRank(std::string rank_type, float scoreChange, Callback callback) {
  mSetPvpRankCallback = std::move(callback);
  Send("setPvpRankT", {rank_type, scoreChange}, "OnSetPvpRankCallback", "commonpvp/setRank",
       {{"value", FormatFloat(scoreChange)}, {"type", rank_type}});
}

void CommonPVPRank::GetPvpRival(std::string rank_type, std::string fuid, Callback callback) {
  mGetPvpRivalCallback = std::move(callback);
  Send("getPvpRivalT", {rank_type, fuid}, "OnGetPvpRivalCallback", "commonpvp/getRival",
       {{"fuid", fuid}, {"type", rank_type}});
}

void CommonPVPRank::GetPvpUserList(std::string rank_type, float score, Callback callback) {
  // The slot, the handler, the Java method and the server path of this request all go by "near
  // users", unlike the method itself.
  mGetPvpNearUsersCallback = std::move(callback);
  Send("getPvpNearUsersT", {rank_type, score}, "OnGetPvpNearUsersCallback", "commonpvp/getNearUsers",
       {{"value", FormatFloat(score)}, {"type", rank_type}});
}

void CommonPVPRank::getCommonPVPData(std::string action, const std::map<std::string, std::string>* param,
                                     Callback callback) {
  // Kept per action, so requests for different actions can wait side by side, while a repeated
  // action replaces its earlier callback.
  getCommonPVPDataCallbacks[action] = std::move(callback);
  // A null param is sent as empty text, an empty map as {}.
  const std::string paramJson = param ? WriteObject(*param) : std::string();
  if (mJavaClass) {
    CallJava("getCommonDataT", {action, paramJson, std::string("OnGetCommonPVPDataCallback")});
  } else if (ServerTest* harness = ServerTest::Instance()) {
    harness->getFromServer_("commonpvp/commonInterface", {{"action", action}, {"param", paramJson}},
                            [self = Ref<CommonPVPRank>(this), action](const std::string& reply) {
                              // The harness reply gets the action written into it here. On the
                              // Java route the reply reaches the handler as it is and has to carry
                              // "actionCode" itself.
                              if (CommonPVPRank* rank = self.Get())
                                rank->OnGetCommonPVPDataCallback(WithActionCode(reply, action));
                            });
  } else {
    OnGetCommonPVPDataCallback(WriteObject({{"actionCode", action}}));
  }
}

// The action code is the only link back to the caller, so a reply without a non-empty text code is
// dropped silently. The callback receives the whole reply and stays registered afterwards.
void CommonPVPRank::OnGetCommonPVPDataCallback(const std::string& data) {
  const std::optional<Json::Value> json = Json::Parse(data);
  if (!json || !json->IsObject()) return;
  const Json::Value* code = json->Find("actionCode");
  if (!code || code->GetKind() != Json::Value::Kind::Text || code->AsText().empty()) return;
  auto found = getCommonPVPDataCallbacks.find(code->AsText());
  if (found != getCommonPVPDataCallbacks.end() && found->second) found->second(data);
}
