/*
 * Runs a two-stage timer, a delay and then a visible countdown, against the body last reported by
 * the session's starReached signal. That signal arms the timer, Update spends it frame by frame,
 * and starLeft disarms it. checkStarted gates the sequence, so a finished or cancelled check stays
 * quiet until the next contact.
 */
#include "game/Level/WinCheck.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "framework/Utility/MonoInjectionExtension.h"
#include "game/Level/LevelSession.h"

void WinCheck::Fields(engine::FieldList& f) {
    f.Add("indicator", &WinCheck::indicator);
    f.Add("bg", &WinCheck::bg);
    f.Add("defStartCheckDelay", &WinCheck::defStartCheckDelay);
    f.Add("defStartCheckTime", &WinCheck::defStartCheckTime);
    f.Add("checkStarted", &WinCheck::checkStarted);
    f.Add("indicatorPositionOffset", &WinCheck::indicatorPositionOffset);
}

void WinCheck::Start() {
    Framework::Utility::MonoInjectionExtension::Inject(*this);
    reached_.Connect(*levelSession, levelSession->starReached, [this](engine::Transform& body) { OnStarReached(body); });
    left_.Connect(*levelSession, levelSession->starLeft, [this] { StopCheck(); });
    HideIndicator();
}

void WinCheck::OnDestroy() {
    reached_.Drop();
    left_.Drop();
}

void WinCheck::HideIndicator() {
    if (bg) bg->SetActive(false);
    if (indicator) indicator->SetFillAmount(0);
}

void WinCheck::StartCheck() {
    // A new contact during a running check starts it over from the full values.
    HideIndicator();
    checkStarted = true;
    timeCheckDelay = defStartCheckDelay;
    timeCheck = defStartCheckTime;
}

void WinCheck::StopCheck() {
    checkStarted = false;
    HideIndicator();
}

void WinCheck::OnStarReached(engine::Transform& body) {
    StartCheck();
    star = &body;
    transform().SetPosition(body.position() + indicatorPositionOffset);
}

void WinCheck::Update() {
    // A body whose level is being cleared counts as gone: between a restart and the end of its
    // frame the old contact must neither count down nor complete on the fresh level.
    if (!star || star->gameObject().destroyRequested() || !checkStarted) return;
    if (!levelSession || levelSession->decided()) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    if (timeCheckDelay > 0) {
        timeCheckDelay -= dt;
        // Leftover time is not carried over: with 0.1 left and a frame of 0.3, the countdown still
        // begins full on the next frame.
        return;
    }
    if (timeCheck > 0) {
        timeCheck -= dt;
        if (bg && !bg->activeInHierarchy()) bg->SetActive(true);
        if (indicator) indicator->SetFillAmount(timeCheck / defStartCheckTime);
        return;
    }
    // Reached a frame after the countdown runs out, since the frame that spends the last of it
    // returns above.
    levelSession->Win();
    checkStarted = false;
    HideIndicator();
}
