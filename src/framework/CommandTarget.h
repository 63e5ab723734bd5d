#pragma once

#include <optional>

// Something on the command route: it either handles a command or lets it pass on.
class CommandTarget
{
public:
    struct State
    {
        bool enabled = true;
        bool checked = false;
    };

    virtual ~CommandTarget() = default;

    // The command's state when this target handles it; nothing when it does not.
    virtual std::optional<State> commandState(int id) const = 0;
    // Runs the command; false when this target does not handle it.
    virtual bool runCommand(int id) = 0;
};
