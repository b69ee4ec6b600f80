#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace zarnivo {

class GameObject;

// The hero and hoverboard catalogues: the model templates in display order. Lives on one
// object the boot keeps through scene changes; when it starts it publishes both lists into
// the shared state, which is where every screen reads them.
class ListCharacterUse final : public Component {
    ZARNIVO_COMPONENT(ListCharacterUse)
public:
    std::vector<Ref<GameObject>> listHeroUse;
    std::vector<Ref<GameObject>> listSkisUse;

    // Place in the published catalogue of the hero (by idHero) or board (by idSkis) with
    // that code; -1 when no entry has it.
    static int IndexHero(const std::string& code);
    static int IndexSkis(const std::string& code);

    static void describe(Fields<ListCharacterUse>& f) {
        f.field("listHeroUse", &ListCharacterUse::listHeroUse);
        f.field("listSkisUse", &ListCharacterUse::listSkisUse);
    }

protected:
    void Start() override;
};

} // namespace zarnivo
