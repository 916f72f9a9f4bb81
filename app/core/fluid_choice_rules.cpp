/*
 * Compares fluid names by a trimmed upper-case key and rebuilds the list around an accepted name.
 * The older added entry goes before the search, so a name that only it held is added afresh at the
 * end, and an index found stays valid.
 */
#include "app/core/fluid_choice_rules.h"

#include "automation/text.h"

namespace Mervane {
namespace {

std::string Key(const std::string& sName) { return automation::ToUpper(automation::Trim(sName)); }

}  // namespace

bool FluidNameChanged(const std::string& sEditorFluid, const std::string& sScratchFluid) {
  return Key(sEditorFluid) != Key(sScratchFluid);
}

FluidListState FollowAcceptedFluid(FluidListState state, std::string& sScratchFluid) {
  state.sFluid = sScratchFluid;
  if (state.iAddedFluidIndex >= 0 && state.iAddedFluidIndex < static_cast<int>(state.asEntries.size())) {
    state.asEntries.erase(state.asEntries.begin() + state.iAddedFluidIndex);
  }
  state.iAddedFluidIndex = -1;
  state.iFluidIndex = -1;
  int iFound = -1;
  // Taken once, since the loop rewrites state.sFluid. There is no break, so of several entries
  // with the same key the last is selected.
  const std::string sWanted = Key(state.sFluid);
  for (int i = 0; i < static_cast<int>(state.asEntries.size()); ++i) {
    if (Key(state.asEntries[static_cast<std::size_t>(i)]) != sWanted) continue;
    iFound = i;
    sScratchFluid = state.asEntries[static_cast<std::size_t>(i)];
    state.sFluid = sScratchFluid;
  }
  if (iFound >= 0) {
    state.iFluidIndex = iFound;
  } else {
    state.asEntries.push_back(state.sFluid);
    state.iAddedFluidIndex = static_cast<int>(state.asEntries.size()) - 1;
    state.iFluidIndex = state.iAddedFluidIndex;
  }
  return state;
}

}  // namespace Mervane
