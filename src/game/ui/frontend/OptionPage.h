#pragma once

#include <string>
#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Slider;
class Text;
class Toggle;
}  // namespace Engine

// The settings: music and sound, aiming sensitivity, automatic or manual fire, and the language. Every
// setting is saved the moment it changes.
class OptionPage : public GamePage {
 public:
  static void Reflect(Schema<OptionPage>& schema);

  Ref<CanvasGroup> Content;
  Ref<Text> TitleText, SensitivityText, MusicButtonText, SoundButtonText, LanguageTitleText,
      LanguageButtonText, ConfirmButtonText, SliderValueText;
  // The drop-down list of languages and the object its rows go under.
  Ref<Object> LanguageRoot, LanguageLayer;
  Ref<Slider> SensitivitySlider;
  Ref<Toggle> MusicToggle, SoundToggle;
  Ref<Text> ShootModeText;
  Ref<Object> AutoTag;
  Ref<Text> AutoText;
  Ref<Object> ManualTag;
  Ref<Text> ManualText;
  Ref<Text> musicTxtOpen, musicTxtClose, SoundTxtOpen, SoundTxtClose;
  Ref<Object> MusicOn, MusicOff, SoundOn, SoundOff;
  // By language index, which is also the saved language.
  std::vector<std::string> GameLanguages{"English", "简体中文"};

  static constexpr float kFadeSeconds = 0.4f;
  // A row of the language list.
  static constexpr float kLanguageRowWidth = 330, kLanguageRowHeight = 45;
  // The wait shown while the texts are rebuilt.
  static constexpr float kLanguageWaitSeconds = 1;

  void Close() override;

  void RefreshPage();
  void OnClickClose();
  void OnLanguageClick();
  void SelectShootingMode(int i);
  void ChangeSensitivity();
  void SetGameLanguage(bool isOn, int id);
  void OnMusicClick(bool isOn);
  void OnSoundClick(bool isOn);

 private:
  void OnCreate() override;
  void OnActivate() override;
  void BuildLanguageList();
  Routine SwitchLanguage(int lan);
  void EndLanguageWait();
};
