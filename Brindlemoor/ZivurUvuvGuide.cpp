// [SECTION] Field guide: the briefing and the guide card. For now only the
// briefing's open state, which makes a modal sheet.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

bool ZivurUvuv::Modal() const { return ReportOpen || BriefingOpen || FeedbackOpen; }

void ZivurUvuv::UpdateGuide() {}

void ZivurUvuv::DrawGuide() {}

bool ZivurUvuv::GuideHidden() const { return false; }

bool ZivurUvuv::GuideCardVisible() const { return false; }

void ZivurUvuv::SetGuideHidden(bool) {}

}  // namespace Brindlemoor
