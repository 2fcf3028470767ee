/*
 * Drives the win check from events and frames. OnEvent arms the check or cancels it, and Update
 * then uses up the delay, next the countdown, and last posts GAME_WIN. checkStarted, star and the
 * two timers carry the state from one call to the next, and the indicator is hidden again whenever
 * the check starts, stops or completes.
 */
#include "game/Level/WinCheck.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Error.h"
#include "framework/Common/GlobalVars.h"
#include "framework/Utility/MonoInjectionExtension.h"

using Framework::Common::GlobalVars;
using Framework::Managers::Event::EVENT_TYPE;

void WinCheck::Fields(engine::FieldList& f) {
    f.Add("indicator", &WinCheck::indicator);
    f.Add("bg", &WinCheck::bg);
    f.Add("defStartCheckDelay", &WinCheck::defStartCheckDelay);
    f.Add("defStartCheckTime", &WinCheck::defStartCheckTime);
    f.Add("checkStarted", &WinCheck::checkStarted);
    f.Add("indicatorPositionOffset", &WinCheck::indicatorPositionOffset);
}

void WinCheck::Start() {
    // Injection has to come first: the two subscriptions below already use eventManager.
    Framework::Utility::MonoInjectionExtension::Inject(*this);
    eventManager->AddListener(EVENT_TYPE::STAR_REACHED, this);
    eventManager->AddListener(EVENT_TYPE::STAR_EXIT, this);
    HideIndicator();
}

void WinCheck::HideIndicator() {
    if (bg) bg->SetActive(false);
    if (indicator) indicator->SetFillAmount(0);
}

void WinCheck::StartCheck() {
    HideIndicator();
    checkStarted = true;
    timeCheckDelay = defStartCheckDelay;
    timeCheck = defStartCheckTime;
}

void WinCheck::StopCheck() {
    checkStarted = false;
    HideIndicator();
}

void WinCheck::OnEvent(EVENT_TYPE type, engine::Component*, engine::Object* param) {
    if (type == EVENT_TYPE::STAR_EXIT) {
        checkStarted = false;
        HideIndicator();
    } else if (type == EVENT_TYPE::STAR_REACHED) {
        // A repeated STAR_REACHED starts both timers over, so contact time does not add up across
        // touches.
        HideIndicator();
        checkStarted = true;
        timeCheckDelay = defStartCheckDelay;
        timeCheck = defStartCheckTime;
        auto* body = dynamic_cast<engine::Transform*>(param);
        if (!body) throw engine::Error("WinCheck: STAR_REACHED carries no transform of the touching body");
        star = body;
        transform().SetPosition(body->position() + indicatorPositionOffset);
    }
}

void WinCheck::Update() {
    // A body whose level is being cleared counts as gone: between a restart and the end of its
    // frame the old contact must neither count down nor complete on the fresh level.
    if (!star || star->gameObject().destroyRequested() || !checkStarted) return;
    // The timers hold their values while the game is over; the check is not cancelled here.
    if (GlobalVars::gameOverFlag) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // One frame never serves both phases. With a delay of 0.5, a time of 1 and frames of 0.25 s,
    // two frames go to the delay, four to the countdown, and the seventh posts the win.
    if (timeCheckDelay > 0) {
        timeCheckDelay -= dt;
        return;
    }
    if (timeCheck > 0) {
        timeCheck -= dt;
        if (bg && !bg->activeInHierarchy()) bg->SetActive(true);
        // The fill is the share of time left. A defStartCheckTime of 0 leaves timeCheck at 0 on
        // arming, so the division is not reached.
        if (indicator) indicator->SetFillAmount(timeCheck / defStartCheckTime);
        return;
    }
    // The flag first: listeners of GAME_WIN already see the level decided.
    GlobalVars::gameOverFlag = true;
    eventManager->PostNotification(EVENT_TYPE::GAME_WIN, this, nullptr);
    checkStarted = false;
    HideIndicator();
}
