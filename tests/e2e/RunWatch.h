#pragma once

#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zarnivo {

// What a headless run's trace says about it over the long haul: how often a run ended, and
// where play stood still. A run is frozen when, in play, its score and the hero's position
// stay exactly the same from one sample to the next for `frozenSeconds` or more: nothing
// moves, nothing is scored, and it never ends.
struct RunWatch {
    int samples = 0;
    double lastSample = -1.0;
    int gameOvers = 0;
    std::vector<double> frozenAt; // start of each frozen stretch
    std::string badLine;          // the first line that is not a JSON object, if any

    static RunWatch Read(std::istream& trace, double frozenSeconds = 30.0) {
        RunWatch w;
        bool still = false;
        double since = 0.0;
        bool counted = false;
        nlohmann::json previous;
        for (std::string line; std::getline(trace, line);) {
            const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            if (!e.is_object()) {
                if (w.badLine.empty()) w.badLine = line;
                continue;
            }
            if (e.value("ev", "") == "gameover") ++w.gameOvers;
            if (e.value("ev", "") != "sample") continue;
            ++w.samples;
            const double t = e.value("t", 0.0);
            w.lastSample = t;
            const auto field = [](const nlohmann::json& j, const char* key) {
                const auto it = j.find(key);
                return it == j.end() ? nlohmann::json() : *it;
            };
            bool same = field(e, "status") == "play" && previous.is_object();
            for (const char* key : {"status", "score", "x", "y"})
                same = same && field(e, key) == field(previous, key);
            if (!same) {
                still = false;
            } else if (!still) {
                still = true;
                counted = false;
                since = previous.value("t", t);
            }
            if (still && !counted && t - since >= frozenSeconds) {
                w.frozenAt.push_back(since);
                counted = true;
            }
            previous = e;
        }
        return w;
    }
};

} // namespace zarnivo
