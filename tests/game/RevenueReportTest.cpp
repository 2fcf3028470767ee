// The report's address: every value percent-encoded, so no field can add a key or end the query.
#include <gtest/gtest.h>

#include "game/Ads/RevenueReport.h"

TEST(RevenueReportAddress, EveryValueIsPercentEncoded) {
    const struct {
        RevenueReport::Fields fields;
        std::string query;
    } cases[] = {
        {{"org.tumblestar.game", "0.0125", "US", "House", "exact", "ab-12"},
         "bundle=org.tumblestar.game&revenue=0.0125&country=US&network=House&precision=exact&idfa=ab-12"},
        {{"a&b=c d", "1E-05", "D E", "Net & Co", "x/y?", "#1"},
         "bundle=a%26b%3Dc%20d&revenue=1E-05&country=D%20E&network=Net%20%26%20Co&precision=x%2Fy%3F&idfa=%231"},
        {{"\xC3\xA9", "", "", "", "", ""}, "bundle=%C3%A9&revenue=&country=&network=&precision=&idfa="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RevenueReport::Address("https://h", c.fields), "https://h/rt-revenue-api/?" + c.query) << c.query;
}
