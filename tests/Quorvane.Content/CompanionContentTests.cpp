/*
 * Checks the creature and summon tables, and that the companion jobs, curricula and abilities
 * agree with the larger tables holding the same rows. Selected records are pinned through their
 * full text or field by field. The rest follows ids from one table to the next: from a summon to
 * the ability that calls it, from a curriculum to its basic abilities, and from an effect key to
 * an ability that uses it.
 */
#include "Quorvane.Content/CompanionContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using namespace Quorvane::Core::Literals;
using ContentTests::Contains;
using ContentTests::Ids;
using ContentTests::Keys;

// Pins both creatures and the contrast between them: the hound can never hold and so has zero
// training time and cost, while the boar has both.
TEST(CompanionContent, CreaturesAndTheirHolding) {
  const auto& creatures = CompanionContent::Creatures();
  EXPECT_EQ(Keys(creatures), (std::vector<std::string>{"hound", "war-boar"}));
  EXPECT_FALSE(creatures.Contains("bound-shade"));  // summons live in their own table
  // Lookup is by exact case, so the display name "Hound" does not find the row with the id
  // "hound".
  EXPECT_FALSE(creatures.Contains("Hound"));

  const CreatureDefinition& hound = *creatures.TryGet("hound");
  // The full text fixes each printed field in one comparison, including the order of the fields
  // and the way amounts are written.
  EXPECT_EQ(hound.ToString(),
            "CreatureDefinition { Id = hound, Name = Hound, Health = 70, Damage = 7, Range = 1, AttackSeconds = 1.6, "
            "FoodPerHour = 1, Price = 40, MaxStock = 3, CanHold = False, HoldingTrainingTicks = 0, "
            "HoldingTrainingGold = 0, Description = Fast offensive companion with limited durability; never holds "
            "the road in this slice. }");
  const CreatureDefinition& boar = *creatures.TryGet("war-boar");
  EXPECT_EQ(boar.Name, "War boar");
  EXPECT_EQ(boar.Health, 150);
  EXPECT_EQ(boar.AttackSeconds, 2.4);
  EXPECT_EQ(boar.FoodPerHour, 2_m);
  EXPECT_EQ(boar.Price, 70_m);
  EXPECT_EQ(boar.MaxStock, 2);
  // The war boar holds a cell after ten minutes of holding training for 15 gold.
  EXPECT_TRUE(boar.CanHold);
  // Ten minutes as 6000 ticks means ten ticks a second: 6000 / 10 = 600 seconds.
  EXPECT_EQ(boar.HoldingTrainingTicks, 6000);
  EXPECT_EQ(boar.HoldingTrainingGold, 15_m);
  EXPECT_EQ(boar.Description, "Durable close-contact companion; blocks only after ten minutes of holding training.");
}

// Ties the summon table to the ability table. Duration is stored in both, so changing it on one
// side alone breaks this test.
TEST(CompanionContent, SummonsAreCalledByConjurerAbilities) {
  const auto& summons = CompanionContent::Summons();
  EXPECT_EQ(Keys(summons), (std::vector<std::string>{"bound-shade", "bone-servant"}));
  const SummonDefinition& shade = *summons.TryGet("bound-shade");
  // At ten ticks a second, the 300 ticks of this summon are 30 seconds.
  EXPECT_EQ(shade.ToString(),
            "SummonDefinition { Id = bound-shade, AbilityId = call-shade, Name = Bound shade, Health = 40, "
            "Damage = 5, Range = 2, AttackSeconds = 1.5, DurationTicks = 300, CasterDeath = dissipates, "
            "Disclosure = Dissipates immediately if its conjurer falls. }");
  const SummonDefinition& servant = *summons.TryGet("bone-servant");
  EXPECT_EQ(servant.AbilityId, "bind-servant");
  EXPECT_EQ(servant.DurationTicks, 450);
  // The two summons differ in what happens when the caster falls, and each disclosure text has to
  // tell the same story as this value.
  EXPECT_EQ(servant.CasterDeath, "persists");
  EXPECT_EQ(servant.Disclosure, "Anchored: persists until its duration ends even if its conjurer falls.");
  for (const auto& [id, summon] : summons) {
    const AbilityDefinition* ability = AbilityContent::Abilities().TryGet(summon.AbilityId);
    // Ends the test on a dangling ability id, since the lines below read through the pointer.
    ASSERT_NE(ability, nullptr) << id;
    EXPECT_EQ(ability->JobId, "conjurer");
    EXPECT_EQ(ability->Effect, "summon");
    // A summon lasts as long as the ability that calls it says.
    EXPECT_EQ(ability->DurationTicks, summon.DurationTicks) << id;
  }
}

