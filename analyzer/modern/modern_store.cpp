#include "analyzer/modern/modern_store.h"

#include <cstring>

namespace lodestar::modern {

namespace {

// The name's bytes eight at a time (the last word zero-padded) and its length, mixed so
// that the low bits spread.
std::uint64_t hash_of(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ull ^ name.size();
  std::size_t k = 0;
  for (; k + 8 <= name.size(); k += 8) {
    std::uint64_t w;
    std::memcpy(&w, name.data() + k, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  if (k < name.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, name.data() + k, name.size() - k);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  }
  h ^= h >> 31;
  h *= 0xC2B2AE3D27D4EB4Full;
  return h ^ (h >> 29);
}

}  // namespace

void ModernStore::begin_construct(ConstructKind kind, std::int64_t line) {
  ++constructs_[static_cast<std::size_t>(kind)];
  peak_pending_ = true;
  ++nesting_level_;
  if (nesting_level_ > max_nesting_level_) {
    max_nesting_level_ = nesting_level_;
    max_nesting_line_ = line;
  }
}

void ModernStore::end_construct() {
  // A close directly after an open is an innermost peak at the current depth.
  if (peak_pending_ && nesting_level_ >= 1) {
    if (peaks_.size() < static_cast<std::size_t>(nesting_level_)) peaks_.resize(static_cast<std::size_t>(nesting_level_));
    ++peaks_[static_cast<std::size_t>(nesting_level_ - 1)];
    peak_pending_ = false;
  }
  --nesting_level_;
}

void ModernStore::grow_index() {
  std::vector<Slot> bigger(index_.size() * 2);
  const std::size_t mask = bigger.size() - 1;
  for (const Slot& s : index_) {
    if (s.entry_plus_one == 0) continue;
    std::size_t k = s.hash & mask;
    while (bigger[k].entry_plus_one != 0) k = (k + 1) & mask;
    bigger[k] = s;
  }
  index_ = std::move(bigger);
}

std::size_t ModernStore::record_name(std::string_view name, NameKind kind) {
  const std::uint64_t h = hash_of(name);
  const std::size_t mask = index_.size() - 1;
  std::size_t k = h & mask;
  for (; index_[k].entry_plus_one != 0; k = (k + 1) & mask) {
    if (index_[k].hash != h) continue;
    ModernName& known = names_[index_[k].entry_plus_one - 1];
    if (known.text != name) continue;
    ++known.references;
    ++repeated_references_;
    return index_[k].entry_plus_one - 1;
  }
  // A name first met in a statement part is a global (literals stay constants) and that
  // first use already counts as a reference.
  ModernName entry{std::string(name), kind, 0};
  if (!declaring) {
    entry.kind = kind == NameKind::CONSTANT ? NameKind::CONSTANT : NameKind::GLOBAL;
    entry.references = 1;
  }
  names_.push_back(std::move(entry));
  index_[k] = Slot{h, names_.size()};
  if (names_.size() * 2 > index_.size()) grow_index();
  return names_.size() - 1;
}

void ModernStore::count_operator_totals() {
  distinct_operators_ = 0;
  total_operators_ = 0;
  const auto count = [this](std::int64_t n) {
    if (n == 0) return;
    ++distinct_operators_;
    total_operators_ += n;
  };
  for (const std::int64_t n : operators_) count(n);
  for (const std::int64_t n : constructs_) count(n);
}

}  // namespace lodestar::modern
