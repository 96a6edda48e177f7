/*
 * Finds the line where YAML text first nests too deep, working on raw bytes without building a
 * tree. One forward pass shares a cursor with its helpers, which skip quoted text and comments so
 * that brackets inside them do not count. Open brackets and the current line's block indicators
 * are summed after each step.
 */
#include "app/scenefile/SceneTextCheck.h"

#include <string_view>

namespace bw {
namespace {

// Walks the text once, keeping track of quoted scalars, comments and flow brackets.
class NestingScan {
public:
  NestingScan(std::string_view text, int limit) : text_(text), limit_(limit) {}

  std::optional<int> run() {
    for (pos_ = 0; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '\n') {
        newLine();
      } else if (c == '"' || c == '\'') {
        if (startsScalar()) skipQuoted(c);
        // Any ordinary letter would do: a quote right after this one then opens no scalar.
        prev_ = 'a';
      } else if (c == '#' && (pos_ == 0 || isSpace(text_[pos_ - 1]))) {
        skipComment();
      } else if (c == '[' || c == '{') {
        ++flow_;
        prev_ = c;
      } else if (c == ']' || c == '}') {
        if (flow_ > 0) --flow_;
        prev_ = c;
      } else if ((c == '-' || c == '?') && leading_ && nextIsSpace()) {
        // With a limit of 2, "- - - x" reaches 3 at the third dash and its line is returned.
        ++blockIndicators_;
        prev_ = c;
      } else if (!isSpace(c)) {
        leading_ = false;
        prev_ = c;
      }
      if (flow_ + blockIndicators_ > limit_) return line_;
    }
    return std::nullopt;
  }

private:
  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

  bool nextIsSpace() const {
    return pos_ + 1 >= text_.size() || isSpace(text_[pos_ + 1]) || text_[pos_ + 1] == '\n';
  }

  // A quote opens a quoted scalar only where a scalar may start; elsewhere it is a plain byte.
  bool startsScalar() const {
    switch (prev_) {
      case '\n':
      case '[':
      case '{':
      case ',':
      case ':':
      case '?':
      case '-':
        return true;
      default:
        return false;
    }
  }

  void newLine() {
    ++line_;
    prev_ = '\n';
    leading_ = true;
    // Open brackets carry over to the next line, but indicators are counted afresh on each.
    blockIndicators_ = 0;
  }

  void skipQuoted(char quote) {
    for (++pos_; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
      } else if (quote == '"' && c == '\\') {
        // The escaped byte is jumped over, so a line break there must be counted here.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++line_;
        ++pos_;
      } else if (c == quote) {
        // A doubled single quote is an escaped one: 'it''s' ends only at its last quote.
        if (quote == '\'' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          ++pos_;
        } else {
          return;
        }
      }
    }
  }

  void skipComment() {
    // Stops before the line break so that run() still sees it and calls newLine().
    while (pos_ + 1 < text_.size() && text_[pos_ + 1] != '\n')
      ++pos_;
  }

  std::string_view text_;
  int limit_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int flow_ = 0;
  int blockIndicators_ = 0;
  char prev_ = '\n';
  bool leading_ = true;
};

}  // namespace

std::optional<int> lineNestedDeeperThan(std::string_view text, int limit) {
  return NestingScan(text, limit).run();
}

}  // namespace bw
