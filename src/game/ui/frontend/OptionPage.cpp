/*
 * Runs the settings page. Control events go to handlers that write straight to GlobalData and
 * GameAudioManager, and RefreshPage reads both back into the controls and texts on activation,
 * after a change of shooting mode and after a language switch. The language rows are built once,
 * in OnCreate. A switch runs as a routine behind a waiting popup, and Close must end both if the
 * page goes away first.
 */
#include "game/ui/frontend/OptionPage.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/UiManager.h"
#include "game/ui/frontend/UiSound.h"

REGISTER_COMPONENT(OptionPage);

void OptionPage::Reflect(Schema<OptionPage>& schema) {
  schema.Base<GamePage>()
      .Field("Content", &OptionPage::Content)
      .Field("TitleText", &OptionPage::TitleText)
      .Field("SensitivityText", &OptionPage::SensitivityText)
      .Field("MusicButtonText", &OptionPage::MusicButtonText)
      .Field("SoundButtonText", &OptionPage::SoundButtonText)
      .Field("LanguageTitleText", &OptionPage::LanguageTitleText)
      .Field("LanguageButtonText", &OptionPage::LanguageButtonText)
      .Field("ConfirmButtonText", &OptionPage::ConfirmButtonText)
      .Field("SliderValueText", &OptionPage::SliderValueText)
      .Field("LanguageRoot", &OptionPage::LanguageRoot)
      .Field("LanguageLayer", &OptionPage::LanguageLayer)
      .Field("SensitivitySlider", &OptionPage::SensitivitySlider)
      .Field("MusicToggle", &OptionPage::MusicToggle)
      .Field("SoundToggle", &OptionPage::SoundToggle)
      .Field("ShootModeText", &OptionPage::ShootModeText)
      .Field("AutoTag", &OptionPage::AutoTag)
      .Field("AutoText", &OptionPage::AutoText)
      .Field("ManualTag", &OptionPage::ManualTag)
      .Field("ManualText", &OptionPage::ManualText)
      .Field("musicTxtOpen", &OptionPage::musicTxtOpen)
      .Field("musicTxtClose", &OptionPage::musicTxtClose)
      .Field("SoundTxtOpen", &OptionPage::SoundTxtOpen)
      .Field("SoundTxtClose", &OptionPage::SoundTxtClose)
      .Field("MusicOn", &OptionPage::MusicOn)
      .Field("MusicOff", &OptionPage::MusicOff)
      .Field("SoundOn", &OptionPage::SoundOn)
      .Field("SoundOff", &OptionPage::SoundOff)
      .Field("GameLanguages", &OptionPage::GameLanguages)
      .Handler("OnClickClose", &OptionPage::OnClickClose)
      .Handler("OnLanguageClick", &OptionPage::OnLanguageClick)
      .Handler("SelectShootingMode", &OptionPage::SelectShootingMode)
      .Handler("ChangeSensitivity", &OptionPage::ChangeSensitivity);
}

void OptionPage::OnCreate() {
  if (MusicToggle) MusicToggle->changed.Subscribe(*this, [this](bool on) { OnMusicClick(on); });
  if (SoundToggle) SoundToggle->changed.Subscribe(*this, [this](bool on) { OnSoundClick(on); });
  if (SensitivitySlider) SensitivitySlider->changed.Subscribe(*this, [this](float) { ChangeSensitivity(); });
  BuildLanguageList();
}

