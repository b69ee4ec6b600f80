#pragma once

#include "platform/Device.h"

#include <string>
#include <vector>

namespace zarnivo {

// A device whose answers a test sets directly, and which remembers what it was asked to do.
class FakeDevice final : public Device {
public:
    std::string id = "abcde0123456789abcdef0123456789a";
    std::string language = "English";
    LocalDateTime now{2025, 3, 7, 12, 0, 0};
    int utcOffset = 0;
    std::vector<std::string> openedUrls;
    int quitCount = 0;

    std::string deviceUniqueIdentifier() override { return id; }
    std::string systemLanguage() override { return language; }
    LocalDateTime localNow() override { return now; }
    int utcOffsetSeconds() override { return utcOffset; }
    void OpenURL(const std::string& url) override;
    void Quit() override;
};

} // namespace zarnivo
