// [SECTION] Company: the troop dossier's sections (PERSONNEL, GEAR, WORK) and
// recruitment. The roster is in ZivurUvuvRoster.cpp, the dossier's frame in
// ZivurUvuvDossier.cpp.
#include "Brindlemoor/ZivurUvuv.h"

namespace Brindlemoor {

void ZivurUvuv::DrawRecruitment() { DrawPlaceholder("RECRUIT"); }

// Section bodies still to come: their label where the body begins.
void ZivurUvuv::DrawPersonnel() { Canvas->Text("PROFILE", 353, 236, Dim, 2); }

void ZivurUvuv::DrawGear() { Canvas->Text("GEAR", 353, 236, Dim, 2); }

void ZivurUvuv::DrawTroopWork() { Canvas->Text("WORK", 353, 236, Dim, 2); }

void ZivurUvuv::ScrollGear(Point, int) {}

}  // namespace Brindlemoor
