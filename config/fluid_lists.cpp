#include "config/fluid_lists.h"

#include <array>

#include "automation/text.h"

namespace KVNFluidConfigDLL {

namespace {

// Chemical formulas; an isomer carries " #" and its number, a mixture "+" and a percentage. The
// air's name is spelt "AiR" on every list, as the instruments show it. Every name is a fluid the
// look-up database holds property records for, each over the part of the instrument's conditions
// where the fluid is gas: a vapour that condenses at room temperature and normal pressure has records
// only for a heated instrument, and conditions beyond a fluid's records are refused with the reason.
constexpr std::array<std::string_view, 99> kLarge = {
    "AiR",      "Ar",       "AsH3",     "B2H6",    "BCl3",      "BF3",      "C2Cl2F4 #2", "C2Cl3F3",
    "C2ClF5",   "C2F4",     "C2F6",     "C2H2",    "C2H2F2 #1", "C2H3Br",   "C2H3Cl",     "C2H3F",
    "C2H4",     "C2H4O #2", "C2H5Cl",   "C2H6",    "C2H6O #1",  "C2H7N #2", "C2H7N #3",   "C2N2",
    "C3F8",     "C3H4 #1",  "C3H4 #2",  "C3H6 #1", "C3H6 #2",   "C3H8",     "C3H9N #3",   "C4F8",
    "C4H10 #1", "C4H10 #2", "C4H6 #3",  "C4H6 #4", "C4H8 #1",   "C4H8 #2",  "C4H8 #3",    "C4H8 #4",
    "C4H8 #5",  "C5H12 #2", "C5H12 #3", "CBr2F2",  "CBrF3",     "CCl2F2",   "CCl3F",      "CClF3",
    "CF4",      "CH3Br",    "CH3Cl",    "CH3F",    "CH4",       "CH4S",     "CH5N",       "CHCl2F",
    "CHClF2",   "CHF3",     "Cl2",      "ClCN",    "ClF3",      "CO",       "CO2",        "COCl2",
    "COF2",     "COS",      "CS2",      "D2 #1",   "F2",        "GeH4",     "H2",         "H2S",
    "H2Se",     "HBr",      "HCl",      "HCN",     "He",        "HF",       "HI",         "Kr",
    "MoF6",     "N2",       "N2O",      "Ne",      "NF3",       "NH3",      "NO",         "O2",
    "OF2",      "PH3",      "SF4",      "SF6",     "Si2H6",     "SiH2Cl2",  "SiH4",       "SiHCl3",
    "SO2",      "WF6",      "Xe"};

constexpr std::array<std::string_view, 25> kMedium = {
    "AiR", "Ar", "C2F6", "C2H2", "C2H4", "C2H6", "C3H6 #2", "C3H8", "CH4", "Cl2", "CO",   "CO2", "H2",
    "H2S", "He", "Kr",   "N2",   "N2O",  "NF3",  "NH3",     "NO",   "O2",  "SF6", "SiH4", "Xe"};

constexpr std::array<std::string_view, 22> kCustomer = {
    "AiR",       "Ar",         "H2",         "He",        "N2",      "N2O", "O2",   "C2H6",
    "AsH3",      "SiH4",       "PH3",        "GeH4",      "HCl",     "NH3", "SbH3", "CF4",
    "H2+10%HCl", "H2+10%AsH3", "H2+20%AsH3", "H2+10%PH3", "C3H6 #1", "H2Se"};

constexpr std::array<std::string_view, 11> kBasic = {"AiR", "Ar", "C2H6", "CH4", "CO", "CO2",
                                                     "H2",  "He", "N2",   "N2O", "O2"};

constexpr std::string_view kListCustomer = "ZOQ";

}  // namespace

FluidList FluidListFor(std::int32_t lInstrProp, std::string_view sCustomer) {
  if ((lInstrProp & kTakesLargeFluidList) != 0) return kLarge;
  if ((lInstrProp & kConvertsInInstrument) != 0) return kMedium;
  if (automation::ToUpper(automation::Trim(sCustomer)) == kListCustomer) return kCustomer;
  return kBasic;
}

std::string FluidNameKey(std::string_view sName) { return automation::ToUpper(automation::Trim(sName)); }

bool SameFluidName(std::string_view sName, std::string_view sOther) {
  return FluidNameKey(sName) == FluidNameKey(sOther);
}

}  // namespace KVNFluidConfigDLL
