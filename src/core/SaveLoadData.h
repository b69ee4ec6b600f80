#pragma once

#include "platform/GameSettings.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zarnivo {

// The checked save store. Every value is written twice: as plain text under its key and
// enciphered under the key followed by "mh". A value is read back only when the enciphered
// copy deciphers to the plain one, so values edited by hand or copied from another device
// (the key comes from the device identifier) read as absent and the game uses its default.
class SaveLoadData {
public:
    static constexpr int kAlphabetSize = 67;

    // The cipher key: the built-in key until the boot replaces it with the device's.
    static inline std::string khoaBiMat = GameSettings{}.cipherKey;
    // The cipher alphabet, one character per entry. Saves made by one build are read by
    // another only when both use this very order, so it never changes.
    static const std::array<std::string, kAlphabetSize> banKyTu;

    // Called with the key name after every write or delete, e.g. for the trace.
    static inline std::function<void(const std::string& key)> onSave;

    // Takes the built-in cipher key from the settings.
    static void Configure(const GameSettings& settings);

    // Writes `data` under `varName` and, when `MaHoa`, its enciphered copy under
    // `varName` + "mh"; then flushes the store, unless a SaveBatch is open.
    static void SaveData(const std::string& varName, const std::string& data, bool MaHoa);
    // With `MaHoa`: the plain text when both copies are present and agree, otherwise the
    // empty text. Without: the plain text unchecked.
    static std::string LoadData(const std::string& varName, bool MaHoa);
    // Deletes `varName` and its enciphered copy, then flushes unless a SaveBatch is open.
    static void DeleteVar(const std::string& varName);

    // The shift of every position of a text of the length of `chuoi`: the alphabet indices
    // of the key's characters, the key repeated or cut to the text's length. A key character
    // outside the alphabet takes no slot, so the last shifts stay 0; an empty key gives all 0.
    static std::vector<int> ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa);
    // Characters outside the alphabet are left out of both results.
    static std::string MaHoaVigenere(const std::string& banro, const std::string& khoa);
    static std::string GiaiMaVigenere(const std::string& banma, const std::string& khoa);

    // The cipher key of a device: the first five characters of its identifier. A shorter
    // identifier is padded with the leading characters of the built-in key, so that a
    // one-character identifier still gives a key of five.
    static std::string DeviceKey(const std::string& deviceId, const std::string& builtInKey);

    // Index of `c` in the alphabet, or -1.
    static int AlphabetIndex(char c);
};

} // namespace zarnivo
