#pragma once

namespace zarnivo {

struct RunLinks;

// Fills the run's calls into the hero, the chaser and the track stream. They look up the
// hero on the record's main character when called, so wiring once serves every run.
void WireHeroRunLinks(RunLinks& links);

} // namespace zarnivo
