#pragma once
#include <string>

namespace Framework::Security {

// The keys of the protected preferences: the salt of the key derivation and the initialisation
// vector of AES (16 bytes each), and the password of the protected store. The built-in values
// are the defaults; a deployment's configuration file may replace them. Never log them.
struct SecurityKeys {
    std::string saltKey = "Tq7#mZ2!vR9$wK4&";
    std::string viKey = "@1bC3dE5fG7hJ9k!";
    std::string secretKey = "p4Rk8sWm";

    // The keys in use (the built-in ones until Set is called).
    static const SecurityKeys& Current();
    // Replaces the keys in use after checking them; an error names the key, never its value.
    static void Set(const SecurityKeys& keys);
    // Salt and IV must be 16 bytes of UTF-8, the password must not be empty.
    void Validate() const;
};

}  // namespace Framework::Security
