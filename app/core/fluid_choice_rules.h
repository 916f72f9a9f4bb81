#pragma once
// How the fluidset editor's fluid list follows a fluid name that the custom fluid dialog or the
// mixture editor stored in the scratch fluidset: the list's own spelling of a listed fluid wins,
// and a name the list lacks becomes the one added entry, after any older added entry is removed.

#include <string>
#include <vector>

namespace Mervane {

// The editor's fluid list: its entries, the selected entry and the added entry (-1 for none), and
// the editor's working fluid name.
struct FluidListState {
  std::vector<std::string> asEntries;
  int iFluidIndex = -1;
  int iAddedFluidIndex = -1;
  std::string sFluid;
};

// True when the two names differ trimmed and without regard to letter case.
bool FluidNameChanged(const std::string& sEditorFluid, const std::string& sScratchFluid);

// The list after the scratch fluidset's name sScratchFluid was accepted; sScratchFluid takes the
// list's spelling when the list holds the name.
FluidListState FollowAcceptedFluid(FluidListState state, std::string& sScratchFluid);

}  // namespace Mervane
