#include "analyzer/metrics/metric_store.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "analyzer/scanner/byte_words.h"
#include "common/failure.h"

namespace lodestar {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kSecondMultiplier = 0xC2B2AE3D27D4EB4Full;

// Mixes the word W into the hash H.
constexpr std::uint64_t mix(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * kMultiplier;
  return h ^ (h >> 29);
}

// For each length up to sixteen, the bytes of a name in its first and its second eight.
struct HeadMasks {
  std::uint64_t first;
  std::uint64_t second;
};
constexpr std::array<HeadMasks, 17> head_masks() {
  std::array<HeadMasks, 17> masks{};
  for (int n = 0; n <= 16; ++n)
    masks[static_cast<std::size_t>(n)] = {byte_words::first_bytes(n), byte_words::first_bytes(n > 8 ? n - 8 : 0)};
  return masks;
}
constexpr std::array<HeadMasks, 17> kHeadMasks = head_masks();

}  // namespace

// TEXT can be read for sixteen bytes, or LENGTH if that is more. Past sixteen the name's
// bytes are taken eight at a time, the last eight in one read that may overlap the one
// before.
MetricStore::NameKey MetricStore::key_of(const char* text, int length) {
  using namespace byte_words;
  NameKey key;
  key.length = length;
  const HeadMasks& masks = kHeadMasks[static_cast<std::size_t>(std::min(length, 16))];
  key.head[0] = load(text) & masks.first;
  key.head[1] = load(text + 8) & masks.second;
  // The two words and the length in two multiplications; the top bits of the sum are the
  // ones the index uses.
  std::uint64_t h = (key.head[0] + static_cast<std::uint64_t>(length)) * kMultiplier + key.head[1] * kSecondMultiplier;
  if (length > 16) {
    int k = 16;
    for (; k + 8 < length; k += 8) h = mix(h, load(text + k));
    h = mix(h, load(text + length - 8));
  }
  key.hash = static_cast<std::uint32_t>(h >> 32);
  return key;
}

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
  records_.clear();
  records_.reserve(kNameTableCapacity);
  index_.assign(kIndexSlots, IndexSlot{});
}

void MetricStore::no_operator(int element) {
  raise_failure(FailureKind::CONSTRAINT_ERROR, "operator element " + std::to_string(element));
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

inline int MetricStore::record_key(const NameKey& key, std::string_view name, NameKind kind) {
  const std::uint16_t hash_bits = static_cast<std::uint16_t>(key.hash >> 16);
  std::size_t slot = key.hash & (kIndexSlots - 1);
  for (; index_[slot].entry_plus_one != 0; slot = (slot + 1) & (kIndexSlots - 1)) {
    if (index_[slot].hash_bits != hash_bits) continue;
    const std::size_t entry = static_cast<std::size_t>(index_[slot].entry_plus_one - 1);
    NameRecord& known = records_[entry];
    // The length and the first sixteen bytes in one test; the rest, if any, byte by byte.
    const std::uint64_t differ = static_cast<std::uint64_t>(known.key.length ^ key.length) |
                                 (known.key.head[0] ^ key.head[0]) | (known.key.head[1] ^ key.head[1]);
    if (differ != 0) continue;
    if (key.length > 16 &&
        std::memcmp(known.entry.text.data() + 16, name.data() + 16, static_cast<std::size_t>(key.length - 16)) != 0)
      continue;
    ++known.entry.references;
    ++repeated_references_;
    return static_cast<int>(entry);
  }
  return enter_name(key, slot, name, kind);
}

// A name first met goes into the table, and into the index at SLOT, the empty slot its
// search ended on.
int MetricStore::enter_name(const NameKey& key, std::size_t slot, std::string_view name, NameKind kind) {
  if (name_count() == kNameTableCapacity) {
    raise_failure(FailureKind::CONSTRAINT_ERROR, "name table full");
  }
  // The record is made in place: the name is copied once, straight into the table.
  NameRecord& record = records_.emplace_back();
  record.key = key;
  NameEntry& entry = record.entry;
  entry.text.assign(name);
  entry.kind = kind;
  // A name first met in a statement part is a global (literals stay constants) and that
  // first use already counts as a reference.
  if (!declaring) {
    entry.kind = kind == NameKind::CONSTANT ? NameKind::CONSTANT : NameKind::GLOBAL;
    entry.references = 1;
  }
  index_[slot] = IndexSlot{static_cast<std::uint16_t>(key.hash >> 16), static_cast<std::uint16_t>(name_count())};
  return name_count() - 1;
}

int MetricStore::record_name(std::string_view name, NameKind kind) {
  const int length = static_cast<int>(name.size());
  if (length >= 16) return record_key(key_of(name.data(), length), name, kind);
  char head[16] = {};
  std::memcpy(head, name.data(), name.size());
  return record_key(key_of(head, length), name, kind);
}

// A token's text holds 132 characters, so its first sixteen can always be read.
int MetricStore::record_name(const Token& token, NameKind kind) {
  static_assert(kTokenCapacity >= 16);
  return record_key(key_of(token.text.data(), token.length), token.view(), kind);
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
