// The network configuration and the pending counts: small shared tables of the driver.
#include "bus/driver/network_configuration.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "bus/driver/pending_counts.h"

namespace talnet32 {
namespace {

using ConfigurationBytes = NetworkConfiguration::Bytes;

TEST(NetworkConfiguration, StartsWithTheDefaultAddressesAndDevice) {
  NetworkConfiguration configuration;
  EXPECT_EQ(NetworkConfiguration::ToArgumentOrder(configuration.bytes()),
            (ConfigurationBytes{0, 127, 1, 125, 3, 5, 6}));
  EXPECT_EQ(configuration.deviceName(), "TalnetDev1");
}

TEST(NetworkConfiguration, CardSettingsTradePlacesAtTheClientBoundary) {
  NetworkConfiguration configuration;
  configuration.Configure(NetworkConfiguration::FromArgumentOrder({10, 127, 11, 125, 3, 9, 8}), "TalnetDev2");
  EXPECT_EQ(configuration.Byte(NetworkConfiguration::kCardSetting5), 8);
  EXPECT_EQ(configuration.Byte(NetworkConfiguration::kCardSetting6), 9);
  EXPECT_EQ(configuration.Byte(NetworkConfiguration::kOwnNode), 10);
  EXPECT_EQ(configuration.deviceName(), "TalnetDev2");

  configuration.Configure(configuration.bytes(), std::string(30, 'd'));
  EXPECT_EQ(configuration.deviceName(), std::string(24, 'd'));
}

TEST(PendingCounts, CountsPerOwnerAndNeverBelowZero) {
  PendingCounts counts;
  counts.Raise(4);
  counts.Raise(4);
  counts.Lower(4);
  EXPECT_EQ(counts.Count(4), 1);
  counts.Lower(0);
  EXPECT_EQ(counts.Count(0), 0) << "the driver's own messages are never counted";
  counts.Raise(150);
  EXPECT_EQ(counts.Count(150), 0);
  counts.Reset(4);
  EXPECT_EQ(counts.Count(4), 0);
}

TEST(PendingCounts, ConcurrentChangesAreNotLost) {
  PendingCounts counts;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        counts.Raise(7);
        counts.Raise(7);
        counts.Lower(7);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counts.Count(7), 20000);
}

}  // namespace
}  // namespace talnet32
