// The sniper rifle's parts layer and its model preview.

#include <cmath>

#include <fmt/core.h>

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/ui/frontend/UiSound.h"
#include "game/ui/hangar/WeaponPanel.h"

// Runs the sniper rifle's parts layer and the turning model beside it. EnterParts drops the weapon
// strip and raises the part buttons, SelectWeaponPart moves the choice, and OnBack brings the
// strip back. WeaponPartIndex ties the views together: the same number picks the button, the entry
// in the weapon's Parts and the mesh that glows. WeaponModelEffect remembers each mesh's own
// material at creation, swaps in the highlight for one mesh and pulses its rim every frame until
// SetDefault restores it.
REGISTER_COMPONENT(WeaponPartButton);
REGISTER_COMPONENT(WeaponModelEffect);

using namespace DataCenter;

namespace {

constexpr std::string_view kModelFolder = "Prefabs/UIWeapons/";
constexpr int kInterfaceLayer = 5;
// Equal to kRimSwing, so the clock crosses half of the wave in one second; changing either alone
// changes the length of the pulse.
constexpr float kGlowSpeed = 7;
constexpr std::string_view kRimPower = "_RimPower", kPicture = "_MainTex";

}  // namespace

void WeaponPartButton::Reflect(Schema<WeaponPartButton>& schema) {
  schema.Field("Content", &WeaponPartButton::Content)
      .Field("Name", &WeaponPartButton::Name)
      .Field("Select", &WeaponPartButton::Select);
}

void WeaponModelEffect::Reflect(Schema<WeaponModelEffect>& schema) {
  schema.Field("HighLightingMaterial", &WeaponModelEffect::HighLightingMaterial)
      .Field("Meshs", &WeaponModelEffect::Meshs);
}

void WeaponModelEffect::OnCreate() {
  _animator = Owner().Get<Animator>();
  if (!_animator) _animator = Owner().GetInChildren<Animator>(Search::IncludeInactive);
  // Kept as long as Meshs, with an empty entry for a missing mesh, so one index serves both lists.
  // SetDefault depends on this having run.
  _defaults.assign(Meshs.size(), {});
  for (size_t index = 0; index < Meshs.size(); ++index) {
    if (Meshs[index]) _defaults[index] = Meshs[index]->material;
  }
}

void WeaponModelEffect::ShowAction(std::string_view name) {
  if (_animator) _animator->Play(name);
}

void WeaponModelEffect::SetDefault() {
  highlighted = -1;
  for (size_t index = 0; index < Meshs.size(); ++index) {
    if (!Meshs[index]) continue;
    Meshs[index]->material = _defaults[index];
    // The rim power and picture set for the highlight are overrides on the mesh, so restoring the
    // material alone would leave them behind.
    Meshs[index]->ClearOverrides();
  }
}

void WeaponModelEffect::SetHighLinghting(int index) {
  // Clearing first keeps at most one part lit, and an index without a mesh simply leaves none lit.
  SetDefault();
  if (index < 0 || index >= static_cast<int>(Meshs.size()) || !Meshs[static_cast<size_t>(index)]) return;
  highlighted = index;
  MeshRenderer& mesh = *Meshs[static_cast<size_t>(index)];
  mesh.material = HighLightingMaterial;
  // The part keeps its own picture under the glow.
  if (const Asset<Material>& own = _defaults[static_cast<size_t>(index)]) {
    const auto& textures = own->Properties().textures;
    if (const auto found = textures.find(kPicture); found != textures.end())
      mesh.SetTexture(kPicture, found->second);
  }
  // Set at once so the first picture already matches the pulse; the clock is not reset, so the
  // glow carries on from part to part.
  mesh.SetFloat(kRimPower, RimPower(dt));
}

float WeaponModelEffect::RimPower(float clock) {
  // A triangle wave: clock 0 gives 30 - 7 = 23, clock 7 gives 30, clock 10 gives 27, and at 14 the
  // wave wraps round to 23.
  const float wave = std::fmod(clock, 2 * kRimSwing);
  return kRimHigh - std::abs(wave - kRimSwing);
}

