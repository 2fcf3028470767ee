#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Translation.h"

namespace {

using engine::Language;

struct LocaleCase {
    const char* setting;
    std::map<std::string, std::string> env;
    const char* expected;
};

// The language the game speaks: the player's setting first, else the system's as gettext reads it.
TEST(Translation, ChoosesTheLanguageFromTheSettingThenTheLocale) {
    const LocaleCase cases[] = {
        {"", {}, "en"},
        {"", {{"LANG", "C"}}, "en"},
        {"", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "en"},  // the C locale keeps the original texts
        {"", {{"LANG", "de_DE.UTF-8"}}, "de"},
        {"", {{"LANG", "de_AT.UTF-8@euro"}}, "de"},
        {"", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        {"", {{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},  // the nearest shipped one of the language
        {"", {{"LANG", "fr_CA.UTF-8"}}, "fr"},
        {"", {{"LANG", "ja_JP.UTF-8"}}, "en"},
        {"", {{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
        {"", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, "es"},
        {"", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:fr:de"}}, "fr"},  // the first shipped of the list
        {"", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja"}}, "de"},
        {"", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {"ru", {{"LANG", "de_DE.UTF-8"}}, "ru"},  // the player's choice wins
        {"pt_BR", {}, "pt_BR"},
        {"en", {{"LANG", "fr_FR.UTF-8"}}, "en"},
        {"xx", {{"LANG", "fr_FR.UTF-8"}}, "fr"},  // a stored value the game does not know: the system's
    };
    for (const LocaleCase& c : cases) {
        const auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string described = std::string("setting \"") + c.setting + "\"";
        for (const auto& [k, v] : c.env) described += " " + k + "=" + v;
        EXPECT_EQ(Language::Choose(c.setting, env), c.expected) << described;
    }
}

// The shipped catalogues, compiled by the build, give every language its own words; English and
// texts without an entry stay as written.
TEST(Translation, TextsComeFromTheCompiledCataloguesOfTheLanguageInUse) {
    struct Case {
        const char* language;
        const char* play;
        std::string level;
    };
    const Case cases[] = {
        {"en", "PLAY", "LEVEL 7"},   {"de", "SPIELEN", "LEVEL 7"}, {"es", "JUGAR", "NIVEL 7"},
        {"fr", "JOUER", "NIVEAU 7"}, {"pt_BR", "JOGAR", "FASE 7"}, {"ru", "ИГРАТЬ", "УРОВЕНЬ 7"},
    };
    for (const Case& c : cases) {
        Language::Use(c.language);
        EXPECT_EQ(Language::Current(), c.language);
        EXPECT_STREQ(engine::Tr("PLAY"), c.play) << c.language;
        EXPECT_EQ(engine::TrFormat("LEVEL {0}", 7), c.level) << c.language;
        EXPECT_STREQ(engine::Tr("no such text in any catalogue"), "no such text in any catalogue") << c.language;
        EXPECT_STREQ(engine::Tr(""), "") << c.language;
    }
    Language::Use("xx");
    EXPECT_EQ(Language::Current(), "en");
    EXPECT_STREQ(engine::Tr("PLAY"), "PLAY");
}

}  // namespace
