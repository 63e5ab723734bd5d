#include "KeyStates.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <array>

#include <X11/XKBlib.h>

namespace {

// The X server is asked at most this often: idle time comes thousands of times a second
// while the mouse moves, and each question is a round trip.
constexpr qint64 askEveryMilliseconds = 250;

// The indicators of the X keyboard extension, found by name once.
class X11KeyStates : public KeyStates
{
public:
    State current() override
    {
        if (m_asked.isValid() && m_asked.elapsed() < askEveryMilliseconds)
            return m_state;
        m_asked.start();
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        Display *display = x11 != nullptr ? x11->display() : nullptr;
        if (display == nullptr)
            return m_state = {};
        if (!m_found)
            findIndicators(display);
        unsigned int lit = 0;
        XkbGetIndicatorState(display, XkbUseCoreKbd, &lit);
        const auto on = [lit](int index) { return index >= 0 && (lit & (1u << index)) != 0; };
        return m_state = {on(m_indices[0]), on(m_indices[1]), on(m_indices[2])};
    }

    void forget() { m_asked.invalidate(); }

private:
    void findIndicators(Display *display)
    {
        const std::array<const char *, 3> names = {"Caps Lock", "Num Lock", "Scroll Lock"};
        for (size_t i = 0; i < names.size(); ++i) {
            const Atom name = XInternAtom(display, names[i], True);
            int index = -1;
            if (name == None ||
                !XkbGetNamedIndicator(display, name, &index, nullptr, nullptr, nullptr))
                index = -1;
            m_indices[i] = index;
        }
        m_found = true;
    }

    QElapsedTimer m_asked;
    State m_state;
    std::array<int, 3> m_indices{-1, -1, -1};
    bool m_found = false;
};

X11KeyStates &system()
{
    static X11KeyStates states;
    return states;
}

KeyStates *installed = nullptr;

} // namespace

KeyStates &KeyStates::source()
{
    return installed != nullptr ? *installed : system();
}

void KeyStates::install(KeyStates *states)
{
    installed = states;
}

void KeyStates::lockKeyPressed()
{
    system().forget();
}
