#include "game/Ads/RevenueReport.h"

#include <cmath>
#include <cstdio>

#include "engine/http/Url.h"

namespace RevenueReport {

std::string FormatRevenue(double revenue) {
    if (std::isnan(revenue)) return "NaN";
    if (std::isinf(revenue)) return revenue > 0 ? "Infinity" : "-Infinity";
    // %.15g chooses fixed or exponent notation by the same rule (exponent below -4 or at least 15)
    // and drops trailing zeros; only the exponent's letter differs.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", revenue);
    std::string out(buf);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string Address(const std::string& base, const Fields& f) {
    using engine::http::PercentEncode;
    return base + "/rt-revenue-api/?bundle=" + PercentEncode(f.bundle) + "&revenue=" + PercentEncode(f.revenue) +
           "&country=" + PercentEncode(f.country) + "&network=" + PercentEncode(f.network) +
           "&precision=" + PercentEncode(f.precision) + "&idfa=" + PercentEncode(f.idfa);
}

}  // namespace RevenueReport
