#pragma once
// A node tree read from a JSON file (a template, or "prefab", and the
// scenes): parsed once, instantiated into fresh node trees as often as needed.
// The file holds one node object, or (scenes) a list of root node objects.
//
// Instantiation builds the whole tree inactive, applies the component fields,
// resolves the node references, and only then sets each root's own active
// flag, so components are awoken with their fields and references in place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Template {
 public:
  // The parsed file, or nullptr when the text is not valid JSON or not a node
  // tree; *error then names `source` and the position of the fault
  // ("Prefabs/Exit.json:3:14: ..."). Structural faults inside an otherwise
  // valid tree (a position that is not a list of numbers, ...) are logged as
  // warnings with their place and the rest loads.
  static std::shared_ptr<Template> parse(std::string_view text, std::string source, std::string* error = nullptr);
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // The first root's name (a template's name).
  const std::string& name() const;
  const std::string& source() const;
  std::size_t rootCount() const;
  std::size_t nodeCount() const;

  // A fresh copy of the first root, under parent (its position from the file
  // is local to parent) or as a world root.
  Node* instantiate(Node* parent = nullptr) const;
  // Every root of the file, in file order.
  std::vector<Node*> instantiateAll(Node* parent = nullptr) const;

 private:
  Template();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace engine
