#pragma once

#include "platform/room/RoomRegion.h"

#include <string>
#include <vector>

namespace zarnivo {

// Build and deployment settings: service addresses, identifiers and the built-in cipher
// key. Defaults here; a settings file (TOML, `--settings PATH`) overrides any of them.
struct GameSettings {
    // The regions of the realtime room service; the game races through the one that
    // answers fastest. None listed: the one service at roomServiceHost and roomServicePort.
    std::vector<RoomRegion> roomRegions;
    // Saves are enciphered with this until the device identifier replaces it at boot.
    std::string cipherKey = "Zv7Kq2";
    // The machine id is hashed with this into the device identifier, so the game never
    // hands on the machine's own id. Changing it changes every device's identifier.
    std::string deviceIdKey = "zarnivo-device-4c1f9b27e0d35a86";
    // Base address of the score service; the script names are appended to it.
    std::string scoreServiceUrl = "http://127.0.0.1:8731/";
    // Address of the asset server (shared icons, redirect page), no trailing slash.
    std::string assetServerUrl = "http://127.0.0.1:8731";
    // Address and port of the realtime room service.
    std::string roomServiceHost = "127.0.0.1";
    int roomServicePort = 8732;
    std::string privacyPolicyUrl = "http://127.0.0.1:8731/privacy.html";
    std::string storePageUrl = "http://127.0.0.1:8731/store.html";
    // Reverse geocoding of the device's position into its country (scheme and host).
    std::string geocodingServiceUrl = "https://maps.googleapis.com";
    // A desktop has no position sensor: the player may give the game a position to use,
    // which switches location on. Off, the country stays the language's guess.
    bool locationEnabled = false;
    double locationLatitude = 0.0;
    double locationLongitude = 0.0;
    // Ad units of the advertisements, per phone system; the desktop's own promotion
    // answers to the Android ones.
    std::string adsInterstitialAndroid = "zarnivo-house-interstitial";
    std::string adsInterstitialIOS = "zarnivo-house-interstitial";
    std::string adsRewardAndroid = "zarnivo-house-reward";
    std::string adsRewardIOS = "zarnivo-house-reward";
    // The desktop promotion: how long it takes to "load", and how long it runs before a
    // rewarded one pays.
    int adsLoadMilliseconds = 1500;
    int adsWatchSeconds = 5;

    // The social network: the graph's base address (ending in "/"; the score service serves
    // one under /graph/) and the game's application id there, which keeps its scores apart.
    std::string socialGraphUrl = "http://127.0.0.1:8731/graph/";
    std::string socialAppId = "zarnivo";
};

} // namespace zarnivo
