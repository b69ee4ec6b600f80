/*
 * Records opened addresses and counts quit requests, acting on neither.
 */
#include "platform/FakeDevice.h"

namespace zarnivo {

void FakeDevice::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
}

void FakeDevice::Quit() {
    ++quitCount;
}

} // namespace zarnivo
