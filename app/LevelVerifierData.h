#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"

namespace verifier {

// A level's verification data, read from its template document.
struct VerifyData {
    std::string note;
    std::vector<std::vector<std::string>> traps;
    bool movers = false;
    std::optional<std::vector<double>> hintTimes;
    std::vector<std::vector<double>> trapTimes;  // empty: the default schedule for every trap
    std::optional<double> searchShare;           // the most of the search's sequences that may win
};

// Reads "note" and "verify"; a fault is an error naming the file and the place in it.
VerifyData ReadVerifyData(const engine::Json& doc, const std::string& file);

// Text of the verifier's reports.
std::string Quoted(const std::string& s);
std::string Seconds(double s);
std::string Percent(double r);
std::string Names(const std::vector<std::string>& names);

}  // namespace verifier
