/*
 * Keeps reports in the settings store as a numbered window, from the first number still waiting up
 * to the next free one. Keep appends, Remove deletes one and moves the bottom up past gaps, and
 * Pending reads the rest in order. All state is in the store, so short-lived instances over one
 * store share the same numbering.
 */
#include "game/Ads/RevenueOutbox.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"

int RevenueOutbox::Keep(const std::string& address, const std::string& shown) {
    const int next = std::max(1, store_.GetInt(kNext, 1));
    int first = std::clamp(store_.GetInt(kFirst, next), 1, next);
    // The address and its shown form, one line each (neither holds a line break: both are
    // percent-encoded past their base).
    store_.SetString(KeyOf(next), address + "\n" + shown);
    store_.SetInt(kNext, next + 1);
    if (!store_.HasKey(kFirst)) store_.SetInt(kFirst, first);
    // The limit counts numbers, gaps included: with first 1 and next 501 there would be 501 of
    // them, so 1 goes and first becomes 2.
    if (next + 1 - first > kMaxKept) {
        for (; next + 1 - first > kMaxKept; ++first)
            if (store_.HasKey(KeyOf(first))) {
                engine::Log::Warningf(
                    "revenue outbox: more than {} reports wait for the endpoint; the oldest one ({}) is dropped", kMaxKept,
                    first);
                store_.DeleteKey(KeyOf(first));
            }
        store_.SetInt(kFirst, first);
    }
    return next;
}

void RevenueOutbox::Remove(int number) {
    store_.DeleteKey(KeyOf(number));
    // The first still kept moves up past what was answered.
    const int next = store_.GetInt(kNext, 1);
    int first = store_.GetInt(kFirst, next);
    // Answers may come out of order: with 3 to 5 waiting, removing 4 leaves first at 3, and
    // removing 3 then moves it to 5.
    if (number != first) return;
    while (first < next && !store_.HasKey(KeyOf(first))) ++first;
    store_.SetInt(kFirst, first);
}

std::vector<RevenueOutbox::Entry> RevenueOutbox::Pending() const {
    std::vector<Entry> out;
    const int next = store_.GetInt(kNext, 1);
    const int first = std::clamp(store_.GetInt(kFirst, next), std::max(1, next - kMaxKept), std::max(1, next));
    for (int n = first; n < next; ++n) {
        if (!store_.HasKey(KeyOf(n))) continue;
        const std::string value = store_.GetString(KeyOf(n), "");
        const size_t cut = value.find('\n');
        if (value.empty()) continue;
        Entry e;
        e.number = n;
        e.address = value.substr(0, cut);
        // Without a line break the whole value serves as both forms.
        e.shown = cut == std::string::npos ? e.address : value.substr(cut + 1);
        out.push_back(std::move(e));
    }
    return out;
}
