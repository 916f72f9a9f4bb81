// The data files are read strictly: a fault names the file, the place and what is wrong, and the
// data read before stays in use.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/pelorix/fluid_catalogue.h"
#include "platform/pelorix/gerg2008_data.h"

namespace {

const std::string kReferences = R"("references": {"book": "a book"})";
const std::string kPure = R"({"name": "X1", "cas": "1-1-1", "longNames": ["Example"],
  "molarMassGMol": {"value": 28.0, "source": "book"}, "criticalTemperatureK": {"value": 126.2, "source": "book"},
  "criticalPressureBar": {"value": 34.0, "source": "book"}, "criticalVolumeCm3Mol": {"value": 90.0, "source": "book"},
  "acentricFactor": {"value": 0.04, "source": "book"}, "normalBoilingPointK": {"value": 77.0, "source": "book"},
  "dipoleMomentDebye": {"value": 0.0, "source": "book"},
  "idealGasCp": {"form": "polynomial", "coefficients": [3.5], "unit": "R", "rangeK": [50, 1000], "source": "book"}})";

std::string File(const std::string& fluids) {
  return R"({"version": "T1", "pressureRangeBar": [1e-6, 400], )" + kReferences + R"(, "fluids": [)" +
         fluids + "]}";
}

std::string ErrorOf(const std::string& text) {
  try {
    pelorix::FluidCatalogue::Parse(text, "data.json");
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(PelorixDataFile, ReadsPureFluidsAndBuiltInMixtures) {
  const auto catalogue =
      pelorix::FluidCatalogue::Parse(File(kPure + R"(, {"name": "X2", "longNames": ["Mix"], "source": "book",
                         "components": [{"name": "X1", "moleFraction": 1.0}]})"),
                                     "data.json");
  ASSERT_EQ(catalogue.Fluids().size(), 2u);
  EXPECT_EQ(catalogue.Pures().size(), 1u);
  EXPECT_DOUBLE_EQ(catalogue.Pures()[0].criticalPressurePa, 34e5);
  EXPECT_DOUBLE_EQ(catalogue.Pures()[0].idealGasCp->ValueAt(300.0), 3.5 * 8.314462618);
  EXPECT_EQ(catalogue.Find("x1"), &catalogue.Fluids()[0]);
  EXPECT_EQ(catalogue.Find("X3"), nullptr);
  ASSERT_EQ(catalogue.NameTable().size(), 2u);
  EXPECT_EQ(catalogue.NameTable()[1].longName, "Mix");
}

TEST(PelorixDataFile, FaultsNameTheirPlace) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{", "data.json: the fluid data file is not valid JSON"},
      {File(kPure + "," + kPure), "data.json: fluid 'X1': listed twice"},
      {File(R"({"name": "X1"})"), "data.json: fluid 'X1': 'cas' is missing"},
      {File(std::string(kPure).replace(kPure.find("\"book\""), 6, "\"other\"")),
       "data.json: fluid 'X1'.molarMassGMol: source 'other' is not among the references"},
      {File(std::string(kPure).replace(kPure.find("polynomial"), 10, "spline")),
       "data.json: fluid 'X1'.idealGasCp: unknown correlation form 'spline'"},
      {File(std::string(kPure).replace(kPure.find("\"R\""), 3, "\"furlong\"")),
       "data.json: fluid 'X1'.idealGasCp: unit 'furlong' is not known"},
      {File(std::string(kPure).replace(kPure.find("[50, 1000]"), 10, "[1000, 50]")),
       "data.json: fluid 'X1'.idealGasCp: correlation range is empty"},
      {File(R"({"name": "X2", "source": "book", "components": [{"name": "X9", "moleFraction": 1.0}]})"),
       "data.json: fluid 'X2': component 'X9' is not a pure fluid of the file"},
      {File(kPure +
            R"(, {"name": "X2", "source": "book", "components": [{"name": "X1", "moleFraction": 0.5}]})"),
       "data.json: fluid 'X2': the mole fractions do not sum to 1"},
      {File(R"({"name": "A-name-of-16-char"})"),
       "data.json: fluid 'A-name-of-16-char': the name must have 1 to 15 characters"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error);
}

TEST(PelorixDataFile, GergDataFaultsNameTheirPlace) {
  auto error = [](const std::string& text) -> std::string {
    try {
      pelorix::Gerg2008Data::Parse(text, "gerg.json");
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(error("[]"), "gerg.json: file: the number 'gasConstant' is missing");
  EXPECT_EQ(error(R"({"gasConstant": 8.3, "idealGasConstant": 8.3, "departures": {"d": [[1, 2]]}})"),
            "gerg.json: departure 'd': 7 numbers expected");
  EXPECT_EQ(error(R"({"gasConstant": 8.3, "idealGasConstant": 8.3, "departures": {}, "components": [],
                      "binaries": [{"pair": ["a", "b"]}]})"),
            "gerg.json: binary a-b: not two components of the file");
}

}  // namespace
