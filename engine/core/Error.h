#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Errors are exceptions whose message a user can act on.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Bad content: a document that cannot be read. The message names the file, the place and the reason.
class ContentError : public Error {
  public:
    using Error::Error;
};

}  // namespace engine
