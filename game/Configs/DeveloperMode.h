#pragma once

// Developer mode (`developer_mode = true` in the configuration, or --developer): the level cheat
// panel is bound and shown. Set by the application before the main scene loads.
struct DeveloperMode {
    static inline bool enabled = false;
};
