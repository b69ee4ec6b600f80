// The opponent's live view: whatever arrives on the stream is handed to the receiving
// sender as one JPEG frame. It must never crash, and only a whole 60 x 80 picture is shown.
#include "race/SendViewEnemyNew.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zarnivo::SendViewEnemyNew view;
    view.isWriting = false;
    const std::vector<std::uint8_t> frame(data, data + size);
    if (view.ShowFrame(frame) &&
        (view.receiveImage.width != 60 || view.receiveImage.height != 80 ||
         view.receiveImage.pixels.size() != 60u * 80u * 4u))
        std::abort();
    return 0;
}
