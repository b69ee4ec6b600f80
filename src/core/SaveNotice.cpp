/*
 * Chooses the save warning and refreshes its label and backing on each update. A current flush
 * problem hides the launch notice, which returns once the store reports none.
 */
#include "core/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/Platform.h"

namespace zarnivo {

std::string SaveNotice::Line() {
    if (KeyValueStore* store = Platform::Current().store) {
        if (const std::string problem = store->FlushProblem(); !problem.empty())
            return "Progress cannot be saved: " + problem + ".";
    }
    return startNotice;
}

void SaveNotice::Update() {
    const std::string line = Line();
    // Set even when empty, so an old warning disappears.
    if (Text* text = label.get()) text->text = line;
    if (Image* backing = gameObject().GetComponent<Image>()) backing->SetEnabled(!line.empty());
}

} // namespace zarnivo
