/*
 * Lays out the new player's guide one step at a time. RefreshPage switches on type, locks the top
 * bar, and places the copied control, the glow, the hand and the text. Steps with an item first
 * show a cell in BootomPos, and a tap on it reaches OnclickBootom, which swaps the cell for
 * Button. Some steps make their own Button after DropButton has destroyed the last; the others
 * point at whatever the driving page has put there.
 */
#include "game/ui/frontend/UITeachPage.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/ui/frontend/MainPage.h"
#include "game/ui/frontend/TopBarPage.h"
#include "game/ui/progression/BoxPage.h"

REGISTER_COMPONENT(UITeachPage);

void UITeachPage::Reflect(Schema<UITeachPage>& schema) {
  schema.Base<GamePage>()
      .Field("Top", &UITeachPage::Top)
      .Field("Pos02", &UITeachPage::Pos02)
      .Field("Pos01", &UITeachPage::Pos01)
      .Field("BootomPos", &UITeachPage::BootomPos)
      .Field("type", &UITeachPage::type)
      .Field("EffectObj", &UITeachPage::EffectObj)
      .Field("GuideGo", &UITeachPage::GuideGo)
      .Field("GuideTxt", &UITeachPage::GuideTxt)
      .Field("Guide02Txt", &UITeachPage::Guide02Txt)
      .Field("Mask", &UITeachPage::Mask)
      .Handler("OnclickBootom", &UITeachPage::OnclickBootom)
      .Handler("OnclickMainType", &UITeachPage::OnclickMainType);
}

Object& UITeachPage::ProduceGo(const Object& go) {
  Object& copy = Instantiate(go, Pos01 ? Pos01.Get() : &Owner());
  copy.SetLocalScale(go.LocalScale());
  // Set in world space after the copy has its parent, so it lands on the original wherever Pos01
  // stands. The copy is then shown even if the original is hidden.
  copy.SetPosition(go.Position());
  copy.SetActive(true);
  return copy;
}

void UITeachPage::TopOff() {
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(false, false);
}

void UITeachPage::Clear() { SetText(""); }

void UITeachPage::TakeButton(Object* copy) {
  // Handing over the copy already held must not destroy it; null drops the current one and leaves
  // none.
  if (Button.Get() != copy) DropButton();
  Button = copy;
}

void UITeachPage::DropButton() {
  if (Button) {
    Button->SetActive(false);
    Button->Destroy();
  }
  Button = nullptr;
}

namespace {

// The middle of a control on screen, whatever its pivot; an interface's world is screen pixels.
Vec3 MiddleOf(const Object& control) {
  const Vec3 place = control.Position();
  const RectTransform* rect = RectTransform::Of(control);
  if (!rect) return place;
  // The position alone is the pivot: a control 200 pixels wide with its pivot on the left edge at
  // x 100 has its middle at 200, where the hand belongs.
  const Vec2 middle = rect->ScreenRect().Center();
  return {middle.x, middle.y, place.z};
}

}  // namespace

void UITeachPage::PlaceEffectAt(const Object* at) {
  if (!EffectObj) return;
  // Null hides the effect, so it does not stay on an earlier step's control.
  EffectObj->SetActive(at != nullptr);
  if (at) EffectObj->SetPosition(MiddleOf(*at));
}

void UITeachPage::PlaceText(Vec3 local) {
  if (GuideTxt) GuideTxt->Owner().SetLocalPosition(local);
}

void UITeachPage::SetText(std::string_view key) {
  if (GuideTxt) GuideTxt->SetText(GlobalData::GetText(key));
}

void UITeachPage::SetSecondText(std::string_view key) {
  if (Guide02Txt) Guide02Txt->SetText(GlobalData::GetText(key));
}

void UITeachPage::HideChildren(Object* parent, int keep) {
  if (!parent) return;
  const auto children = parent->Children();
  // Children before index `keep` are left as they are: 1 spares the first child, 0 hides them all.
  for (size_t i = keep; i < children.size(); ++i) children[i]->SetActive(false);
}

Component* UITeachPage::MakeCell(std::string_view path) {
  if (!BootomPos) return nullptr;
  BootomPos->SetActive(true);
  Object& cell = Instantiate(path, BootomPos.Get());
  cell.SetLocalPosition(Vec3(0));
  cell.SetLocalScale(Vec3(1));
  if (auto* button = cell.Get<Engine::Button>()) {
    button->clicked.Subscribe(*this, [this] { OnclickBootom(); });
  }
  const auto components = cell.Components();
  // The cell's own script is the last component its template adds.
  return components.empty() ? nullptr : components.back();
}

