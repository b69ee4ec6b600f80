#pragma once

namespace zarnivo {

// Coins paid for each invited friend. The invitation texts quote it, so it lives with the
// texts, where they can read it while their tables are built.
inline constexpr int kCoinBonusInvite = 300;

} // namespace zarnivo
