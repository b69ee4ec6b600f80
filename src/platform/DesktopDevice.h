#pragma once

#include "platform/Device.h"
#include "platform/GameSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace zarnivo {

// The desktop's answers to the game's device questions. The identifier is the machine's
// own (/etc/machine-id) hashed with the game's key, as desktop programs do it: it survives
// deleting the game's files and is not copied with the save, and the raw machine id never
// leaves the machine. A `zarnivo-device-id` file beside the save, as earlier launches made
// it, keeps being used so that their saves stay readable; on a machine without a machine
// id such a file is made once and kept.
class DesktopDevice final : public Device {
public:
    // Overrides from the command line; an identifier given here is used as it is and
    // never written to disk.
    struct Overrides {
        std::optional<std::string> deviceId;
        std::optional<std::string> language;
        std::optional<LocalDateTime> now;
    };

    // Where the identifier comes from when no file beside the save gives it.
    struct IdentitySources {
        std::vector<std::string> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
        // The game's key the machine id is hashed with (a setting).
        std::string applicationKey = GameSettings{}.deviceIdKey;
    };

    static constexpr const char* kIdFileName = "zarnivo-device-id";

    explicit DesktopDevice(const std::string& saveFilePath, Overrides overrides = {});
    DesktopDevice(const std::string& saveFilePath, Overrides overrides, IdentitySources sources);

    std::string deviceUniqueIdentifier() override;
    std::string systemLanguage() override;
    LocalDateTime localNow() override;
    // The zone's offset now; a fixed clock (`--now`) stands in universal time.
    int utcOffsetSeconds() override;
    // Hands http and https addresses to the desktop's opener; anything else is refused.
    void OpenURL(const std::string& url) override;
    void Quit() override { quitRequested_ = true; }

    // Asked to quit by the game, or by the system (SIGTERM, SIGINT: a session logging out,
    // Ctrl+C in a terminal), so the run ends the way QUIT GAME ends it, saved.
    bool quitRequested() const;
    // Makes SIGTERM and SIGINT ask the game to quit instead of killing it mid-save.
    static void QuitOnSignals();
    // Why the identifier may not be the one earlier saves were made with, in plain words
    // ("the file '…/zarnivo-device-id' is damaged"); empty when nothing points that way.
    const std::string& identifierNote();

    // The identifier of a machine id under an application key: 32 lowercase hex digits of
    // HMAC-SHA-256(key, machine id).
    static std::string HashMachineId(const std::string& machineId, const std::string& applicationKey);

    // The English language name for a locale such as "ru_RU.UTF-8".
    static std::string LanguageFromLocale(const std::string& locale);
    // LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty.
    static std::string LocaleFromEnvironment();
    static bool IsWebAddress(const std::string& url);

private:
    std::string LoadOrCreateId();
    std::optional<std::string> MachineId() const;
    std::string CreateIdFile(bool somethingInTheWay);

    std::string idFilePath_;
    Overrides overrides_;
    IdentitySources sources_;
    std::optional<std::string> id_;
    std::string note_;
    bool quitRequested_ = false;
};

} // namespace zarnivo
