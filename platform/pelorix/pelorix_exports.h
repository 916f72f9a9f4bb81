#pragma once
// The exports of libpelorix.so as function pointers, for a caller that loads the library at run
// time: one list, bound by name from the loader's handle.

#include <string>

#include "platform/pelorix/pelorix.h"

namespace pelorix {

struct Exports {
  decltype(&::SetFluidDir) SetFluidDir = nullptr;
  decltype(&::PelorixVersion) PelorixVersion = nullptr;
  decltype(&::PelorixDatabaseVersion) PelorixDatabaseVersion = nullptr;
  decltype(&::GetNumberOfFluidNames) GetNumberOfFluidNames = nullptr;
  decltype(&::GetFluidNameStruct) GetFluidNameStruct = nullptr;
  decltype(&::CreateNewFluidHandle) CreateNewFluidHandle = nullptr;
  decltype(&::CreateMixture) CreateMixture = nullptr;
  decltype(&::CreateMix) CreateMix = nullptr;
  decltype(&::DisposeFluidHandle) DisposeFluidHandle = nullptr;
  decltype(&::GetNrOfFluidHandles) GetNrOfFluidHandles = nullptr;
  decltype(&::GetMaxFluidHandles) GetMaxFluidHandles = nullptr;
  decltype(&::Calculate) Calculate = nullptr;
  decltype(&::GetFluidPhase) GetFluidPhase = nullptr;
  decltype(&::GetFLEString) GetFLEString = nullptr;
  decltype(&::GetIntrinsicProperties) GetIntrinsicProperties = nullptr;
  decltype(&::CreateMixtureInfo) CreateMixtureInfo = nullptr;
  decltype(&::CreateMixInfo) CreateMixInfo = nullptr;
};

// Binds every export of `bound` from a handle dlopen gave; the name of the first that is missing, else "".
std::string BindExports(void* handle, Exports& bound);

}  // namespace pelorix
