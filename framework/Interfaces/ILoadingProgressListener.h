#pragma once

namespace Framework::Interfaces {

// Shown the progress of a load, 0 to 1.
class ILoadingProgressListener {
  public:
    virtual ~ILoadingProgressListener() = default;
    virtual void SetLoadingProgress(float _progress) = 0;
};

}  // namespace Framework::Interfaces
