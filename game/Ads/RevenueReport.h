#pragma once
#include <string>

// The pieces of a revenue report: its values and its address.
namespace RevenueReport {

// A revenue as the endpoint reads it: the "en-US" general number format — '.' for decimals, no
// grouping, at most 15 significant digits, exponent notation below 0.0001 (0.0125 → "0.0125",
// 0.00001 → "1E-05").
std::string FormatRevenue(double revenue);

struct Fields {
    std::string bundle;
    std::string revenue;
    std::string country;
    std::string network;
    std::string precision;
    std::string idfa;
};

// base + "/rt-revenue-api/?bundle=…&revenue=…&country=…&network=…&precision=…&idfa=…", every value
// percent-encoded.
std::string Address(const std::string& base, const Fields& fields);

}  // namespace RevenueReport
