/*
 * Plays a list of dialogue lines in one of two ways, chosen in Show by the type of the first line.
 * Full-screen talks put up a bubble for each tap in OnClick, and the tap after the last line
 * closes the page after a short delay. Subtitles run from OnFrame through AutoPlay, which changes
 * the line by time and closes the page at the end. Both share index, the next line to show, so
 * Dialogues and index must be set before Show. Bubbles are pooled by side and hidden, not
 * destroyed.
 */
#include "game/battle/plot/DialoguePage.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/racing/RacingSceneManager.h"

using DataCenter::DialogueData;
using Kestrune::PlayingState;

namespace {
constexpr int kFullScreen = 1;
constexpr int kSubtitles = 2;
constexpr int kLeft = 1;
constexpr float kCloseSeconds = 0.5f;
}  // namespace

void DialogueContent::Reflect(Schema<DialogueContent>& schema) {
  schema.Field("Name", &DialogueContent::Name).Field("Content", &DialogueContent::Content);
}

void DialogueContent::Show(const DialogueData& line) {
  if (Name) Name->SetText(GlobalData::GetText(line.RoleName));
  full = GlobalData::GetText(line.Content);
  // Starts the typing; a negative value means that nothing is being typed.
  typed = 0;
  if (Content) Content->SetText("");
  Owner().SetActive(true);
}

void DialogueContent::OnFrame() {
  if (typed < 0 || !Content) return;
  typed += Time::Delta();
  // A line takes kTypeSeconds whatever its length: after 0.25 of 0.5 seconds a line of 10
  // characters shows 5.
  float share = std::min(1.f, typed / DialoguePage::kTypeSeconds);
  // Whole characters only, so that a line of Chinese never shows half a character.
  std::u32string wide = DecodeUtf8(full);
  Content->SetText(EncodeUtf8(wide.substr(0, static_cast<size_t>(share * wide.size()))));
  if (share >= 1) typed = -1;
}

void DialoguePage::Reflect(Schema<DialoguePage>& schema) {
  schema.Base<GamePage>()
      .Field("DialogueInGame", &DialoguePage::DialogueInGame)
      .Field("DialogueInUi", &DialoguePage::DialogueInUi)
      .Field("RoleIcon", &DialoguePage::RoleIcon)
      .Field("Content", &DialoguePage::Content)
      .Field("ContentRoot", &DialoguePage::ContentRoot)
      .Field("LeftStencil", &DialoguePage::LeftStencil)
      .Field("RightStencil", &DialoguePage::RightStencil)
      .Field("Duration", &DialoguePage::Duration)
      .Handler("OnClick", &DialoguePage::OnClick);
}

void DialoguePage::Show() {
  GamePage::Show();
  autoPlay = false;
  if (index >= static_cast<int>(Dialogues.size()) || index < 0) {
    Log::Error("are you sure there is a conversation here？");
    return;
  }
  const DialogueData& line = *Dialogues[index];
  if (line.Type == kFullScreen) {
    SetActive(DialogueInUi.Get(), true);
    SetActive(DialogueInGame.Get(), false);
    ShowDialogue(line);
    ++index;
  } else {
    SetActive(DialogueInUi.Get(), false);
    SetActive(DialogueInGame.Get(), false);
    autoPlay = true;
    // Starting with a full count makes the first AutoPlay show its line at once instead of after a
    // wait. That call also makes the subtitles visible.
    duration = Duration;
  }
}

void DialoguePage::Close() {
  Owner().SetActive(false);
  if (UiManager* ui = UiManager::Instance()) ui->SetCurrentPage();
}

void DialoguePage::OnClick() {
  if (index < static_cast<int>(Dialogues.size())) {
    const DialogueData& line = *Dialogues[index];
    // Taps do not push subtitles on; they keep their own time.
    if (line.Type != kFullScreen) return;
    SetActive(DialogueInUi.Get(), true);
    SetActive(DialogueInGame.Get(), false);
    ShowDialogue(line);
    ++index;
    return;
  }
  // IsAction is set while the delay runs, so more taps do not start a second close.
  if (!IsAction) Run(DelayClose());
}

