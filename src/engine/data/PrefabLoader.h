#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/JsonPath.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zarnivo {

// Turns the prefab descriptions of one load (a file or a folder) into object trees.
// Every file is added first, then Build makes all prefabs at once, so a prefab may copy
// or refer to another whatever the order of the files.
//
// The trees are assembled in a private scene under a switched-off holder (so no
// component wakes), then taken out of it as they are: the finished templates live
// outside any scene, and handles between them stay as they were set.
class PrefabLoader {
public:
    // Prefabs loaded before this batch, by name (null when none).
    using Lookup = std::function<const GameObject*(const std::string&)>;

    struct Prefab {
        std::string name;
        std::string file;
        std::unique_ptr<GameObject> root;
    };

    // A load that makes more objects, or deeper trees, is refused: copies of copies can
    // grow without bound from a few lines of data. Both are far above the game's content.
    struct Limits {
        int maxObjects = 200000;
        int maxDepth = 64;
    };

    PrefabLoader(const ComponentRegistry& registry, Lookup loaded);
    PrefabLoader(const PrefabLoader&) = delete;
    void SetLimits(const Limits& limits) { limits_ = limits; }
    PrefabLoader& operator=(const PrefabLoader&) = delete;

    // Takes the prefabs of one parsed file: a prefab object, or {"prefabs": [ ... ]}.
    // Fails on a malformed top level, a missing name or a name already taken.
    bool AddFile(const std::string& file, Json document, std::string& error);

    // Builds every prefab added. On failure returns false with an error naming the file
    // and the JSON path, and out is left untouched.
    bool Build(std::vector<Prefab>& out, std::string& error);

private:
    struct PendingRef {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::string path;
    };
    struct Item {
        std::string name;
        std::string file;
        std::string path; // of the prefab in its file: "" or "/prefabs/3"
        const Json* node;
        GameObject* staged = nullptr;
        std::vector<PendingRef> refs; // resolved once the prefab's tree is whole
        int objects = 0;              // made for this prefab so far, its copies' objects included
    };
    struct Copy {
        std::string_view prefab; // the name as the document has it
    };

    bool Order(std::vector<std::size_t>& order, std::string& error);
    // The copies below `node`, in document order; with `paths`, the JSON path of each one's
    // "prefab" key too (wanted only for a message).
    void CollectCopies(const Json& node, const JsonPath& path, std::vector<Copy>& out,
                       std::vector<std::string>* paths = nullptr) const;

    // The readers of the descriptions carry the JSON path of where they read as links on
    // their stack: the path is written out only when something is wrong (or a handle waits).
    struct Placement {
        const Json* name = nullptr;
        const Json* layer = nullptr;
        const Json* active = nullptr;
        const Json* position = nullptr;
        const Json* rotation = nullptr;
        const Json* scale = nullptr;
    };
    bool CheckKeys(const Item& item, const Json& node, const JsonPath& path, bool copy, Placement& found,
                   std::string& error);
    bool Place(Item& item, GameObject& object, const Json& node, const JsonPath& path, bool copy,
               std::string& error);
    bool AddComponents(Item& item, GameObject& object, const Json& node, const JsonPath& path,
                       std::string& error);
    bool SetField(Item& item, Component& component, const std::string& key, const Json& value,
                  const JsonPath& path, std::string& error);
    bool AddChildren(Item& item, GameObject& parent, const Json& node, const JsonPath& path, int depth,
                     std::string& error);
    bool AddCopy(Item& item, GameObject& parent, const Json& node, const JsonPath& path, int depth,
                 std::string& error);
    bool ApplySet(Item& item, GameObject& copy, const Json& set, const JsonPath& path, std::string& error);

    bool ResolveRefs(Item& item, std::string& error);
    bool ResolveTarget(const Item& item, const Json& value, const std::string& path, const GameObject*& out,
                       std::string& error);
    bool ResolveComponent(const Item& item, const FieldInfo& field, const GameObject* target,
                          const Json& value, const std::string& path, const Component*& out,
                          std::string& error);
    bool ResolveRef(Item& item, const PendingRef& ref, std::string& error);
    const GameObject* FindPrefab(const std::string& name) const;

    bool Fail(const Item& item, const std::string& path, const std::string& message,
              std::string& error) const;
    bool Fail(const Item& item, const JsonPath& path, const std::string& message, std::string& error) const;
    // The load has too many objects: names the prefab that makes the most of them.
    bool TooMany(const Item& current, const JsonPath& path, std::string& error) const;
    // For messages that already start with their JSON path.
    bool Fail(const Item& item, const std::string& fieldError, std::string& error) const;

    const ComponentRegistry& registry_;
    Lookup loaded_;
    std::vector<std::unique_ptr<Json>> documents_;
    std::vector<Item> items_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    Scene staging_{"PrefabStaging"};
    GameObject* holder_ = nullptr;
    Limits limits_;
    int objectCount_ = 0;
};

} // namespace zarnivo
