#include "platform/pelorix/pelorix_exports.h"

#include <dlfcn.h>

namespace pelorix {
namespace {

template <class Function>
bool Bind(void* handle, Function& function, const char* sName) {
  function = reinterpret_cast<Function>(dlsym(handle, sName));
  return function != nullptr;
}

}  // namespace

std::string BindExports(void* handle, Exports& bound) {
  struct Export {
    const char* sName;
    bool bBound;
  };
  const Export exports[] = {
      {"SetFluidDir", Bind(handle, bound.SetFluidDir, "SetFluidDir")},
      {"PelorixVersion", Bind(handle, bound.PelorixVersion, "PelorixVersion")},
      {"PelorixDatabaseVersion", Bind(handle, bound.PelorixDatabaseVersion, "PelorixDatabaseVersion")},
      {"GetNumberOfFluidNames", Bind(handle, bound.GetNumberOfFluidNames, "GetNumberOfFluidNames")},
      {"GetFluidNameStruct", Bind(handle, bound.GetFluidNameStruct, "GetFluidNameStruct")},
      {"CreateNewFluidHandle", Bind(handle, bound.CreateNewFluidHandle, "CreateNewFluidHandle")},
      {"CreateMixture", Bind(handle, bound.CreateMixture, "CreateMixture")},
      {"CreateMix", Bind(handle, bound.CreateMix, "CreateMix")},
      {"DisposeFluidHandle", Bind(handle, bound.DisposeFluidHandle, "DisposeFluidHandle")},
      {"GetNrOfFluidHandles", Bind(handle, bound.GetNrOfFluidHandles, "GetNrOfFluidHandles")},
      {"GetMaxFluidHandles", Bind(handle, bound.GetMaxFluidHandles, "GetMaxFluidHandles")},
      {"Calculate", Bind(handle, bound.Calculate, "Calculate")},
      {"GetFluidPhase", Bind(handle, bound.GetFluidPhase, "GetFluidPhase")},
      {"GetFLEString", Bind(handle, bound.GetFLEString, "GetFLEString")},
      {"GetIntrinsicProperties", Bind(handle, bound.GetIntrinsicProperties, "GetIntrinsicProperties")},
      {"CreateMixtureInfo", Bind(handle, bound.CreateMixtureInfo, "CreateMixtureInfo")},
      {"CreateMixInfo", Bind(handle, bound.CreateMixInfo, "CreateMixInfo")},
  };
  for (const auto& entry : exports) {
    if (!entry.bBound) return entry.sName;
  }
  return {};
}

}  // namespace pelorix
