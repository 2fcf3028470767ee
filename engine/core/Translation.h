#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

// Every text a player reads goes through here: the English original is the key of the game's GNU
// gettext catalogue ("tumblestar"), looked up in the language in use. Texts in scenes and templates
// stay English in the documents and are looked up when they are drawn.
//   label->text = engine::TrFormat("LEVEL {0}", n);
const char* Tr(const char* english);
const char* Tr(const std::string& english);
// A catalogue entry with fmt's "{0}" places; a translation whose places do not fit falls back to
// the English text.
template <class... A>
std::string TrFormat(const char* english, A&&... a) {
    try {
        return fmt::format(fmt::runtime(Tr(english)), std::forward<A>(a)...);
    } catch (const fmt::format_error&) { return fmt::format(fmt::runtime(english), std::forward<A>(a)...); }
}
// Marks a text for the catalogue where it is stored English and looked up later (a label's text,
// translated when drawn).
constexpr const char* TrLater(const char* english) { return english; }
// The singular or plural form for n (the catalogue's plural rule), then formatted with n as {0}.
std::string TrPlural(const char* one, const char* many, unsigned long n);

struct ShippedLanguage {
    const char* code;  // gettext's name of the catalogue: "de", "pt_BR"
    const char* name;  // in its own language: "Deutsch"
};

class Language {
  public:
    static constexpr const char* kSettingKey = "language";  // settings store: "" follows the system
    static constexpr const char* kDomain = "tumblestar";

    // English first, then the catalogues the game ships.
    static const std::vector<ShippedLanguage>& Shipped();
    static const ShippedLanguage* Find(std::string_view code);

    using Environment = std::function<const char*(const char*)>;
    // The shipped language to use: `setting` when it names one; else the system's choice as gettext
    // reads it (LANGUAGE's list, then LC_ALL, LC_MESSAGES, LANG; a "C" or unset locale is English),
    // each matched by language and country ("pt_BR"), then by language alone ("de_AT" -> "de",
    // "pt" -> "pt_BR"); else English.
    static std::string Choose(std::string_view setting, const Environment& env);
    static std::string Choose(std::string_view setting);  // from the process environment

    // From now on texts come in `code` (a shipped language; English for anything else). Main
    // thread only: it sets the process's LANGUAGE for gettext.
    static void Use(const std::string& code);
    static const std::string& Current();

    // The folder holding <code>/LC_MESSAGES/tumblestar.mo: given, else share/locale of an installed
    // tree or the build tree's locale folder, both found from the executable.
    static void SetCatalogueFolder(const std::filesystem::path& folder);
    static std::filesystem::path CatalogueFolder();
};

}  // namespace engine