void DialoguePage::ShowDialogue(const DialogueData& line) { CreateDialogueContent(line); }

void DialoguePage::CreateDialogueContent(const DialogueData& line) {
  bool left = line.Position == kLeft;
  std::vector<Ref<DialogueContent>>& pool = left ? LeftContents : RightContents;
  for (Ref<DialogueContent>& bubble : pool) {
    // Asks for the bubble's own flag, because under a hidden parent a used bubble would otherwise
    // count as free.
    if (!bubble || bubble->Owner().IsActiveSelf()) continue;
    bubble->Show(line);
    // A reused bubble keeps its old place among its siblings, so it is moved behind the newer ones
    // to keep the talk in order.
    bubble->Owner().MoveLast();
    return;
  }
  DialogueContent* stencil = (left ? LeftStencil : RightStencil).Get();
  if (!stencil || !ContentRoot) return;
  DialogueContent& made = Instantiate(*stencil, ContentRoot.Get());
  made.Owner().SetLocalPosition(Vec3{0});
  made.Owner().SetLocalScale(Vec3{1});
  made.Show(line);
  pool.emplace_back(&made);
}

void DialoguePage::AutoPlay() {
  if (!autoPlay) return;
  // Set on each call because the pause page hides the subtitles and nothing else brings them back.
  SetActive(DialogueInGame.Get(), true);
  // With a Duration of 3, two lines appear at about 0 and 3 seconds and the page closes at about
  // 6, so the last line gets its full time too.
  if (duration < Duration) {
    duration += Time::Delta();
    return;
  }
  duration = 0;
  if (index >= static_cast<int>(Dialogues.size())) {
    autoPlay = false;
    Close();
    return;
  }
  const DialogueData& line = *Dialogues[index];
  if (RoleIcon) {
    if (UiManager* ui = UiManager::Instance()) {
      if (auto sprite = ui->GetSprite(line.RoleIcon)) RoleIcon->SetPicture(Asset<Texture>(sprite));
    }
  }
  if (Content) Content->SetText(GlobalData::GetText(line.Content));
  ++index;
}

void DialoguePage::OnFrame() {
  Kestrune::GameScene* level = Kestrune::GameApp::GetInstance().GetGameScene();
  if (!level) {
    // A race's opening talk plays on by itself.
    if (RacingMode::RacingSceneManager::Instance()) AutoPlay();
    return;
  }
  switch (level->GetPlayingState()) {
    case PlayingState::GamePlaying:
    case PlayingState::Changing:
    case PlayingState::WaitForEnd: AutoPlay(); break;
    // A pause made by a cut scene lets the subtitles go on. Only under the pause page are they
    // hidden, and their clock then stands still.
    case PlayingState::GamePause: {
      UiManager* ui = UiManager::Instance();
      if (ui && ui->IsCurrentPage(PageName::PausePage)) {
        SetActive(DialogueInGame.Get(), false);
      } else {
        AutoPlay();
      }
      break;
    }
    default: Close(); break;
  }
}

Routine DialoguePage::DelayClose() {
  IsAction = true;
  co_await Seconds(kCloseSeconds);
  IsAction = false;
  Close();
  // Hiding the bubbles also frees them, as CreateDialogueContent reuses hidden ones.
  Clear();
}

void DialoguePage::Clear() {
  for (auto* pool : {&LeftContents, &RightContents}) {
    for (Ref<DialogueContent>& bubble : *pool) SetActive(bubble.Get(), false);
  }
}

void UiManager::ShowDialogue(int type, int tag, int index) {
  ShowPage<DialoguePage>(PageName::DialoguePage, [&](DialoguePage& page) {
    // The page holds plain pointers to the lines and does not free them.
    page.Dialogues = DataCenter::DialogueDataManager::GetDialogue(type, tag);
    page.index = index;
  });
}

REGISTER_COMPONENT(DialogueContent);
REGISTER_COMPONENT(DialoguePage);
