#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an engine object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    Object* target = nullptr;
};

// Base of scene objects and components: a name and a life token that handles watch.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { token_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
