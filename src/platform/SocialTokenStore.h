#pragma once

#include <optional>
#include <string>

namespace zarnivo {

// The social network's login as kept between launches: the player's id and access token
// in one small file in the save directory that only its owner may read or write.
struct SocialLogin {
    std::string userId;
    std::string token;
};

class SocialTokenStore {
public:
    explicit SocialTokenStore(std::string path) : path_(std::move(path)) {}

    // Nothing when there is no file, or it is not one this store wrote.
    std::optional<SocialLogin> Load() const;
    // Written to a fresh file of mode 0600 and moved over the old one, so a kill never
    // leaves half a token. False when the file cannot be written.
    bool Save(const SocialLogin& login) const;
    void Forget() const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace zarnivo
