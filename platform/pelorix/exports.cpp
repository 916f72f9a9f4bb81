// The C exports: each checks its pointers, hands the call to the library and its results back.
// Nothing is thrown across them; a failure inside becomes an error code.
#include <cmath>
#include <exception>
#include <string>

#include "platform/pelorix/library.h"
#include "platform/pelorix/pelorix.h"
#include "platform/pelorix/records.h"

using pelorix::Library;

namespace {

// The test settings are read when the library is loaded, not at its first call.
const bool kLoaded = (Library::Instance(), true);

template <class Operation>
int32_t Guarded(Operation operation) noexcept {
  try {
    return operation();
  } catch (...) {
    return PELORIX_ERROR_INTERNAL;
  }
}

template <class Record>
int32_t MixtureInfo(char* text, const Record* mixture) {
  return Guarded([&] {
    if (text == nullptr || mixture == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    std::string info;
    const int32_t status = Library::Instance().MixtureInfo(pelorix::ReadMixture(*mixture), info);
    if (status == 0) pelorix::CopyTerminated(info, text, PELORIX_MIX_INFO_CAPACITY);
    return status;
  });
}

template <class Record>
int32_t CreateFromRecord(const Record* mixture) {
  return Guarded([&] {
    if (mixture == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    return Library::Instance().CreateMixture(pelorix::ReadMixture(*mixture));
  });
}

}  // namespace

extern "C" {

int32_t SetFluidDir(const char* folder) {
  return Guarded([&] {
    if (folder == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    return Library::Instance().SetFluidFolder(folder);
  });
}

int32_t PelorixVersion(char* version) {
  return Guarded([&] {
    if (version == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    pelorix::CopyNulPadded(Library::Instance().Version(), version, PELORIX_VERSION_CAPACITY);
    return 0;
  });
}

int32_t PelorixDatabaseVersion(char* version) {
  return Guarded([&] {
    if (version == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    pelorix::CopyNulPadded(Library::Instance().DatabaseVersion(), version, PELORIX_VERSION_CAPACITY);
    return 0;
  });
}

int32_t GetNumberOfFluidNames(void) {
  return Guarded([&] { return Library::Instance().NameCount(); });
}

int32_t GetFluidNameStruct(PelorixFluidName* entry, int32_t index) {
  return Guarded([&] {
    if (entry == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    pelorix::NameTableEntry found;
    const int32_t status = Library::Instance().NameEntry(index, found);
    if (status == 0) pelorix::FillNameEntry(*entry, found);
    return status;
  });
}

int32_t CreateNewFluidHandle(const char* name) {
  return Guarded([&] {
    if (name == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    return Library::Instance().CreateFluid(name);
  });
}

int32_t CreateMixture(const PelorixMixture* mixture) { return CreateFromRecord(mixture); }

int32_t CreateMix(const PelorixMix* mixture) { return CreateFromRecord(mixture); }

int32_t DisposeFluidHandle(int32_t* handle) {
  return Guarded([&] {
    if (handle == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    const int32_t status = Library::Instance().Dispose(*handle);
    if (status == 0) *handle = -1;
    return status;
  });
}

int32_t GetNrOfFluidHandles(void) {
  return Guarded([&] { return Library::Instance().HandleCount(); });
}

int32_t GetMaxFluidHandles(void) {
  return Guarded([&] { return Library::Instance().HandleCapacity(); });
}

int32_t Calculate(int32_t handle, int32_t property, double temperatureK, double pressureBar, double* value) {
  return Guarded([&] {
    if (value == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    const auto fluid = Library::Instance().FluidOf(handle);
    if (!fluid) return PELORIX_ERROR_INVALID_HANDLE;
    return fluid->Calculate(property, temperatureK, pressureBar, *value);
  });
}

int32_t GetFluidPhase(int32_t handle, double temperatureK, double pressureBar) {
  return Guarded([&] {
    const auto fluid = Library::Instance().FluidOf(handle);
    if (!fluid) return -1;
    const int32_t phase = fluid->Phase(temperatureK, pressureBar);
    return phase < 0 ? -1 : phase;
  });
}

int32_t GetFLEString(int32_t handle, int32_t code, char* text) {
  return Guarded([&] {
    if (text == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    pelorix::CopyTerminated(Library::Instance().ErrorText(handle, code), text, PELORIX_ERROR_TEXT_CAPACITY);
    return 0;
  });
}

int32_t GetIntrinsicProperties(int32_t handle, PelorixIntrinsic* record) {
  return Guarded([&] {
    if (record == nullptr) return PELORIX_ERROR_INVALID_ARGUMENT;
    const auto fluid = Library::Instance().FluidOf(handle);
    if (!fluid) return PELORIX_ERROR_INVALID_HANDLE;
    fluid->FillIntrinsic(*record);
    return 0;
  });
}

int32_t CreateMixtureInfo(char* text, const PelorixMixture* mixture) { return MixtureInfo(text, mixture); }

int32_t CreateMixInfo(char* text, const PelorixMix* mixture) { return MixtureInfo(text, mixture); }

}  // extern "C"