void WeaponModelEffect::OnFrame() {
  // highlighted is -1 or an index that SetHighLinghting has checked, so it can index Meshs
  // directly below.
  if (highlighted < 0 || !HighLightingMaterial) return;
  dt += Time::Delta() * kGlowSpeed;
  if (auto& mesh = Meshs[static_cast<size_t>(highlighted)]) mesh->SetFloat(kRimPower, RimPower(dt));
}

void WeaponAttributeChild::Refresh(const WeaponData* weapon, const WeaponPartData* part) {
  if (!weapon || !part) return;
  if (Name) Name->SetText(GlobalData::GetText(EnumName(Type)));
  Owner().SetActive(true);
  const int current = WeaponDataManager::GetCurrentAttribute(weapon, Type);
  const int most = WeaponDataManager::GetMaxAttribute(weapon, Type);
  std::string text = Format(Type, static_cast<float>(current));
  if (part->Level < part->MaxLevel) {
    // The figure is for the whole weapon, with only this part's gain added: at 120 now, a part
    // going from 30 to 36 gives 126. An unchanged value shows no second number.
    const int next = current + WeaponPartSystem::GetAttribute(part, Type, part->Level + 1) -
                     WeaponPartSystem::GetAttribute(part, Type, part->Level);
    if (next != current)
      text += fmt::format("<color=#00ff00ff> >> {}</color>", Format(Type, static_cast<float>(next)));
  }
  if (Value) Value->SetText(text);
  if (ValueSlider) {
    const bool timed = Type == WeaponAttribute::SHOOTSPEED || Type == WeaponAttribute::RELOADINGTIME;
    float max = static_cast<float>(most), value = static_cast<float>(current);
    // For the timed attributes a smaller number is better, so the bar uses reciprocals: 200 now
    // against a best of 100 gives 0.005 of 0.01, half a bar. Zero stays zero to avoid a division
    // by it.
    if (timed) {
      max = max == 0 ? 0 : 1 / max;
      value = value == 0 ? 0 : 1 / value;
    }
    // Taking the larger of the two keeps a value above the listed maximum within the bar.
    ValueSlider->SetMaxValue(std::max(max, value));
    ValueSlider->SetValueQuietly(value);
  }
}

// A button's place in the list is read as its WeaponPartEnum value, so PartButtons must follow the
// order of that enum.
void WeaponPanel::InitPartButtons() {
  for (size_t index = 0; index < PartButtons.size(); ++index) {
    const WeaponPartButton* button = PartButtons[index].Get();
    if (button && button->Name)
      button->Name->SetText(GlobalData::GetText(EnumName(static_cast<WeaponPartEnum>(index))));
    if (button && button->Content)
      button->Content->click = Binding(this, &WeaponPanel::SelectWeaponPart, static_cast<int>(index));
  }
  SetActive(PartsLayer.Get(), false);
}

void WeaponPanel::RefrshPartButtons() {
  const WeaponData* weapon = Selected();
  if (!weapon) return;
  for (size_t index = 0; index < PartButtons.size(); ++index) {
    WeaponPartButton* button = PartButtons[index].Get();
    if (!button) continue;
    // A button shows only when the weapon lists a non-zero part in that place and data for it
    // exists.
    const bool has = index < weapon->Parts.size() && weapon->Parts[index] != 0 &&
                     WeaponPartSystem::GetWaponPartData(weapon->ID, static_cast<WeaponPartEnum>(index));
    button->Owner().SetActive(has);
    const bool selected = static_cast<int>(index) == WeaponPartIndex;
    SetActive(button->Select.Get(), selected);
    if (button->Content) button->Content->SetInteractable(!selected);
  }
}

void WeaponPanel::SelectWeaponPart(int index) {
  if (!isPart || index == WeaponPartIndex) return;
  WeaponPartIndex = index;
  RefreshInfo();
  RefrshPartButtons();
  if (CurrentModel) CurrentModel->SetHighLinghting(WeaponPartIndex);
  if (InfoLayer && RightAnchor) {
    const Vec3 rest = RightAnchor->LocalPosition();
    InfoLayer->SetLocalPosition(rest + Vec3(kInfoFrom, 0, 0));
    Tween::Move(*InfoLayer, rest, kSlideSeconds, Space::Local).SetEase(Ease::OutExpo);
  }
}

