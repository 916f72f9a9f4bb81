#include "platform/pelorix/library.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/pelorix/error_text.h"

namespace pelorix {
Library::Library(TestHooks hooks) : hooks_(std::move(hooks)), handles_(hooks_.firstHandle, kHandleCapacity) {}

Library& Library::Instance() {
  static Library library(TestHooks::FromEnvironment());
  return library;
}

int32_t Library::SetFluidFolder(const std::string& folder) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  try {
    auto catalogue =
        std::make_shared<const FluidCatalogue>(FluidCatalogue::Load(path + FluidCatalogue::kFileName));
    auto gerg = std::make_shared<const Gerg2008Data>(Gerg2008Data::Load(path + Gerg2008Data::kFileName));
    const std::lock_guard lock(mutex_);
    catalogue_ = std::move(catalogue);
    gerg_ = std::move(gerg);
    pureModels_.clear();
    dataError_.clear();
    return 0;
  } catch (const std::exception& error) {
    const std::lock_guard lock(mutex_);
    dataError_ = error.what();
    return PELORIX_ERROR_DATA_FILE;
  }
}

std::string Library::DatabaseVersion() const {
  const std::lock_guard lock(mutex_);
  return catalogue_ ? catalogue_->Version() : "";
}

int32_t Library::NameCount() const {
  const std::lock_guard lock(mutex_);
  return catalogue_ ? static_cast<int32_t>(catalogue_->NameTable().size()) : 0;
}

int32_t Library::NameEntry(int32_t index, NameTableEntry& entry) const {
  const std::lock_guard lock(mutex_);
  if (!catalogue_ || index < 0 || index >= static_cast<int32_t>(catalogue_->NameTable().size())) {
    return PELORIX_ERROR_NAME_INDEX;
  }
  entry = catalogue_->NameTable()[static_cast<std::size_t>(index)];
  return 0;
}

std::shared_ptr<const Fluid> Library::ModelOf(const std::vector<ComponentShare>& composition) {
  auto pureModel = [&](std::size_t pure) {
    auto& model = pureModels_[pure];
    if (!model)
      model = std::make_shared<const Fluid>(catalogue_, std::vector<ComponentShare>{{pure, 1.0}},
                                            std::vector<std::shared_ptr<const Fluid>>{}, gerg_);
    return model;
  };
  if (composition.size() == 1) return pureModel(composition.front().pure);
  std::vector<std::shared_ptr<const Fluid>> parts;
  parts.reserve(composition.size());
  for (const auto& share : composition) parts.push_back(pureModel(share.pure));
  return std::make_shared<const Fluid>(catalogue_, composition, std::move(parts), gerg_);
}

int32_t Library::AddHandle(std::shared_ptr<const Fluid> fluid) { return handles_.Add(std::move(fluid)); }

int32_t Library::CreateFluid(std::string_view name) {
  const std::lock_guard lock(mutex_);
  if (hooks_.creationFailure != 0) return hooks_.creationFailure;
  if (!catalogue_) return PELORIX_ERROR_NO_FLUID_DATA;
  const NamedFluid* fluid = catalogue_->Find(name);
  if (fluid == nullptr) return PELORIX_ERROR_UNKNOWN_FLUID;
  return AddHandle(ModelOf(fluid->composition));
}

