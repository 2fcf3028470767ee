#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

// A script that does not parse: the message is "FILE:LINE: why".
class ScriptError : public engine::Error {
  public:
    using Error::Error;
};

// One line of a session script.
struct SessionCommand {
    enum class Kind {
        Click,           // click NAME
        TapName,         // tap NAME
        TapPoint,        // tap X Y
        Wait,            // wait SECONDS
        WaitEvent,       // wait until EVENT [within SECONDS]
        WaitScreen,      // wait until screen NAME [within SECONDS]
        WaitChecks,      // wait until checks [within SECONDS]: the editor's background checks are done
        ExpectScreen,    // expect screen NAME
        ExpectNoScreen,  // expect no screen NAME
        ExpectText,      // expect text NAME "TEXT"
        ExpectStored,    // expect stored KEY VALUE
        Key,             // key NAME, with modifiers: key Ctrl+Z
        Drag,            // drag NAME|X Y to X Y
        ExpectObjects,   // expect objects N: the level being edited holds N objects
        ExpectSelected,  // expect selected NAME: the editor's selection holds NAME
        Press,           // press NAME: a button of the tool panels (the level editor's), by its name
        Type,            // type "TEXT": characters into the focused input field
        Screenshot,      // screenshot FILE
        Quit,            // quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string source;                  // the command as written, without its comment
    std::string name;                    // object, event, screen, key (lower case), store key or file
    std::string text;                    // the expected text or stored value
    float x = 0, y = 0;                  // tap X Y: screen pixels from the bottom left
    float toX = 0, toY = 0;              // drag … to X Y
    int count = 0;                       // expect objects N
    std::vector<std::string> modifiers;  // key: held while the key goes down ("left ctrl")
    double seconds = 0;                  // wait; the limit of wait until
};

// A session script: one command a line, "#" starts a comment (outside quotes), blank lines are
// skipped. Names run to the end of the line ("click Level 1") or are quoted ("click \"Level 1\"").
struct SessionScript {
    static constexpr double kDefaultWithin = 30;  // seconds a "wait until" waits without "within"
    static constexpr double kMaxSeconds = 3600;

    std::string shown;  // the file as named in messages
    std::vector<SessionCommand> commands;

    // Throws ScriptError naming the line and why.
    static SessionScript Parse(std::string_view text, const std::string& shown);
    static SessionScript Load(const std::filesystem::path& file);

    // The event names "wait until" knows, and the screens.
    static const std::vector<std::string>& EventNames();
    static const std::vector<std::string>& ScreenNames();

    // A name or text as messages show it: in double quotes.
    static std::string Quote(const std::string& s) { return "\"" + s + "\""; }
};
