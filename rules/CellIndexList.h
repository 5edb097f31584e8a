#pragma once

#include <memory>
#include <vector>

#include "rules/CellIndex.h"

namespace ZEV::Rules {

// A list of cell indexes with value semantics that costs one pointer while empty, as the blocking lists
// of almost every cell are; keeps board copies small.
class CellIndexList {
public:
    using Vector = std::vector<PublicAndInterfaces::CellIndex>;

    CellIndexList() = default;
    CellIndexList(const CellIndexList& other)
        : list_(other.empty() ? nullptr : std::make_unique<Vector>(*other.list_)) {}
    CellIndexList& operator=(const CellIndexList& other) {
        if (this == &other) return *this;
        if (other.empty())
            clear();
        else if (list_)
            *list_ = *other.list_;
        else
            list_ = std::make_unique<Vector>(*other.list_);
        return *this;
    }
    CellIndexList(CellIndexList&&) noexcept = default;
    CellIndexList& operator=(CellIndexList&&) noexcept = default;

    bool empty() const { return !list_ || list_->empty(); }
    const Vector& Items() const { return list_ ? *list_ : Empty(); }
    Vector& MutableItems() {
        if (!list_) list_ = std::make_unique<Vector>();
        return *list_;
    }
    void clear() {
        if (list_) list_->clear();
    }

private:
    static const Vector& Empty() {
        static const Vector none;
        return none;
    }
    std::unique_ptr<Vector> list_;
};

}  // namespace ZEV::Rules