int32_t Library::Compose(const MixtureSpec& mixture, std::vector<ComponentShare>& composition) {
  if (mixture.count < 1 || mixture.count > PELORIX_MAX_COMPONENTS) return PELORIX_ERROR_MIXTURE_COUNT;
  if (mixture.mode != PELORIX_MIX_VOLUME && mixture.mode != PELORIX_MIX_MASS &&
      mixture.mode != PELORIX_MIX_MOLE) {
    return PELORIX_ERROR_MIXTURE_MODE;
  }
  double sum = 0.0;
  std::vector<const NamedFluid*> fluids;
  for (const auto& [name, fraction] : mixture.items) {
    if (!std::isfinite(fraction) || fraction < 0.0) return PELORIX_ERROR_MIXTURE_FRACTION;
    const NamedFluid* fluid = catalogue_->Find(name);
    if (fluid == nullptr) return PELORIX_ERROR_MIXTURE_COMPONENT;
    fluids.push_back(fluid);
    sum += fraction;
  }
  if (!(sum > 0.0) || !std::isfinite(sum)) return PELORIX_ERROR_MIXTURE_SUM;

  // Amounts of substance per component: mole fractions as they are, mass fractions over the
  // molar mass, volume fractions times the molar density of the pure component at the record's
  // temperature and pressure, in the phase it has there. Fractions that do not sum to 1 count in
  // proportion to their sum, as the shares the caller meant: the amounts are normalised below.
  std::vector<double> amounts;
  for (std::size_t i = 0; i < fluids.size(); ++i) {
    const double fraction = mixture.items[i].second;
    if (mixture.mode == PELORIX_MIX_MOLE || fraction == 0.0) {
      amounts.push_back(fraction);
      continue;
    }
    const auto model = ModelOf(fluids[i]->composition);
    double molarMass = 0.0;
    model->Calculate(PELORIX_MOLAR_MASS, 300.0, 1.0, molarMass);
    if (mixture.mode == PELORIX_MIX_MASS) {
      amounts.push_back(fraction / molarMass);
      continue;
    }
    const int32_t phase = model->Phase(mixture.temperatureK, mixture.pressureBar);
    if (phase < 0 || phase == PELORIX_PHASE_OUTSIDE_RANGE) return PELORIX_ERROR_MIXTURE_CONDITIONS;
    const bool liquid = phase == PELORIX_PHASE_LIQUID || phase == PELORIX_PHASE_SUPERCRITICAL_LIQUID;
    double density = 0.0;
    const int32_t status = model->Calculate(liquid ? PELORIX_DENSITY_LIQUID : PELORIX_DENSITY_GAS,
                                            mixture.temperatureK, mixture.pressureBar, density);
    if (status != 0) return status;
    amounts.push_back(fraction * density / molarMass);
  }
  double total = 0.0;
  for (double amount : amounts) total += amount;
  composition.clear();
  for (std::size_t i = 0; i < fluids.size(); ++i) {
    if (amounts[i] == 0.0) continue;
    for (const auto& share : fluids[i]->composition) {
      const double fraction = amounts[i] / total * share.moleFraction;
      auto same = std::find_if(composition.begin(), composition.end(),
                               [&](const ComponentShare& c) { return c.pure == share.pure; });
      if (same != composition.end()) {
        same->moleFraction += fraction;
      } else {
        composition.push_back({share.pure, fraction});
      }
    }
  }
  return 0;
}

int32_t Library::CreateMixture(const MixtureSpec& mixture) {
  const std::lock_guard lock(mutex_);
  if (hooks_.creationFailure != 0) return hooks_.creationFailure;
  if (!catalogue_) return PELORIX_ERROR_NO_FLUID_DATA;
  std::vector<ComponentShare> composition;
  if (const int32_t status = Compose(mixture, composition); status != 0) return status;
  return AddHandle(ModelOf(composition));
}

int32_t Library::Dispose(int32_t handle) {
  std::shared_ptr<const Fluid> released;  // ends after the lock, outside it
  const std::lock_guard lock(mutex_);
  released = handles_.Find(handle);
  return handles_.Remove(handle) ? 0 : PELORIX_ERROR_INVALID_HANDLE;
}

int32_t Library::HandleCount() const {
  const std::lock_guard lock(mutex_);
  return handles_.Count();
}

int32_t Library::HandleCapacity() const {
  const std::lock_guard lock(mutex_);
  return handles_.Capacity();
}

std::shared_ptr<const Fluid> Library::FluidOf(int32_t handle) const {
  const std::lock_guard lock(mutex_);
  return handles_.Find(handle);
}

std::string Library::ErrorText(int32_t handle, int32_t code) const {
  const std::lock_guard lock(mutex_);
  const auto fluid = handles_.Find(handle);
  const double low = catalogue_ ? catalogue_->LowestPressurePa() / 1e5 : 0.0;
  const double high = catalogue_ ? catalogue_->HighestPressurePa() / 1e5 : 0.0;
  return pelorix::ErrorText(code, fluid.get(), low, high, dataError_);
}

int32_t Library::MixtureInfo(const MixtureSpec& mixture, std::string& text) const {
  if (mixture.count < 1 || mixture.count > PELORIX_MAX_COMPONENTS) return PELORIX_ERROR_MIXTURE_COUNT;
  if (mixture.mode != PELORIX_MIX_VOLUME && mixture.mode != PELORIX_MIX_MASS &&
      mixture.mode != PELORIX_MIX_MOLE) {
    return PELORIX_ERROR_MIXTURE_MODE;
  }
  for (const auto& item : mixture.items) {
    if (!std::isfinite(item.second)) return PELORIX_ERROR_MIXTURE_FRACTION;
  }
  if (mixture.mode == PELORIX_MIX_VOLUME &&
      !(std::isfinite(mixture.temperatureK) && std::isfinite(mixture.pressureBar))) {
    return PELORIX_ERROR_MIXTURE_CONDITIONS;
  }
  text = MixtureText(mixture);
  return 0;
}

}  // namespace pelorix
