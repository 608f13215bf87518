/*
 * Runs the rule rewrites of a long expression on slots linked in order. Load takes the tokens
 * over, Find and Matches_At locate patterns, Replace and Remove rewrite, and Unload hands the live
 * tokens back. A position becomes a slot by a short walk from a cached place, the head or the
 * tail, or else by descending a Fenwick tree of live slots; a slot becomes a position through the
 * same tree's prefix sums. Each pattern asked for keeps a min-heap of candidate starts that
 * rewrites add to and Find prunes.
 */
#include "values/TokenChain.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace mvx {

// The caller's vector and string are swapped in and left empty; the links make slots 0..n-1 one
// chain in order.
void Token_Chain::Load(std::vector<std::string>& tokens, std::string& pattern) {
  const std::size_t n = tokens.size();
  text_.swap(tokens);
  tokens.clear();
  letters_.swap(pattern);
  pattern.clear();
  next_.resize(n);
  prev_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    next_[i] = i + 1 < n ? static_cast<std::int32_t>(i + 1) : -1;
    prev_[i] = static_cast<std::int32_t>(i) - 1;
  }
  head_ = n == 0 ? -1 : 0;
  tail_ = static_cast<std::int32_t>(n) - 1;
  alive_ = n;
  // Every slot is live: each node of the tree counts the slots it covers.
  tree_.resize(n + 1);
  // Fenwick node i covers the lowbit(i) slots ending at i, so with all of them live it holds i &
  // -i. Node 6 covers slots 5..6 and holds 2.
  for (std::size_t i = 1; i <= n; ++i) tree_[i] = static_cast<std::int32_t>(i & (~i + 1));
  tree_step_ = 1;
  while (tree_step_ * 2 <= n) tree_step_ *= 2;
  count_.fill(0);
  for (const char c : letters_) ++count_[static_cast<unsigned char>(c)];
  starts_.clear();
  starts_of_.clear();
  cached_at_ = kNone;
}

void Token_Chain::Unload(std::vector<std::string>& tokens, std::string& pattern) {
  tokens.clear();
  pattern.clear();
  tokens.reserve(alive_);
  pattern.reserve(alive_);
  for (std::int32_t s = head_; s >= 0; s = next_[s]) {
    tokens.push_back(std::move(text_[s]));
    pattern += letters_[s];
  }
  text_.clear();
  letters_.clear();
  alive_ = 0;
  head_ = tail_ = -1;
  starts_.clear();
  starts_of_.clear();
  cached_at_ = kNone;
}

// Needs at < Size(). Walks at most 8 links when the cached place, the head or the tail is that
// close; otherwise it descends the tree.
std::int32_t Token_Chain::Slot_At(std::size_t at) {
  constexpr std::size_t kWalk = 8;
  std::int32_t slot = -1;
  if (cached_at_ != kNone && at >= cached_at_ && at - cached_at_ <= kWalk) {
    slot = cached_slot_;
    for (std::size_t k = cached_at_; k < at; ++k) slot = next_[slot];
  } else if (at < kWalk) {
    slot = head_;
    for (std::size_t k = 0; k < at; ++k) slot = next_[slot];
  } else if (alive_ - at <= kWalk) {
    slot = tail_;
    for (std::size_t k = alive_ - 1; k > at; --k) slot = prev_[slot];
  } else {
    // The first slot with at + 1 live slots up to it.
    std::size_t position = 0;
    // The descent finds the largest 1-based node whose prefix count stays below at + 1, and that
    // number is the wanted 0-based slot. With live slots 0, 2 and 3 and at = 1, the prefixes are
    // 1, 1, 2, so position stops at 2, which is slot 2.
    std::size_t left = at + 1;
    for (std::size_t step = tree_step_; step != 0; step /= 2) {
      if (position + step < tree_.size() &&
          static_cast<std::size_t>(tree_[position + step]) < left) {
        position += step;
        left -= static_cast<std::size_t>(tree_[position]);
      }
    }
    slot = static_cast<std::int32_t>(position);
  }
  cached_at_ = at;
  cached_slot_ = slot;
  return slot;
}

// Sums nodes 1..slot, which count the live slots before this one, and that count is its position.
// Slot 2 with slot 1 removed gives 1.
std::size_t Token_Chain::Rank_Of(std::int32_t slot) const {
  std::size_t rank = 0;
  for (auto i = static_cast<std::size_t>(slot); i > 0; i -= i & (~i + 1))
    rank += static_cast<std::size_t>(tree_[i]);
  return rank;
}

