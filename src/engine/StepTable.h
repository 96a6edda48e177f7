#pragma once

#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bw {

// Steps by name for one behaviour class: a table from step name to member function, taking no
// argument or one integer argument. Names are string literals, so the table stores views.
template <class T>
class StepTable {
public:
  using Plain = void (T::*)();
  using WithInt = void (T::*)(int);

  struct Entry {
    Plain plain = nullptr;
    WithInt withInt = nullptr;
  };

  struct Row {
    Row(std::string_view n, Plain p) : name(n) { entry.plain = p; }
    Row(std::string_view n, WithInt w) : name(n) { entry.withInt = w; }
    std::string_view name;
    Entry entry;
  };

  StepTable(std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
      map_.emplace(r.name, r.entry);
      names_.push_back(r.name);
    }
  }

  const Entry* find(std::string_view name) const {
    auto it = map_.find(name);
    return it == map_.end() ? nullptr : &it->second;
  }

  // Runs the step; an integer step without an argument gets 0. Returns false if unknown.
  bool run(T& self, std::string_view name, int arg) const {
    const Entry* e = find(name);
    if (e == nullptr) return false;
    if (e->plain != nullptr) {
      (self.*(e->plain))();
    } else {
      (self.*(e->withInt))(arg);
    }
    return true;
  }

  const std::vector<std::string_view>& names() const { return names_; }

private:
  std::unordered_map<std::string_view, Entry> map_;
  std::vector<std::string_view> names_;
};

}  // namespace bw
