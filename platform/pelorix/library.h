#pragma once
// The library-wide state behind the exports: the fluid data, the handles, the models built so far
// and the test settings read at load. Every member is safe to call from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/pelorix/fluid.h"
#include "platform/pelorix/fluid_catalogue.h"
#include "platform/pelorix/gerg2008_data.h"
#include "platform/pelorix/handle_table.h"
#include "platform/pelorix/records.h"
#include "platform/pelorix/test_hooks.h"

namespace pelorix {

class Library {
 public:
  static constexpr int32_t kHandleCapacity = 1000;

  explicit Library(TestHooks hooks);
  // The one library of the process, made when the library is loaded.
  static Library& Instance();

  // Reads the data files in `folder`, the fluids' and GERG-2008's: 0, or PELORIX_ERROR_DATA_FILE
  // (the data read before stays).
  int32_t SetFluidFolder(const std::string& folder);
  const std::string& Version() const { return hooks_.version; }
  std::string DatabaseVersion() const;
  int32_t NameCount() const;
  // 0 and the entry, or PELORIX_ERROR_NAME_INDEX.
  int32_t NameEntry(int32_t index, NameTableEntry& entry) const;

  // A handle, or a negative error code.
  int32_t CreateFluid(std::string_view name);
  int32_t CreateMixture(const MixtureSpec& mixture);
  // 0, or PELORIX_ERROR_INVALID_HANDLE.
  int32_t Dispose(int32_t handle);
  int32_t HandleCount() const;
  int32_t HandleCapacity() const;
  // The fluid of a live handle, or nullptr.
  std::shared_ptr<const Fluid> FluidOf(int32_t handle) const;

  std::string ErrorText(int32_t handle, int32_t code) const;
  // 0 and the mixture text, or a negative error code.
  int32_t MixtureInfo(const MixtureSpec& mixture, std::string& text) const;

 private:
  // The composition of a checked mixture record, in mole fractions of pure fluids.
  int32_t Compose(const MixtureSpec& mixture, std::vector<ComponentShare>& composition);
  std::shared_ptr<const Fluid> ModelOf(const std::vector<ComponentShare>& composition);
  int32_t AddHandle(std::shared_ptr<const Fluid> fluid);

  mutable std::mutex mutex_;
  TestHooks hooks_;
  HandleTable handles_;
  std::shared_ptr<const FluidCatalogue> catalogue_;
  std::shared_ptr<const Gerg2008Data> gerg_;
  std::string dataError_;
  // Models of pure fluids, by their index in the catalogue, shared by every handle of that fluid.
  std::map<std::size_t, std::shared_ptr<const Fluid>> pureModels_;
};

}  // namespace pelorix
