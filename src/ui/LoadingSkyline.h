#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace zarnivo {

class GameObject;

// A row of towers on the loading screen that runs on past the canvas's sides when the
// window is wider than the canvas (a landscape window), as the sky and the street do: the
// row is laid again beside itself, mirrored at every seam so the towers at the edges meet,
// as far as the screen shows. A portrait screen shows just the row. A resized window
// lays the copies again.
class LoadingSkyline final : public Component {
    ZARNIVO_COMPONENT(LoadingSkyline)
public:
    static void describe(Fields<LoadingSkyline>&) {}

    // The row's copies on each side of it.
    int sideCopies() const { return sideCopies_; }

protected:
    void Start() override;
    void Update() override;

private:
    int CopiesNeeded() const;
    void Lay(int copies);

    std::vector<Ref<GameObject>> towers_;
    std::vector<Ref<GameObject>> copies_;
    int sideCopies_ = 0;
};

} // namespace zarnivo