void WeaponPanel::EnterParts() {
  if (IsAction) return;
  // Set together with part 0 before Refresh, so the redraw already works on the part and not on
  // the bullets.
  isPart = true;
  IsAction = true;
  WeaponPartIndex = 0;
  Refresh();
  if (!WeaponLayer || !DownAnchor) {
    // With no slide there is no completion callback to release IsAction, and leaving it set would
    // block the panel's buttons.
    IsAction = false;
    SetActive(PartsLayer.Get(), true);
    return;
  }
  const float rest = DownAnchor->LocalPosition().y;
  // The two layers move in turn: with a rest height of 0 the strip sinks to -200 and is hidden,
  // then the parts layer starts at -200 and rises to 0.
  Tween::MoveY(*WeaponLayer, rest - kPartsDrop, kSlideSeconds, Space::Local).OnComplete(*this, [this, rest] {
    if (CurrentModel) {
      CurrentModel->ShowAction("Snipe_Chai");
      CurrentModel->SetHighLinghting(WeaponPartIndex);
    }
    IsAction = false;
    WeaponLayer->SetActive(false);
    if (PartsLayer) {
      PartsLayer->SetActive(true);
      Vec3 at = PartsLayer->LocalPosition();
      at.y = rest - kPartsDrop;
      PartsLayer->SetLocalPosition(at);
      Tween::MoveY(*PartsLayer, rest, kSlideSeconds, Space::Local);
    }
  });
}

void WeaponPanel::OnBack() {
  // A layer that is still sliding in cannot be left half-way.
  if (IsAction) return;
  isPart = false;
  // Outside the layer the panel works on a weapon's bullets; another weapon's count-down must not look up a
  // part of this one.
  WeaponPartIndex = 0;
  Refresh();
  SetActive(PartsLayer.Get(), false);
  if (WeaponLayer && DownAnchor) {
    WeaponLayer->SetActive(true);
    const float rest = DownAnchor->LocalPosition().y;
    Vec3 at = WeaponLayer->LocalPosition();
    at.y = rest - kPartsDrop;
    WeaponLayer->SetLocalPosition(at);
    Tween::MoveY(*WeaponLayer, rest, kSlideSeconds, Space::Local);
  }
  if (CurrentModel) {
    // The glow would go on pulsing after the layer closes, since OnFrame runs it for as long as a
    // part is highlighted.
    CurrentModel->SetDefault();
    CurrentModel->ShowAction("Snipe_Zu");
  }
}

void WeaponPanel::DisplayWeaponModel(const std::string& name) {
  // Models are made once per name and reused. Each is switched off in the loop, the matching one
  // too, and only the current one is switched on at the end.
  CurrentModel = nullptr;
  for (const Ref<WeaponModelEffect>& model : WeaponModels) {
    if (!model) continue;
    model->Owner().SetActive(false);
    if (model->Owner().Name() == name) CurrentModel = model;
  }
  if (!CurrentModel && WeaponModelRoot) {
    const std::string path = std::string(kModelFolder) + name;
    if (!TemplateExists(path)) {
      Log::Warning("No hangar model {}", path);
      // CurrentModel stays null and the other models stay hidden, which is why its users test it
      // first.
      return;
    }
    Object& made = Instantiate(path, WeaponModelRoot.Get());
    // The lookup above goes by object name, so the new model must carry the plain name to be found
    // next time.
    made.SetName(name);
    made.SetLocalPosition(Vec3(0));
    made.SetLocalEuler(kModelEuler);
    made.SetLocalScale(Vec3(kModelScale));
    made.SetLayerRecursively(kInterfaceLayer);
    if (auto* effect = made.Get<WeaponModelEffect>()) {
      WeaponModels.emplace_back(effect);
      CurrentModel = effect;
    }
  }
  if (CurrentModel) CurrentModel->Owner().SetActive(true);
}
