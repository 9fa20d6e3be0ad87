#include "app/ui/keychords.h"

bool handleMainKeyChord(int key, Qt::KeyboardModifiers modifiers)
{
    (void)key;
    (void)modifiers;
    return false;
}
