/*
 * Builds, on the first lookup after a reset, per-role maps from statement index to block table
 * entry, so that control-flow statements find their entry by index. The maps are sized to the
 * statement list plus one and hold 0 where no entry has that statement; Reset_Block_Lookup marks
 * them stale so the next Find_Block_Entry rebuilds them from the current tables.
 */
#include "host/BlockTables.h"

#include "host/Runtime.h"

namespace mvx {

namespace {

// Out-of-range statements are ignored, and a slot already set is kept, so the lowest-numbered
// entry naming a statement wins.
void Put(std::vector<int>& map, int statement, int entry) {
  if (statement < 0 || statement >= static_cast<int>(map.size())) return;
  int& slot = map[static_cast<std::size_t>(statement)];
  if (slot == 0) slot = entry;
}

void Build(Runtime& rt) {
  Block_Tables& b = rt.Blocks;
  auto& x = b.Index;
  // Every map is cleared to 0 first, so entries left from an earlier build cannot survive.
  const std::size_t size = rt.Host.Statement_List.size() + 1;
  for (auto* map : {&x.If_By_If, &x.If_By_Else, &x.For_By_For, &x.For_By_Next, &x.While_By_While,
                    &x.While_By_End, &x.Repeat_By_Until, &x.Select_By_Select, &x.Select_By_Case}) {
    map->assign(size, 0);
  }
  for (int k = 1; k <= b.If_Count; ++k) {
    const If_Entry& e = b.If_Table[static_cast<std::size_t>(k)];
    Put(x.If_By_If, e.If_Index, k);
    Put(x.If_By_Else, e.Else_Index, k);
  }
  for (int k = 1; k <= b.For_Count; ++k) {
    const For_Entry& e = b.For_Table[static_cast<std::size_t>(k)];
    Put(x.For_By_For, e.For_Index, k);
    Put(x.For_By_Next, e.Next_Index, k);
  }
  for (int k = 1; k <= b.While_Count; ++k) {
    const While_Entry& e = b.While_Table[static_cast<std::size_t>(k)];
    Put(x.While_By_While, e.While_Index, k);
    Put(x.While_By_End, e.End_While_Index, k);
  }
  for (int k = 1; k <= b.Repeat_Count; ++k) {
    Put(x.Repeat_By_Until, b.Repeat_Table[static_cast<std::size_t>(k)].Until_Index, k);
  }
  for (int k = 1; k <= b.Select_Count; ++k) {
    const Select_Entry& e = b.Select_Table[static_cast<std::size_t>(k)];
    Put(x.Select_By_Select, e.Select_Index, k);
    for (int c = 1; c <= e.Case_Count; ++c)
      Put(x.Select_By_Case, e.Case_Index[static_cast<std::size_t>(c)], k);
  }
  x.Built = true;
}

}  // namespace

int Find_Block_Entry(Runtime& rt, Block_Role role, int statement) {
  // The build happens lazily here, so the tables must be complete before the first lookup or the
  // next Reset_Block_Lookup.
  if (!rt.Blocks.Index.Built) Build(rt);
  using Lookup = Block_Tables::Lookup;
  // In the order of Block_Role.
  static constexpr std::vector<int> Lookup::*kMaps[] = {
      &Lookup::If_By_If,        &Lookup::If_By_Else,       &Lookup::For_By_For,
      &Lookup::For_By_Next,     &Lookup::While_By_While,   &Lookup::While_By_End,
      &Lookup::Repeat_By_Until, &Lookup::Select_By_Select, &Lookup::Select_By_Case};
  // The role's enum value indexes kMaps, so the array must list the maps in the enum's order.
  const std::vector<int>& map = rt.Blocks.Index.*kMaps[static_cast<int>(role)];
  if (statement < 0 || statement >= static_cast<int>(map.size())) return 0;
  return map[static_cast<std::size_t>(statement)];
}

void Reset_Block_Lookup(Runtime& rt) {
  rt.Blocks.Index.Built = false;
}

}  // namespace mvx
