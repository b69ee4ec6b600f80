/*
 * Builds trees of game objects from parsed prefab documents. AddFile registers the prefabs of a
 * file in items_ and byName_; once the files are in, Build does the rest. It sorts the prefabs so
 * that copied ones come first, makes every root with its components, then adds children and copies
 * prefab by prefab and binds the reference fields, which were set aside as pending until their
 * targets exist. The trees grow in a staging scene under an inactive holder and are released at
 * the end; a fault stops the load with file, JSON path and message.
 */
#include "engine/data/PrefabLoader.h"

#include "engine/Layers.h"
#include "engine/data/FieldReader.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace zarnivo {

namespace {

constexpr std::string_view kPrefabPrefix = "prefab:";

const std::initializer_list<std::string_view> kObjectKeys = {"name",     "layer", "active",     "position",
                                                             "rotation", "scale", "components", "children"};
// A copy gets its components and children from the original, so those two keys are missing here;
// "set" is the way to change fields.
const std::initializer_list<std::string_view> kCopyKeys = {"prefab",   "name",     "layer", "active",
                                                           "position", "rotation", "scale", "set"};

std::string KeyList(const std::initializer_list<std::string_view>& keys) {
    std::string out;
    for (const auto k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

// Counts g and everything below it, and finds the deepest level. The results are added to what the
// caller passes in, so both must start at 0; a lone object measured from depth 1 gives a count of
// 1 and a depth of 1.
void Measure(const GameObject& g, int depth, int& count, int& maxDepth) {
    ++count;
    maxDepth = std::max(maxDepth, depth);
    for (const GameObject* child : g.children()) Measure(*child, depth + 1, count, maxDepth);
}

} // namespace

PrefabLoader::PrefabLoader(const ComponentRegistry& registry, Lookup loaded)
    : registry_(registry), loaded_(std::move(loaded)) {
    // The holder is switched off before a prefab is put under it. Build relies on this: the trees
    // can be handed out as templates because nothing in them has woken.
    holder_ = staging_.CreateObject("PrefabHolder");
    holder_->SetActive(false);
}

// An empty path means the document itself and is shown as "/", so that the message still names a
// place.
bool PrefabLoader::Fail(const Item& item, const std::string& path, const std::string& message,
                        std::string& error) const {
    error = item.file + ": " + (path.empty() ? "/" : path) + ": " + message;
    return false;
}

bool PrefabLoader::Fail(const Item& item, const JsonPath& path, const std::string& message,
                        std::string& error) const {
    return Fail(item, path.str(), message, error);
}

// Whichever prefab happens to cross the line is seldom the one to blame; the one that makes
// the most objects is.
bool PrefabLoader::TooMany(const Item& current, const JsonPath& path, std::string& error) const {
    // Starts from the prefab at hand and replaces it only by a strictly bigger one, so on a tie
    // the message keeps the exact path of the object that crossed the limit. When another prefab
    // is blamed, its root path and its object count are given instead.
    const Item* biggest = &current;
    for (const Item& other : items_)
        if (other.objects > biggest->objects) biggest = &other;
    const std::string message = "more than " + std::to_string(limits_.maxObjects) + " objects in one load";
    if (biggest == &current) return Fail(current, path, message, error);
    return Fail(*biggest, biggest->path,
                message + "; this prefab makes " + std::to_string(biggest->objects) + " of them", error);
}

// Accepts two forms of file: an object whose single key "prefabs" holds a list, or an object that
// is itself one prefab. Prefabs registered before a fault stay registered, so a failure ends the
// use of this loader, as it does in PrefabLibrary::Load.
bool PrefabLoader::AddFile(const std::string& file, Json document, std::string& error) {
    // Each document has its own heap allocation, so its address holds while the vector grows.
    // Items and pending references point at nodes inside it, and so the documents must stay until
    // Build is done.
    documents_.push_back(std::make_unique<Json>(std::move(document)));
    const Json& doc = *documents_.back();
    const Item where{"", file, "", &doc, nullptr, {}};
    if (!doc.isObject()) return Fail(where, "", FieldReader::Expected("an object", doc), error);

    std::vector<std::pair<const Json*, std::string>> prefabs;
    if (const Json* list = doc.Find("prefabs")) {
        for (const auto& [key, value] : doc.members())
            if (key != "prefabs")
                return Fail(where, Json::Pointer("", key),
                            "unknown key \"" + key + "\" (a file with \"prefabs\" holds nothing else)",
                            error);
        if (!list->isArray()) return Fail(where, "/prefabs", FieldReader::Expected("an array", *list), error);
        for (std::size_t i = 0; i < list->items().size(); ++i)
            prefabs.emplace_back(&list->items()[i], Json::Pointer("/prefabs", i));
    } else {
        prefabs.emplace_back(&doc, "");
    }

    for (const auto& [node, path] : prefabs) {
        if (!node->isObject()) return Fail(where, path, FieldReader::Expected("an object", *node), error);
        const Json* name = node->Find("name");
        if (!name) return Fail(where, path, "a prefab needs a \"name\"", error);
        if (!name->isString() || name->asString().empty())
            return Fail(where, path + "/name", FieldReader::Expected("a non-empty string", *name), error);
        const std::string& n = name->asString();
        // byName_ holds indexes rather than pointers, because items_ may move its elements as it
        // grows.
        if (const auto it = byName_.find(n); it != byName_.end()) {
            const Item& other = items_[it->second];
            return Fail(where, path + "/name",
                        "duplicate prefab \"" + n + "\" (also in " + other.file + " at " +
                            (other.path.empty() ? "/" : other.path) + ")",
                        error);
        }
        // The loader's own batch was checked above; this asks for prefabs of earlier loads.
        // Together the two checks mean that a name leads to one prefab, whichever place FindPrefab
        // looks in first.
        if (loaded_ && loaded_(n))
            return Fail(where, path + "/name", "duplicate prefab \"" + n + "\" (already loaded)", error);
        // The size before push_back is the index the new item is about to get.
        byName_[n] = items_.size();
        items_.push_back(Item{n, file, path, node, nullptr, {}});
    }
    return true;
}

// Lists the prefab copies below a node in document order, going down through plain child objects
// but not into copies. It runs before the children have been checked: wrong types simply yield no
// items or an empty name, and AddChildren and AddCopy report them later. When paths is given, its
// entries match those of out index by index.
void PrefabLoader::CollectCopies(const Json& node, const JsonPath& path, std::vector<Copy>& out,
                                 std::vector<std::string>* paths) const {
    const Json* children = node.Find("children");
    if (!children) return;
    const JsonPath childrenPath(path, "children");
    for (std::size_t i = 0; i < children->items().size(); ++i) {
        const Json& child = children->items()[i];
        const JsonPath childPath(childrenPath, i);
        if (const Json* prefab = child.Find("prefab")) {
            out.push_back({prefab->asString()});
            if (paths) paths->push_back(JsonPath(childPath, "prefab").str());
        } else {
            CollectCopies(child, childPath, out, paths);
        }
    }
}

// Orders the batch so a prefab comes after every prefab it copies; a copy that leads
// back to its own prefab is refused.
bool PrefabLoader::Order(std::vector<std::size_t>& order, std::string& error) {
    // A depth-first walk with its own stack instead of recursion, so a long chain of prefabs
    // copying one another does not use up the call stack.
    const std::size_t n = items_.size();
    std::vector<std::vector<Copy>> copies(n);
    for (std::size_t i = 0; i < n; ++i) CollectCopies(*items_[i].node, JsonPath(items_[i].path), copies[i]);

    // Waiting is not reached yet, Visiting is on the stack now, and Done is already in the order
    // along with the prefabs of this batch it copies.
    enum class Mark { Waiting, Visiting, Done };
    std::vector<Mark> mark(n, Mark::Waiting);
    std::vector<std::pair<std::size_t, std::size_t>> stack; // prefab, next copy to look at
    for (std::size_t start = 0; start < n; ++start) {
        if (mark[start] != Mark::Waiting) continue;
        mark[start] = Mark::Visiting;
        stack.emplace_back(start, 0);
        while (!stack.empty()) {
            const std::size_t i = stack.back().first;
            // With the last copy looked at, everything this prefab needs is in the order before
            // it. If A copies B and B copies C, the result is C, B, A.
            if (stack.back().second == copies[i].size()) {
                mark[i] = Mark::Done;
                order.push_back(i);
                stack.pop_back();
                continue;
            }
            // Advanced before another prefab is pushed, so that this one goes on with its next
            // copy when it is on top again.
            const std::size_t copyIndex = stack.back().second++;
            const Copy& copy = copies[i][copyIndex];
            const auto it = byName_.find(copy.prefab);
            if (it == byName_.end()) continue; // loaded before, or unknown: reported when built
            const std::size_t j = it->second;
            // A prefab still being visited is on the stack, so the way from it to here, closed by
            // this copy, is a cycle.
            if (mark[j] == Mark::Visiting) {
                std::string chain;
                bool inCycle = false;
                // The chain begins at the repeated prefab, not at the bottom of the stack: with A,
                // B, C on the stack and C copying B, the message reads "B -> C -> B" and leaves A
                // out.
                for (const auto& [k, next] : stack) {
                    inCycle = inCycle || k == j;
                    if (inCycle) chain += items_[k].name + " -> ";
                }
                std::vector<Copy> again;
                std::vector<std::string> paths;
                // Paths are spelled out only now that a message needs one. The walk is the same as
                // the first, so copyIndex picks the path of the very copy that closes the cycle.
                CollectCopies(*items_[i].node, JsonPath(items_[i].path), again, &paths);
                return Fail(items_[i], paths[copyIndex], "prefab cycle: " + chain + items_[j].name, error);
            }
            if (mark[j] == Mark::Waiting) {
                mark[j] = Mark::Visiting;
                stack.emplace_back(j, 0);
            }
        }
    }
    return true;
}

// Works through the registered prefabs in three passes: roots, then children and references in
// copy order, then release. out is assigned after the last step that can fail, so on a fault the
// caller's list is as it was.
bool PrefabLoader::Build(std::vector<Prefab>& out, std::string& error) {
    std::vector<std::size_t> order;
    if (!Order(order, error)) return false;

    // Every root and its own components first: a reference to another prefab's root, or to
    // a component on it, can then be resolved in any order.
    for (Item& item : items_) {
        // Setting staged for every item in this first pass is what lets FindPrefab return any root
        // of the batch later, even one whose children are still to come.
        item.staged = staging_.CreateObject(item.name, holder_);
        ++objectCount_;
        ++item.objects;
        const JsonPath path(item.path);
        if (!Place(item, *item.staged, *item.node, path, false, error) ||
            !AddComponents(item, *item.staged, *item.node, path, error))
            return false;
    }
    // In this order a prefab has its children and its bound references before another one copies
    // it. Within one prefab the children come first, because references may name them. The root
    // counts as depth 1.
    for (const std::size_t i : order) {
        Item& item = items_[i];
        if (!AddChildren(item, *item.staged, *item.node, JsonPath(item.path), 1, error) || !ResolveRefs(item, error))
            return false;
    }

    // Nothing under the holder ever woke: the assembled trees are the finished templates,
    // taken out as they are, handles between them included.
    std::vector<Prefab> done;
    done.reserve(items_.size());
    // Handed out in the order the prefabs were registered, not in build order. The roots are taken
    // from the staging scene before the holder is destroyed.
    for (const Item& item : items_) done.push_back({item.name, item.file, staging_.Release(item.staged)});
    staging_.DestroyImmediate(holder_);
    holder_ = nullptr;
    out = std::move(done);
    return true;
}

// One pass over the keys: the placement members are picked out (each read once, not
// searched for), the lists are left to their readers, and the first unknown key is an error.
bool PrefabLoader::CheckKeys(const Item& item, const Json& node, const JsonPath& path, bool copy,
                             Placement& found, std::string& error) {
    // The six placement keys are valid in both forms and are caught by the branches below; the
    // remaining keys must be in the list for this form. So "components" passes in an object but is
    // refused in a copy.
    const auto& allowed = copy ? kCopyKeys : kObjectKeys;
    for (const auto& [key, value] : node.members()) {
        if (key == "name")
            found.name = &value;
        else if (key == "layer")
            found.layer = &value;
        else if (key == "active")
            found.active = &value;
        else if (key == "position")
            found.position = &value;
        else if (key == "rotation")
            found.rotation = &value;
        else if (key == "scale")
            found.scale = &value;
        else if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return Fail(item, JsonPath(path, key),
                        "unknown key \"" + key + "\" (" + (copy ? "a prefab copy" : "an object") + " takes " +
                            KeyList(allowed) + ")",
                        error);
    }
    return true;
}

// Applies name, layer, active state and transform as far as the node gives them. What is absent
// stays as the object has it, so a copy keeps what came with it from the original.
bool PrefabLoader::Place(Item& item, GameObject& object, const Json& node, const JsonPath& path, bool copy,
                         std::string& error) {
    Placement found;
    if (!CheckKeys(item, node, path, copy, found, error)) return false;
    if (const Json* name = found.name) {
        if (!name->isString() || name->asString().empty())
            return Fail(item, JsonPath(path, "name"), FieldReader::Expected("a non-empty string", *name), error);
        object.name = name->asString();
    } else if (!copy) {
        return Fail(item, path, "an object needs a \"name\"", error);
    }
    if (const Json* layer = found.layer) {
        if (!layer->isString())
            return Fail(item, JsonPath(path, "layer"), FieldReader::Expected("a layer name", *layer), error);
        const int number = Layers::NameToLayer(layer->asString());
        // A negative number is how NameToLayer answers for a name it does not know, so it must not
        // reach the object.
        if (number < 0)
            return Fail(item, JsonPath(path, "layer"), "unknown layer \"" + layer->asString() + "\"", error);
        object.layer = number;
    }
    if (const Json* active = found.active) {
        if (!active->isBool())
            return Fail(item, JsonPath(path, "active"), FieldReader::Expected("true or false", *active), error);
        object.SetActive(active->asBool());
    }
    // One buffer serves the three vectors. Each is read as three numbers, and the conversion to
    // vec3 drops the fourth component.
    glm::vec4 v;
    std::string fieldError;
    if (const Json* p = found.position) {
        if (!FieldReader::ReadVector(*p, 3, JsonPath(path, "position"), v, fieldError))
            return Fail(item, fieldError, error);
        object.transform().SetLocalPosition(glm::vec3(v));
    }
    if (const Json* r = found.rotation) {
        if (!FieldReader::ReadVector(*r, 3, JsonPath(path, "rotation"), v, fieldError))
            return Fail(item, fieldError, error);
        object.transform().SetLocalEulerAngles(glm::vec3(v));
    }
    if (const Json* s = found.scale) {
        if (!FieldReader::ReadVector(*s, 3, JsonPath(path, "scale"), v, fieldError))
            return Fail(item, fieldError, error);
        object.transform().SetLocalScale(glm::vec3(v));
    }
    return true;
}

// For messages of FieldReader, which already name the path of the fault, so just the file goes in
// front.
bool PrefabLoader::Fail(const Item& item, const std::string& fieldError, std::string& error) const {
    error = item.file + ": " + fieldError;
    return false;
}

// Makes the components of one object from its list, in file order. A missing list is fine; an
// entry must be an object with a "type" that the registry knows and can create.
bool PrefabLoader::AddComponents(Item& item, GameObject& object, const Json& node, const JsonPath& path,
                                 std::string& error) {
    const Json* list = node.Find("components");
    if (!list) return true;
    const JsonPath listPath(path, "components");
    if (!list->isArray()) return Fail(item, listPath, FieldReader::Expected("an array", *list), error);
    for (std::size_t i = 0; i < list->items().size(); ++i) {
        const Json& entry = list->items()[i];
        const JsonPath entryPath(listPath, i);
        if (!entry.isObject()) return Fail(item, entryPath, FieldReader::Expected("an object", entry), error);
        const Json* typeName = entry.Find("type");
        if (!typeName) return Fail(item, entryPath, "a component needs a \"type\"", error);
        if (!typeName->isString())
            return Fail(item, JsonPath(entryPath, "type"), FieldReader::Expected("a component type name", *typeName),
                        error);
        const TypeInfo* type = registry_.Find(typeName->asString());
        if (!type)
            return Fail(item, JsonPath(entryPath, "type"), "unknown component type \"" + typeName->asString() + "\"",
                        error);
        // A type can be registered without a create function. ApplySet makes no such check,
        // because it changes a component that is already there.
        if (!type->create)
            return Fail(item, JsonPath(entryPath, "type"), type->name + " cannot be made from data", error);
        // The fields are set before the component is attached, so it joins the object complete
        // except for its references. Those keep a plain pointer to the component, which stays
        // valid because the move hands over ownership and not the component itself.
        std::unique_ptr<Component> component = type->create();
        for (const auto& [key, value] : entry.members()) {
            // Names the component's type and is no field, so it must not reach SetField.
            if (key == "type") continue;
            if (!SetField(item, *component, key, value, JsonPath(entryPath, key), error)) return false;
        }
        object.AttachComponent(std::move(component));
    }
    return true;
}

// Writes a plain value at once, but puts a reference aside, because its target may not have been
// built yet. Serves both new components and the "set" of a copy.
bool PrefabLoader::SetField(Item& item, Component& component, const std::string& key, const Json& value,
                            const JsonPath& path, std::string& error) {
    const FieldInfo* field = component.type().FindField(key);
    if (!field) return Fail(item, path, component.type().name + " has no field \"" + key + "\"", error);
    if (FieldReader::IsHandle(field->kind)) {
        // The path is stored as text: the JsonPath links live on the stack of the callers and are
        // gone by the time ResolveRefs runs. The pointer to the value stays good because the
        // document is kept in documents_.
        item.refs.push_back({&component, field, &value, path.str()});
        return true;
    }
    std::string fieldError;
    if (!FieldReader::Read(component, *field, value, path, fieldError)) return Fail(item, fieldError, error);
    return true;
}

// Builds the children of one object, recursing through AddChildren for plain objects and handing
// copies to AddCopy. The depth is that of the parent, so the children stand at depth + 1.
bool PrefabLoader::AddChildren(Item& item, GameObject& parent, const Json& node, const JsonPath& path,
                               int depth, std::string& error) {
    const Json* children = node.Find("children");
    if (!children) return true;
    const JsonPath listPath(path, "children");
    if (!children->isArray())
        return Fail(item, listPath, FieldReader::Expected("an array", *children), error);
    for (std::size_t i = 0; i < children->items().size(); ++i) {
        const Json& child = children->items()[i];
        const JsonPath childPath(listPath, i);
        if (!child.isObject()) return Fail(item, childPath, FieldReader::Expected("an object", child), error);
        // The presence of "prefab" makes the child a copy, whatever its value is; AddCopy checks
        // that it is a string.
        if (child.Find("prefab")) {
            if (!AddCopy(item, parent, child, childPath, depth + 1, error)) return false;
            continue;
        }
        // Both limits are checked before the object is made. A tree of exactly maxDepth levels and
        // a load of exactly maxObjects objects still pass.
        if (depth + 1 > limits_.maxDepth)
            return Fail(item, childPath, "objects nested deeper than " + std::to_string(limits_.maxDepth),
                        error);
        ++item.objects;
        if (++objectCount_ > limits_.maxObjects) return TooMany(item, childPath, error);
        // The name is a placeholder: Place demands a "name" here and overwrites it.
        GameObject* object = staging_.CreateObject("GameObject", &parent);
        if (!Place(item, *object, child, childPath, false, error) ||
            !AddComponents(item, *object, child, childPath, error) ||
            !AddChildren(item, *object, child, childPath, depth + 1, error))
            return false;
    }
    return true;
}

// Looks in the current batch first, then among the prefabs loaded before. For a batch prefab this
// is the root under construction, which may still lack its children; that is enough for a
// reference, while copies depend on the order set by Order.
const GameObject* PrefabLoader::FindPrefab(const std::string& name) const {
    if (const auto it = byName_.find(name); it != byName_.end()) return items_[it->second].staged;
    return loaded_ ? loaded_(name) : nullptr;
}

bool PrefabLoader::AddCopy(Item& item, GameObject& parent, const Json& node, const JsonPath& path,
                           int depth, std::string& error) {
    // AddChildren calls this only for a node that has the key, so the pointer can be followed
    // without a check.
    const Json& prefab = *node.Find("prefab");
    if (!prefab.isString())
        return Fail(item, JsonPath(path, "prefab"), FieldReader::Expected("a prefab name", prefab), error);
    const GameObject* original = FindPrefab(prefab.asString());
    if (!original) return Fail(item, JsonPath(path, "prefab"), "unknown prefab \"" + prefab.asString() + "\"", error);
    int count = 0, copyDepth = 0;
    // The original is measured before it is copied, so that a copy over the limits is refused
    // without being made.
    Measure(*original, 1, count, copyDepth);
    // copyDepth counts the original's root as 1, and that root takes the place at depth, hence the
    // minus one: an original of 2 levels placed at depth 3 reaches depth 4.
    if (depth + copyDepth - 1 > limits_.maxDepth)
        return Fail(item, path, "objects nested deeper than " + std::to_string(limits_.maxDepth), error);
    // The whole copied tree counts, not just its root, because copies of copies multiply: ten
    // copies of a prefab with 100 objects add 1000.
    objectCount_ += count;
    item.objects += count;
    if (objectCount_ > limits_.maxObjects) return TooMany(item, path, error);
    GameObject* copy = staging_.Instantiate(*original, &parent);
    // Placement comes on top of the finished copy, so keys in the node win over what the original
    // had.
    if (!Place(item, *copy, node, path, true, error)) return false;
    const Json* set = node.Find("set");
    return !set || ApplySet(item, *copy, *set, JsonPath(path, "set"), error);
}

// "set": {"Type": {"field": value}} changes fields of the copy's own components; paths in
// reference fields are read in the prefab that holds the copy.
bool PrefabLoader::ApplySet(Item& item, GameObject& copy, const Json& set, const JsonPath& path,
                            std::string& error) {
    if (!set.isObject()) return Fail(item, path, FieldReader::Expected("an object", set), error);
    for (const auto& [typeName, fields] : set.members()) {
        const JsonPath typePath(path, typeName);
        // Looked up in the registry before the copy is asked, so that a misspelt type and a type
        // the copy does not have get different messages.
        const TypeInfo* type = registry_.Find(typeName);
        if (!type) return Fail(item, typePath, "unknown component type \"" + typeName + "\"", error);
        Component* component = copy.GetComponent(*type);
        if (!component) return Fail(item, typePath, "the copy has no " + typeName + " on its root", error);
        if (!fields.isObject())
            return Fail(item, typePath, FieldReader::Expected("an object", fields), error);
        // References given here join the pending list of the enclosing prefab. They are resolved
        // after its children are built, and so may name siblings that come later in the file.
        for (const auto& [key, value] : fields.members())
            if (!SetField(item, *component, key, value, JsonPath(typePath, key), error)) return false;
    }
    return true;
}

// Runs once the children of this prefab are in place, so a path can reach any of them. The list is
// cleared only after the last reference was bound.
bool PrefabLoader::ResolveRefs(Item& item, std::string& error) {
    for (const PendingRef& ref : item.refs)
        if (!ResolveRef(item, ref, error)) return false;
    item.refs.clear();
    return true;
}

// null = none; "prefab:Name" = the root of that prefab; otherwise a path of child names
// from this prefab's root ("" is the root itself).
bool PrefabLoader::ResolveTarget(const Item& item, const Json& value, const std::string& path,
                                 const GameObject*& out, std::string& error) {
    // Null is a valid answer, meaning no target; failure is told by the return value alone.
    out = nullptr;
    if (value.isNull()) return true;
    if (!value.isString())
        return Fail(item, path, FieldReader::Expected("an object path, \"prefab:Name\" or null", value),
                    error);
    const std::string& text = value.asString();
    if (text.starts_with(kPrefabPrefix)) {
        const std::string name = text.substr(kPrefabPrefix.size());
        out = FindPrefab(name);
        return out || Fail(item, path, "unknown prefab \"" + name + "\"", error);
    }
    const GameObject* g = item.staged;
    std::size_t start = 0;
    // An empty text skips the loop and leaves the root. Otherwise the bound is one past the size,
    // so that a trailing slash still gives an empty last segment, which is refused. For "a/b" the
    // starts are 0 and 2, and 4 ends the loop; for "a/" the second start is 2, the segment is
    // empty and g becomes null.
    while (g && start < text.size() + (text.empty() ? 0 : 1)) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        const std::string segment = text.substr(start, slash - start);
        g = segment.empty() ? nullptr : g->Find(segment);
        start = slash + 1;
    }
    if (!g) return Fail(item, path, "no object \"" + text + "\" in prefab \"" + item.name + "\"", error);
    out = g;
    return true;
}

bool PrefabLoader::ResolveComponent(const Item& item, const FieldInfo& field, const GameObject* target,
                                    const Json& value, const std::string& path, const Component*& out,
                                    std::string& error) {
    out = nullptr;
    // A null reference needs no component, so it passes through as null without an error.
    if (!target) return true;
    const TypeInfo& type = *field.refType();
    out = target->GetComponent(type);
    if (out) return true;
    const std::string& text = value.asString();
    // Describes the target in the same three forms that ResolveTarget reads: a prefab name, the
    // empty path for the root, or a path of child names.
    const std::string where = text.starts_with(kPrefabPrefix)
                                  ? "the root of prefab \"" + text.substr(kPrefabPrefix.size()) + "\""
                              : text.empty() ? "the root of prefab \"" + item.name + "\""
                                             : "object \"" + text + "\" in prefab \"" + item.name + "\"";
    return Fail(item, path, "no " + type.name + " on " + where, error);
}

bool PrefabLoader::ResolveRef(Item& item, const PendingRef& ref, std::string& error) {
    const FieldInfo& field = *ref.field;
    const bool components =
        field.kind == FieldKind::ComponentRef || field.kind == FieldKind::ComponentRefList;
    const bool list = field.kind == FieldKind::ObjectRefList || field.kind == FieldKind::ComponentRefList;

    // Targets are gathered completely before the field is touched, so a fault in a later entry
    // leaves the component's field as it was.
    std::vector<const Object*> targets;
    const auto resolveOne = [&](const Json& value, const std::string& path) {
        const GameObject* object = nullptr;
        if (!ResolveTarget(item, value, path, object, error)) return false;
        if (!components) {
            // A null target is added too, so each entry of a list keeps its position: [null, "a"]
            // gives two targets.
            targets.push_back(object);
            return true;
        }
        const Component* component = nullptr;
        if (!ResolveComponent(item, field, object, value, path, component, error)) return false;
        targets.push_back(component);
        return true;
    };
    // A single reference is handled as a list of one, so both forms share the binding below.
    if (!list) {
        if (!resolveOne(*ref.value, ref.path)) return false;
    } else {
        if (!ref.value->isArray())
            return Fail(item, ref.path, FieldReader::Expected("an array", *ref.value), error);
        for (std::size_t i = 0; i < ref.value->items().size(); ++i)
            if (!resolveOne(ref.value->items()[i], Json::Pointer(ref.path, i))) return false;
    }

    // The list must have its final length first, because eachRef can only visit references that
    // exist.
    if (field.resizeRefs) field.resizeRefs(*ref.component, targets.size());
    std::size_t next = 0;
    // Binds the references in the order they are visited, first target to first reference. Should
    // there be more references than targets, the rest are set to null instead of reading past the
    // end.
    field.eachRef(*ref.component,
                  [&](RefBase& r) { r.Rebind(next < targets.size() ? targets[next++] : nullptr); });
    return true;
}

} // namespace zarnivo
