#include "app/ui/keychords.h"

#include "app/ui/appwindows.h"

bool handleMainKeyChord(int key, Qt::KeyboardModifiers modifiers)
{
    return runMainKeyChord(key, modifiers);
}
