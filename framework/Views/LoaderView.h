#pragma once
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/Interfaces/ILoadingProgressListener.h"
#include "framework/Interfaces/IState.h"
#include "framework/Views/BaseFloatValueView.h"

namespace Framework::Views {

// The loading screen: shown and hidden with its own scene object, progress passed on to every
// value view it lists, in list order.
class LoaderView : public engine::Behaviour, public Interfaces::IState, public Interfaces::ILoadingProgressListener {
  public:
    std::vector<engine::Ref<BaseFloatValueView>> loadingIndicators;

    static void Fields(engine::FieldList& f) { f.Add("loadingIndicators", &LoaderView::loadingIndicators); }

    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }
    void SetLoadingProgress(float _progress) override {
        for (size_t i = 0; i < loadingIndicators.size(); ++i) loadingIndicators[i]->SetNormalizedValue(_progress);
    }
};

}  // namespace Framework::Views
