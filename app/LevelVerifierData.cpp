/*
 * Turns a level document's "note" and "verify" entries into a VerifyData, and holds the small text
 * helpers that the reports share. ReadVerifyData makes one DataReader for the document and hands
 * it the members of "verify" one at a time. Key then picks the parser by name and stores what it
 * returns. The first fault ends the read by exception, so a caller gets either fully checked data
 * or an error, not a half-filled result. The check that compares two entries with each other has
 * to come last, once both have been stored.
 */
#include "app/LevelVerifierData.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Error.h"

namespace verifier {

using engine::Json;

std::string Quoted(const std::string& s) {
    // Built up step by step: g++ 12 warns (wrongly) about the one-expression form.
    std::string q(1, '"');
    q += s;
    q += '"';
    return q;
}

std::string Seconds(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f s", s);
    return b;
}

// Takes a fraction, not a percentage: 0.125 gives "12.5 %". The rounding is for display alone, so
// compare the raw rate with a limit and not this text.
std::string Percent(double r) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f %%", r * 100);
    return b;
}

// Two names a and b give ["a", "b"], and an empty list gives []. Quotes inside a name are not
// escaped, so the text is for people to read and not for parsing.
std::string Names(const std::vector<std::string>& names) {
    std::string s = "[";
    for (size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + Quoted(names[i]);
    return s + "]";
}

namespace {

// Reads one level document's verification data; each fault names the file and the place.
class DataReader {
  public:
    explicit DataReader(const std::string& file) : file_(file) {}

    // Being noreturn, it lets the callers below use a value straight after its check, with no else
    // branch.
    [[noreturn]] void Fail(const std::string& place, const std::string& reason) const {
        throw engine::ContentError(file_ + ": " + place + ": " + reason);
    }

    std::vector<double> Times(const Json& j, const std::string& place) const {
        if (!j.is_array()) Fail(place, std::string("expected a list of game seconds, got ") + engine::JsonKind(j));
        std::vector<double> out;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = place + "[" + std::to_string(i) + "]";
            if (!j[i].is_number()) Fail(at, std::string("expected game seconds (a number), got ") + engine::JsonKind(j[i]));
            const double t = j[i].get<double>();
            // Written as !(t >= 0) so that NaN, which fails every comparison, is refused along
            // with negatives. Infinity passes that test and needs isfinite.
            if (!(t >= 0) || !std::isfinite(t)) Fail(at, "expected game seconds from the level's start (0 or more)");
            // Equal times are allowed: 1, 1, 2 passes, while 1, 3, 2 fails at index 2.
            if (!out.empty() && t < out.back()) Fail(at, "taps go in time order; " + Seconds(t) + " comes before the tap above");
            out.push_back(t);
        }
        return out;
    }

    std::vector<std::vector<std::string>> Traps(const Json& j, const std::string& place) const {
        if (!j.is_array()) Fail(place, std::string("expected a list of tap sequences, got ") + engine::JsonKind(j));
        std::vector<std::vector<std::string>> traps;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = place + "[" + std::to_string(i) + "]";
            // An empty outer list is accepted as no traps, but an empty sequence inside it is an
            // error.
            if (!j[i].is_array() || j[i].empty()) Fail(at, "expected a tap sequence (a list of object names, at least one)");
            std::vector<std::string> names;
            for (size_t k = 0; k < j[i].size(); ++k) {
                if (!j[i][k].is_string() || j[i][k].get<std::string>().empty())
                    Fail(at + "[" + std::to_string(k) + "]",
                         std::string("expected an object name, got ") + engine::JsonKind(j[i][k]));
                names.push_back(j[i][k].get<std::string>());
            }
            traps.push_back(std::move(names));
        }
        return traps;
    }

    // Both ends count, so 0 (no sequence may win) and 1 (all may) are valid. The negated range
    // also refuses NaN.
    double Share(const Json& j, const std::string& place) const {
        if (!j.is_number() || !(j.get<double>() >= 0 && j.get<double>() <= 1))
            Fail(place, std::string("expected the share of search sequences that may win, from 0 to 1, got ") +
                            (j.is_number() ? std::to_string(j.get<double>()) : engine::JsonKind(j)));
        return j.get<double>();
    }

    void Key(VerifyData& d, const std::string& key, const Json& j) const {
        const std::string place = "verify." + key;
        if (key == "traps") {
            d.traps = Traps(j, place);
        } else if (key == "movers") {
            if (!j.is_boolean()) Fail(place, std::string("expected true or false, got ") + engine::JsonKind(j));
            d.movers = j.get<bool>();
        } else if (key == "hintTimes") {
            d.hintTimes = Times(j, place);
        } else if (key == "trapTimes") {
            if (!j.is_array())
                Fail(place, std::string("expected a list of time lists, one per trap, got ") + engine::JsonKind(j));
            // Appends without clearing, which relies on d.trapTimes still being empty when the key
            // is met. The inner index goes into the place, so a fault reads like
            // verify.trapTimes[1][0].
            for (size_t i = 0; i < j.size(); ++i) d.trapTimes.push_back(Times(j[i], place + "[" + std::to_string(i) + "]"));
        } else if (key == "searchShare") {
            d.searchShare = Share(j, place);
        } else {
            Fail(place, "unknown key (verify has \"traps\", \"movers\", \"hintTimes\", \"trapTimes\" and \"searchShare\")");
        }
    }

    // Sizes must agree at both levels: traps of 2 and 1 taps need two time lists, of 2 and 1
    // times. An empty trapTimes list passes whatever the traps are, just as if the key were left
    // out.
    void TrapTimesMatch(const VerifyData& d) const {
        if (d.trapTimes.empty()) return;
        if (d.trapTimes.size() != d.traps.size())
            Fail("verify.trapTimes",
                 std::to_string(d.trapTimes.size()) + " time lists for " + std::to_string(d.traps.size()) + " traps");
        for (size_t i = 0; i < d.traps.size(); ++i)
            if (d.trapTimes[i].size() != d.traps[i].size())
                Fail("verify.trapTimes[" + std::to_string(i) + "]",
                     std::to_string(d.trapTimes[i].size()) + " times for " + std::to_string(d.traps[i].size()) + " taps");
    }

  private:
    // A reference, not a copy: the string passed in must outlive the reader.
    const std::string& file_;
};

}  // namespace

VerifyData ReadVerifyData(const Json& doc, const std::string& file) {
    const DataReader reader(file);
    VerifyData d;
    if (doc.contains("note")) {
        if (!doc["note"].is_string())
            reader.Fail("note", std::string("expected the designer's note (a string), got ") + engine::JsonKind(doc["note"]));
        d.note = doc["note"].get<std::string>();
    }
    if (!doc.contains("verify")) return d;
    const Json& v = doc["verify"];
    if (!v.is_object())
        reader.Fail(
            "verify",
            std::string("expected an object with \"traps\", \"movers\", \"hintTimes\", \"trapTimes\" or \"searchShare\", got ") +
                engine::JsonKind(v));
    for (auto it = v.begin(); it != v.end(); ++it) reader.Key(d, it.key(), it.value());
    // Runs after the loop because the keys may come in any order; checked inside Key, trapTimes
    // could be compared with traps that had not been read yet.
    reader.TrapTimesMatch(d);
    return d;
}

}  // namespace verifier
