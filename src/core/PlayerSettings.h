#pragma once

namespace zarnivo {

// The choices of the settings dialog, saved with the progress.
struct PlayerSettings {
    int indexLanguage = 0;
    int autoCheckLang = 1;
    int volumeBackground = 1;
    int volumeAction = 1;
    int reducedEffect = 0;
    int skyEffect = 0;
    int valueSensitivity = 60;
    int countryEnemy = 1;
    int curvedWorld = 1;
    // Loudness of the music and of the game's sounds, 0 to 100, under their on/off switches.
    int musicVolume = 100;
    int soundVolume = 100;
    // The window's pace: frames a second, 0 for the display's own (vertical sync), -1 for no limit.
    int frameRate = 60;
};

} // namespace zarnivo
