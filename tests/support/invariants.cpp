/*
 * Holds one pass's state against fixed limits and against the stats and sound counts kept from the
 * pass before, and turns each breach into a line of text in breaks. The fixed limits are tested on
 * every call, the comparisons only from the second call on, since the first has nothing to compare
 * with. Each call ends by storing the new stats and counts, so one checker must follow the passes
 * of a single game in order.
 */
#include "invariants.h"

#include "arena/barriers.h"

#include <sstream>

namespace {

// A name absent from a map counts as zero, so an effect heard for the first time gives its full
// count.
int effectsSince(const std::map<std::string, int> &now, const std::map<std::string, int> &before,
                 const std::string &name) {
  const auto a = now.find(name);
  const auto b = before.find(name);
  return (a == now.end() ? 0 : a->second) - (b == before.end() ? 0 : b->second);
}

int expectedBarriers(int32_t level) {
  // Beyond level 10 the list keeps the level-10 layout.
  return barrierCountForLevel(level > 10 ? 10 : level);
}

} // namespace

void InvariantChecker::check(const GameState &s, const std::map<std::string, int> &effects,
                             long pass) {
  auto fail = [&](const std::string &what) {
    if (breaks.size() >= 5) {
      return; // the first few tell the story
    }
    std::ostringstream out;
    out << "pass " << pass << ": " << what;
    breaks.push_back(out.str());
  };

  // Added up as numbers, so that no flag set (0) and two set at once (2) both fail.
  const int flags = headingFlags.up + headingFlags.down + headingFlags.left + headingFlags.right;
  if (flags != 1) {
    fail("heading flags set: " + std::to_string(flags));
  }
  if (s.stats.length < 0 || s.stats.length > 22) {
    fail("snake length " + std::to_string(s.stats.length));
  }
  if (s.rival.length != rivalLength) {
    fail("rival length " + std::to_string(s.rival.length));
  }
  // The three flags have to change together: of their eight combinations only these two pass.
  const bool waiting = !s.rival.active && s.rival.awaitingSpawn && rivalSpawnEnabled;
  const bool inPlay = s.rival.active && !s.rival.awaitingSpawn && !rivalSpawnEnabled;
  if (!waiting && !inPlay) {
    fail("rival flags in no known state");
  }
  for (const Bullet &b : s.bullets) {
    if (b.active && !(b.x > fieldLeft && b.x < fieldRight && b.y > fieldTop && b.y < fieldBottom)) {
      fail("bullet in flight outside the field at " + std::to_string(b.x) + "," +
           std::to_string(b.y));
    }
    if (b.speed != bulletSpeed) {
      fail("bullet speed changed");
    }
  }
  // At level 4 the counts for levels 4 and 3 both pass; at level 12 both sides are capped to the
  // level 10 count.
  const int count = s.barriers[0].count;
  // A level-up's pass raises the level; the next board brings its barriers.
  if (count > barrierLayoutSize ||
      (count != expectedBarriers(s.stats.level) && count != expectedBarriers(s.stats.level - 1))) {
    fail("barrier count " + std::to_string(count) + " at level " + std::to_string(s.stats.level));
  }
  const Food &f = s.food;
  if (f.row < 0 || f.row >= gridRows || f.col < 0 || f.col >= gridColumns || f.x != cellX(f.col) ||
      f.y != cellY(f.row)) {
    fail("food off the grid");
  }
  if (s.stats.lives < 1 || s.stats.lives > startLives) {
    fail("lives " + std::to_string(s.stats.lives));
  }

  if (started) {
    if (s.stats.level < previous.level) {
      fail("level fell");
    }
    if (s.stats.lives > previous.lives) {
      fail("lives rose");
    }
    if (s.stats.murdered < previous.murdered) {
      fail("kills fell");
    }
    // Points come only from meals (level x 10, at most one a pass) and go only
    // through the food penalty (50, at most once a pass).
    const int meals = effectsSince(effects, previousEffects, "bite");
    const int penalties = effectsSince(effects, previousEffects, "fault");
    // One meal and one penalty in a pass at level 3 must move the score by 30 - 50 = -20. The
    // level used is the one after the pass.
    const int expected = meals * 10 * s.stats.level - 50 * penalties;
    if (meals > 1 || penalties > 1 || s.stats.score - previous.score != expected) {
      fail("score moved by " + std::to_string(s.stats.score - previous.score) + " with " +
           std::to_string(meals) + " meals and " + std::to_string(penalties) + " penalties");
    }
  }
  started = true;
  previous = s.stats;
  previousEffects = effects;
}
