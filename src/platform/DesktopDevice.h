#pragma once

#include "platform/Device.h"

#include <optional>
#include <string>

namespace zarnivo {

// The desktop's answers to the game's device questions. The identifier is made once, at
// the first launch, and kept beside the save file: saves are enciphered with it, so losing
// it loses the progress.
class DesktopDevice final : public Device {
public:
    // Overrides from the command line; an identifier given here is used as it is and
    // never written to disk.
    struct Overrides {
        std::optional<std::string> deviceId;
        std::optional<std::string> language;
        std::optional<LocalDateTime> now;
    };

    static constexpr const char* kIdFileName = "zarnivo-device-id";

    explicit DesktopDevice(const std::string& saveFilePath, Overrides overrides = {});

    std::string deviceUniqueIdentifier() override;
    std::string systemLanguage() override;
    LocalDateTime localNow() override;
    // Hands http and https addresses to the desktop's opener; anything else is refused.
    void OpenURL(const std::string& url) override;
    void Quit() override { quitRequested_ = true; }

    bool quitRequested() const { return quitRequested_; }

    // The English language name for a locale such as "ru_RU.UTF-8".
    static std::string LanguageFromLocale(const std::string& locale);
    // LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty.
    static std::string LocaleFromEnvironment();
    static bool IsWebAddress(const std::string& url);

private:
    std::string LoadOrCreateId();

    std::string idFilePath_;
    Overrides overrides_;
    std::optional<std::string> id_;
    bool quitRequested_ = false;
};

} // namespace zarnivo