void OptionPage::BuildLanguageList() {
  // Both objects are needed: the root takes the size of the list and the layer is the parent of
  // its rows.
  if (!LanguageRoot || !LanguageLayer) return;
  const int count = static_cast<int>(GameLanguages.size());
  if (RectTransform* root = RectTransform::Of(*LanguageRoot)) {
    // Grows with the list: two languages give 330 by 90.
    root->SetSize({kLanguageRowWidth, kLanguageRowHeight * count});
  }
  auto* group = LanguageLayer->Get<ToggleGroup>();
  // Without GlobalData the first language counts as the current one.
  const int current = GlobalData::Instance() ? static_cast<int>(GlobalData::Instance()->CurrentLanguage) : 0;
  for (int i = 0; i < count; ++i) {
    Object& row = Instantiate("UI/LanguageChild", LanguageLayer.Get());
    row.SetName("Language" + std::to_string(i));
    row.SetLocalPosition(Vec3(0));
    row.SetLocalScale(Vec3(1));
    if (Object* label = row.Find("Label")) {
      if (auto* text = label->Get<Text>()) text->SetText(GameLanguages[i]);
    }
    Toggle& toggle = row.Require<Toggle>();
    if (group) toggle.SetGroup(group);
    // `i` is captured by value, as the loop is long over when a row is pressed.
    toggle.changed.Subscribe(*this, [this, i](bool on) {
      // Choosing a row also turns the former one off through the group; that event must not start
      // a switch of its own.
      if (on) SetGameLanguage(true, i);
    });
    // The current language's row runs the switch once as the list is built.
    toggle.SetIsOn(i == current);
  }
}

void OptionPage::OnActivate() {
  if (Content) {
    // Starts from transparent so that every opening fades in, even when the last one left the
    // content fully visible.
    Content->SetAlpha(0);
    Tween::Fade(*Content, 1, kFadeSeconds);
  }
  RefreshPage();
}

void OptionPage::RefreshPage() {
  auto set = [](const Ref<Text>& text, std::string_view key) {
    if (text) text->SetText(GlobalData::GetText(key));
  };
  set(TitleText, "OPTION");
  set(MusicButtonText, "MUSIC");
  set(SoundButtonText, "SOUND");
  set(SensitivityText, "SENSITIVITY");
  set(LanguageTitleText, "LANGUAGE");
  set(musicTxtOpen, "ON");
  set(SoundTxtOpen, "ON");
  set(musicTxtClose, "OFF");
  set(SoundTxtClose, "OFF");
  set(ConfirmButtonText, "CONFIRM");
  const GlobalData* global = GlobalData::Instance();
  const int language = global ? static_cast<int>(global->CurrentLanguage) : 0;
  // An index outside the list leaves the button's text as it was.
  if (LanguageButtonText && language >= 0 && language < static_cast<int>(GameLanguages.size())) {
    LanguageButtonText->SetText(GameLanguages[language]);
  }
  // Must come before the ChangeSensitivity call below, which saves whatever the slider holds: with
  // the order reversed, the slider's old position would overwrite the stored setting.
  if (SensitivitySlider && global) SensitivitySlider->SetValue(static_cast<float>(global->sensitivity));
  if (const GameAudioManager* audio = GameAudioManager::Instance()) {
    // Setting a toggle can raise its event and so run OnMusicClick or OnSoundClick, but with the
    // value just read, so the setting stays the same.
    if (MusicToggle) MusicToggle->SetIsOn(audio->music);
    if (SoundToggle) SoundToggle->SetIsOn(audio->sound);
    SetActive(MusicOn.Get(), audio->music);
    SetActive(MusicOff.Get(), !audio->music);
    SetActive(SoundOn.Get(), audio->sound);
    SetActive(SoundOff.Get(), !audio->sound);
  }
  // Called directly so that the percentage is written even if the slider raised no event.
  ChangeSensitivity();
  set(ShootModeText, "SHOOTING_MODE");
  set(AutoText, "SHOOTING_MODE_AUTO");
  set(ManualText, "SHOOTING_MODE_MANUAL");
  const int mode = global ? global->shooting_mode : 0;
  // Mode 0 marks automatic and 1 manual fire; with another value neither mark shows.
  SetActive(AutoTag.Get(), mode == 0);
  SetActive(ManualTag.Get(), mode == 1);
  // Each refresh folds the language list, so the page opens with it closed.
  SetActive(LanguageRoot.Get(), false);
}

void OptionPage::ChangeSensitivity() {
  Slider* slider = SensitivitySlider.Get();
  if (!slider) return;
  // The fraction is cut off, so a slider at 7.8 saves 7, while the percentage below uses the exact
  // slider value.
  if (GlobalData* global = GlobalData::Instance()) global->SetSensitivity(static_cast<int>(slider->Value()));
  const float range = slider->MaxValue() - slider->MinValue();
  // The share of the slider's range, rounded down: from 10 to 60, a value of 35 gives 25 / 50,
  // shown as 50. An empty range shows 0 instead of dividing by zero.
  const int percent = range > 0 ? static_cast<int>((slider->Value() - slider->MinValue()) / range * 100) : 0;
  if (SliderValueText) SliderValueText->SetText(std::to_string(percent));
}

