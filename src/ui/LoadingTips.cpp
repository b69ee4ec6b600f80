#include "ui/LoadingTips.h"

#include "core/SaveLoadData.h"
#include "engine/FrameClock.h"
#include "platform/Platform.h"
#include "text/AllLanguages.h"
#include "text/CountryCodes.h"

#include <algorithm>

namespace zarnivo {

namespace {

int SupportedIndex(const std::string& code) {
    const auto& codes = AllLanguages::listLangShort;
    const auto found = std::find(codes.begin(), codes.end(), code);
    if (found == codes.end()) return -1;
    const auto index = static_cast<std::size_t>(found - codes.begin());
    return AllLanguages::listSupport[index] ? static_cast<int>(index) : -1;
}

} // namespace

int LoadingTips::BootLanguage() {
    // Only the picture of the loading screen depends on it, so the plain copies do: a
    // hand-edited save at worst shows a tip in another language.
    if (SaveLoadData::LoadData("SaveCheckLanguage", false) != "0") {
        const Platform& platform = Platform::Current();
        if (platform.device)
            if (const int device = SupportedIndex(ToCountryCode(platform.device->systemLanguage())); device >= 0)
                return device;
    }
    return std::max(SupportedIndex(SaveLoadData::LoadData("SaveSetLanguage", false)), 0);
}

void LoadingTips::Start() {
    language_ = BootLanguage();
    if (TextLoading* loading = textLoading.get())
        loading->originText = AllLanguages::topLoading[static_cast<std::size_t>(language_)];
    int boots = 0;
    if (KeyValueStore* store = Platform::Current().store) boots = store->GetInt("SaveTotalUseGame", 0);
    ShowTip(boots);
}

void LoadingTips::ShowTip(int index) {
    const auto count = static_cast<int>(AllLanguages::loadingTips.size());
    if (count == 0) return;
    indexTip = ((index % count) + count) % count;
    if (Text* label = textTip.get()) {
        label->text = AllLanguages::loadingTips[static_cast<std::size_t>(indexTip)][static_cast<std::size_t>(language_)];
    }
}

void LoadingTips::Update() {
    shown_ += time().unscaledDeltaTime;
    if (timeTip <= 0.0f || shown_ < timeTip) return;
    // The time past the change counts toward the next tip, so the pace holds whatever the frames.
    shown_ -= timeTip;
    ShowTip(indexTip + 1);
}

} // namespace zarnivo
