/*
 * Gives a data test first-use game data over a minimal content folder. Restart plays a second
 * program start: the static state is cleared and the store opened again, while the content root
 * stays as it is.
 */
#include "data/DataTestSupport.h"
#include "data/GameDataUtils.h"

namespace testsupport {

GameDataFixture::GameDataFixture() {
    GameDataUtils::ResetToFirstUse();
    CuttingState::spliteModelID = 0;
    WriteMinimalContent(content_.Path(), false);
    engine::Resources::SetRoot(content_.Path());
    OpenStore();
}

GameDataFixture::~GameDataFixture() {
    engine::PlayerPrefs::Use(nullptr);
    GameDataUtils::ResetToFirstUse();
    CuttingState::spliteModelID = 0;
}

void GameDataFixture::Restart() {
    GameDataUtils::ResetToFirstUse();
    CuttingState::spliteModelID = 0;
    OpenStore();
}

}  // namespace testsupport
