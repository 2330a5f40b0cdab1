// A store that keeps its values in memory only, for a run where nothing can be written.
#pragma once

#include "platform/store.h"

#include <map>

namespace mg {

class MemoryStore final : public Store {
  public:
    std::optional<StoreValue> get(std::string_view key) const override;
    void set(std::string_view key, StoreValue value) override;
    void remove(std::string_view key) override;
    void removeAll() override { values_.clear(); }
    void commitFrame() override {}

  private:
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace mg
