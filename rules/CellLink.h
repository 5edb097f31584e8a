#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/EnumNames.h"
#include "rules/Enums.h"

namespace ZEV::Rules {

// One link slot of a cell or face. Packed into two bytes so that a board of 81 cells with twenty links each
// stays small enough to copy for every snapshot.
class CellLink {
public:
    constexpr CellLink() = default;
    constexpr CellLink(Rules::LinkDirection direction, Rules::LinkType type, Rules::LinkStatus status)
        : type_(NarrowType(type)), slot_(Pack(direction, status)) {}

    CellLink Copy() const { return *this; }
    void CopyTo(CellLink& destination) const { destination = *this; }

    Rules::LinkType Type() const { return static_cast<Rules::LinkType>(type_); }
    Rules::LinkDirection Direction() const { return static_cast<Rules::LinkDirection>(slot_ & 0x0F); }
    Rules::LinkStatus LinkStatus() const { return static_cast<Rules::LinkStatus>(slot_ >> 4); }

    void SetType(Rules::LinkType type) { type_ = NarrowType(type); }
    void SetDirection(Rules::LinkDirection direction) { slot_ = Pack(direction, LinkStatus()); }
    void SetLinkStatus(Rules::LinkStatus status) { slot_ = Pack(Direction(), status); }

    std::string ToString() const {
        return "CellLink => Direction = " + EnumName(Direction()) + ", type = " + EnumName(Type()) +
               ", status = " + EnumName(LinkStatus());
    }

    bool operator==(const CellLink&) const = default;

    // An authored number that is no road kind must never match one; it is kept as 255.
    static constexpr uint8_t kUnknownType = 255;

private:
    static constexpr uint8_t NarrowType(Rules::LinkType type) {
        auto value = static_cast<int32_t>(type);
        return value >= 0 && value < kUnknownType ? static_cast<uint8_t>(value) : kUnknownType;
    }

    // Direction (0..9) in the low four bits, status (0..2) in the high four.
    static constexpr uint8_t Pack(Rules::LinkDirection direction, Rules::LinkStatus status) {
        return static_cast<uint8_t>((static_cast<uint32_t>(direction) & 0x0F) |
                                    ((static_cast<uint32_t>(status) & 0x0F) << 4));
    }

    uint8_t type_ = 0;
    uint8_t slot_ = 0;
};

inline constexpr int32_t kLinkSlots = 10;
using LinkArray = std::array<CellLink, kLinkSlots>;

// Ten None, Unlinked links, each pointing at its own slot.
constexpr LinkArray EmptyLinks() {
    LinkArray links{};
    for (int32_t slot = 0; slot < kLinkSlots; ++slot)
        links[slot] = CellLink(static_cast<LinkDirection>(slot), LinkType::None, LinkStatus::Unlinked);
    return links;
}

}  // namespace ZEV::Rules
