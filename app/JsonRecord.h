#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Records that travel as JSON (stored player data, server-function arguments) declare their members once,
// in the order they are written:
//
//     template <class V> void VisitJson(V& v) { v("trophie1", trophie1); v("trophie2", trophie2); }
//
// Members may be bools, integers, text, enumerations (written as integers), lists, text-keyed maps,
// optionals (none is null) and nested records. Reading leaves members that are missing or null at their
// defaults and refuses a member of the wrong type; it never throws. A member that is only written (a value
// derived from others) is visited under `if constexpr (V::kWrites)`.
namespace JsonRecord {

using Ordered = nlohmann::ordered_json;

template <class T>
Ordered ToJson(const T& value);
template <class T>
bool FromJson(const nlohmann::json& in, T& out);

class Writer {
public:
    static constexpr bool kWrites = true;
    template <class F>
    void operator()(const char* name, const F& field) {
        out[name] = ToJson(field);
    }
    Ordered out = Ordered::object();
};

class Reader {
public:
    static constexpr bool kWrites = false;
    explicit Reader(const nlohmann::json& in) : in_(in) {}
    template <class F>
    void operator()(const char* name, F& field) {
        auto it = in_.find(name);
        if (it == in_.end() || it->is_null()) return;
        if (!FromJson(*it, field)) ok = false;
    }
    bool ok = true;

private:
    const nlohmann::json& in_;
};

template <class T>
concept Record = requires(T& t, Writer& w, Reader& r) {
    t.VisitJson(w);
    t.VisitJson(r);
};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class U>
struct IsTextMap<std::map<std::string, U>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
Ordered ToJson(const T& value) {
    if constexpr (Record<T>) {
        Writer writer;
        // The writer only reads the members.
        const_cast<T&>(value).VisitJson(writer);
        return std::move(writer.out);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (IsVector<T>::value) {
        Ordered list = Ordered::array();
        for (const auto& item : value) list.push_back(ToJson(item));
        return list;
    } else if constexpr (IsTextMap<T>::value) {
        Ordered object = Ordered::object();
        for (const auto& [key, item] : value) object[key] = ToJson(item);
        return object;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : Ordered(nullptr);
    } else {
        return Ordered(value);
    }
}

template <class T>
bool FromJson(const nlohmann::json& in, T& out) {
    if constexpr (Record<T>) {
        if (!in.is_object()) return false;
        Reader reader(in);
        out.VisitJson(reader);
        return reader.ok;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return false;
        out = in.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Number = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
        using N = typename Number::type;
        if (!in.is_number_integer()) return false;
        if (in.is_number_unsigned()) {
            const auto v = in.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<N>::max())) return false;
            out = static_cast<T>(v);
        } else {
            const auto v = in.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<N>::min())) return false;
            if (v > 0 &&
                static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<N>::max()))
                return false;
            out = static_cast<T>(v);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return false;
        out = in.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return false;
        out = in.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return false;
        T list;
        for (const auto& item : in) {
            typename T::value_type element{};
            if (!FromJson(item, element)) return false;
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsTextMap<T>::value) {
        if (!in.is_object()) return false;
        T map;
        for (const auto& [key, item] : in.items()) {
            typename T::mapped_type element{};
            if (!FromJson(item, element)) return false;
            map.emplace(key, std::move(element));
        }
        out = std::move(map);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!FromJson(in, value)) return false;
        out = std::move(value);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "JsonRecord: a member of a type it cannot read");
    }
}

// Compact text, members in declared order.
template <class T>
std::string Write(const T& value) {
    return ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// None when the text is no JSON or a member has the wrong type.
template <class T>
std::optional<T> Read(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    T value{};
    if (!FromJson(parsed, value)) return std::nullopt;
    return value;
}

}  // namespace JsonRecord
