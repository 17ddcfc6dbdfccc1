#include "support/BoothStage.h"

#include "data/GameDataUtils.h"
#include "support/GuideProgress.h"

namespace testsupport {

BoothStage::BoothStage(int booths, std::vector<SavedGift> gifts, int pooledCubes)
    : stage({RegisterMainSceneComponents, pooledCubes, [booths, gifts = std::move(gifts)] {
                 // A player with booths to show is past the guide's first cuts.
                 FinishGuideSteps(GuideStep::CuttingBtn1);
                 GameDataUtils::currentBoothValue = booths;
                 GameDataUtils::planeAndAwardDic.Clear();
                 for (const SavedGift& gift : gifts) GameDataUtils::planeAndAwardDic.Set(gift.booth, Record(gift));
             }}) {}

}  // namespace testsupport
