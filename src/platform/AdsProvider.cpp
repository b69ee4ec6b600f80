/*
 * Gives each advertising event a short readable phrase; a value outside the enumeration matches no
 * case and comes out as "?".
 */
#include "platform/AdsProvider.h"

namespace zarnivo {

const char* AdsEventName(AdsEvent event) {
    switch (event) {
    case AdsEvent::loaded:
        return "loaded";
    case AdsEvent::failedToLoad:
        return "failed to load";
    case AdsEvent::opened:
        return "opened";
    case AdsEvent::started:
        return "started";
    case AdsEvent::closed:
        return "closed";
    case AdsEvent::leftApplication:
        return "left the application";
    case AdsEvent::rewarded:
        return "rewarded";
    }
    return "?";
}

} // namespace zarnivo
