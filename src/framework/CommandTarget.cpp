/*
 * Keeps a table of commands and finds a row by linear search, so the first row with an id wins.
 * Running a command does not consult its state; a caller that cares asks for the state first.
 */
#include "CommandTarget.h"

#include <algorithm>

std::optional<CommandTarget::State> CommandTarget::commandState(int id) const
{
    const Command *command = find(id);
    if (command == nullptr)
        return std::nullopt;
    return command->state ? command->state() : State{};
}

bool CommandTarget::runCommand(int id)
{
    const Command *command = find(id);
    if (command == nullptr)
        return false;
    command->run();
    return true;
}

void CommandTarget::addCommands(std::initializer_list<Command> commands)
{
    m_commands.insert(m_commands.end(), commands);
}

void CommandTarget::addCommand(Command command)
{
    m_commands.push_back(std::move(command));
}

const CommandTarget::Command *CommandTarget::find(int id) const
{
    const auto at = std::find_if(m_commands.begin(), m_commands.end(),
                                 [id](const Command &command) { return command.id == id; });
    // The pointer leads into the vector and may dangle once another command is added.
    return at != m_commands.end() ? &*at : nullptr;
}
