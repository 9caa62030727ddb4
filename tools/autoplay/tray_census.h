#pragma once
// Counts by match type, for strategies: how many of a kind sit in the tray
// (merging ones are already out of its list) and how many lie free.
#include <span>
#include <vector>

namespace korvo::game {

class MatchObject;
class SlotsHandler;

int HeldInTray(const SlotsHandler& tray, int kind);
int FreeOfKind(std::span<MatchObject* const> freeObjects, int kind);
/// Appends each kind of the free objects once, in the order first met.
void AppendFreeKinds(std::span<MatchObject* const> freeObjects, std::vector<int>& kinds);

}  // namespace korvo::game
