#pragma once
// The customer order of the data set.

#include <string>

namespace KVNDataClassic {

class OrderDetails {
 public:
  void Clear() { *this = OrderDetails(); }

  std::string sCustomerCity;
  std::string sCustomerCountry;
  std::string sCustomerPostalCode;
  std::string sCustomerAddress;
  std::string sCustomerName;
  std::string sOrderReference;
};

}  // namespace KVNDataClassic
