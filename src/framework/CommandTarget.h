#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// Something on the command route: it either handles a command or lets it pass on. What it
// handles is a table of rows, one to a command.
class CommandTarget
{
public:
    struct State
    {
        bool enabled = true;
        bool checked = false;
    };

    struct Command
    {
        int id;
        // When the command is available; none means always.
        std::function<State()> state;
        std::function<void()> run;
    };

    virtual ~CommandTarget() = default;

    // The command's state when this target handles it; nothing when it does not.
    std::optional<State> commandState(int id) const;
    // Runs the command; false when this target does not handle it.
    bool runCommand(int id);

protected:
    void addCommands(std::initializer_list<Command> commands);
    void addCommand(Command command);

private:
    const Command *find(int id) const;

    std::vector<Command> m_commands;
};
