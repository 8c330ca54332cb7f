#include "analyzer/metrics/metric_store.h"

#include <cstring>
#include <string>
#include <utility>

#include "common/failure.h"

namespace lodestar {

namespace {

// The hash of a name: its bytes eight at a time, each word mixed in by a multiplication.
std::uint32_t name_hash(std::string_view name) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = name.size();
  std::size_t k = 0;
  for (; k + 8 <= name.size(); k += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + k, sizeof word);
    h = (h ^ word) * kMultiplier;
    h ^= h >> 29;
  }
  // The last eight bytes, overlapping the words above, in one read when there are eight.
  std::uint64_t tail = 0;
  if (name.size() >= sizeof tail) {
    std::memcpy(&tail, name.data() + name.size() - sizeof tail, sizeof tail);
  } else {
    for (std::size_t j = k; j < name.size(); ++j) tail = (tail << 8) | static_cast<unsigned char>(name[j]);
  }
  h = (h ^ tail) * kMultiplier;
  return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace

MetricStore::MetricStore(std::function<int()> current_line) : current_line_(std::move(current_line)) {}

void MetricStore::reset_counts() {
  operator_count_.fill(Counter16{});
  construct_count_.fill(Counter16{});
  peak_count_.fill(Counter16{});
  nesting_level_ = 0;
  max_nesting_level_ = 0;
  max_nesting_line_ = 0;
  peak_pending_ = true;
}

void MetricStore::start_name_table(std::string_view sentinel_text) {
  sentinel_ = std::string(sentinel_text);
  names_.clear();
  index_.assign(kIndexSlots, IndexSlot{});
}

void MetricStore::record_operator(int element) {
  if (element < kFirstOperator || element > kLastOperator) {
    raise_failure(FailureKind::CONSTRAINT_ERROR, "operator element " + std::to_string(element));
  }
  ++operator_count_[element - kFirstOperator];
}

void MetricStore::record_construct(ConstructEvent event) {
  switch (event) {
    case ConstructEvent::IF_BEGIN:
    case ConstructEvent::LOOP_BEGIN:
    case ConstructEvent::WHILE_BEGIN:
    case ConstructEvent::FOR_BEGIN:
    case ConstructEvent::CASE_BEGIN:
      // The five begin events stand in construct-kind order.
      ++construct_count_[static_cast<int>(event)];
      peak_pending_ = true;
      ++nesting_level_;
      if (nesting_level_ > max_nesting_level_) {
        max_nesting_level_ = nesting_level_.value();
        max_nesting_line_ = current_line_ ? current_line_() : 0;
      }
      return;
    case ConstructEvent::IF_END:
    case ConstructEvent::LOOP_END:
    case ConstructEvent::CASE_END:
      // A close directly after an open is an innermost peak at the current depth.
      if (peak_pending_) {
        const int depth = nesting_level_.value();
        if (depth < 1 || depth > kMaxPeakDepth) {
          raise_failure(FailureKind::CONSTRAINT_ERROR, "nesting depth " + std::to_string(depth));
        }
        ++peak_count_[depth - 1];
        peak_pending_ = false;
      }
      --nesting_level_;
      return;
  }
}

void MetricStore::record_name(std::string_view name, NameKind kind) {
  const std::uint32_t hash = name_hash(name);
  std::size_t slot = hash & (kIndexSlots - 1);
  for (; index_[slot].entry_plus_one != 0; slot = (slot + 1) & (kIndexSlots - 1)) {
    if (index_[slot].hash != hash) continue;
    NameEntry& found = names_[static_cast<std::size_t>(index_[slot].entry_plus_one - 1)];
    if (found.text != name) continue;
    ++found.references;
    ++repeated_references_;
    return;
  }
  if (name_count() == kNameTableCapacity) {
    raise_failure(FailureKind::CONSTRAINT_ERROR, "name table full");
  }
  // A name first met in a statement part is a global (literals stay constants) and that
  // first use already counts as a reference.
  NameEntry entry{std::string(name), kind, Counter16{}};
  if (!declaring) {
    entry.kind = kind == NameKind::CONSTANT ? NameKind::CONSTANT : NameKind::GLOBAL;
    entry.references = 1;
  }
  names_.push_back(std::move(entry));
  index_[slot] = IndexSlot{hash, name_count()};
}

void MetricStore::count_operator_totals() {
  distinct_operators_ = 0;
  total_operators_ = 0;
  const auto count = [this](const Counter16& counter) {
    if (counter.value() == 0) return;
    ++distinct_operators_;
    total_operators_.add(counter.value());
  };
  for (const Counter16& counter : operator_count_) count(counter);
  for (const Counter16& counter : construct_count_) count(counter);
}

}  // namespace lodestar
