/*
 * Builds components from the JSON entries of templates and scenes through a process-wide table of
 * type names. create() finds the factory and applier for a name, attaches the new component to the
 * node and lets the applier pull values out of a ComponentFields. Each get() records the field
 * name, so unreadFields() can afterwards list the members that nobody asked for. Node references
 * cannot be followed while the tree is still growing, so resolve() queues a path with a callback
 * in the caller's list. Fields set that way change only when the owner of that list runs the
 * callbacks.
 */
#include "engine/res/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
// apply may be empty for a type without fields, so create() tests it before the call.
struct Entry {
  ComponentRegistry::Factory make;
  ComponentRegistry::Apply apply;
};
// A local static is built on first use, so registration does not depend on the initialization
// order of globals. std::less<> allows lookups by string_view without building a string.
std::map<std::string, Entry, std::less<>>& types() {
  static std::map<std::string, Entry, std::less<>> t;
  return t;
}
std::unordered_map<std::type_index, std::string>& namesByType() {
  static std::unordered_map<std::type_index, std::string> n;
  return n;
}

}  // namespace

// ---- ComponentFields ----

ComponentFields::ComponentFields(FieldValue entry, Node& node, std::function<std::string()> where,
                                 std::vector<PendingNodeRef>* refs)
    : entry_(entry), node_(&node), describe_(std::move(where)), refs_(refs) {
  // Counts as read from the start, so unreadFields() does not list "type" as unknown.
  read_.push_back("type");
}

// Runs describe_ at most once and keeps the text for later messages. Without a describe function
// the text is just "component".
const std::string& ComponentFields::where() const {
  if (!described_) {
    described_ = true;
    where_ = describe_ ? describe_() : std::string("component");
  }
  return where_;
}

// Does not mark the field as read, so a field that is only tested here still shows up in
// unreadFields(). An explicit null counts as absent.
bool ComponentFields::has(std::string_view name) const { return !entry_[name].isNull(); }

// Records the name before the lookup, so optional fields may be asked for freely. The search keeps
// repeated reads from adding the name twice.
FieldValue ComponentFields::get(std::string_view name) {
  if (std::find(read_.begin(), read_.end(), name) == read_.end()) read_.emplace_back(name);
  return entry_[name];
}

void ComponentFields::warn(std::string_view message) const { log::warning(where() + ": " + std::string(message)); }

void ComponentFields::wrongKind(std::string_view name, const char* expected) const {
  warn("field \"" + std::string(name) + "\" should be " + expected + ", got " + entry_[name].dump());
}

// The pattern of the other overloads too: a missing or null field answers false silently, while a
// wrong kind logs first and then answers false through the comma expression.
bool ComponentFields::read(std::string_view name, bool& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  if (!v.isBool()) return wrongKind(name, "true or false"), false;
  out = v.asBool();
  return true;
}

bool ComponentFields::read(std::string_view name, int& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  if (!v.isNumber()) return wrongKind(name, "a number"), false;
  out = v.asInt();
  return true;
}

bool ComponentFields::read(std::string_view name, float& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  if (!v.isNumber()) return wrongKind(name, "a number"), false;
  out = v.asFloat();
  return true;
}

bool ComponentFields::read(std::string_view name, double& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  if (!v.isNumber()) return wrongKind(name, "a number"), false;
  out = v.asDouble();
  return true;
}

bool ComponentFields::read(std::string_view name, std::string& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  if (!v.isString()) return wrongKind(name, "a text"), false;
  out = v.asString();
  return true;
}

// asVec2() also takes three numbers and drops the last, so [3, 4, 9] reads as (3, 4).
bool ComponentFields::read(std::string_view name, Vec2& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  auto p = v.asVec2();
  if (!p) return wrongKind(name, "[x, y]"), false;
  out = *p;
  return true;
}

bool ComponentFields::read(std::string_view name, Vec3& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  auto p = v.asVec3();
  if (!p) return wrongKind(name, "[x, y, z]"), false;
  out = *p;
  return true;
}

// Fills a local list first, so out stays untouched when a later element is wrong: ["a", 3] fails
// at index 1. An empty array is valid and empties out.
bool ComponentFields::read(std::string_view name, std::vector<std::string>& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  std::vector<std::string> items;
  for (std::size_t i = 0; v.isArray() && i < v.size(); ++i) {
    if (!v[i].isString()) return wrongKind(name, "a list of texts"), false;
    items.push_back(v[i].asString());
  }
  // A value that is no array skips the loop above through its condition and is reported here.
  if (!v.isArray()) return wrongKind(name, "a list of texts"), false;
  out = std::move(items);
  return true;
}

bool ComponentFields::read(std::string_view name, std::vector<float>& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  std::vector<float> items;
  for (std::size_t i = 0; v.isArray() && i < v.size(); ++i) {
    if (!v[i].isNumber()) return wrongKind(name, "a list of numbers"), false;
    items.push_back(v[i].asFloat());
  }
  if (!v.isArray()) return wrongKind(name, "a list of numbers"), false;
  out = std::move(items);
  return true;
}

