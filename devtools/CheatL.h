#pragma once
// The developer panel, shown only in cheat mode: moves the game clock, grants coins, experience
// and mana, resets the timed rewards, the challenges and the data, and scripts the next spin.
// It writes the save and the clock itself and asks the controller, through its events, to
// refresh, reset or spin.
//
// Inputs hold plain decimal 32-bit integers ("-" and digits); the three time inputs may also be
// empty (0). An input that does not parse abandons its whole operation before anything is stored
// or raised, with one debug line.
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/Event.h"
#include "platform/Behaviour.h"

namespace glim {

class Button;
class DailyChallengeModal;
class TextInput;

class CheatL : public Behaviour {
public:
    [[nodiscard]] std::string_view typeName() const override;
    // Binds each button to its operation.
    void start() override;

    // ---- Set with the scene ------------------------------------------------------------------
    Button* rigWinButton = nullptr;
    Button* resetEventsButton = nullptr;
    Button* skipDayButton = nullptr;
    Button* addTimeButton = nullptr;
    Button* resetDataButton = nullptr;
    Button* completeChallengesButton = nullptr;
    Button* setManaButton = nullptr;
    TextInput* rigWinNumberInput = nullptr;
    Button* getCoinsButton = nullptr;
    Button* getExpButton = nullptr;
    TextInput* getCoinsInput = nullptr;
    TextInput* getExpInput = nullptr;
    TextInput* rigWinSymbolInput = nullptr;
    TextInput* addHoursToTimeInput = nullptr;
    TextInput* addMinutesToTimeInput = nullptr;
    TextInput* addSecondsToTimeInput = nullptr;
    TextInput* setManaInput = nullptr;
    DailyChallengeModal* dailyChallengeModal = nullptr;

    // Asks for a full data reset.
    Event<> OnResetData;
    // Asks for a spin whose pay line shows num of one symbol (num, the symbol index).
    Event<std::int32_t, std::int32_t> onRigWin;
    // Asks the controller to refresh every display.
    Event<> onUpdateData;

    // The buttons' operations; public so tests and the controller's own tools can run them.
    void getCoins();
    void getExp();
    void setMana();
    void addTime();
    void skipDay();
    void resetEvents();
    void completeChallenges();
    void resetData();
    void handleRigWin();

private:
    // The input's integer; nothing (and the debug line) when it does not parse. An empty time
    // input is 0 when emptyIsZero.
    [[nodiscard]] std::optional<std::int32_t> read(const TextInput* input, std::string_view name,
                                                   bool emptyIsZero = false) const;
    void addToKey(std::string_view key, const TextInput* input, std::string_view name);
};

} // namespace glim