void UITeachPage::RefreshPage() {
  // Reset for every step, because three of the cases below move the text and their offset would
  // otherwise carry over to the next step.
  PlaceText(kTextPlace);
  TopBarPage* bar = UiManager::Instance() ? UiManager::Instance()->TopBar.Get() : nullptr;
  MainPage* main = MainPage::instance();
  switch (type) {
    case TeachUIType::Prop:
      TopOff();
      curPropInfo = MakeCell("UI/PropInfoChild");
      Clear();
      SetSecondText("GUIDETEXT_05");
      break;
    case TeachUIType::TopBar:
    case TeachUIType::WeaponUpgradeBack:
      DropButton();
      TopOff();
      if (bar && bar->BackButton) {
        // TopOff has just locked this button. It is unlocked before the copy is made so that the
        // copy can be pressed too.
        bar->BackButton->SetInteractable(true);
        PlaceEffectAt(&bar->BackButton->Owner());
        Button = &ProduceGo(bar->BackButton->Owner());
      }
      Clear();
      break;
    case TeachUIType::Weapon:
    case TeachUIType::Talent:
      TopOff();
      // Earlier cells are hidden before MakeCell adds the new one; the other way round, the new
      // cell could be hidden with them.
      HideChildren(BootomPos.Get(), 1);
      // Hides a Button copy under Pos01 without destroying it; OnclickBootom shows it again once
      // the cell is tapped.
      HideChildren(Pos01.Get(), 0);
      if (type == TeachUIType::Weapon) {
        curWeaponInfo = MakeCell("UI/WeaponInfoChild");
      } else {
        curTalent = MakeCell("UI/TalentChild");
      }
      Clear();
      SetSecondText(type == TeachUIType::Weapon ? "GUIDETEXT_07" : "GUIDETEXT_03");
      break;
    case TeachUIType::Equipment:
      TopOff();
      curEquipInfo = MakeCell("UI/EquipmentChild");
      if (curEquipInfo) {
        if (RectTransform* rect = RectTransform::Of(curEquipInfo->Owner())) rect->SetSize(kEquipmentCellSize);
      }
      SetSecondText("GUIDETEXT_05");
      Clear();
      break;
    case TeachUIType::Main:
      DropButton();
      TopOff();
      if (main && main->WordBtnTran) {
        PlaceEffectAt(main->WordBtnTran.Get());
        Button = &ProduceGo(*main->WordBtnTran);
      }
      Clear();
      break;
    case TeachUIType::Map:
      TopOff();
      SetText("GUIDETEXT_06");
      break;
    case TeachUIType::MainEquipMent:
    case TeachUIType::MainProp:
    case TeachUIType::MainTalent:
    case TeachUIType::MainWeapon:
      SetText("GUIDETEXT_08");
      SetActive(BootomPos.Get(), false);
      // These steps make no copy of their own. With no Button supplied, the null hides the effect.
      PlaceEffectAt(Button.Get());
      TopOff();
      break;
    case TeachUIType::MapUpgrade:
      TopOff();
      SetActive(BootomPos.Get(), false);
      PlaceEffectAt(Button.Get());
      SetText("GUIDETEXT_09");
      PlaceText({-398, 0, 0});
      break;
    case TeachUIType::WeaponUpgrade:
      TopOff();
      SetActive(BootomPos.Get(), false);
      PlaceEffectAt(Button.Get());
      SetText("GUIDETEXT_04");
      PlaceText({-179, -64, 0});
      break;
    case TeachUIType::MainBox:
      DropButton();
      HideChildren(Pos01.Get(), 0);
      TopOff();
      SetActive(BootomPos.Get(), false);
      if (main && main->OpenBoxGo) {
        PlaceEffectAt(main->OpenBoxGo.Get());
        Button = &ProduceGo(*main->OpenBoxGo);
      }
      SetText("GUIDETEXT_10");
      break;
    case TeachUIType::Box:
      DropButton();
      TopOff();
      if (BoxPage* box = BoxPage::Instance(); box && box->TDBoxTrans) {
        Button = &ProduceGo(*box->TDBoxTrans);
        PlaceEffectAt(Button.Get());
      }
      SetText("GUIDETEXT_11");
      break;
    case TeachUIType::MapsSpecialLevel:
      TopOff();
      HideChildren(Pos01.Get(), 0);
      SetActive(BootomPos.Get(), false);
      PlaceEffectAt(Button.Get());
      SetText("GUIDETEXT_12");
      PlaceText({-25, -97, 0});
      break;
    case TeachUIType::None:
      Clear();
      PlaceEffectAt(nullptr);
      // Gives back the top bar, which each of the other steps locks through TopOff.
      if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
      break;
  }
  // The copy may be gone: a step can run before its page has made one, and a guide line's end destroys it.
  if (GuideGo) {
    GuideGo->SetActive(Button != nullptr);
    if (Button) GuideGo->SetPosition(MiddleOf(*Button));
  }
  UpdateMask();
}

void UITeachPage::UpdateMask() {
  if (Mask) Mask->blocksRaycasts = type != TeachUIType::None;
}

void UITeachPage::OnclickBootom() {
  SetActive(BootomPos.Get(), false);
  if (Button) {
    PlaceEffectAt(Button.Get());
    if (GuideGo) {
      GuideGo->SetActive(true);
      GuideGo->SetPosition(MiddleOf(*Button));
    }
    Button->SetActive(true);
  }
  // The step's type stays the same and only the words move on. Calling RefreshPage here would
  // build the item cell a second time.
  switch (type) {
    case TeachUIType::Prop:
    case TeachUIType::Weapon: SetText("GUIDETEXT_02"); break;
    case TeachUIType::Equipment: SetText("GUIDETEXT_01"); break;
    case TeachUIType::Talent: SetText("GUIDETEXT_04"); break;
    default: break;
  }
}

void UITeachPage::OnclickMainType() {
  SetActive(Button.Get(), false);
  type = TeachUIType::None;
  // Needed at once, since the mask would otherwise go on blocking the page below after the step
  // has ended.
  UpdateMask();
}

void UITeachPage::Show() {
  // The top bar's layer draws over the popups', so the overlay becomes a screen of its own above both.
  if (UiManager* ui = UiManager::Instance(); ui && ui->PopupRoot && Owner().Parent() == ui->PopupRoot.Get()) {
    Owner().SetParent(ui->PopupRoot->Parent(), Keep::LocalPose);
  }
  GamePage::Show();
  // The type may have been set before the overlay was shown, so the mask is matched to it here as
  // well.
  UpdateMask();
}

void UITeachPage::Close() { GamePage::Close(); }
