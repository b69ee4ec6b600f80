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
};

} // namespace zarnivo
