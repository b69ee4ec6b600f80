/*
 * Stores values as plain text with an enciphered companion, and accepts a checked value only when
 * the two agree. The cipher shifts each character's alphabet index by a key character's index,
 * wrapping at the alphabet's size. Saving and loading both use the shared khoaBiMat, so the key
 * has to be settled before the first checked load: a value written under another key generally
 * reads as absent. Writes and deletes flush at once unless a SaveBatch is open, then report the
 * key through onSave.
 */
#include "core/SaveLoadData.h"

#include "core/SaveBatch.h"
#include "platform/Platform.h"

namespace zarnivo {

namespace {

constexpr char kAlphabet[] = "mAbkhQJWf/1.2-Ui3,GTpBHzVElPCo;ZL8duna5cY7MKwRXvFyjqOeS9str06IDg4xN";
// The terminating zero is not a letter, hence the -1. The wrap-around arithmetic relies on this
// size.
static_assert(sizeof(kAlphabet) - 1 == SaveLoadData::kAlphabetSize);

// Built at compile time as the inverse of the alphabet; -1 marks characters outside it.
constexpr std::array<signed char, 256> kIndexOf = [] {
    std::array<signed char, 256> table{};
    table.fill(-1);
    for (int i = 0; i < SaveLoadData::kAlphabetSize; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}();

std::array<std::string, SaveLoadData::kAlphabetSize> MakeAlphabet() {
    std::array<std::string, SaveLoadData::kAlphabetSize> letters;
    for (int i = 0; i < SaveLoadData::kAlphabetSize; ++i) letters[i] = std::string(1, kAlphabet[i]);
    return letters;
}

const std::string kCompanionSuffix = "mh";

void NotifySave(const std::string& key) {
    if (SaveLoadData::onSave) SaveLoadData::onSave(key);
}

} // namespace

const std::array<std::string, SaveLoadData::kAlphabetSize> SaveLoadData::banKyTu = MakeAlphabet();

int SaveLoadData::AlphabetIndex(char c) {
    // The cast keeps bytes above 127 from becoming negative indices where char is signed.
    return kIndexOf[static_cast<unsigned char>(c)];
}

void SaveLoadData::Configure(const GameSettings& settings) {
    khoaBiMat = settings.cipherKey;
}

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa) {
    const std::size_t length = chuoi.size();
    std::vector<int> shifts(length, 0);
    if (khoa.empty()) return shifts;

    std::size_t next = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // The key repeated to the text's length is the key read cyclically.
        const int index = AlphabetIndex(khoa[i % khoa.size()]);
        // Slots fill without gaps. For key indices 5, none, 9 and a text of four characters, the
        // shifts are 5, 9, 5, 0.
        if (index >= 0) shifts[next++] = index;
    }
    return shifts;
}

std::string SaveLoadData::MaHoaVigenere(const std::string& banro, const std::string& khoa) {
    const std::vector<int> shifts = ViTriPhanTuKhoa(banro, khoa);
    std::string result;
    result.reserve(banro.size());
    for (std::size_t i = 0; i < banro.size(); ++i) {
        const int j = AlphabetIndex(banro[i]);
        // A skipped character shortens the copy, which then cannot match the plain text, so a
        // checked value has to keep to the alphabet.
        if (j < 0) continue;
        // Index 10 with shift 60 gives 70, which wraps to 3.
        result += kAlphabet[(shifts[i] + j) % kAlphabetSize];
    }
    return result;
}

std::string SaveLoadData::GiaiMaVigenere(const std::string& banma, const std::string& khoa) {
    const std::vector<int> shifts = ViTriPhanTuKhoa(banma, khoa);
    std::string result;
    result.reserve(banma.size());
    for (std::size_t i = 0; i < banma.size(); ++i) {
        const int j = AlphabetIndex(banma[i]);
        if (j < 0) continue;
        int k = j - shifts[i];
        // Undoes the wrap: 3 - 60 is -57, and adding 67 gives 10 again. One addition is enough, as
        // both numbers are below 67.
        if (k < 0) k += kAlphabetSize;
        result += kAlphabet[k];
    }
    return result;
}

// A scene run without a save file (a bare test scene, a preview) keeps nothing and reads
// every value as absent.
void SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
    if (!Platform::Current().store) return;
    KeyValueStore& store = *Platform::Current().store;
    store.SetString(varName, data);
    if (MaHoa) store.SetString(varName + kCompanionSuffix, MaHoaVigenere(data, khoaBiMat));
    // Flushing after both writes commits the pair together.
    if (!SaveBatch::Open()) store.Flush();
    NotifySave(varName);
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
    if (!Platform::Current().store) return "";
    KeyValueStore& store = *Platform::Current().store;
    std::string plain = store.GetString(varName, "");
    if (!MaHoa) return plain;
    const std::string enciphered = store.GetString(varName + kCompanionSuffix, "");
    // An empty plain text counts as absent too.
    if (plain.empty() || enciphered.empty()) return "";
    if (GiaiMaVigenere(enciphered, khoaBiMat) != plain) return "";
    return plain;
}

void SaveLoadData::DeleteVar(const std::string& varName) {
    if (!Platform::Current().store) return;
    KeyValueStore& store = *Platform::Current().store;
    store.DeleteKey(varName);
    store.DeleteKey(varName + kCompanionSuffix);
    if (!SaveBatch::Open()) store.Flush();
    NotifySave(varName);
}

std::string SaveLoadData::DeviceKey(const std::string& deviceId, const std::string& builtInKey) {
    constexpr std::size_t kKeyLength = 5;
    std::string key = deviceId.substr(0, kKeyLength);
    // A two-character identifier takes the first three characters of the built-in key.
    if (key.size() < kKeyLength) key += builtInKey.substr(0, kKeyLength - key.size());
    return key;
}

} // namespace zarnivo
