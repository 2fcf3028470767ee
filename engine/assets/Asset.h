#pragma once
#include <string>

namespace engine {

// Content loaded by path from the assets folder and kept by Resources. A loadable type T provides
//   static std::shared_ptr<T> LoadAsset(const AssetSource& source);
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& resourcePath() const { return resourcePath_; }

  private:
    friend class Resources;
    std::string resourcePath_;
};

}  // namespace engine
