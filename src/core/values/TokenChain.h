// The tokens and pattern of a long expression while the rules rewrite it.
// The rules find the leftmost place of a short pattern and rewrite a few
// tokens there; on a string of letters each find and each erase cost the
// length of the expression, so n rewrites of a long sum or of deep
// parentheses cost n squared. Here the tokens sit in slots that keep their
// order (a rewrite only ever replaces a token in its slot and removes the
// ones after it), every pattern asked for keeps the slots where it starts in
// a heap, smallest first, and a rewrite adds only the starts it made; a
// position is a slot's rank among the live ones. Every answer is the one the
// string of letters gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mvx {

class Token_Chain {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Takes the tokens and their letters (one each).
  void Load(std::vector<std::string>& tokens, std::string& pattern);
  // Gives them back in order; the chain is empty afterwards.
  void Unload(std::vector<std::string>& tokens, std::string& pattern);

  std::size_t Size() const { return alive_; }
  bool Has_Letter(char letter) const { return count_[static_cast<unsigned char>(letter)] != 0; }
  char Letter(std::size_t at) { return letters_[Slot_At(at)]; }
  std::string& Token(std::size_t at) { return text_[Slot_At(at)]; }
  // The leftmost position where pattern starts, or kNone.
  std::size_t Find(std::string_view pattern);
  bool Matches_At(std::size_t at, std::string_view pattern);
  // The token at `at` becomes text with letter and the count - 1 after it go.
  void Replace(std::size_t at, std::size_t count, std::string text, char letter);
  void Remove(std::size_t at);

 private:
  struct Starts {
    std::string Pattern;
    std::vector<std::int32_t> Heap;  // min-heap of slots; stale ones leave when on top
  };

  std::int32_t Slot_At(std::size_t at);
  std::size_t Rank_Of(std::int32_t slot) const;
  bool Matches_From(std::int32_t slot, std::string_view pattern) const;
  void Unlink(std::int32_t slot);
  // Pushes the starts of every kept pattern that a match over `first` ..
  // `last` (slots next to each other) would have.
  void Note_Starts_Over(std::int32_t first, std::int32_t last);

  std::vector<std::string> text_;
  std::string letters_;  // 0 once a slot is gone
  std::vector<std::int32_t> next_, prev_;
  std::int32_t head_ = -1, tail_ = -1;
  std::size_t alive_ = 0;
  std::vector<std::int32_t> tree_;  // counts of live slots, a Fenwick tree (1-based)
  std::size_t tree_step_ = 1;       // the highest power of two within the slot count
  std::array<std::size_t, 256> count_{};
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::vector<Starts> starts_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> starts_of_;
  // The last position read and its slot: the rules read a few tokens after
  // the place they found.
  std::size_t cached_at_ = kNone;
  std::int32_t cached_slot_ = -1;
};

}  // namespace mvx
