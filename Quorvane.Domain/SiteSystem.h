#pragma once
// SiteSystem: which facility stands on which plot, how many of a facility work,
// what a plot holds and which damaged sites can be repaired. Stateless; facility
// ids, plots and zones are compared exactly.
#include <cstdint>
#include <iterator>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/FacilitySite.h"

namespace Quorvane::Domain {

class CompanyState;

// The damaged sites of a company that lie at or behind its front zone, in list
// order. Nothing is computed until it is enumerated, and each enumeration reads
// the state afresh (the front zone is taken when begin() is called). The state
// must outlive the sequence.
class RepairableSites {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Core::Ref<FacilitySite>;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    Iterator() = default;
    reference operator*() const { return sites_[index_]; }
    pointer operator->() const { return &sites_[index_]; }
    Iterator& operator++() {
      ++index_;
      SkipToMatch();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

   private:
    friend class RepairableSites;
    Iterator(Core::List<Core::Ref<FacilitySite>> sites, std::int32_t frontZone, std::size_t index)
        : sites_(std::move(sites)), frontZone_(frontZone), index_(index) {
      SkipToMatch();
    }
    void SkipToMatch() {
      while (index_ < sites_.Count()) {
        const auto& site = sites_[index_];
        if (site && site->Damaged && site->Zone <= frontZone_) return;
        ++index_;
      }
    }
    Core::List<Core::Ref<FacilitySite>> sites_;
    std::int32_t frontZone_ = 0;
    std::size_t index_ = 0;
  };

  explicit RepairableSites(const CompanyState& state) : state_(&state) {}
  Iterator begin() const;
  Iterator end() const;

 private:
  const CompanyState* state_;
};

class SiteSystem {
 public:
  SiteSystem() = delete;

  // True for "food-plot", "timber-worksite" and "iron-worksite", the facilities
  // that may be built more than once.
  static bool Stackable(const std::string& facilityId);
  // A site of the facility stands in the zone, or a construction project builds it there.
  static bool InZone(const CompanyState& state, const std::string& facilityId, std::int32_t zone);
  // An undamaged site of the facility stands in the zone.
  static bool Operational(const CompanyState& state, const std::string& facilityId, std::int32_t zone);
  // Undamaged sites of the facility over all zones; a company without sites
  // counts 1 when its legacy Facilities list names the facility.
  static std::int32_t Count(const CompanyState& state, const std::string& facilityId);
  // The first site in list order on that plot, or null.
  static Core::Ref<FacilitySite> At(const CompanyState& state, std::int32_t zone, std::int32_t plot);
  // A site or a construction project occupies the plot.
  static bool Taken(const CompanyState& state, std::int32_t zone, std::int32_t plot);
  // The damaged sites in zones up to the front zone, lazily, in list order.
  static RepairableSites Repairable(const CompanyState& state);
  // The facility's display name, or the id itself for an unknown facility.
  static std::string Name(const std::string& facilityId);
};

}  // namespace Quorvane::Domain
