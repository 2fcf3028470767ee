#pragma once
#include <string>

namespace engine {

struct AssetSource;

// Content loaded by path from the assets folder and kept by Resources. A loadable type T provides
//   static std::shared_ptr<T> LoadAsset(const AssetSource& source);
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& resourcePath() const { return resourcePath_; }

    // The extension of the file a kind that reloads in place is read from (".png"); empty for the
    // others.
    virtual const char* reloadExtension() const { return ""; }
    // Reads the file again into this object, so that whatever holds it sees the new content; a
    // file that does not read throws a ContentError and leaves it as it was.
    virtual void Reload(const AssetSource&) {}
    // Counts the reloads: a frontend holding a copy (a GPU texture, decoded samples) makes it anew
    // when this moves on.
    unsigned revision() const { return revision_; }

  protected:
    void Revised() { ++revision_; }

  private:
    friend class Resources;
    std::string resourcePath_;
    unsigned revision_ = 0;
};

}  // namespace engine
