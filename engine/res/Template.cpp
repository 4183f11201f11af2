/*
 * Turns JSON text into a checked list of node descriptions once, then builds live nodes from it as
 * often as asked. parse() keeps the text and document inside Impl, and Reader walks the document
 * into NodeDesc trees, warning about bad parts and leaving them out. Instantiation has a fixed
 * order: build the nodes and components under inactive roots, resolve the collected node
 * references, then set the roots' active flags. The descriptions point into the stored document,
 * so it must not change after parse().
 */
#include "engine/res/Template.h"

#include <exception>

#include "engine/codec/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/JsonPlace.h"

namespace engine {

using Json = nlohmann::json;

namespace {

struct NodeDesc {
  std::string name;
  std::string tag;
  bool active = true;
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::vector<const Json*> components;  // into the kept document
  std::vector<NodeDesc> children;
  std::string pointer;  // JSON pointer of this node in the file
};

// "line:column" of a byte offset as the JSON parser reports it (the index,
// counted from 1, of the last character read).
std::string lineColumn(std::string_view text, std::size_t byte) {
  std::size_t end = byte == 0 ? 0 : std::min(byte - 1, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return std::to_string(line) + ":" + std::to_string(end - lineStart + 1);
}

// The position is given in front of the message already.
std::string withoutPosition(std::string m) {
  auto at = m.find(" at line ");
  auto colon = at == std::string::npos ? at : m.find(": ", at);
  if (colon != std::string::npos) m.erase(at, colon - at);
  return m;
}

// "file:line:column at /json/pointer" of a value of a file that parsed.
std::string placeOf(const std::string& source, std::string_view text, const std::string& pointer) {
  auto offset = jsonValueOffset(text, pointer);
  std::string place = offset ? source + ":" + lineColumnOf(text, *offset) : source;
  return place + " at " + (pointer.empty() ? "/" : pointer);
}

class Reader {
 public:
  // Keeps a reference and a view, so both source and text must outlive the reader; parse() passes
  // the copies owned by Impl.
  Reader(const std::string& source, std::string_view text) : source_(source), text_(text) {}

  void warn(const std::string& pointer, const std::string& message) {
    log::warning(placeOf(source_, text_, pointer) + ": " + message);
  }

  bool readVec(const Json& node, const char* key, Vec3& out, const std::string& pointer) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    bool ok = it->is_array() && (it->size() == 2 || it->size() == 3);
    if (ok)
      for (auto& v : *it) ok = ok && codec::numberAs<float>(v).has_value();
    if (!ok) {
      warn(pointer + "/" + key, std::string("\"") + key + "\" should be [x, y, z], got " + it->dump());
      return false;
    }
    // A list of two keeps the z already in out: [5, 7] gives (5, 7, 0) for a position and (5, 7,
    // 1) for a scale.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : out.z};
    return true;
  }

  // False when j is not a node object at all.
  bool readNode(const Json& j, NodeDesc& out, const std::string& pointer) {
    out.pointer = pointer;
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "name") {
        if (it->is_string()) out.name = it->get<std::string>();
        else warn(pointer + "/name", "\"name\" should be a text");
      } else if (key == "tag") {
        if (it->is_string()) out.tag = it->get<std::string>();
        else warn(pointer + "/tag", "\"tag\" should be a text");
      } else if (key == "active") {
        if (it->is_boolean()) out.active = it->get<bool>();
        else warn(pointer + "/active", "\"active\" should be true or false");
      } else if (key != "position" && key != "rotation" && key != "scale" && key != "components" &&
                 key != "children") {
        warn(pointer + "/" + key, "unknown node field \"" + key + "\" ignored");
      }
    }
    if (!j.contains("name")) warn(pointer, "node without a \"name\"");
    readVec(j, "position", out.position, pointer);
    readVec(j, "rotation", out.rotation, pointer);
    readVec(j, "scale", out.scale, pointer);
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        warn(pointer + "/components", "\"components\" should be a list");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) {
          const Json& c = (*it)[i];
          std::string cp = pointer + "/components/" + std::to_string(i);
          if (!c.is_object() || !c.contains("type") || !(*c.find("type")).is_string())
            warn(cp, "a component needs a \"type\" text; skipped");
          else
            out.components.push_back(&c);
        }
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        warn(pointer + "/children", "\"children\" should be a list");
      } else {
        for (std::size_t i = 0; i < it->size(); ++i) {
          NodeDesc child;
          std::string cp = pointer + "/children/" + std::to_string(i);
          if (readNode((*it)[i], child, cp)) out.children.push_back(std::move(child));
          else warn(cp, "a child should be a node object; skipped");
        }
      }
    }
    return true;
  }

 private:
  const std::string& source_;
  std::string_view text_;
};

