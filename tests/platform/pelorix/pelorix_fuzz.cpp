// Fuzzes what the library reads from its callers and its data folder: fluid names, both mixture
// records, property codes with their conditions, error codes, and the data file's text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pelorix/fluid_catalogue.h"
#include "platform/pelorix/library.h"
#include "platform/pelorix/records.h"

namespace {

pelorix::Library& TheLibrary() {
  static pelorix::Library library{pelorix::TestHooks{}};
  static const bool loaded = library.SetFluidFolder(PELORIX_DATA_DIR) == 0;
  if (!loaded) __builtin_trap();
  return library;
}

template <class Record>
Record RecordFrom(const uint8_t* data, std::size_t size) {
  Record record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, data, std::min(size, sizeof record));
  return record;
}

// Asks a few properties of a handle at conditions taken from the input, then frees it.
void Exercise(pelorix::Library& library, int32_t handle, const uint8_t* data, std::size_t size) {
  if (handle < 0) {
    library.ErrorText(handle, handle);
    return;
  }
  double conditions[2] = {300.0, 1.0};
  std::memcpy(conditions, data, std::min(size, sizeof conditions));
  if (const auto fluid = library.FluidOf(handle)) {
    for (int32_t property : {3, 5, 6, 7, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26}) {
      double value = 0.0;
      fluid->Calculate(property, conditions[0], conditions[1], value);
    }
    fluid->Phase(conditions[0], conditions[1]);
    PelorixIntrinsic record;
    fluid->FillIntrinsic(record);
  }
  library.Dispose(handle);
}

// A mixture record from the input: its text, and the mixture it makes.
template <class Record>
void FromRecord(pelorix::Library& library, const uint8_t* data, std::size_t size) {
  const auto record = RecordFrom<Record>(data, size);
  const auto mixture = pelorix::ReadMixture(record);
  std::string text;
  library.MixtureInfo(mixture, text);
  const std::size_t used = std::min(size, sizeof record);
  Exercise(library, library.CreateMixture(mixture), data + used, size - used);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  pelorix::Library& library = TheLibrary();
  const uint8_t operation = data[0] % 5;
  ++data;
  --size;
  switch (operation) {
    case 0: {
      const std::string name(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 20));
      const std::size_t used = std::min<std::size_t>(size, 20);
      Exercise(library, library.CreateFluid(name.c_str()), data + used, size - used);
      break;
    }
    case 1:
      FromRecord<PelorixMixture>(library, data, size);
      break;
    case 2:
      FromRecord<PelorixMix>(library, data, size);
      break;
    case 3: {
      try {
        pelorix::FluidCatalogue::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
      } catch (const std::runtime_error&) {
      }
      break;
    }
    default: {
      int32_t codes[2] = {0, 0};
      std::memcpy(codes, data, std::min(size, sizeof codes));
      library.ErrorText(codes[0], codes[1]);
      break;
    }
  }
  return 0;
}
