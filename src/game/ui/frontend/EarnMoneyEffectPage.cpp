/*
 * Plays the reward effect in which gold, diamond and DNA pieces fly to their counters in the top
 * bar. UiManager::ShowEarnMoneyEffect works out the piece counts and hands them to the page
 * together with the counters' positions. On activation the page moves its targets onto those
 * counters and launches the pieces, which then fly on their own, and a routine closes the page
 * after a fixed time. The targets must be placed before the launch, because a piece reads its
 * destination once, when it is enabled.
 */
#include "game/ui/frontend/EarnMoneyEffectPage.h"

#include "game/foundation/UiManager.h"
#include "game/ui/frontend/TopBarPage.h"

REGISTER_COMPONENT(EarnMoneyEffectChild);
REGISTER_COMPONENT(EarnMoneyEffectPage);

void EarnMoneyEffectChild::Reflect(Schema<EarnMoneyEffectChild>& schema) {
  schema.Field("Target", &EarnMoneyEffectChild::Target)
      .Field("delay", &EarnMoneyEffectChild::delay)
      .Field("dt", &EarnMoneyEffectChild::dt);
}

void EarnMoneyEffectChild::OnEnable() {
  // Back to the parent's origin first, since the start of the curve is read from this position.
  Owner().SetLocalPosition(Vec3(0));
  delay = Random().Range(kShortestDelay, kLongestDelay);
  bezier.start = Owner().LocalPosition();
  // A random control point bends each path differently, so the pieces spread out on the way.
  bezier.control = {bezier.start.x + static_cast<float>(Random().Range(-kSwing, kSwing)),
                    bezier.start.y + static_cast<float>(Random().Range(-kSwing, kSwing)), 0};
  // Both ends are local positions, so the target's parent must share the piece's coordinate space.
  // Without a target the piece returns to where it began.
  bezier.end = Target ? Target->LocalPosition() : bezier.start;
  dt = 0;
}

void EarnMoneyEffectChild::OnFrame() {
  // One counter serves two phases: it runs in seconds until delay, then grows at kFlightSpeed, and
  // the part above delay is the progress from 0 to 1.
  if (dt < delay) {
    dt += Time::Delta();
  } else if (dt < delay + 1) {
    dt += kFlightSpeed * Time::Delta();
    // Capped so that a long frame lands on the end point: with a delay of 0.3, a dt of 1.35 gives
    // 1 rather than 1.05.
    Owner().SetLocalPosition(bezier.GetPoint(std::min(dt - delay, 1.f)));
  } else {
    Owner().SetActive(false);
  }
}

void EarnMoneyEffectPage::Reflect(Schema<EarnMoneyEffectPage>& schema) {
  schema.Base<GamePage>()
      .Field("GoldCount", &EarnMoneyEffectPage::GoldCount)
      .Field("DiamondCount", &EarnMoneyEffectPage::DiamondCount)
      .Field("DNACount", &EarnMoneyEffectPage::DNACount)
      .Field("GoldTarget", &EarnMoneyEffectPage::GoldTarget)
      .Field("DiamondTarget", &EarnMoneyEffectPage::DiamondTarget)
      .Field("DNATarget", &EarnMoneyEffectPage::DNATarget)
      .Field("GoldEffect", &EarnMoneyEffectPage::GoldEffect)
      .Field("DiamondEffect", &EarnMoneyEffectPage::DiamondEffect)
      .Field("DNAEffect", &EarnMoneyEffectPage::DNAEffect);
}

namespace {

void Launch(const std::vector<Ref<EarnMoneyEffectChild>>& pieces, int count, Object* target) {
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    EarnMoneyEffectChild* piece = pieces[i].Get();
    if (!piece) continue;
    // With ten pieces and a count of 4, pieces 0 to 3 fly and the rest are switched off. A count
    // above ten simply sends all ten.
    const bool flies = i < count;
    if (flies) piece->Target = target;
    // Off first, so that a piece still flying from the last reward starts again.
    piece->Owner().SetActive(false);
    piece->Owner().SetActive(flies);
  }
}

void PlaceAt(Object* point, const Object* root) {
  if (point && root) point->SetPosition(root->Position());
}

}  // namespace

void EarnMoneyEffectPage::OnActivate() {
  UiManager* ui = UiManager::Instance();
  // The top bar's switches stay off during the flight, and CloseLater turns them on again before
  // closing.
  if (ui) ui->SetTopEnable(false, false);
  PlaceAt(GoldTarget.Get(), GoldRoot.Get());
  PlaceAt(DiamondTarget.Get(), DiamondRoot.Get());
  PlaceAt(DNATarget.Get(), DNARoot.Get());
  Launch(GoldEffect, GoldCount, GoldTarget.Get());
  Launch(DiamondEffect, DiamondCount, DiamondTarget.Get());
  Launch(DNAEffect, DNACount, DNATarget.Get());
  Run(CloseLater());
}

Routine EarnMoneyEffectPage::CloseLater() {
  co_await Seconds(kShownSeconds);
  if (UiManager* ui = UiManager::Instance()) ui->SetTopEnable(true, true);
  Close();
}

void UiManager::ShowEarnMoneyEffect(int golds, int diamods, int dnas) {
  TopBarPage* bar = TopBar.Get();
  // The pieces fly to counters on the top bar, so without a visible bar there is nothing to aim at
  // and no page is opened.
  if (!bar || !bar->Owner().IsActive()) return;
  const EarnPieces pieces = CountEarnPieces(golds, diamods, dnas);
  // The setup must run before OnActivate, which uses these values, and before this function
  // returns, since it captures locals by reference.
  ShowPage<EarnMoneyEffectPage>(PageName::EarnMoneyEffect, [&](EarnMoneyEffectPage& effect) {
    effect.GoldCount = pieces.gold;
    effect.DiamondCount = pieces.diamond;
    effect.DNACount = pieces.dna;
    effect.GoldRoot = bar->GoldRoot;
    effect.DiamondRoot = bar->DiamondRoot;
    effect.DNARoot = bar->DNARoot;
  });
}
