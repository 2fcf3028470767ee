#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileRead.h"

namespace engine {

// A configuration file that cannot be used: the message names the file, the line and the key.
class ConfigError : public Error {
  public:
    using Error::Error;
};

// The keys a TOML configuration file may hold, each declared once with its type and the variable
// it sets. Keys are dotted paths: "log_level" at the top, "ads.sdk_key" in the [ads] table.
// Reading a file sets the declared variables it names; an unknown key, a value of the wrong type
// or a value its check rejects is a ConfigError, and so is a malformed file.
class ConfigFile {
  public:
    // A check throws engine::Error with the reason when a value is not acceptable.
    template <class T>
    using Check = std::function<void(const T&)>;

    // `secret` values are masked when printed.
    void Add(std::string path, std::string& target, std::string help, Check<std::string> check = {}, bool secret = false);
    void Add(std::string path, std::int64_t& target, std::string help, Check<std::int64_t> check = {});
    void Add(std::string path, double& target, std::string help, Check<double> check = {});
    void Add(std::string path, bool& target, std::string help);
    // A list of strings: `key = ["a", "b"]`.
    void Add(std::string path, std::vector<std::string>& target, std::string help, Check<std::vector<std::string>> check = {});

    // Integers beyond 64 bits are a parse error; numbers must be finite (TOML allows inf and nan).
    // A configuration file holds a few lines: anything larger is refused before it is parsed.
    static constexpr std::size_t kMaxBytes = FileKinds::kConfiguration.maxBytes;

    // Reads the file; a file that does not exist is not an error (returns false, nothing set).
    // Anything but a regular file (a folder, a FIFO, a device), or a file over kMaxBytes, is a
    // ConfigError.
    bool Load(const std::filesystem::path& file);
    // Reads TOML text; `shown` names it in messages.
    void LoadText(std::string_view text, const std::string& shown);

    // The current values as TOML, grouped by table in declaration order, each with its help as
    // a comment; secret values print as "********".
    std::string Print() const;

    static constexpr const char* kMask = "********";

  private:
    struct Entry {
        std::string path;
        std::string help;
        std::variant<std::string*, std::int64_t*, double*, bool*, std::vector<std::string>*> target;
        Check<std::string> checkString;
        Check<std::int64_t> checkInt;
        Check<double> checkDouble;
        bool secret = false;
        Check<std::vector<std::string>> checkStrings;
    };
    // Room for the parser's recursion on the deepest file of kMaxBytes, sanitizers included;
    // only the pages it touches are ever committed.
    static constexpr std::size_t kParseStackBytes = 64u << 20;
    void LoadParsed(std::string_view text, const std::string& shown);
    const Entry* Find(std::string_view path) const;
    bool IsTable(std::string_view path) const;
    void Declare(Entry e);

    std::vector<Entry> entries_;
};

}  // namespace engine
