/*
 * Lays out every catalogue picture in one grid atlas and paints each cell on demand. The
 * constructor fixes names, cells and texture coordinates while the pixels are still clear. Find
 * and CellPixels then paint a cell on first use, and PaintAll fills the rest with threads. All
 * painting ends in Store, which copies the cell, marks it painted and raises the generation.
 * recipes_, sprites_ and painted_ share one index, which also gives the cell's column and row.
 */
#include "render/ui/SpriteLibrary.h"

#include "render/ui/IconPainter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

namespace zarnivo {

// Built on the first call. Painting happens later through const methods, so the state it changes
// is mutable.
const SpriteLibrary& SpriteLibrary::Shared() {
    static const SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() : recipes_(SpriteCatalogue::All()) {
    const int count = static_cast<int>(recipes_.size());
    // Rounds up to whole rows: 100 pictures need 7 rows, or 896 pixels, and the height doubles
    // from 128 to 1024.
    const int rows = (count + kColumns - 1) / kColumns;
    // A power-of-two height keeps every driver happy with the mipmaps.
    height_ = kCell;
    while (height_ < rows * kCell) height_ *= 2;
    width_ = kColumns * kCell;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    painted_.assign(recipes_.size(), false);

    const float inner = static_cast<float>(kCell - 2 * kMargin);
    for (int i = 0; i < count; ++i) {
        const int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell; // top-left, rows from the top
        SpriteInfo info;
        info.name = recipes_[static_cast<std::size_t>(i)].name;
        const float u0 = static_cast<float>(cx + kMargin) / static_cast<float>(width_);
        const float u1 = (static_cast<float>(cx + kMargin) + inner) / static_cast<float>(width_);
        // The atlas is uploaded top row first, so its top row lands at v = 0: a picture's
        // bottom edge has the larger v.
        const float top = static_cast<float>(cy + kMargin) / static_cast<float>(height_);
        const float bottom = (static_cast<float>(cy + kMargin) + inner) / static_cast<float>(height_);
        info.uv = {u0, bottom, u1, top};
        info.border = glm::vec4(recipes_[static_cast<std::size_t>(i)].border);
        info.plate = recipes_[static_cast<std::size_t>(i)].plate;
        info.glyph = recipes_[static_cast<std::size_t>(i)].glyph;
        // Taken before the push, so the size is the index this picture is about to get. A repeated
        // name would point to its later entry.
        index_[info.name] = sprites_.size();
        sprites_.push_back(std::move(info));
    }
    for (const auto& [alias, target] : SpriteCatalogue::Aliases())
        if (auto it = index_.find(target); it != index_.end()) index_[alias] = it->second;
}

// The cell must hold kCell × kCell × 4 bytes. It is copied row by row, because an atlas row is 16
// cells wide.
void SpriteLibrary::Store(std::size_t index, const std::vector<std::uint8_t>& cell) const {
    const int i = static_cast<int>(index);
    const int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
        std::memcpy(&pixels_[(static_cast<std::size_t>(cy + y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(cx)) *
                             4],
                    &cell[static_cast<std::size_t>(y) * kCell * 4], kCell * 4);
    painted_[index] = true;
    ++generation_;
}

// Returns early for a painted cell, so the generation rises only when pixels change.
void SpriteLibrary::Paint(std::size_t index) const {
    if (painted_[index]) return;
    IconPainter painter(kCell, kMargin);
    recipes_[index].paint(painter);
    Store(index, painter.Rgba8());
}

void SpriteLibrary::PaintAll() const {
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < recipes_.size(); ++i)
        if (!painted_[i]) todo.push_back(i);
    std::vector<std::vector<std::uint8_t>> cells(todo.size());
    // hardware_concurrency may return 0, hence at least one worker.
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    {
        std::vector<std::jthread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                // Workers take every workers-th entry: of 10 pictures and 4 workers, worker 1
                // takes 1, 5 and 9. Each writes only its own cells, so no lock is needed.
                for (std::size_t k = w; k < todo.size(); k += workers) {
                    IconPainter painter(kCell, kMargin);
                    recipes_[todo[k]].paint(painter);
                    cells[k] = painter.Rgba8();
                }
            });
    }
    // The block above has joined the threads, so every cell is ready. Storing stays on this thread
    // because painted_ packs its flags into shared words.
    for (std::size_t k = 0; k < todo.size(); ++k) Store(todo[k], cells[k]);
}

const SpriteInfo& SpriteLibrary::Find(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) {
        if (missing_.insert(name).second)
            std::fprintf(stderr, "zarnivo: no picture named \"%s\"; drawing a plain panel\n", name.c_str());
        // The fallback must be in the catalogue, as this result is used unchecked.
        it = index_.find(kFallback);
    }
    Paint(it->second);
    return sprites_[it->second];
}

// Aliases are not included, though Has accepts them.
std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const SpriteInfo& s : sprites_) names.push_back(s.name);
    return names;
}

std::vector<std::uint8_t> SpriteLibrary::CellPixels(const std::string& name) const {
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(kCell) * kCell * 4, 0);
    const auto it = index_.find(name);
    // Unlike Find, an unknown name is neither replaced by the fallback nor recorded as missing.
    if (it == index_.end()) return cell;
    Paint(it->second);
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
