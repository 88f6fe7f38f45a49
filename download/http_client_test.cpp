// The HTTP side: the bytes of a query, and what a server's headers say.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "download/http_client.h"

namespace lexorva {
namespace {

TEST(BulletinService, EncodesEveryByteButTheUnreservedOnes) {
  EXPECT_EQ(UrlEncoded("aZ09-_.~ /\"%&=+ñ"), "aZ09-_.~%20%2F%22%25%26%3D%2B%C3%B1");
}

TEST(HostileAnswers, RetryAfterIsSecondsOrADateAndNothingElse) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {" 120\r\n", 120}, {"0", 0}, {"1e9", std::nullopt}, {"5abc", std::nullopt}, {"2147483648", std::nullopt},
      {"", std::nullopt}, {"-1", std::nullopt}, {"Wed, 21 Oct 2015 07:28:00 GMT", 0},  // a day gone by: at once
  };
  for (const auto& [value, seconds] : cases) EXPECT_EQ(RetryAfterSeconds(value), seconds) << value;
  const auto later = RetryAfterSeconds("Fri, 01 Jan 2100 00:00:00 GMT");
  ASSERT_TRUE(later.has_value());
  EXPECT_GT(*later, 86400);
}

}  // namespace
}  // namespace lexorva
