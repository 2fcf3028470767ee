/*
 * Draws twenty fresh identifiers and matches each whole string against the lower-case version 4
 * UUID pattern, whose variant digit must be 8 to b.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/ads/DeviceIdentity.h"

namespace {

TEST(DeviceIdentity, ANewAdvertisingIdentifierIsAVersion4Uuid) {
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 20; ++i) {
        const std::string id = engine::ads::DeviceIdentity::NewUuidV4();
        EXPECT_TRUE(std::regex_match(id, uuid)) << id;
    }
}

}  // namespace
