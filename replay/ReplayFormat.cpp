/*
 * Turns input events and save values into JSON and back, and into words for messages. An event is
 * an array that starts with its kind; a save value is a number, a string, or null for a key that
 * is not there. The reading side throws on what it cannot understand, and the replayer relies on
 * that to stop.
 */
#include "replay/ReplayFormat.h"

#include <stdexcept>

namespace glim::replay {

namespace {

const char* kindTag(Input::Kind kind) {
    switch (kind) {
    case Input::Kind::Down: return "down";
    case Input::Kind::Move: return "move";
    case Input::Kind::Up: return "up";
    case Input::Kind::Key: return "key";
    case Input::Kind::Wheel: return "wheel";
    case Input::Kind::Text: return "text";
    }
    return "?";
}

} // namespace

nlohmann::json inputToJson(const Input::Pending& e) {
    using nlohmann::json;
    switch (e.kind) {
    case Input::Kind::Down:
    case Input::Kind::Move:
    case Input::Kind::Up:
        // A press at 540, 1200 by pointer 0 becomes down, 540, 1200, 0, the order in which
        // inputFromJson reads it by index.
        return json::array({kindTag(e.kind), e.event.position.x, e.event.position.y, e.event.pointerId});
    case Input::Kind::Key: return json::array({"key", std::string(keyName(e.key.key)), e.key.down});
    case Input::Kind::Wheel: return json::array({"wheel", e.event.position.x, e.event.position.y, e.wheel});
    case Input::Kind::Text: return json::array({"text", e.text});
    }
    return json::array();
}

Input::Pending inputFromJson(const nlohmann::json& j) {
    const std::string tag = j.at(0).get<std::string>();
    Input::Pending e;
    // at throws when an element is missing and get when it has the wrong type, so a short event
    // cannot pass as zeros.
    const auto point = [&] { return Vec2{j.at(1).get<float>(), j.at(2).get<float>()}; };
    if (tag == "down" || tag == "move" || tag == "up") {
        e.kind = tag == "down" ? Input::Kind::Down : tag == "move" ? Input::Kind::Move : Input::Kind::Up;
        e.event = {point(), j.at(3).get<int>()};
    } else if (tag == "key") {
        e.kind = Input::Kind::Key;
        if (!keyFromName(j.at(1).get<std::string>(), e.key.key)) throw std::invalid_argument("unknown key " + j.at(1).dump());
        e.key.down = j.at(2).get<bool>();
    } else if (tag == "wheel") {
        e.kind = Input::Kind::Wheel;
        e.event = {point(), 0};
        e.wheel = j.at(3).get<float>();
    } else if (tag == "text") {
        e.kind = Input::Kind::Text;
        e.text = j.at(1).get<std::string>();
    } else {
        throw std::invalid_argument("unknown input " + j.dump());
    }
    return e;
}

std::string describeInput(const nlohmann::json& events) {
    if (!events.is_array() || events.empty()) return "no input";
    std::string out;
    for (const auto& e : events) {
        if (!out.empty()) out += "; ";
        if (!e.is_array() || e.empty()) {
            out += e.dump();
            continue;
        }
        std::string words;
        for (std::size_t i = 0; i < e.size(); ++i) {
            // The kind is set off by a space and the rest by commas: an event of wheel, 5, 6, 1
            // reads as wheel 5,6,1.
            if (i == 1) words += ' ';
            if (i > 1) words += ',';
            words += e[i].is_string() ? e[i].get<std::string>() : e[i].dump();
        }
        out += words;
    }
    return out;
}

nlohmann::json prefValueToJson(const std::optional<PrefValue>& value) {
    if (!value) return nullptr;
    if (const auto* i = std::get_if<std::int32_t>(&*value)) return *i;
    return std::get<std::string>(*value);
}

std::optional<PrefValue> prefValueFromJson(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    // What is left goes to get as a string, which throws for a fraction, a boolean or an array.
    if (value.is_number_integer()) return PrefValue(value.get<std::int32_t>());
    return PrefValue(value.get<std::string>());
}

std::string describePrefValue(const std::optional<PrefValue>& value) {
    if (!value) return "missing";
    if (const auto* i = std::get_if<std::int32_t>(&*value)) return "int " + std::to_string(*i);
    // The type and the quotes tell the number 5 from the text 5, which count as different values.
    return "string \"" + std::get<std::string>(*value) + "\"";
}

nlohmann::json saveToJson(const Prefs& save) {
    // Without this an empty save would come out as null instead of an empty object.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& key : save.keys()) out[key] = prefValueToJson(save.find(key));
    return out;
}

} // namespace glim::replay