// The companion lists are also part of the general job, curriculum and ability tables, so each row
// is compared with its counterpart there.
TEST(CompanionContent, JobsCurriculaAndEffectKeysFitTheAbilityContent) {
  EXPECT_EQ(Ids(CompanionContent::Jobs()), (std::vector<std::string>{"handler", "conjurer"}));
  // Whole records are compared, so any differing field counts and not just a differing id.
  for (const auto& job : CompanionContent::Jobs()) EXPECT_EQ(job, *GameContent::Jobs().TryGet(job.Id));
  EXPECT_EQ(GameContent::Jobs().TryGet("conjurer")->ToString(),
            "JobDefinition { Id = conjurer, Name = Conjurer, Career = Military, Health = 75, Damage = 4, Range = 1, "
            "AttackSeconds = 2.5, FoodPerHour = 1, GoldPerHour = 2 }");

  const auto& curricula = CompanionContent::Curricula();
  // Guards the two fixed indexes below.
  ASSERT_EQ(curricula.size(), 2u);
  EXPECT_EQ(curricula[0].ToString(),
            "JobCurriculum { JobId = handler, Discipline = Beast bonding, Rank = 1, BasicActiveId = bond-command, "
            "BasicPassiveId = kennel-lore, RequiredExperience = 0 }");
  EXPECT_EQ(curricula[1].ToString(),
            "JobCurriculum { JobId = conjurer, Discipline = Conjuration, Rank = 1, BasicActiveId = call-shade, "
            "BasicPassiveId = steady-binding, RequiredExperience = 0 }");
  for (const auto& curriculum : curricula) {
    // Equality with the general table matters because other code can reach the same curriculum by
    // job id.
    EXPECT_EQ(curriculum, *AbilityContent::Curricula().TryGet(curriculum.JobId));
    const AbilityDefinition* active = AbilityContent::Abilities().TryGet(curriculum.BasicActiveId);
    const AbilityDefinition* passive = AbilityContent::Abilities().TryGet(curriculum.BasicPassiveId);
    // Both pointers are checked before use; a basic id with no ability behind it stops the test
    // here.
    ASSERT_NE(active, nullptr);
    ASSERT_NE(passive, nullptr);
    // Owner and kind are checked for both abilities, so a handler curriculum naming a conjurer
    // ability, or a passive in the active slot, fails.
    EXPECT_EQ(active->JobId, curriculum.JobId);
    EXPECT_EQ(active->Kind, "Active");
    EXPECT_EQ(passive->JobId, curriculum.JobId);
    EXPECT_EQ(passive->Kind, "Passive");
  }

  // Each effect key is what one of the two jobs' abilities does.
  const std::vector<AbilityDefinition> abilities = CompanionContent::Abilities();
  // Five abilities for each of two jobs, three active and two passive as for other jobs.
  EXPECT_EQ(abilities.size(), 10u);
  EXPECT_EQ(CompanionContent::EffectKeys(),
            (std::vector<std::string>{"command", "companion-guard", "summon", "companion-training", "companion-upkeep",
                                      "summon-duration"}));
  // Runs from key to ability: each key needs at least one ability with that effect. An ability
  // whose effect is not among the six keys would pass this loop.
  for (const auto& key : CompanionContent::EffectKeys()) {
    bool used = false;
    for (const auto& ability : abilities) used = used || ability.Effect == key;
    EXPECT_TRUE(used) << key;
  }
  // Keeps abilities of other jobs out of this list, which would otherwise slip through the count
  // of ten.
  for (const auto& ability : abilities) EXPECT_TRUE(ability.JobId == "handler" || ability.JobId == "conjurer");
  EXPECT_EQ(CompanionContent::Constant1(), 5_m);
}

}  // namespace
