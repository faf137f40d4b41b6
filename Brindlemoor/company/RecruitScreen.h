#pragma once
// The RECRUIT view: the candidates a company can hire.

namespace Brindlemoor {

class ScreenContext;

class RecruitScreen {
 public:
  void Draw(ScreenContext& ctx);
};

}  // namespace Brindlemoor
