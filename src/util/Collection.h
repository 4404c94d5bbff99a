// An ordered collection of shared items, indexed from 1, with optional unique text keys.
// Lookups by key and by index are constant time.
#pragma once

#include <charconv>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane {

// The hash of a collection key. The lesson's tables are keyed by turn and sentence numbers
// ("0", "1", ...) and filled and read in order: a number is its own hash, so that consecutive
// keys fall in consecutive buckets and a walk through a long table touches its buckets in
// order (a scattering hash made each access a cache miss once the table outgrew the cache).
// Any other key has the standard hash.
struct CollectionKeyHash {
    std::size_t operator()(const std::string& key) const noexcept {
        if (!key.empty() && key.size() <= 18 && (key.size() == 1 || key[0] != '0')) {
            std::size_t value = 0;
            bool digits = true;
            for (char c : key) {
                if (c < '0' || c > '9') {
                    digits = false;
                    break;
                }
                value = value * 10 + std::size_t(c - '0');
            }
            if (digits) return value;
        }
        return std::hash<std::string>{}(key);
    }
};

template <typename T>
class Collection {
  public:
    std::int32_t Count() const { return std::int32_t(items_.size()); }
    bool Empty() const { return items_.empty(); }

    // Adds an item at the end. A key already present is refused (returns false).
    bool Add(std::shared_ptr<T> item, const std::string& key = {}) {
        if (!key.empty()) {
            std::size_t number = 0;
            const bool numbered = Numbered(key, number);
            if (numbered && number < numbered_) return false;
            if (numbered && number == items_.size() && numbered_ == items_.size()) {
                items_.push_back({std::move(item), key});
                ++numbered_;  // found by its position
                return true;
            }
            // One lookup: in a long lesson's tables each is a cache miss.
            if (!byKey_.try_emplace(key, items_.size()).second) return false;
        }
        items_.push_back({std::move(item), key});
        return true;
    }
    // Item by position 1..Count(), or null outside.
    std::shared_ptr<T> Item(std::int32_t index) const {
        if (index < 1 || index > Count()) return nullptr;
        return items_[std::size_t(index - 1)].item;
    }
    // Item by key, or null.
    std::shared_ptr<T> Find(const std::string& key) const {
        const std::shared_ptr<T>* item = Slot(key);
        return item ? *item : nullptr;
    }
    // Item by the key that is the decimal text of number (as std::to_string writes it), or
    // null. A table filled in key order ("0", "1", ...) holds it at position number + 1: that
    // entry is looked at first, with no text made.
    std::shared_ptr<T> FindNumber(std::size_t number) const {
        const std::shared_ptr<T>* item = NumberSlot(number);
        return item ? *item : nullptr;
    }
    // Asks the memory for the item FindNumber(number) gives, when it is found by its position
    // (no text made), for a walk through a long table to find it in the cache later.
    void PrefetchNumber(std::size_t number) const {
#if defined(__GNUC__)
        if (number < numbered_) {
            const char* item = reinterpret_cast<const char*>(items_[number].item.get());
            __builtin_prefetch(item);
            __builtin_prefetch(item + 64);
        }
#else
        (void)number;
#endif
    }
    // FindNumber's item without taking a share of it, for a walk through a long table: no count
    // to change in each item's memory. Valid while the item stays in the table.
    T* PeekNumber(std::size_t number) const {
        const std::shared_ptr<T>* item = NumberSlot(number);
        return item ? item->get() : nullptr;
    }
    bool Contains(const std::string& key) const {
        std::size_t number = 0;
        return (Numbered(key, number) && number < numbered_) || byKey_.count(key) != 0;
    }
    // Room for `count` items in all, so that adding them moves nothing.
    void Reserve(std::size_t count) {
        items_.reserve(count);
    }
    void Clear() {
        items_.clear();
        byKey_.clear();
        numbered_ = 0;
    }

  private:
    const std::shared_ptr<T>* Slot(const std::string& key) const {
        std::size_t number = 0;
        if (Numbered(key, number) && number < numbered_) return &items_[number].item;
        auto it = byKey_.find(key);
        return it == byKey_.end() ? nullptr : &items_[it->second].item;
    }
    const std::shared_ptr<T>* NumberSlot(std::size_t number) const {
        if (number < numbered_) return &items_[number].item;
        char text[24];
        const auto made = std::to_chars(text, text + sizeof text, number);
        const std::string_view key(text, std::size_t(made.ptr - text));
        if (number < items_.size() && items_[number].key == key) return &items_[number].item;
        return Slot(std::string(key));
    }

    // True when key is a number as std::to_string writes it (no sign, no leading zero), of at
    // most 18 digits.
    static bool Numbered(std::string_view key, std::size_t& number) {
        if (key.empty() || key.size() > 18 || (key.size() > 1 && key[0] == '0')) return false;
        number = 0;
        for (char c : key) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + std::size_t(c - '0');
        }
        return true;
    }

    struct Entry {
        std::shared_ptr<T> item;
        std::string key;
    };
    std::vector<Entry> items_;
    // The first numbered_ items have the keys "0", "1", ... in order (a lesson's tables are
    // filled so): they are found by position and kept out of byKey_, which held a node a key,
    // most of a long table's memory and of its freeing. Every other key is in byKey_.
    std::size_t numbered_ = 0;
    std::unordered_map<std::string, std::size_t, CollectionKeyHash> byKey_;
};

}  // namespace orvane
