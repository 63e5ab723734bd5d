/*
 * Tells which lock keys are on, by asking the X server, unless another source has been installed
 * in its place.
 */
#include "KeyStates.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

// The indicators of the X keyboard extension, asked for by name.
class X11KeyStates : public KeyStates
{
public:
    State current() override
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        // On a platform other than X11, such as Wayland, there is no display to ask.
        if (x11 == nullptr || x11->display() == nullptr)
            return {};
        Display *display = x11->display();
        return {isOn(display, "Caps Lock"), isOn(display, "Num Lock"),
                isOn(display, "Scroll Lock")};
    }

private:
    static bool isOn(Display *display, const char *name)
    {
        Bool on = False;
        // True asks only for an atom that exists already: a name the server has never seen is no
        // indicator, and none is created.
        const Atom indicator = XInternAtom(display, name, True);
        if (indicator == None)
            return false;
        XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr);
        return on == True;
    }
};

// Not owned: an installed source must live as long as it is in use, and installing nullptr brings
// the system's back.
KeyStates *installed = nullptr;

} // namespace

KeyStates &KeyStates::source()
{
    static X11KeyStates system;
    return installed != nullptr ? *installed : system;
}

void KeyStates::install(KeyStates *states)
{
    installed = states;
}
