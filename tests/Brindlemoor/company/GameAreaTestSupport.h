#pragma once
// The fixture of the company tab's tests: a game object without arguments and
// an empty company, its canvas in a frame with the offset of the game area, as
// the game frame draws the tab.
#include "../ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {

class GameAreaTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    game->State = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
    game->Canvas->Begin();
    game->Canvas->Offset = ZivurUvuv::ContentOffset;
  }
};

}  // namespace Brindlemoor::Testing
