#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

// A window benchmark started without a display runs itself again under a private X server
// (scripts/with-xvfb beside the assets it measures); returns only when there is a display, or
// with the reason when the server cannot be started.
inline void EnsureDisplay(int argc, char** argv, const char* name, const std::string& assetsDir) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    const std::string script = assetsDir + "/../scripts/with-xvfb";
    std::vector<char*> args{const_cast<char*>(script.c_str())};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execv(script.c_str(), args.data());
    std::perror((std::string(name) + ": cannot start scripts/with-xvfb").c_str());
    std::exit(1);
}

}  // namespace bench
