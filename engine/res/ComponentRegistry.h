#pragma once
// Component types by name, so that templates and scenes (JSON node trees)
// can say which components a node has and set their fields:
//
//   ComponentRegistry::add<Button>("Button", [](Button& b, ComponentFields& f) {
//     f.read("interactable", b.interactable);
//     f.ref("target", [&b](Node* n) { b.target = n; });   // {"ref": "Bg/Icon"}
//   });
//
// Register every type before the first template is instantiated (the engine,
// then the game at start-up; static libraries drop self-registering objects,
// so registration is an explicit call). Node references are resolved after the
// whole tree of the file is built, and before any component of it is awoken.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/res/FieldValue.h"

namespace engine {

// A node reference waiting for the whole tree to exist.
struct PendingNodeRef {
  std::string path;
  std::string field;  // the component field that holds the reference
  std::function<void(Node*)> assign;
  std::function<std::string()> where;  // for the warning when nothing is found
};

// The fields of one component entry of a file, as its applier sees them.
// Reading a field marks it as known; fields nobody read are reported as
// unknown (a warning naming the file) once the applier returns.
class ComponentFields {
 public:
  // where: "file:line:column, node path, component type" for messages, made
  // only when a message needs it.
  ComponentFields(FieldValue entry, Node& node, std::function<std::string()> where,
                  std::vector<PendingNodeRef>* refs);

  Node& node() const { return *node_; }
  const std::string& where() const;

  bool has(std::string_view name) const;
  // The raw value (null when missing); marks the field as read.
  FieldValue get(std::string_view name);

  // Each sets out when the field is present with a fitting kind and answers
  // whether it did; a field of the wrong kind logs a warning and leaves out.
  bool read(std::string_view name, bool& out);
  bool read(std::string_view name, int& out);
  bool read(std::string_view name, float& out);
  bool read(std::string_view name, double& out);
  bool read(std::string_view name, std::string& out);
  bool read(std::string_view name, Vec2& out);
  bool read(std::string_view name, Vec3& out);
  bool read(std::string_view name, std::vector<std::string>& out);
  bool read(std::string_view name, std::vector<float>& out);

  // {"ref": "A/B"}: assign runs with the node once the tree is built. A path
  // that names no node logs a warning naming the field and the path, and
  // assign does not run (the field keeps its default). Paths start
  // below the root of the file ("" or "." is the root itself); in a file of
  // several roots (a scene) they start with a root's name.
  void ref(std::string_view name, std::function<void(Node*)> assign);
  bool read(std::string_view name, NodeRef& out);
  // {"ref": "A/B"} read as the component of type T on that node; out stays
  // nullptr (with a warning) when the node has no such component.
  template <class T>
  void refComponent(std::string_view name, T*& out) {
    ref(name, [&out, field = std::string(name)](Node* n) {
      out = n ? n->getComponent<T>() : nullptr;
      if (n && !out) log::warning(field + " names " + n->path() + ", which lacks that component");
    });
  }
  // [{"ref": ...}, ...]: assign runs once with every node found, in order.
  void refList(std::string_view name, std::function<void(std::vector<Node*>)> assign);
  // A {"ref": ...} value found anywhere inside a field; assign gets nullptr
  // when the path names no node.
  void resolve(FieldValue value, std::function<void(Node*)> assign, std::string_view field = {});

  void warn(std::string_view message) const;
  std::vector<std::string> unreadFields() const;

 private:
  void wrongKind(std::string_view name, const char* expected) const;
  FieldValue entry_;
  Node* node_;
  std::function<std::string()> describe_;
  mutable std::string where_;
  mutable bool described_ = false;
  std::vector<PendingNodeRef>* refs_;
  std::vector<std::string> read_;
};

class ComponentRegistry {
 public:
  // Adds a component of the type to the node and answers it.
  using Factory = std::function<Component*(Node&)>;
  using Apply = std::function<void(Component&, ComponentFields&)>;

  // Registers (or replaces) a type name. `type` lets nameOf() answer the
  // registered name for components of that class.
  static void add(std::string typeName, Factory make, Apply apply = {}, const std::type_info* type = nullptr);

  template <class T>
  static void add(std::string typeName, std::function<void(T&, ComponentFields&)> apply = {}) {
    Apply generic;
    if (apply)
      generic = [apply = std::move(apply)](Component& c, ComponentFields& f) { apply(static_cast<T&>(c), f); };
    add(std::move(typeName), [](Node& n) -> Component* { return n.addComponent<T>(); }, std::move(generic),
        &typeid(T));
  }

  static bool has(std::string_view typeName);
  static std::vector<std::string> typeNames();
  // The registered name of the component's class, else its short class name.
  static std::string nameOf(const Component& component);

  // Makes a component of a registered type on fields.node() and applies the
  // fields; nullptr when the type is unknown.
  static Component* create(std::string_view typeName, ComponentFields& fields);

  static void remove(std::string_view typeName);
};

}  // namespace engine
