/*
 * Writes parsed ranking rows into a list's game objects and starts avatar downloads for them. The
 * row's place in the input ties everything together: the first reuses the sample, later ones are
 * copies, and each owns the avatar slot of the same index. The slot list is shared with the
 * downloads, so it outlives a caller that drops it.
 */
#include "online/RankingRows.h"

#include "core/Modules.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace zarnivo {
namespace {

void SetChildText(GameObject& row, const char* child, const std::string& value) {
    if (GameObject* part = row.Find(child))
        if (auto* text = part->GetComponent<Text>()) text->text = value;
}

} // namespace

std::shared_ptr<AvatarList> FillRankingRows(Component& owner, GameObject& list, const std::vector<RankingRow>& rows) {
    auto avatars = std::make_shared<AvatarList>();
    Scene* scene = owner.scene();
    GameObject* content = list.Find("Content");
    GameObject* item = content ? content->Find("Item") : nullptr;
    // Without a scene or a sample row nothing is drawn, and the returned list has no slots even
    // when there are rows.
    if (!scene || !item) return avatars;
    auto* background = item->GetComponent<Image>();
    // Read before the loop because the first pass may recolour the sample that later rows are
    // copied from.
    const glm::vec4 evenColor = background ? background->color : glm::vec4(1.0f);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RankingRow& row = rows[i];
        GameObject* entry = i == 0 ? item : scene->Instantiate(*item, content);
        if (auto* image = entry->GetComponent<Image>())
            image->color = row.line % 2 == 1 ? Modules.colorListLine : evenColor;
        SetChildText(*entry, "Name", row.name);
        SetChildText(*entry, "Score", row.score);
        SetChildText(*entry, "Index", std::to_string(row.rank()));
        // Added even when no download starts, so slot i stays with row i.
        avatars->emplace_back();
        GameObject* avatar = entry->Find("Avatar");
        if (owner.isActiveAndEnabled() && avatar)
            owner.StartCoroutine(
                ScoreService::DownloadAvatar(row.avatar, avatars->size() - 1, avatar->GetComponent<Image>(), avatars));
    }
    if (rows.empty()) item->SetActive(false);
    return avatars;
}

} // namespace zarnivo
