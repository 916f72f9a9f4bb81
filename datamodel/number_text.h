#pragma once
#include <string>
namespace KVNDataClassic {
std::string NumberText(double value);
}
