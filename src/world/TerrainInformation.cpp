/*
 * Gathers a tile's content and puts it back in order whenever the tile is laid. GetStart collects
 * the displays and insteads from the tile's containers and remembers where each one stood, so it
 * has to run before the first Restart. Restart either does the whole job at once or only rewinds a
 * cursor, which Update then moves on by a limited number of steps per call.
 */
#include "world/TerrainInformation.h"

#include "core/Modules.h"
#include "world/BarrierController.h"
#include "world/ItemInformation.h"

namespace zarnivo {

namespace {

void AppendChildren(GameObject* parent, std::vector<Ref<GameObject>>& out) {
    if (!parent) return;
    for (GameObject* child : parent->children()) out.emplace_back(child);
}

// Coin groups hold their coins one level down.
void AppendGrandchildren(GameObject* parent, std::vector<Ref<GameObject>>& out) {
    if (!parent) return;
    for (GameObject* group : parent->children()) AppendChildren(group, out);
}

bool IsContent(const GameObject& object) {
    return object.GetComponent<BarrierController>() || object.GetComponent<ItemInformation>();
}

} // namespace

void TerrainInformation::GetStart() {
    AppendChildren(containDisplays.get(), listDisplays);
    AppendChildren(containInsteads.get(), listInsteads);
    AppendGrandchildren(coinDisplays.get(), listDisplays);
    AppendGrandchildren(coinInsteads.get(), listInsteads);
    for (const Ref<GameObject>& entry : listObjectChilds) {
        GameObject* g = entry.get();
        if (!g) continue;
        // An entry that is itself a barrier or item counts as one display; otherwise it is taken
        // as a group and its children become the displays.
        if (IsContent(*g))
            listDisplays.push_back(entry);
        else
            AppendChildren(g, listDisplays);
    }
    listOriginPointDisplays.clear();
    listOriginPointInsteads.clear();
    // Positions are looked up by the index of their entry, so an entry may go empty but must not
    // be erased or reordered alone.
    for (const Ref<GameObject>& d : listDisplays)
        listOriginPointDisplays.push_back(d->transform().localPosition());
    for (const Ref<GameObject>& i : listInsteads)
        listOriginPointInsteads.push_back(i->transform().localPosition());
}

void TerrainInformation::StartDisplay(GameObject& display) {
    if (auto* barrier = display.GetComponent<BarrierController>())
        barrier->CallStart();
    else if (auto* item = display.GetComponent<ItemInformation>())
        item->CallStart();
}

// A passed gate takes its object off the tile for good, so an entry may be gone.
void TerrainInformation::HideInstead(std::size_t i) {
    if (GameObject* instead = listInsteads[i].get()) {
        instead->transform().SetLocalPosition(listOriginPointInsteads[i]);
        instead->SetActive(false);
    }
}

void TerrainInformation::ShowDisplay(std::size_t i) {
    if (GameObject* display = listDisplays[i].get()) {
        // Back in place before its own setup runs, so movement from the last pass does not carry
        // over.
        display->transform().SetLocalPosition(listOriginPointDisplays[i]);
        display->SetActive(true);
        StartDisplay(*display);
    }
}

void TerrainInformation::Restart(bool handleSafe) {
    if (GameObject* twoSide = objectTwoSide.get()) twoSide->SetActive(Modules.reducedEffect != 2);
    if (handleSafe) {
        // Rewinding both counters makes a restart that arrives halfway through an earlier one
        // begin again from the first instead.
        runReset = 0;
        typeReset = 0;
        startReset = true;
        return;
    }
    for (std::size_t i = 0; i < listInsteads.size(); ++i) HideInstead(i);
    for (std::size_t i = 0; i < listDisplays.size(); ++i) ShowDisplay(i);
}

// Insteads are hidden before any display is restarted, so a display that hands over to
// one chooses afresh.
void TerrainInformation::Update() {
    // Changing lists and finishing each use up a step too: 3 insteads and 5 displays take 10
    // steps, so 3 calls when handelPerTime is 4.
    for (int handled = 0; startReset && handled < handelPerTime; ++handled) {
        const auto run = static_cast<std::size_t>(runReset);
        if (typeReset == 0) {
            if (run < listInsteads.size()) {
                HideInstead(run);
                ++runReset;
            } else {
                runReset = 0;
                typeReset = 1;
            }
        } else if (run >= listDisplays.size()) {
            runReset = 0;
            typeReset = 0;
            startReset = false;
        } else {
            ShowDisplay(run);
            ++runReset;
        }
    }
}

} // namespace zarnivo