std::size_t countNodes(const NodeDesc& d) {
  std::size_t n = 1;
  for (auto& c : d.children) n += countNodes(c);
  return n;
}

// Splits "A/B/C" into "A" and "B/C".
std::pair<std::string_view, std::string_view> firstSegment(std::string_view path) {
  // A path without a slash is all head, with an empty rest.
  auto slash = path.find('/');
  if (slash == std::string_view::npos) return {path, {}};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

struct Template::Impl {
  std::string source;
  std::string text;  // kept for the places of faults found later
  // Must stay in place and unmodified: the component pointers in roots refer to objects inside it.
  Json document;
  std::vector<NodeDesc> roots;
  std::size_t nodes = 0;
  // Faults found while instantiating (unknown types and fields) are the same
  // each time: report them on the first instantiation only.
  mutable bool reported = false;

  // Creates one node with its components, then its children, depth first. References to other
  // nodes are only collected in refs, since their targets may not exist yet; instantiate()
  // resolves them once everything is built.
  Node* build(const NodeDesc& d, Node* parent, bool rootInactive, std::vector<PendingNodeRef>& refs,
              bool report) const {
    Node* n = Node::create(d.name, parent);
    // Only roots are held back here. A child takes its own flag at once, which is enough because
    // the inactive root above keeps it from waking.
    if (rootInactive) n->setActive(false);
    else n->setActive(d.active);
    n->setTag(d.tag);
    n->localPosition = d.position;
    n->localRotation = d.rotation;
    n->localScale = d.scale;
    for (std::size_t i = 0; i < d.components.size(); ++i) {
      const Json& entry = *d.components[i];
      std::string type = entry["type"].get<std::string>();
      // Called only when there is something to report, perhaps after build() has returned, so it
      // owns copies of the pointer and type and asks NodeRef for the node; a node gone by then
      // shows as "?".
      auto where = [this, pointer = d.pointer + "/components/" + std::to_string(i), node = NodeRef(n), type] {
        Node* at = node.get();
        return placeOf(source, text, pointer) + " (node \"" + (at ? at->path() : std::string("?")) +
               "\", component \"" + type + "\")";
      };
      if (!ComponentRegistry::has(type)) {
        if (report) log::error(where() + ": unknown component type \"" + type + "\"");
        continue;
      }
      ComponentFields fields(FieldValue(&entry), *n, where, &refs);
      try {
        ComponentRegistry::create(type, fields);
      } catch (const std::exception& e) {
        // Not tied to report: a component that throws is logged on every instantiation, and its
        // node stays in the tree.
        log::error(fields.where() + ": " + e.what());
      }
      // Has to follow create(), because the component's reading of its fields is what leaves the
      // unknown ones over.
      if (report)
        for (auto& f : fields.unreadFields()) log::warning(fields.where() + ": unknown field \"" + f + "\" ignored");
    }
    for (auto& c : d.children) build(c, n, false, refs, report);
    return n;
  }

  // With one root named "Menu", "Panel/Title" is searched below it first, and "Menu/Panel/Title"
  // works through its first segment. With several roots the first segment has to name one, and
  // roots sharing a name are tried in order. An empty path or "." means the first root.
  static Node* lookup(const std::vector<Node*>& roots, std::string_view path) {
    if (path.empty() || path == ".") return roots.empty() ? nullptr : roots.front();
    if (roots.size() == 1) {
      // Paths start below the root; a path that names the root first works too.
      if (Node* n = roots.front()->find(path)) return n;
      auto [head, rest] = firstSegment(path);
      return head == roots.front()->name() ? roots.front()->find(rest) : nullptr;
    }
    auto [head, rest] = firstSegment(path);
    for (Node* r : roots)
      if (r->name() == head)
        if (Node* n = r->find(rest)) return n;
    return nullptr;
  }

  std::vector<Node*> instantiate(Node* parent, bool firstOnly) const {
    std::vector<PendingNodeRef> refs;
    std::vector<Node*> made;
    // Read and set before building, so that only the first instantiation reports.
    bool report = !reported;
    reported = true;
    for (auto& r : roots) {
      made.push_back(build(r, parent, true, refs, report));
      if (firstOnly) break;
    }
    // Runs after the roots are built, so a reference may lead to a later node or to another root.
    for (auto& ref : refs) {
      Node* target = lookup(made, ref.path);
      if (!target && !ref.path.empty()) {
        log::warning((ref.where ? ref.where() : source) + ": " +
                     (ref.field.empty() ? std::string() : "field \"" + ref.field + "\": ") + "no node at \"" +
                     ref.path + "\"");
        if (ref.assign) ref.assign(nullptr);
        continue;
      }
      try {
        if (ref.assign) ref.assign(target);
      } catch (const std::exception& e) {
        log::error((ref.where ? ref.where() : source) + ": " + e.what());
      }
    }
    // made follows the order of roots, and is shorter when firstOnly stopped the loop, so the
    // index pairs each node with its description. Activation comes last so that components wake
    // with their references set.
    for (std::size_t i = 0; i < made.size(); ++i) made[i]->setActive(roots[i].active);
    return made;
  }
};

Template::Template() : impl_(std::make_unique<Impl>()) {}
Template::~Template() = default;

std::shared_ptr<Template> Template::parse(std::string_view text, std::string source, std::string* error) {
  auto fail = [&](const std::string& message) -> std::shared_ptr<Template> {
    if (error) *error = message;
    return nullptr;
  };
  std::shared_ptr<Template> t(new Template());
  Impl& impl = *t->impl_;
  impl.source = std::move(source);
  // Authored files may carry // and /* */ comments.
  codec::JsonFault fault;
  auto document = codec::parseJson(text, &fault, {.comments = true});
  if (!document) return fail(impl.source + ":" + lineColumn(text, fault.byte) + ": " + withoutPosition(fault.message));
  // Source, text and document reach their final place in Impl before reading starts, because
  // Reader and the descriptions keep references into them.
  impl.document = std::move(*document);
  impl.text = std::string(text);
  Reader reader(impl.source, impl.text);
  const Json& doc = impl.document;
  if (doc.is_object()) {
    // A lone root has the empty pointer, meaning the whole document, while roots in a list get
    // "/0", "/1" and so on.
    NodeDesc d;
    reader.readNode(doc, d, "");
    impl.roots.push_back(std::move(d));
  } else if (doc.is_array()) {
    for (std::size_t i = 0; i < doc.size(); ++i) {
      NodeDesc d;
      // (append, not "/" + ...: GCC 12 warns falsely on that form)
      const std::string pointer = std::string("/").append(std::to_string(i));
      if (reader.readNode(doc[i], d, pointer)) impl.roots.push_back(std::move(d));
      else reader.warn(pointer, "a root should be a node object; skipped");
    }
  }
  // Also reached by an empty list or one whose roots were all skipped, so a template that parse()
  // returns has at least one root; name() and instantiate() rely on that for front().
  if (impl.roots.empty()) return fail(impl.source + ":1:1: not a node tree (an object or a list of node objects)");
  for (auto& r : impl.roots) impl.nodes += countNodes(r);
  return t;
}

const std::string& Template::name() const { return impl_->roots.front().name; }
const std::string& Template::source() const { return impl_->source; }
std::size_t Template::rootCount() const { return impl_->roots.size(); }
std::size_t Template::nodeCount() const { return impl_->nodes; }

Node* Template::instantiate(Node* parent) const { return impl_->instantiate(parent, true).front(); }

std::vector<Node*> Template::instantiateAll(Node* parent) const { return impl_->instantiate(parent, false); }

}  // namespace engine
