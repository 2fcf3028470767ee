/*
 * Drives the engine and its window together for a session, one frame or one screenshot at a time.
 */
#include "app/WindowHost.h"

#include <system_error>

#include "engine/backend/sdl/Frontend.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/render/RenderWorld.h"

void WindowHost::Frame(double dt) {
    // Once PollEvents has returned false, open_ stays false and later calls return without polling
    // again.
    if (!open_ || !(open_ = window_.PollEvents())) return;
    engine_.Frame(dt);
    window_.DrawFrame();
}

bool WindowHost::Screenshot(const std::filesystem::path& file, std::string&) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::absolute(file, ec);
    if (ec) throw engine::Error("screenshot: cannot place \"" + file.string() + "\": " + ec.message());
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // An older picture has to go first, or the exists check below would pass on it when nothing
    // new was written.
    std::filesystem::remove(target, ec);
    engine_.Module<engine::RenderWorld>().RequestCapture(target.string());
    window_.DrawFrame();
    if (!std::filesystem::exists(target)) throw engine::Error("screenshot: \"" + target.string() + "\" could not be written");
    return true;
}
