#include "game/ui/frontend/EarnMoneyEffectPage.h"

#include "game/foundation/UiManager.h"
#include "game/ui/frontend/TopBarPage.h"

REGISTER_COMPONENT(EarnMoneyEffectPage);

void EarnMoneyEffectPage::Reflect(Schema<EarnMoneyEffectPage>& schema) {
  schema.Base<GamePage>()
      .Field("GoldCount", &EarnMoneyEffectPage::GoldCount)
      .Field("DiamondCount", &EarnMoneyEffectPage::DiamondCount)
      .Field("DNACount", &EarnMoneyEffectPage::DNACount);
}

void UiManager::ShowEarnMoneyEffect(int golds, int diamods, int dnas) {
  TopBarPage* bar = TopBar.Get();
  if (!bar || !bar->Owner().IsActive()) return;
  const EarnPieces pieces = CountEarnPieces(golds, diamods, dnas);
  ShowPage<EarnMoneyEffectPage>(PageName::EarnMoneyEffect, [&](EarnMoneyEffectPage& effect) {
    effect.GoldCount = pieces.gold;
    effect.DiamondCount = pieces.diamond;
    effect.DNACount = pieces.dna;
    effect.GoldRoot = bar->GoldRoot;
    effect.DiamondRoot = bar->DiamondRoot;
    effect.DNARoot = bar->DNARoot;
  });
}