void OptionPage::OnMusicClick(bool isOn) {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (!audio) return;
  audio->SetGameMusic(isOn);
  if (isOn) {
    if (AudioSource* music = audio->MusicSource.Get()) {
      // A source that already has a clip keeps it; the interface music only fills an empty one,
      // which would have nothing to play.
      if (!music->clip) music->clip = audio->UIBgm;
      music->Play();
    }
  } else {
    audio->StopMusic();
  }
  SetActive(MusicOn.Get(), isOn);
  SetActive(MusicOff.Get(), !isOn);
}

void OptionPage::OnSoundClick(bool isOn) {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (!audio) return;
  audio->SetGameSound(isOn);
  SetActive(SoundOn.Get(), isOn);
  SetActive(SoundOff.Get(), !isOn);
  // Sounds that are already playing are cut off too, not left to finish.
  if (!isOn) audio->StopAllSound();
}

void OptionPage::SelectShootingMode(int i) {
  if (GlobalData* global = GlobalData::Instance()) global->SetShootingMode(i);
  // With a game scene present its control mode changes at once; otherwise only the setting is
  // stored. The cast needs GameControlMode to use the same numbers as the saved mode.
  if (Kestrune::GameScene* scene = Kestrune::GameApp::GetInstance().GetGameScene()) {
    scene->SetControlMode(static_cast<Kestrune::GameControlMode>(i));
  }
  // Moves the mark to the chosen mode.
  RefreshPage();
}

void OptionPage::OnLanguageClick() {
  UiSound::Confirm();
  if (LanguageRoot) LanguageRoot->SetActive(!LanguageRoot->IsActiveSelf());
}

void OptionPage::SetGameLanguage(bool isOn, int id) {
  if (isOn) Run(SwitchLanguage(id));
}

// The language is stored before the wait and the texts are read after it, so a switch cut short by
// Close still keeps the new language.
Routine OptionPage::SwitchLanguage(int lan) {
  UiManager* ui = UiManager::Instance();
  if (ui) ui->ShowPage(PageName::WaitingPopup);
  if (GlobalData* global = GlobalData::Instance()) global->SetGameLanguage(static_cast<LanguageEnum>(lan));
  co_await Seconds(kLanguageWaitSeconds);
  EndLanguageWait();
  SetActive(LanguageRoot.Get(), false);
  RefreshPage();
  if (ui) {
    // The top page of the stack and the top bar still hold texts in the former language. Pages
    // further down are not refreshed here.
    if (!ui->PageStack.empty()) {
      if (GamePage* top = ui->PageStack.back().Get()) top->Refresh();
    }
    ui->RefreshTopBar();
  }
}

// The spinner is a popup, so it is closed, not only hidden: hidden, it would stay on the popup stack as the
// current page and the next back would close it in place of the settings.
void OptionPage::EndLanguageWait() {
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  // Close comes here even when no switch is running; the test for an active popup then makes this
  // do nothing.
  if (GamePage* waiting = ui->GetPage(PageName::WaitingPopup); waiting && waiting->Owner().IsActiveSelf()) {
    waiting->Close();
  }
}

void OptionPage::OnClickClose() {
  UiSound::Confirm();
  GamePage::OnBack();
}

void OptionPage::Close() {
  // Closing in the middle of a language switch ends its wait too.
  StopRoutines();
  // The stopped routine no longer reaches its own call to this, so without it the waiting popup
  // would stay open.
  EndLanguageWait();
  if (GlobalMessage* messages = GlobalMessage::Instance()) {
    // Sent on every close, whether or not the slider moved, so listeners must cope with an
    // unchanged value.
    messages->SendGlobalMessage(Kestrune::MessageType::SensitivityChanged);
  }
  GamePage::Close();
}
