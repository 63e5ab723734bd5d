#pragma once

// Whether the lock keys are on. On X11 the X server knows; elsewhere all are off unless a
// source of one's own is installed, as tests do.
class KeyStates
{
public:
    struct State
    {
        bool caps = false;
        bool num = false;
        bool scroll = false;
        bool operator==(const State &other) const
        {
            return caps == other.caps && num == other.num && scroll == other.scroll;
        }
    };

    virtual ~KeyStates() = default;
    virtual State current() = 0;

    static KeyStates &source();
    // A lock key went down or up: the next question goes to the X server at once.
    static void lockKeyPressed();
    // Makes states answer from now on; nullptr brings back the system's.
    static void install(KeyStates *states);
};
