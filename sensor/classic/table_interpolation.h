#pragma once
// The classic look-ups in the temperature/resistance tables: a value equal to a table point gives
// its partner exactly, a value inside the table is interpolated between its neighbours, one
// outside it extended from the two outermost points. Every failure (a table of fewer than two
// points, two equal neighbours) gives -1.

#include <vector>

namespace KVNSensor {

double Interpolate(double dX, const std::vector<double>& adX, const std::vector<double>& adY);
// The X values next below and next above x; -1 for a side that has none.
void SearchNearestPoints(double dX, const std::vector<double>& adX, double& dLow, double& dHigh);
double Extrapolate(double dX, const std::vector<double>& adX, const std::vector<double>& adY);
// The temperature of a heater resistance.
double LookUpHeaterTemperature(double dR, const std::vector<double>& adTemp,
                               const std::vector<double>& adRheater);

}  // namespace KVNSensor