// Queues the reference instead of looking it up. The describe function is stored along with it, so
// a later warning can still name the place after this object is gone. Without a queue, assign
// never runs.
void ComponentFields::resolve(FieldValue value, std::function<void(Node*)> assign, std::string_view field) {
  auto path = value.refPath();
  if (!path) {
    warn("expected a node reference {\"ref\": \"path\"}, got " + value.dump());
    return;
  }
  if (!refs_) {
    warn("node references cannot be resolved here: " + *path);
    return;
  }
  refs_->push_back({*path, std::string(field), std::move(assign), describe_});
}

void ComponentFields::ref(std::string_view name, std::function<void(Node*)> assign) {
  FieldValue v = get(name);
  if (v.isNull()) return;
  // Drops a null node, so the caller's assign sees only real nodes and the field otherwise keeps
  // its default.
  resolve(v, [assign = std::move(assign)](Node* n) {
    if (n) assign(n);
  }, name);
}

// True means the value has the form of a reference, not that the node exists. out is captured by
// reference and written later, so it must stay alive and in place until the queue has been worked
// off.
bool ComponentFields::read(std::string_view name, NodeRef& out) {
  FieldValue v = get(name);
  if (v.isNull()) return false;
  if (!v.refPath()) return wrongKind(name, "a node reference {\"ref\": \"path\"}"), false;
  resolve(v, [&out](Node* n) { out = NodeRef(n); }, name);
  return true;
}

void ComponentFields::refList(std::string_view name, std::function<void(std::vector<Node*>)> assign) {
  FieldValue v = get(name);
  if (v.isNull()) return;
  if (!v.isArray()) return wrongKind(name, "a list of node references");
  // Collect every element, then hand the list over after the last one.
  auto found = std::make_shared<std::vector<Node*>>();
  // Shared by the callbacks of all elements; whichever brings it to 0 hands over the list. For [A,
  // 5, B] it starts at 3, the bad 5 lowers it to 2 at once, and resolving A and B brings it to 0,
  // so assign gets A and B.
  auto remaining = std::make_shared<std::size_t>(v.size());
  auto finish = [found, assign](void) { assign(*found); };
  if (v.size() == 0) {
    // An empty list is queued as well, so assign runs at the same stage as for a filled one. The
    // callback ignores the node it is given.
    if (refs_) refs_->push_back({"", std::string(name), [finish](Node*) { finish(); }, describe_});
    return;
  }
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].refPath()) {
      warn("element " + std::to_string(i) + " of \"" + std::string(name) + "\" is not a node reference");
      // Bad elements must be counted too, or the total would never reach 0. It gets there on this
      // line only if no element was a reference.
      if (--*remaining == 0) finish();
      continue;
    }
    resolve(v[i], [found, remaining, finish](Node* n) {
      // A path that names no node is left out of the list but still counted. The order of the
      // result follows the order in which the queue is run.
      if (n) found->push_back(n);
      if (--*remaining == 0) finish();
    }, name);
  }
}

// Compares only the members directly in the entry; names inside nested objects are not checked.
// Call it after the applier, when read_ is complete.
std::vector<std::string> ComponentFields::unreadFields() const {
  std::vector<std::string> out;
  for (auto& name : entry_.memberNames())
    if (std::find(read_.begin(), read_.end(), name) == read_.end()) out.push_back(name);
  return out;
}

// ---- ComponentRegistry ----

void ComponentRegistry::add(std::string typeName, Factory make, Apply apply, const std::type_info* type) {
  // Must come before the next line, which moves typeName away.
  if (type) namesByType()[std::type_index(*type)] = typeName;
  types()[std::move(typeName)] = Entry{std::move(make), std::move(apply)};
}

bool ComponentRegistry::has(std::string_view typeName) { return types().find(typeName) != types().end(); }

std::vector<std::string> ComponentRegistry::typeNames() {
  std::vector<std::string> out;
  for (auto& [name, e] : types()) out.push_back(name);
  return out;
}

// typeid of the reference gives the object's actual class. The match is exact, so a class derived
// from a registered one falls back to its own short name.
std::string ComponentRegistry::nameOf(const Component& component) {
  auto it = namesByType().find(std::type_index(typeid(component)));
  if (it != namesByType().end()) return it->second;
  return shortTypeName(typeid(component));
}

// The component is already attached to the node when its applier runs. Its node references are
// still pending when this returns.
Component* ComponentRegistry::create(std::string_view typeName, ComponentFields& fields) {
  auto it = types().find(typeName);
  if (it == types().end()) return nullptr;
  Component* c = it->second.make(fields.node());
  if (c && it->second.apply) it->second.apply(*c, fields);
  return c;
}

void ComponentRegistry::remove(std::string_view typeName) {
  auto it = types().find(typeName);
  if (it == types().end()) return;
  // Drops each class registered under this name, so nameOf() falls back to the short class name
  // for components that still exist.
  std::erase_if(namesByType(), [&](auto& kv) { return kv.second == typeName; });
  types().erase(it);
}

}  // namespace engine
