#pragma once

#include "online/ScoreService.h"

#include <memory>
#include <vector>

namespace zarnivo {

class Component;
class GameObject;

// Fills a board made from a list template: its "Content" holds one sample row "Item",
// which becomes the first row and is copied for the others. Even lines keep the sample's
// background, odd ones take the line colour; each row shows its name, score and rank, and
// its avatar arrives into the row's "Avatar" picture, downloaded under `owner` (while it
// runs). A board with no rows shows none, not the sample. The leaderboards page and the
// lobby's ranking tab both read their boards this way.
std::shared_ptr<AvatarList> FillRankingRows(Component& owner, GameObject& list, const std::vector<RankingRow>& rows);

} // namespace zarnivo