bool Token_Chain::Matches_From(std::int32_t slot, std::string_view pattern) const {
  for (const char c : pattern) {
    if (slot < 0 || letters_[static_cast<std::size_t>(slot)] != c) return false;
    slot = next_[slot];
  }
  return true;
}

bool Token_Chain::Matches_At(std::size_t at, std::string_view pattern) {
  if (at >= alive_ || alive_ - at < pattern.size()) return false;
  return Matches_From(Slot_At(at), pattern);
}

std::size_t Token_Chain::Find(std::string_view pattern) {
  auto found = starts_of_.find(pattern);
  if (found == starts_of_.end()) {
    // Slots in order make a heap already.
    Starts starts{std::string(pattern), {}};
    for (std::int32_t s = head_; s >= 0; s = next_[s]) {
      if (Matches_From(s, pattern)) starts.Heap.push_back(s);
    }
    found = starts_of_.emplace(starts.Pattern, starts_.size()).first;
    starts_.push_back(std::move(starts));
  }
  std::vector<std::int32_t>& heap = starts_[found->second].Heap;
  // The heap may hold slots that no longer start the pattern, or one slot twice, so tops are
  // tested and dropped until one matches. That slot stays on top, so asking again gives the same
  // place until a rewrite changes it.
  while (!heap.empty()) {
    const std::int32_t s = heap.front();
    if (Matches_From(s, pattern)) {
      cached_at_ = Rank_Of(s);
      cached_slot_ = s;
      return cached_at_;
    }
    std::pop_heap(heap.begin(), heap.end(), std::greater<>());
    heap.pop_back();
  }
  return kNone;
}

void Token_Chain::Unlink(std::int32_t slot) {
  const std::int32_t before = prev_[slot];
  const std::int32_t after = next_[slot];
  (before >= 0 ? next_[before] : head_) = after;
  (after >= 0 ? prev_[after] : tail_) = before;
  char& letter = letters_[static_cast<std::size_t>(slot)];
  --count_[static_cast<unsigned char>(letter)];
  letter = 0;
  // Swapping with an empty string frees the text's memory, which clear would keep.
  std::string().swap(text_[static_cast<std::size_t>(slot)]);
  for (auto i = static_cast<std::size_t>(slot) + 1; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
  --alive_;
}

void Token_Chain::Note_Starts_Over(std::int32_t first, std::int32_t last) {
  // span counts the slots from first to last, inclusive. A new match must cover all of them, so
  // shorter patterns are skipped, and its start lies at most length - span slots before first.
  // After a Replace (span 1), a pattern of length 3 is tried at the two slots before first and at
  // first.
  std::size_t span = 1;
  for (std::int32_t s = first; s != last; s = next_[s]) ++span;
  for (Starts& starts : starts_) {
    const std::size_t length = starts.Pattern.size();
    if (length < span) continue;
    std::int32_t s = first;
    for (std::size_t back = length - span; back > 0 && prev_[s] >= 0; --back) s = prev_[s];
    for (;; s = next_[s]) {
      if (Matches_From(s, starts.Pattern)) {
        starts.Heap.push_back(s);
        std::push_heap(starts.Heap.begin(), starts.Heap.end(), std::greater<>());
      }
      if (s == first) break;
    }
  }
}

void Token_Chain::Replace(std::size_t at, std::size_t count, std::string text, char letter) {
  const std::int32_t slot = Slot_At(at);
  // Unlink relinks each time, so next_[slot] is always the following live token; needs count >= 1
  // and that many tokens from at.
  for (std::size_t k = 1; k < count; ++k) Unlink(next_[slot]);
  char& old = letters_[static_cast<std::size_t>(slot)];
  --count_[static_cast<unsigned char>(old)];
  old = letter;
  ++count_[static_cast<unsigned char>(letter)];
  text_[static_cast<std::size_t>(slot)] = std::move(text);
  cached_at_ = kNone;
  // Only starts near the rewritten slot can be new; starts there that now fail are dropped later
  // by Find.
  Note_Starts_Over(slot, slot);
}

void Token_Chain::Remove(std::size_t at) {
  const std::int32_t slot = Slot_At(at);
  const std::int32_t before = prev_[slot];
  const std::int32_t after = next_[slot];
  Unlink(slot);
  cached_at_ = kNone;
  // Only a removal between two tokens makes a new pair of neighbours, so only then can a new start
  // appear.
  if (before >= 0 && after >= 0) Note_Starts_Over(before, after);
}

}  // namespace mvx
