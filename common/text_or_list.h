// The answer of the operations that give a text in some modes, a list of
// texts in others, and nothing at all in modes they do not know.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace dz {

class TextOrList {
 public:
  TextOrList() = default;  // no result
  TextOrList(std::string text) : v_(std::move(text)) {}
  TextOrList(const char* text) : v_(std::string(text)) {}
  TextOrList(std::vector<std::string> list) : v_(std::move(list)) {}

  bool is_none() const { return v_.index() == 0; }
  bool is_text() const { return v_.index() == 1; }
  bool is_list() const { return v_.index() == 2; }

  // Each accessor answers an empty text or list when the answer is of the other kind.
  const std::string& text() const;
  const std::vector<std::string>& list() const;

  bool operator==(const TextOrList&) const = default;

 private:
  std::variant<std::monostate, std::string, std::vector<std::string>> v_;
};

}  // namespace dz
