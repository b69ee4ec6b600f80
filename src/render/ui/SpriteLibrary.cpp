#include "render/ui/SpriteLibrary.h"

#include "render/ui/IconPainter.h"
#include "render/ui/SpriteCatalogue.h"

#include <cstdio>
#include <cstring>
#include <thread>

namespace zarnivo {

const SpriteLibrary& SpriteLibrary::Shared() {
    static const SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() {
    const std::vector<SpriteRecipe> recipes = SpriteCatalogue::All();
    const int count = static_cast<int>(recipes.size());
    const int rows = (count + kColumns - 1) / kColumns;
    // A power-of-two height keeps every driver happy with the mipmaps.
    height_ = kCell;
    while (height_ < rows * kCell) height_ *= 2;
    width_ = kColumns * kCell;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);

    // Pictures are independent: paint them on every core, each into its own cell.
    std::vector<std::vector<std::uint8_t>> cells(recipes.size());
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    {
        std::vector<std::jthread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                for (std::size_t i = w; i < recipes.size(); i += workers) {
                    IconPainter painter(kCell, kMargin);
                    recipes[i].paint(painter);
                    cells[i] = painter.Rgba8();
                }
            });
    }

    const float inner = static_cast<float>(kCell - 2 * kMargin);
    for (int i = 0; i < count; ++i) {
        const int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell; // top-left, rows from the top
        for (int y = 0; y < kCell; ++y)
            std::memcpy(&pixels_[(static_cast<std::size_t>(cy + y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(cx)) *
                                 4],
                        &cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(y) * kCell * 4],
                        kCell * 4);
        SpriteInfo info;
        info.name = recipes[static_cast<std::size_t>(i)].name;
        const float u0 = static_cast<float>(cx + kMargin) / static_cast<float>(width_);
        const float u1 = (static_cast<float>(cx + kMargin) + inner) / static_cast<float>(width_);
        // GL's v runs up from the bottom row; the atlas is stored top row first and
        // uploaded as is, so its top row lands at v = 0: flip here.
        const float top = static_cast<float>(cy + kMargin) / static_cast<float>(height_);
        const float bottom = (static_cast<float>(cy + kMargin) + inner) / static_cast<float>(height_);
        info.uv = {u0, bottom, u1, top};
        info.border = glm::vec4(recipes[static_cast<std::size_t>(i)].border);
        index_[info.name] = sprites_.size();
        sprites_.push_back(std::move(info));
    }
    for (const auto& [alias, target] : SpriteCatalogue::Aliases())
        if (auto it = index_.find(target); it != index_.end()) index_[alias] = it->second;
}

const SpriteInfo& SpriteLibrary::Find(const std::string& name) const {
    if (auto it = index_.find(name); it != index_.end()) return sprites_[it->second];
    if (missing_.insert(name).second)
        std::fprintf(stderr, "zarnivo: no picture named \"%s\"; drawing a plain panel\n", name.c_str());
    return sprites_[index_.at(kFallback)];
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const SpriteInfo& s : sprites_) names.push_back(s.name);
    return names;
}

std::vector<std::uint8_t> SpriteLibrary::CellPixels(const std::string& name) const {
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(kCell) * kCell * 4, 0);
    const auto it = index_.find(name);
    if (it == index_.end()) return cell;
    const int i = static_cast<int>(it->second);
    const int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
        std::memcpy(&cell[static_cast<std::size_t>(y) * kCell * 4],
                    &pixels_[(static_cast<std::size_t>(cy + y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(cx)) *
                             4],
                    kCell * 4);
    return cell;
}

} // namespace zarnivo
