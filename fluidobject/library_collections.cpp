#include "fluidobject/library_collections.h"

#include "framework/never_destroyed.h"

namespace Oxal3 {
namespace {

template <typename Element>
void MakeIfMissing(std::shared_ptr<Collection<Element>>& collection, const char* sClassName,
                   MissingKeyRule rule, const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                   std::int32_t lParentID) {
  if (collection) return;
  if (oDebug) oDebug->SetParentClass(lParentID);
  collection = std::make_shared<Collection<Element>>(sClassName, rule);
  collection->ClassInitialize(oDebug);
}

}  // namespace

LibraryCollections& SharedCollections() {
  static framework::NeverDestroyed<LibraryCollections> collections;
  return *collections;
}

void MakeMissingCollections(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID) {
  LibraryCollections& shared = SharedCollections();
  MakeIfMissing(shared.FlowConversions, "FlowConversions", MissingKeyRule::kRaise, oDebug, lParentID);
  MakeIfMissing(shared.Fluids, "Fluids", MissingKeyRule::kRaise, oDebug, lParentID);
  MakeIfMissing(shared.Units, "Units", MissingKeyRule::kRaiseUnlessEmpty, oDebug, lParentID);
  MakeIfMissing(shared.Restrictions, "Restrictions", MissingKeyRule::kRaise, oDebug, lParentID);
  MakeIfMissing(shared.Sensors, "Sensors", MissingKeyRule::kReportThroughError, oDebug, lParentID);
  MakeIfMissing(shared.Orifices, "Orifices", MissingKeyRule::kRaise, oDebug, lParentID);
}

void ReleaseCollections() {
  LibraryCollections& shared = SharedCollections();
  shared.FlowConversions.reset();
  shared.Fluids.reset();
  shared.Units.reset();
  shared.Restrictions.reset();
  shared.Sensors.reset();
  shared.Orifices.reset();
}

}  // namespace Oxal3
