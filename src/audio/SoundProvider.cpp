/*
 * Offers methods without arguments, bound by name, that each play one fixed sound through the
 * shared AudioManager instance. A registry must have woken before they are called, and the sound
 * names must match its entries exactly: a name it lacks gives an error line in the log and no
 * sound.
 */
#include "audio/SoundProvider.h"

#include "audio/AudioManager.h"
#include "platform/scene/Registry.h"

namespace pr {

// The bound names are separate strings, so renaming a C++ method does not change the name it is
// bound under.
void SoundProvider::bind(ClassBinder<SoundProvider>& b) {
    b.method("Click", &SoundProvider::Click)
        .method("Lantern", &SoundProvider::Lantern)
        .method("Door", &SoundProvider::Door)
        .method("Light", &SoundProvider::Light)
        .method("NextSuit", &SoundProvider::NextSuit)
        .method("cabinBtn", &SoundProvider::cabinBtn)
        .method("LightBtn", &SoundProvider::LightBtn)
        .method("Fridge_ON", &SoundProvider::Fridge_ON)
        .method("Fridge_Off", &SoundProvider::Fridge_Off)
        .method("Microwave_Off", &SoundProvider::Microwave_Off)
        .method("Microwave_On", &SoundProvider::Microwave_On)
        .method("Pendulum", &SoundProvider::Pendulum);
}

void SoundProvider::Click() { AudioManager::instance->Play("Click"); }
void SoundProvider::Lantern() { AudioManager::instance->Play("Lantern"); }
// Method and sound names are not always alike: Door plays "WoodenDoor" and NextSuit plays
// "CostumeBtn".
void SoundProvider::Door() { AudioManager::instance->Play("WoodenDoor"); }
void SoundProvider::Light() { AudioManager::instance->Play("LightBtn"); }
void SoundProvider::NextSuit() { AudioManager::instance->Play("CostumeBtn"); }
void SoundProvider::cabinBtn() { AudioManager::instance->Play("cabin"); }
// Plays the same entry as Light; both are bound, so neither can go without losing a bound name.
void SoundProvider::LightBtn() { AudioManager::instance->Play("LightBtn"); }
void SoundProvider::Fridge_ON() { AudioManager::instance->Play("FridgeDoorOpen"); }
void SoundProvider::Fridge_Off() { AudioManager::instance->Play("FridgeDoorClose"); }
void SoundProvider::Microwave_Off() { AudioManager::instance->Play("MicrowaveClose"); }
void SoundProvider::Microwave_On() { AudioManager::instance->Play("MicrowaveOpen"); }
void SoundProvider::Pendulum() { AudioManager::instance->Play("Clock"); }

}  // namespace pr
